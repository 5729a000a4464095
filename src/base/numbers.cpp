/*
 * Implements BASIC-style number reading, rounding and formatting on top of decimal.h's exact digit
 * strings. Doubles first become their 15-significant-digit decimal form, so every rounding and
 * every printed digit is decided on that text; Money enters exactly, as units at exponent -4. A
 * format pattern goes from text to a CompiledFormat through splitSections and compileSection, and
 * compiledFormat caches the result per thread. formatDecimal then picks either a named text or the
 * section to render, and renderSection does the rounding, padding, grouping and placeholder
 * layout.
 */
#include "base/numbers.h"

#include "base/decimal.h"
#include "base/money.h"

#include <QHash>
#include <QList>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace base {

namespace {

using detail::Decimal;
using detail::Rounding;

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// Fixed notation up to 15 integer digits, scientific ("1.5E+20") beyond, as CStr does.
QString generalText(const Decimal& value) {
    const Decimal d = detail::normalized(value);
    const auto n = static_cast<int>(d.digits.size());
    // scientific is the power of ten of the leading digit. Digits "15" at exponent 19 give 20 and
    // print "1.5E+20"; "125" at -1 gives 1 and prints "12.5"; "25" at -2 gives -1 and prints
    // "0.25".
    const int scientific = n - 1 + d.exponent;
    std::string text;
    if (scientific >= 15 || scientific < -15) {
        text = d.digits.substr(0, 1);
        if (n > 1)
            text += '.' + d.digits.substr(1);
        const std::string power = std::to_string(std::abs(scientific));
        text += std::string(scientific < 0 ? "E-" : "E+") + (power.size() < 2 ? "0" : "") + power;
    } else if (d.exponent >= 0) {
        text = d.digits + std::string(static_cast<std::size_t>(d.exponent), '0');
    } else {
        const int integerDigits = n + d.exponent;
        if (integerDigits > 0)
            text = d.digits.substr(0, integerDigits) + '.' + d.digits.substr(integerDigits);
        else
            text = "0." + std::string(static_cast<std::size_t>(-integerDigits), '0') + d.digits;
    }
    return QString::fromStdString((d.negative ? "-" : "") + text);
}

// Zero and Hash are digit placeholders; a Literal carries text that is copied to the output
// unchanged.
struct FormatItem {
    enum Kind { Zero, Hash, Literal } kind;
    QString text;
};

struct Section {
    QList<FormatItem> integerItems;
    QList<FormatItem> fractionItems;
    bool hasPoint = false;
    bool grouping = false;
    // Count of % signs; each one multiplies the shown value by 100.
    int percent = 0;
    int integerPlaceholders = 0;
    int fractionPlaceholders = 0;
    // Index, among the integer placeholders, of the first 0. From there on every place shows a
    // digit, so "#0" always shows at least one. It is -1 when there is no 0.
    int firstZero = -1;
};

// Splits at ";" outside quotes and backslash escapes, keeping the quote and escape characters so
// compileSection still reads them as literals. "0;(0)" gives "0" and "(0)". An unclosed quote runs
// to the end of the pattern.
QStringList splitSections(const QString& pattern) {
    QStringList sections{QString()};
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u';') {
            sections.append(QString());
            continue;
        }
        sections.last() += c;
        if (c == u'\\' && i + 1 < pattern.size()) {
            sections.last() += pattern[++i];
        } else if (c == u'"') {
            while (++i < pattern.size()) {
                sections.last() += pattern[i];
                if (pattern[i] == u'"')
                    break;
            }
        }
    }
    return sections;
}

