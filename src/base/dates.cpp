/*
 * Writes dates and times through BASIC-style format patterns with English names, and reads back
 * the US and ISO forms the program and database use. A pattern is split into tokens once per
 * thread and cached by tokensOf; render walks those tokens, and format maps the named formats onto
 * fixed patterns before calling it. The composite tokens ddddd, dddddd, c and ttttt render by
 * calling render again with a fixed pattern. Reading goes through DateReader over the trimmed
 * text, trying M/D/YYYY before YYYY-MM-DD, and leaves impossible days and times to QDate and
 * QTime.
 */
#include "base/dates.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>

namespace base {

namespace {

const char* const monthNames[] = {"January",   "February", "March",    "April",
                                  "May",       "June",     "July",     "August",
                                  "September", "October",  "November", "December"};
const char* const dayNames[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                "Friday", "Saturday", "Sunday"};

// One piece of a parsed pattern: width is the letter run length where it matters, text is the
// literal or the AM marker, pm the PM marker.
struct Token {
    enum Kind {
        Literal,
        Day,        // width 1..6: d dd ddd dddd ddddd dddddd
        Weekday,    // w
        WeekOfYear, // ww
        MonthOrMinute,
        Month,  // width 1..4
        Minute, // width 1..2
        Quarter,
        DayOfYear, // y
        Year,      // width 2 or 4
        Hour,
        Second,
        AmPm, // text = AM marker, pm = PM marker
        GeneralDate,
        LongTime,
    } kind;
    int width = 0;
    QString text;
    QString pm;
};

// Length of the run of `lower` (either case) starting at `from`, at most `max`.
int runLength(const QString& s, qsizetype from, QChar lower, int max) {
    int length = 0;
    // Letters are compared lowercased, so "DD" and "dd" make the same run.
    while (length < max && from + length < s.size() && s[from + length].toLower() == lower)
        ++length;
    return length;
}

bool matchesAt(const QString& s, qsizetype at, QLatin1String word) {
    // mid clips at the string's end, so a word that would run past it never matches.
    return s.mid(at, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

QList<Token> tokenize(const QString& pattern) {
    QList<Token> tokens;
    auto literal = [&](const QString& text) {
        // Adjacent literal text joins one token, so render appends it in one piece.
        if (!tokens.isEmpty() && tokens.last().kind == Token::Literal)
            tokens.last().text += text;
        else
            tokens.append({Token::Literal, 0, text, {}});
    };
    auto add = [&](Token::Kind kind, int width) { tokens.append({kind, width, {}, {}}); };

    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        const QChar lower = c.toLower();
        // Text in double quotes is copied as it is; an unclosed quote runs to the end of the
        // pattern, and i skips past the closing quote.
        if (c == u'"') {
            qsizetype end = pattern.indexOf(u'"', i + 1);
            if (end < 0)
                end = pattern.size();
            literal(pattern.mid(i + 1, end - i - 1));
            i = end + 1;
        } else if (c == u'\\') {
            // A backslash copies the next character; a trailing backslash is dropped.
            if (i + 1 < pattern.size())
                literal(pattern[i + 1]);
            i += 2;
        } else if (lower == u'd') {
            const int width = runLength(pattern, i, lower, 6);
            add(Token::Day, width);
            i += width;
        } else if (lower == u'm') {
            const int width = runLength(pattern, i, lower, 4);
            // Runs of three or four are always the month name; m and mm stay open until their
            // neighbours are known.
            add(width <= 2 ? Token::MonthOrMinute : Token::Month, width);
            i += width;
        } else if (lower == u'y') {
            const int run = runLength(pattern, i, lower, 4);
            // A run of four is the year; two or three give a two-digit year, so "yyy" becomes yy
            // followed by a lone y, the day of the year.
            if (run >= 4) {
                add(Token::Year, 4);
                i += 4;
            } else if (run >= 2) {
                add(Token::Year, 2);
                i += 2;
            } else {
                add(Token::DayOfYear, 1);
                i += 1;
            }
        } else if (lower == u'h' || lower == u'n' || lower == u's') {
            const int width = runLength(pattern, i, lower, 2);
            add(lower == u'h' ? Token::Hour : lower == u'n' ? Token::Minute : Token::Second, width);
            i += width;
        } else if (lower == u'w') {
            // ww is the week of the year and w the weekday; "www" reads as ww then w.
            const bool week = runLength(pattern, i, lower, 2) == 2;
            add(week ? Token::WeekOfYear : Token::Weekday, 0);
            i += week ? 2 : 1;
        } else if (lower == u'q') {
            add(Token::Quarter, 0);
            ++i;
        } else if (lower == u'c') {
            add(Token::GeneralDate, 0);
            ++i;
        } else if (lower == u't' && matchesAt(pattern, i, QLatin1String("ttttt"))) {
            add(Token::LongTime, 0);
            i += 5;
        } else if (matchesAt(pattern, i, QLatin1String("am/pm"))) {
            // The markers keep the case written in the pattern: "am/pm" yields "am" and "pm",
            // taken from the characters either side of the slash.
            tokens.append({Token::AmPm, 0, pattern.mid(i, 2), pattern.mid(i + 3, 2)});
            i += 5;
        } else if (matchesAt(pattern, i, QLatin1String("a/p"))) {
            tokens.append({Token::AmPm, 0, pattern.mid(i, 1), pattern.mid(i + 2, 1)});
            i += 3;
        } else if (matchesAt(pattern, i, QLatin1String("ampm"))) {
            // AMPM in any case always writes capital markers.
            tokens.append({Token::AmPm, 0, QStringLiteral("AM"), QStringLiteral("PM")});
            i += 4;
        } else {
            literal(c);
            ++i;
        }
    }

    // m and mm mean minutes next to the time tokens that make that reading unambiguous.
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind != Token::MonthOrMinute)
            continue;
        // Finds the nearest non-literal token in one direction, so "h:mm" sees the hour across the
        // colon; tokens before i are already resolved, and with nothing found it gives Literal.
        auto neighbour = [&](qsizetype step) {
            for (qsizetype j = i + step; j >= 0 && j < tokens.size(); j += step) {
                if (tokens[j].kind != Token::Literal)
                    return tokens[j].kind;
            }
            return Token::Literal;
        };
        const bool minute = neighbour(-1) == Token::Hour || neighbour(1) == Token::Second;
        // So "h:mm" and "mm:ss" give minutes while "mm/dd/yy" gives the month.
        tokens[i].kind = minute ? Token::Minute : Token::Month;
    }
    return tokens;
}

QString twoDigits(int value) {
    // Zero-padded to two places: 7 gives "07"; larger values are not cut.
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString generalDate(const QDate& date, const QTime& time);

// A report formats every date cell with one of a few patterns: each is read once.
const QList<Token>& tokensOf(const QString& pattern) {
    // thread_local gives each thread its own cache with no lock; past 64 patterns the whole cache
    // is cleared, bounding its size.
    thread_local QHash<QString, QList<Token>> read;
    auto found = read.constFind(pattern);
    if (found == read.constEnd()) {
        if (read.size() > 64)
            read.clear();
        found = read.insert(pattern, tokenize(pattern));
    }
    return *found;
}

// A number of at least `width` digits, written in place: a report writes several per cell.
void appendNumber(QString& out, int value, int width) {
    // The minus sign is written before the padding and does not count toward the width: 5 at width
    // 2 gives "05", 2024 at width 2 stays "2024".
    if (value < 0) {
        out += u'-';
        value = -value;
    }
    char16_t digits[12];
    int n = 0;
    do {
        digits[n++] = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value > 0 && n < 12);
    for (int pad = n; pad < width; ++pad)
        out += u'0';
    while (n > 0)
        out += QChar(digits[--n]);
}

QString render(const QDate& date, const QTime& time, const QString& pattern) {
    const QList<Token>& tokens = tokensOf(pattern);
    // One AM/PM token anywhere in the pattern switches every hour token to the 12-hour clock.
    const bool twelveHour = std::any_of(tokens.cbegin(), tokens.cend(),
                                        [](const Token& t) { return t.kind == Token::AmPm; });
    // The calendar works the day out of its number at each call: once here.
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    QString out;
    out.reserve(32);
    for (const Token& t : tokens) {
        switch (t.kind) {
        case Token::Literal:
            out += t.text;
            break;
        case Token::Day:
            switch (t.width) {
            case 1:
            case 2:
                appendNumber(out, day, t.width);
                break;
            case 3:
                // dayOfWeek runs from 1 for Monday to 7 for Sunday, the order of dayNames; ddd
                // keeps the first three letters.
                out += QLatin1String(dayNames[date.dayOfWeek() - 1], 3);
                break;
            case 4:
                out += QLatin1String(dayNames[date.dayOfWeek() - 1]);
                break;
            case 5:
                // ddddd is the Short Date form and dddddd, the longest run tokenize makes, the
                // Long Date form, both rendered again through their patterns.
                out += render(date, time, QStringLiteral("M/d/yyyy"));
                break;
            default:
                out += render(date, time, QStringLiteral("dddd, MMMM d, yyyy"));
                break;
            }
            break;
        case Token::Weekday:
            // Turns Qt's Monday-first numbering into a Sunday-first one: Sunday 7 gives 1, Monday
            // 1 gives 2, Saturday 6 gives 7.
            out += QString::number(date.dayOfWeek() % 7 + 1);
            break;
        case Token::WeekOfYear: {
            // Weeks start on Sunday and week 1 holds January 1: with January 1 a Wednesday, jan1
            // is 3, and Sunday January 5 gives (4 + 3) / 7 + 1 = 2.
            const int jan1 = QDate(date.year(), 1, 1).dayOfWeek() % 7;
            out += QString::number((date.dayOfYear() - 1 + jan1) / 7 + 1);
            break;
        }
        case Token::Month:
            switch (t.width) {
            case 1:
            case 2:
                appendNumber(out, month, t.width);
                break;
            case 3:
                out += QLatin1String(monthNames[month - 1], 3);
                break;
            default:
                out += QLatin1String(monthNames[month - 1]);
                break;
            }
            break;
        case Token::MonthOrMinute: // resolved by tokenize
        case Token::Minute:
            appendNumber(out, time.minute(), t.width);
            break;
        case Token::Quarter:
            // November gives (11 - 1) / 3 + 1 = 4.
            appendNumber(out, (month - 1) / 3 + 1, 1);
            break;
        case Token::DayOfYear:
            out += QString::number(date.dayOfYear());
            break;
        case Token::Year:
            if (t.width == 4)
                appendNumber(out, year, 4);
            else
                appendNumber(out, year % 100, 2);
            break;
        case Token::Hour: {
            int hour = time.hour();
            if (twelveHour) {
                // 0 becomes 12, 13 becomes 1 and 12 stays 12.
                hour %= 12;
                if (hour == 0)
                    hour = 12;
            }
            appendNumber(out, hour, t.width);
            break;
        }
        case Token::Second:
            appendNumber(out, time.second(), t.width);
            break;
        case Token::AmPm:
            // Noon and later take the PM marker.
            out += time.hour() < 12 ? t.text : t.pm;
            break;
        case Token::GeneralDate:
            out += generalDate(date, time);
            break;
        case Token::LongTime:
            out += render(date, time, QStringLiteral("h:mm:ss AM/PM"));
            break;
        }
    }
    return out;
}

QString generalDate(const QDate& date, const QTime& time) {
    const QString day = render(date, time, QStringLiteral("M/d/yyyy"));
    // Midnight shows the day alone, so a bare date shows "3/5/2024"; 14:05:09 on that day shows
    // "3/5/2024 2:05:09 PM".
    if (time == QTime(0, 0))
        return day;
    return day + u' ' + render(date, time, QStringLiteral("h:mm:ss AM/PM"));
}

QString format(const QDate& date, const QTime& time, const QString& pattern) {
    if (!date.isValid() || !time.isValid())
        return QString();
    // Named formats match trimmed and in any case; anything else is rendered as the pattern
    // itself, untrimmed.
    const QString name = pattern.trimmed();
    auto is = [&](const char* n) {
        return name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0;
    };
    if (name.isEmpty() || is("General Date"))
        return generalDate(date, time);
    if (is("Long Date"))
        return render(date, time, QStringLiteral("dddd, MMMM d, yyyy"));
    if (is("Medium Date"))
        return render(date, time, QStringLiteral("dd-mmm-yy"));
    if (is("Short Date"))
        return render(date, time, QStringLiteral("M/d/yyyy"));
    if (is("Long Time"))
        return render(date, time, QStringLiteral("h:mm:ss AM/PM"));
    if (is("Medium Time"))
        return render(date, time, QStringLiteral("hh:mm AM/PM"));
    // With no AM/PM token the hours stay 24-hour: "14:05".
    if (is("Short Time"))
        return render(date, time, QStringLiteral("HH:mm"));
    return render(date, time, pattern);
}

} // namespace

QString formatDateTime(const QDateTime& value, const QString& pattern) {
    if (!value.isValid())
        return QString();
    // Uses the date and time as the value holds them, with no conversion to another zone.
    return format(value.date(), value.time(), pattern);
}

QString formatDateTime(const QDate& value, const QString& pattern) {
    // A bare date gets midnight, which General Date then leaves out.
    return format(value, QTime(0, 0), pattern);
}

QString formatDateTime(const DateAndTime& value, const QString& pattern) {
    return format(value.date, value.time, pattern);
}

namespace {

// A hand-written reader: dates are parsed for every cell of a long report or list, where
// pattern matching was the slow part.
class DateReader {
public:
    explicit DateReader(const QString& text) : m_s(text) {}

