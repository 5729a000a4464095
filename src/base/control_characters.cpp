/*
 * Picks out control characters below U+0020 other than tab, line feed and carriage return, and
 * builds an excerpt that spells one out so a clerk can find it.
 */
#include "base/control_characters.h"

#include <algorithm>

namespace base {

bool isRefusedControlCharacter(QChar c) {
    return c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n') &&
           c != QLatin1Char('\r');
}

qsizetype firstRefusedControlCharacter(const QString& text) {
    const auto found = std::find_if(text.cbegin(), text.cend(), isRefusedControlCharacter);
    return found == text.cend() ? -1 : found - text.cbegin();
}

QString controlCharacterExcerpt(const QString& text, qsizetype at) {
    constexpr qsizetype kAround = 30;
    const qsizetype from = std::max<qsizetype>(0, at - kAround);
    // `at` must index a character of `text`, and up to 30 characters are kept on each side: "Blk
    // 4", U+000B, "Lot 7" with at 5 gives from 0 and "Blk 4[U+000B]Lot 7", toUpper making the hex
    // digits capitals.
    QString excerpt =
        text.mid(from, at - from) +
        QStringLiteral("[U+%1]").arg(text[at].unicode(), 4, 16, QLatin1Char('0')).toUpper();
    excerpt += text.mid(at + 1, kAround);
    for (QChar& c : excerpt)
        if (isRefusedControlCharacter(c))
            c = QLatin1Char('?');
    return (from > 0 ? QStringLiteral("...") : QString()) + excerpt +
           (at + 1 + kAround < text.size() ? QStringLiteral("...") : QString());
}

} // namespace base