Section compileSection(const QString& text) {
    Section s;
    // Items before the first "." go to the integer list, and items after it to the fraction list.
    auto items = [&]() -> QList<FormatItem>& {
        return s.hasPoint ? s.fractionItems : s.integerItems;
    };
    auto addLiteral = [&](const QString& literal) {
        auto& list = items();
        if (!list.isEmpty() && list.last().kind == FormatItem::Literal)
            list.last().text += literal;
        else
            list.append({FormatItem::Literal, literal});
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"') {
            qsizetype end = text.indexOf(u'"', i + 1);
            if (end < 0)
                end = text.size();
            addLiteral(text.mid(i + 1, end - i - 1));
            i = end;
        } else if (c == u'\\') {
            if (i + 1 < text.size())
                addLiteral(text[++i]);
        } else if (c == u'0' || c == u'#') {
            const auto kind = c == u'0' ? FormatItem::Zero : FormatItem::Hash;
            if (s.hasPoint) {
                ++s.fractionPlaceholders;
            } else {
                if (kind == FormatItem::Zero && s.firstZero < 0)
                    s.firstZero = s.integerPlaceholders;
                ++s.integerPlaceholders;
            }
            items().append({kind, QString()});
        } else if (c == u'.' && !s.hasPoint) {
            s.hasPoint = true;
        } else if (c == u',' && !s.hasPoint) {
            s.grouping = true;
        } else {
            if (c == u'%')
                ++s.percent;
            addLiteral(c);
        }
    }
    return s;
}

// `magnitude` is the absolute value to show; `minus` puts a sign in front when the shown
// value is not zero.
QString renderSection(const Section& s, Decimal magnitude, bool minus) {
    // Adding 2 to the exponent per % multiplies by 100 exactly, so 0.125 with "0.00%" renders as
    // "12.50%".
    magnitude.exponent += 2 * s.percent;
    const int f = s.fractionPlaceholders;
    const Decimal rounded = detail::roundDecimal(magnitude, f, Rounding::HalfAwayFromZero);
    std::string all = rounded.digits;
    // Pads so that at least one integer digit exists: digits "5" with f=2 become "005", which
    // splits into integer "0" and fraction "05".
    if (all.size() <= static_cast<std::size_t>(f))
        all.insert(0, static_cast<std::size_t>(f) + 1 - all.size(), '0');
    std::string integerDigits = all.substr(0, all.size() - f);
    const std::string fraction = all.substr(all.size() - f);
    // An all-zero integer part is cleared, so a "#" integer place shows nothing for 0.5. minDigits
    // then adds back the zeros that 0 placeholders require.
    if (integerDigits == std::string(integerDigits.size(), '0'))
        integerDigits.clear();

    const int p = s.integerPlaceholders;
    const int minDigits = s.firstZero < 0 ? 0 : p - s.firstZero;
    if (integerDigits.size() < static_cast<std::size_t>(minDigits))
        integerDigits.insert(0, static_cast<std::size_t>(minDigits) - integerDigits.size(), '0');
    const auto length = static_cast<int>(integerDigits.size());

    QString out;
    // The sign is decided after rounding, so -0.001 with "0.00" shows "0.00" with no minus.
    if (minus && !rounded.isZero())
        out += u'-';
    auto emitDigit = [&](int j) {
        out += QLatin1Char(integerDigits[j]);
        const int after = length - 1 - j;
        if (s.grouping && after > 0 && after % 3 == 0)
            out += u',';
    };

    // Example: 1234.5 with "#,##0.00" has p=4, integer digits "1234" and fraction "50". The first
    // placeholder writes "1" and then a "," because three digits follow, and the rest write "234",
    // giving "1,234.50".
    int placeholder = 0;
    for (const auto& item : s.integerItems) {
        if (item.kind == FormatItem::Literal) {
            out += item.text;
            continue;
        }
        // Digits line up with placeholders from the right. j is the digit under this placeholder,
        // and it is negative when the value has fewer digits than there are places.
        const int j = length - p + placeholder;
        // Digits that have no placeholder of their own go with the first one.
        if (placeholder == 0) {
            for (int k = 0; k < j; ++k)
                emitDigit(k);
        }
        if (j >= 0)
            emitDigit(j);
        ++placeholder;
    }
    // With no integer placeholders at all, the integer digits still print, after any integer
    // literals.
    if (p == 0) {
        for (int j = 0; j < length; ++j)
            emitDigit(j);
    }

    if (!s.hasPoint)
        return out;
    out += u'.';
    // Trailing # places drop their zeros; 0 places keep them.
    int shown = f;
    // Walks the placeholders from the right, dropping a "#" place while its digit is 0 and
    // stopping at the first 0 placeholder or nonzero digit. For example, 1.5 with "0.0#" has
    // fraction "50" and shows "1.5".
    for (auto it = s.fractionItems.crbegin(); it != s.fractionItems.crend(); ++it) {
        if (it->kind == FormatItem::Literal)
            continue;
        if (it->kind == FormatItem::Zero || fraction[shown - 1] != '0')
            break;
        --shown;
    }
    int k = 0;
    for (const auto& item : s.fractionItems) {
        if (item.kind == FormatItem::Literal) {
            out += item.text;
        } else {
            if (k < shown)
                out += QLatin1Char(fraction[k]);
            ++k;
        }
    }
    return out;
}