    bool atEnd() const { return m_i >= m_s.size(); }
    // Between `least` and `most` digits; false (nothing consumed that matters) when fewer.
    bool number(int least, int most, int& value) {
        int n = 0;
        value = 0;
        // Reads at most `most` digits: "123" read with most 2 gives 12 and leaves the 3 for the
        // next step.
        while (n < most && !atEnd() && m_s[m_i] >= u'0' && m_s[m_i] <= u'9') {
            value = value * 10 + (m_s[m_i].unicode() - u'0');
            ++m_i;
            ++n;
        }
        return n >= least;
    }
    bool take(char16_t c) {
        if (atEnd() || m_s[m_i] != c)
            return false;
        ++m_i;
        return true;
    }
    bool takeSpaces() {
        const int start = m_i;
        while (!atEnd() && m_s[m_i].isSpace())
            ++m_i;
        return m_i > start;
    }
    // ".fffffff": up to seven digits of which the first three are the milliseconds.
    bool fraction(int& msec) {
        msec = 0;
        int n = 0;
        while (n < 7 && !atEnd() && m_s[m_i] >= u'0' && m_s[m_i] <= u'9') {
            // Digits weigh 100, 10 and 1 ms and the rest are skipped: ".5" gives 500, ".1234567"
            // gives 123.
            if (n < 3)
                msec += (m_s[m_i].unicode() - u'0') * (n == 0 ? 100 : n == 1 ? 10 : 1);
            ++m_i;
            ++n;
        }
        return n > 0;
    }
    // "AM" or "PM" in any case; 'A' or 'P' in `which`.
    bool meridiem(char16_t& which) {
        if (m_i + 1 >= m_s.size())
            return false;
        const char16_t first = m_s[m_i].toUpper().unicode();
        if ((first != u'A' && first != u'P') || m_s[m_i + 1].toUpper() != u'M')
            return false;
        which = first;
        m_i += 2;
        return true;
    }

private:
    // A reference: the reader must not outlive the text it reads.
    const QString& m_s;
    int m_i = 0;
};

struct DateParts {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
};

// M/D/YYYY, optionally followed by H:MM[:SS[.fffffff]] and AM or PM.
bool readUsDate(const QString& s, DateParts& d) {
    DateReader r(s);
    // Month and day take one or two digits, the year exactly four: "3/5/2024".
    if (!r.number(1, 2, d.month) || !r.take(u'/') || !r.number(1, 2, d.day) || !r.take(u'/') ||
        !r.number(4, 4, d.year))
        return false;
    if (r.atEnd())
        return true;
    // A time needs at least one blank after the date and exactly two minute digits.
    if (!r.takeSpaces() || !r.number(1, 2, d.hour) || !r.take(u':') || !r.number(2, 2, d.minute))
        return false;
    if (r.take(u':')) {
        if (!r.number(2, 2, d.second))
            return false;
        if (r.take(u'.') && !r.fraction(d.msec))
            return false;
    }
    // Blanks before the marker are optional, so "2:05PM" and "2:05 PM" both read.
    r.takeSpaces();
    char16_t which = 0;
    if (!r.atEnd() && !r.meridiem(which))
        return false;
    if (!r.atEnd())
        return false;
    if (which) {
        // With a marker the hour must be 1 to 12: 12 AM gives 0, 12 PM gives 12 and 1 PM gives 13;
        // without one the hour is kept as read and QTime checks it later.
        if (d.hour < 1 || d.hour > 12)
            return false;
        d.hour %= 12;
        if (which == u'P')
            d.hour += 12;
    }
    return true;
}

// YYYY-MM-DD, optionally followed by a blank or T and HH:MM[:SS[.fffffff]] (SQL Server sends up
// to seven fraction digits; milliseconds are what QTime keeps).
bool readIsoDate(const QString& s, DateParts& d) {
    DateReader r(s);
    if (!r.number(4, 4, d.year) || !r.take(u'-') || !r.number(2, 2, d.month) || !r.take(u'-') ||
        !r.number(2, 2, d.day))
        return false;
    if (r.atEnd())
        return true;
    // The time follows exactly one blank or a T, and takes no AM/PM.
    if ((!r.take(u' ') && !r.take(u'T')) || !r.number(2, 2, d.hour) || !r.take(u':') ||
        !r.number(2, 2, d.minute))
        return false;
    if (r.take(u':')) {
        if (!r.number(2, 2, d.second))
            return false;
        if (r.take(u'.') && !r.fraction(d.msec))
            return false;
    }
    return r.atEnd();
}

} // namespace

std::optional<DateAndTime> parseDateAndTime(const QString& text) {
    const QString s = text.trimmed();
    DateParts d;
    if (!readUsDate(s, d)) {
        // Reset so nothing a failed US reading filled in, such as a month of 20 read from
        // "2024-03-05", carries into the ISO reading.
        d = DateParts();
        if (!readIsoDate(s, d))
            return std::nullopt;
    }
    const QDate date(d.year, d.month, d.day);
    const QTime time(d.hour, d.minute, d.second, d.msec);
    // QDate and QTime reject what the readers let through, such as 2/30/2024 or an hour of 25.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return DateAndTime{date, time};
}

std::optional<QDateTime> parseDateTime(const QString& text) {
    const auto read = parseDateAndTime(text);
    if (!read)
        return std::nullopt;
    return QDateTime(read->date, read->time);
}

bool isDate(const QString& text) {
    return parseDateTime(text).has_value();
}

QString sqlDate(const QDate& date) {
    if (!date.isValid())
        return QString();
    // The year is zero-padded to four digits: March 5, 2024 gives "2024-03-05".
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(twoDigits(date.month()), twoDigits(date.day()));
}

QString sqlDateTime(const QDateTime& value) {
    if (!value.isValid())
        return QString();
    const QTime t = value.time();
    // Seconds are the finest part written; milliseconds are dropped.
    return sqlDate(value.date()) +
           QStringLiteral(" %1:%2:%3")
               .arg(twoDigits(t.hour()), twoDigits(t.minute()), twoDigits(t.second()));
}

QString usDate(const QDate& date) {
    if (!date.isValid())
        return QString();
    return QStringLiteral("%1/%2/%3")
        .arg(twoDigits(date.month()), twoDigits(date.day()))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString shownDate(const QString& stored) {
    // Only the storage form with a blank before the time is recognised, so a "T" form or US text
    // is returned unchanged.
    static const QRegularExpression iso(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}( \\d{2}:\\d{2}(:\\d{2}(\\.\\d+)?)?)?$"));
    if (!iso.match(stored).hasMatch())
        return stored;
    const auto when = parseDateAndTime(stored);
    // Text that matches but names an impossible day, such as "2024-02-30", is returned unchanged.
    return when ? formatDateTime(*when, QStringLiteral("General Date")) : stored;
}

QVariant dateOrNull(const QString& day) {
    // Blank text binds NULL; any other text is bound as given, untrimmed.
    return day.trimmed().isEmpty() ? QVariant() : QVariant(day);
}

} // namespace base
