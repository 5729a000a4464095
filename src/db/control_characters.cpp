/*
 * Scans the values bound for a statement and throws on the first string holding a refused
 * character. The message quotes up to 30 characters on each side of it, with the character spelled
 * as its code point. Other refused characters in that quote are blanked, and ellipses mark where
 * text was cut.
 */
#include "db/control_characters.h"

#include "db/db_error.h"

#include <algorithm>

namespace db {

namespace {

// Only code points below 0x20 are refused, so DEL (0x7F) and higher control characters pass.
bool isRefused(QChar c) {
    return c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n') &&
           c != QLatin1Char('\r');
}

// The text as far as a clerk would need to find it again, the character spelled out.
QString shown(const QString& text, qsizetype at) {
    constexpr qsizetype kAround = 30;
    // For example, at = 45 gives from = 15, so characters 15 to 44 precede the marker; at = 10
    // gives from = 0 and no leading ellipsis.
    const qsizetype from = std::max<qsizetype>(0, at - kAround);
    QString excerpt =
        text.mid(from, at - from) +
        QStringLiteral("[U+%1]").arg(text[at].unicode(), 4, 16, QLatin1Char('0')).toUpper();
    excerpt += text.mid(at + 1, kAround);
    // A second control character in the quote becomes '?', so the message itself never carries
    // one.
    for (QChar& c : excerpt)
        if (isRefused(c))
            c = QLatin1Char('?');
    return (from > 0 ? QStringLiteral("...") : QString()) + excerpt +
           (at + 1 + kAround < text.size() ? QStringLiteral("...") : QString());
}

} // namespace

void refuseControlCharacters(const QVariantList& values) {
    for (const QVariant& value : values) {
        // Numbers, dates and byte arrays are skipped; only QString values are checked.
        if (value.typeId() != QMetaType::QString)
            continue;
        const QString text = value.toString();
        const auto found = std::find_if(text.cbegin(), text.cend(), isRefused);
        if (found == text.cend())
            continue;
        throw DbError(QStringLiteral("The text \"%1\" holds a control character, which cannot be "
                                     "saved or searched for. Remove it (it often comes with "
                                     "pasted text) and try again.")
                          .arg(shown(text, found - text.cbegin())));
    }
}

} // namespace db
