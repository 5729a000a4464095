/*
 * Matches text against a BASIC Like pattern in two steps: compile turns the pattern into a list of
 * Elements, one per wildcard, character list or literal character, and like runs one left-to-right
 * scan over the text with them. Every element except AnyRun consumes exactly one character, which
 * is what lets the scan back up to only the most recent AnyRun on a mismatch. A pattern that fails
 * to compile makes like return false for any text.
 */
#include "base/like.h"

#include <QList>

#include <utility>

namespace base {

namespace {

struct Element {
    enum Kind { AnyRun, AnyOne, Digit, Literal, List } kind;
    QChar literal;
    QList<std::pair<QChar, QChar>> ranges;
    bool negated = false;

    // AnyRun never matches here, because like handles it before calling matches. A List matches
    // when c falls in any of its inclusive ranges, with the answer flipped when negated.
    bool matches(QChar c) const {
        switch (kind) {
        case AnyOne:
            return true;
        case Digit:
            return c >= u'0' && c <= u'9';
        case Literal:
            return c == literal;
        case List: {
            bool inList = false;
            for (const auto& [low, high] : ranges)
                inList = inList || (c >= low && c <= high);
            return inList != negated;
        }
        case AnyRun:
            break;
        }
        return false;
    }
};

bool compile(const QString& pattern, QList<Element>& out) {
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'*') {
            out.append({Element::AnyRun, {}, {}, false});
        } else if (c == u'?') {
            out.append({Element::AnyOne, {}, {}, false});
        } else if (c == u'#') {
            out.append({Element::Digit, {}, {}, false});
        } else if (c == u'[') {
            const qsizetype close = pattern.indexOf(u']', i + 1);
            if (close < 0)
                return false;
            QString list = pattern.mid(i + 1, close - i - 1);
            i = close;
            // "[]" stands for the empty string.
            if (list.isEmpty())
                continue;
            Element e{Element::List, {}, {}, false};
            if (list.startsWith(u'!')) {
                e.negated = true;
                list.remove(0, 1);
            }
            for (qsizetype j = 0; j < list.size(); ++j) {
                // A "-" forms a range only with a character on each side, so in "[a-]" or "[-a]"
                // it is a literal, while "[a-c]" adds the single range a..c.
                if (j + 2 < list.size() && list[j + 1] == u'-') {
                    if (list[j] > list[j + 2])
                        return false;
                    e.ranges.append({list[j], list[j + 2]});
                    j += 2;
                } else {
                    e.ranges.append({list[j], list[j]});
                }
            }
            out.append(e);
        } else {
            out.append({Element::Literal, c, {}, false});
        }
    }
    return true;
}

} // namespace

bool like(const QString& text, const QString& pattern) {
    QList<Element> elements;
    if (!compile(pattern, elements))
        return false;

    // Greedy scan that backs up to the last "*" on a mismatch; every other element is one
    // character wide, so this finds a match whenever one exists.
    const qsizetype n = elements.size();
    qsizetype t = 0;
    qsizetype p = 0;
    qsizetype star = -1;
    qsizetype starText = 0;
    // Example: "abcbd" against "a*bd". After "a", the star records text index 1. "b" matches, then
    // "d" fails on "c", so the scan retries from index 2 and then 3, where "bd" matches through to
    // the end.
    while (t < text.size()) {
        if (p < n && elements[p].kind == Element::AnyRun) {
            star = p++;
            starText = t;
        } else if (p < n && elements[p].matches(text[t])) {
            ++p;
            ++t;
        } else if (star >= 0) {
            p = star + 1;
            t = ++starText;
        } else {
            return false;
        }
    }
    // Trailing stars match an empty rest, so "" matches "*" but not "?".
    while (p < n && elements[p].kind == Element::AnyRun)
        ++p;
    return p == n;
}

} // namespace base