// A pattern as formatDecimal reads it: a named text format, or the sections of a number pattern
// (the negative and zero ones only where the pattern gives them).
struct CompiledFormat {
    enum Kind { Sections, General, YesNo, TrueFalse, OnOff } kind = Sections;
    Section positive;
    std::optional<Section> negative;
    std::optional<Section> zero;
};

CompiledFormat compileFormat(const QString& pattern) {
    CompiledFormat f;
    const QString name = pattern.trimmed();
    auto is = [&](const char* n) {
        return name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0;
    };
    if (name.isEmpty() || is("General Number"))
        f.kind = CompiledFormat::General;
    else if (is("Yes/No"))
        f.kind = CompiledFormat::YesNo;
    else if (is("True/False"))
        f.kind = CompiledFormat::TrueFalse;
    else if (is("On/Off"))
        f.kind = CompiledFormat::OnOff;
    if (f.kind != CompiledFormat::Sections)
        return f;

    // The untrimmed pattern is what gets split; only the name check uses the trimmed form.
    // Currency and Standard both read as "#,##0.00".
    QString effective = pattern;
    if (is("Currency") || is("Standard"))
        effective = QStringLiteral("#,##0.00");
    else if (is("Fixed"))
        effective = QStringLiteral("0.00");
    else if (is("Percent"))
        effective = QStringLiteral("0.00%");
    const QStringList sections = splitSections(effective);
    f.positive = compileSection(sections[0]);
    // An empty section, as in "0;;0", leaves that case to the positive section.
    if (sections.size() >= 2 && !sections[1].isEmpty())
        f.negative = compileSection(sections[1]);
    if (sections.size() >= 3 && !sections[2].isEmpty())
        f.zero = compileSection(sections[2]);
    return f;
}

// A grid formats every cell with one of a few patterns: reading the pattern again for each was
// a sixth of a grid's filling. Compiled patterns are kept by their text, so that a pattern
// taken from a setting or a report is compiled anew when it changes; each thread keeps its own,
// and a thread that meets many patterns starts over rather than keep them all.
const CompiledFormat& compiledFormat(const QString& pattern) {
    // The result is a reference into this cache. An insert or clear on the same thread may move or
    // free it, so a caller must finish with one result before asking for another, as formatDecimal
    // does.
    thread_local QHash<QString, CompiledFormat> compiled;
    const auto found = compiled.constFind(pattern);
    if (found != compiled.cend())
        return *found;
    // At 64 patterns the whole cache is dropped rather than evicting a single entry.
    if (compiled.size() >= 64)
        compiled.clear();
    return *compiled.insert(pattern, compileFormat(pattern));
}

QString formatDecimal(const Decimal& value, const QString& pattern) {
    const CompiledFormat& f = compiledFormat(pattern);
    switch (f.kind) {
    case CompiledFormat::General:
        return generalText(value);
    case CompiledFormat::YesNo:
        return value.isZero() ? QStringLiteral("No") : QStringLiteral("Yes");
    case CompiledFormat::TrueFalse:
        return value.isZero() ? QStringLiteral("False") : QStringLiteral("True");
    case CompiledFormat::OnOff:
        return value.isZero() ? QStringLiteral("Off") : QStringLiteral("On");
    case CompiledFormat::Sections:
        break;
    }
    // The section is given the absolute value. Only the positive section adds a minus, because an
    // explicit negative section writes its own signs: "0;(0)" shows -5 as "(5)".
    Decimal magnitude = value;
    magnitude.negative = false;
    // The negative section is checked before the zero one. A Decimal is never negative zero, so
    // the two cases cannot both apply.
    if (value.negative && f.negative)
        return renderSection(*f.negative, magnitude, false);
    if (value.isZero() && f.zero)
        return renderSection(*f.zero, magnitude, false);
    return renderSection(f.positive, magnitude, value.negative);
}

} // namespace

