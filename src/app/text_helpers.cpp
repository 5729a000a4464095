#include "app/text_helpers.h"

#include "base/dates.h"
#include "base/numbers.h"
#include "ui/prompts.h"

#include <QLineEdit>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace app {

double ToDouble(const QString& text) {
    return base::toNumber(text);
}

base::Money ToCurrency(const QString& text) {
    // The largest storable amount is qint64's maximum divided by the money's units per whole. The
    // plain number is checked first, so that the range error is raised before the conversion.
    const double largest =
        static_cast<double>(std::numeric_limits<qint64>::max()) / base::Money::unitsPerWhole;
    if (std::abs(ToDouble(text)) > largest)
        throw std::overflow_error("Overflow");
    return base::Money::fromString(text);
}

QString FixQuotes(const QString& text) {
    return QString(text).replace(QLatin1Char('\''), QStringLiteral("''"));
}

QString PadString(const QString& text, QString& padChar, int length) {
    // Writes back into the caller's argument, which is left holding at most one character.
    padChar = padChar.left(1);
    if (text.size() >= length)
        return text.left(length);
    if (padChar.isEmpty())
        return text;
    return padChar.repeated(length - text.size()) + text;
}

int TrimLen(const QString& text) {
    return int(text.trimmed().size());
}

QString TrimUpper(const QString& text) {
    return text.trimmed().toUpper();
}

QString NumericChars() {
    return QStringLiteral("1234567890");
}

QString AlphaChars() {
    return QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

bool IsAlpha(QString& text) {
    text = text.left(1);
    if (text.isEmpty())
        return false;
    const char16_t c = text.toUpper().at(0).unicode();
    return c >= u'A' && c <= u'Z';
}

bool IsValidDate(const QString& text) {
    if (text.trimmed().isEmpty())
        return true;
    static const QString pattern = QStringLiteral("yyyy/MM/dd");
    const auto date = base::parseDateTime(text);
    // The dates compare as yyyy/MM/dd text. That orders them like the dates themselves, since
    // every field has a fixed width and the year comes first.
    if (date &&
        base::formatDateTime(*date, pattern) >= base::formatDateTime(QDate(1998, 1, 1), pattern))
        return true;
    ui::message(QString(), QStringLiteral("Invalid date!"), ui::Icon::Warning);
    return false;
}

void SelectAllText(QLineEdit* box) {
    box->setSelection(0, int(box->text().size()));
}

} // namespace app