double leadingNumber(const QString& text) {
    std::string s;
    s.reserve(static_cast<std::size_t>(text.size()));
    // Blanks are removed everywhere, so "1 2" reads as 12. Characters outside ASCII become DEL,
    // which ends the number.
    for (const QChar c : text) {
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r')
            continue;
        s += c.unicode() < 128 ? static_cast<char>(c.unicode()) : '\x7f';
    }

    std::size_t i = 0;
    Decimal d;
    // A Decimal starts as "0", so the digits are cleared here to let an empty digit run be told
    // apart.
    d.digits.clear();
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        d.negative = s[i++] == '-';
    while (i < s.size() && isAsciiDigit(s[i]))
        d.digits += s[i++];
    // Each fraction digit lowers the exponent by one, so "-.5" gives digits "5", exponent -1 and
    // negative.
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isAsciiDigit(s[i])) {
            d.digits += s[i++];
            --d.exponent;
        }
    }
    if (d.digits.empty())
        return 0.0;

    // Val also takes D as the exponent letter; an exponent needs at least one digit.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        // An exponent letter with no digits after it, as in "1e" or "1e+", leaves the number as
        // read so far.
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < s.size() && (s[j] == '-' || s[j] == '+'))
            negativeExponent = s[j++] == '-';
        if (j < s.size() && isAsciiDigit(s[j])) {
            int exponent = 0;
            while (j < s.size() && isAsciiDigit(s[j])) {
                // The cap at 100000 keeps a long exponent from overflowing int; a value that far
                // out is already beyond the range of a double.
                exponent = std::min(exponent * 10 + (s[j] - '0'), 100000);
                ++j;
            }
            d.exponent += negativeExponent ? -exponent : exponent;
        }
    }
    const double value = detail::toDouble(detail::normalized(d));
    // Out-of-range text such as "1e999" gives 0 rather than infinity.
    return std::isfinite(value) ? value : 0.0;
}

std::optional<double> parseNumber(const QString& text) {
    const auto decimal = detail::parseDecimal(text);
    if (!decimal)
        return std::nullopt;
    const double value = detail::toDouble(*decimal);
    // A value too large for a double is not numeric, so isNumeric("1e999") is false.
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

double toNumber(const QString& text) {
    return parseNumber(text).value_or(0.0);
}

bool isNumeric(const QString& text) {
    return parseNumber(text).has_value();
}

bool isNumeric(const QVariant& value) {
    if (value.isNull())
        return false;
    const int type = value.typeId();
    // Bool and every integer and floating type count as numeric whatever their value; Money counts
    // too, below.
    if (type == QMetaType::Bool || detail::isIntegerType(type) || detail::isFloatType(type))
        return true;
    switch (type) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QChar:
        return isNumeric(value.toString());
    default:
        return value.metaType() == QMetaType::fromType<Money>();
    }
}

double roundHalfEven(double value, int decimals) {
    if (!std::isfinite(value))
        return value;
    const Decimal d = detail::decimalFromDouble(value);
    // Places beyond the 15 significant digits of the text keep the double as it is.
    const long long scientific = static_cast<long long>(d.digits.size()) - 1 + d.exponent;
    if (d.isZero() || scientific - 14 + decimals >= 0)
        return value;
    return detail::toDouble(detail::roundDecimal(d, decimals, Rounding::HalfEven));
}

QString formatNumber(double value, const QString& pattern) {
    if (!std::isfinite(value))
        return QString::number(value);
    return formatDecimal(detail::decimalFromDouble(value), pattern);
}

QString formatNumber(const Money& value, const QString& pattern) {
    // Units at exponent -4 give the amount's exact decimal value: 12345 units is 1.2345.
    return formatDecimal(detail::decimalFromInteger(value.units(), -4), pattern);
}

QString generalNumber(double value) {
    if (!std::isfinite(value))
        return QString::number(value);
    return generalText(detail::decimalFromDouble(value));
}

} // namespace base
