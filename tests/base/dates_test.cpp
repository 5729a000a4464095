/*
 * Checks the base date helpers. Formatting is tested with patterns and named formats under a
 * German default locale, and parsing is strict over the US and ISO forms that the program and
 * database write. Zone-free reading of a stored date and time is tested under fixed zones, along
 * with conversion of values to storage and US text. One shared parse table drives two tests, so
 * isDate, parseDateTime and parseDateAndTime must agree on which texts are valid. A small class
 * swaps the TZ variable for one scope and puts the machine's setting back afterwards.
 */
#include "base/dates.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <optional>
#include <time.h>

namespace {

// Shared fixtures. The afternoon value exercises 12-hour conversion, midnight covers 12 AM and the
// date-only General Date form, and the morning covers a zero-padded hour and the December name.
const QDateTime afternoon(QDate(2026, 3, 7), QTime(14, 5, 9));
const QDateTime midnight(QDate(2026, 3, 7), QTime(0, 0));
const QDateTime morning(QDate(2026, 12, 31), QTime(9, 0, 0));

TEST(Dates, FormatsLikeBasicFormat) {
    // Names must stay English whatever locale the machine has.
    const QLocale previous;
    // If formatting followed the default locale, month and day names would come out in German
    // here. EXPECT failures do not leave the test, so the restore at the end still runs.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    // mm means months on its own but minutes right before seconds or right after an hour, and n
    // always gives minutes. The hour is 12-hour only when an AM/PM or A/P marker is present, and
    // the marker keeps its case. Named formats match without regard to case, and an empty pattern
    // or c acts as General Date, which drops the time at midnight.
    const struct {
        const QDateTime& value;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {afternoon, "yyyy.MM.dd.hh.mm.ss", "2026.03.07.14.05.09"},
        {afternoon, "MM/dd/yyyy", "03/07/2026"},
        {afternoon, "mm/dd/yyyy", "03/07/2026"},
        {afternoon, "hh:mm:ss AM/PM", "02:05:09 PM"},
        {afternoon, "Hh:Nn AM/PM", "02:05 PM"},
        {afternoon, "MMMM dd, yyyy", "March 07, 2026"},
        {afternoon, "MMM-dd-yyyy", "Mar-07-2026"},
        {afternoon, "yyyyMMdd", "20260307"},
        {afternoon, "dddd", "Saturday"},
        {afternoon, "ddd d", "Sat 7"},
        {afternoon, "m/d/yy", "3/7/26"},
        {afternoon, "HH:mm", "14:05"},
        {afternoon, "h:mm am/pm", "2:05 pm"},
        {afternoon, "h A/P", "2 P"},
        {afternoon, "mm:ss", "05:09"},                     // before seconds: minutes
        {afternoon, "hh \"o'clock\" mm", "14 o'clock 05"}, // after an hour: minutes
        {afternoon, "yyyy-MM-ddTHH:mm:ss", "2026-03-07T14:05:09"},
        {afternoon, "\"Due\" mm/dd", "Due 03/07"},
        {afternoon, "\\d\\a\\y d", "day 7"},
        {afternoon, "q", "1"},
        {afternoon, "y", "66"},
        {afternoon, "w ww", "7 10"},
        {midnight, "h:nn AM/PM", "12:00 AM"},
        {midnight, "hh:nn", "00:00"},
        {morning, "hh:mm AM/PM", "09:00 AM"},
        {morning, "mmmm d", "December 31"},
        {afternoon, "General Date", "3/7/2026 2:05:09 PM"},
        {afternoon, "", "3/7/2026 2:05:09 PM"},
        {afternoon, "c", "3/7/2026 2:05:09 PM"},
        {midnight, "General Date", "3/7/2026"},
        {afternoon, "Long Date", "Saturday, March 7, 2026"},
        {afternoon, "Medium Date", "07-Mar-26"},
        {afternoon, "Short Date", "3/7/2026"},
        {afternoon, "short date", "3/7/2026"},
        {afternoon, "Long Time", "2:05:09 PM"},
        {afternoon, "Medium Time", "02:05 PM"},
        {afternoon, "Short Time", "14:05"},
        {QDateTime(), "MM/dd/yyyy", ""},
    };
    // Quoted text and backslash-escaped characters are copied literally. q gives the quarter and y
    // the day of the year. w gives the weekday counted from Sunday as 1, so a Saturday gives 7,
    // and ww gives the week of the year.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(base::formatDateTime(c.value, QString::fromUtf8(c.pattern)).toStdString(),
                  c.expected);
    }
    // A plain QDate is accepted too, and an invalid one formats to empty text like an invalid
    // QDateTime.
    EXPECT_EQ(base::formatDateTime(QDate(2026, 3, 7), "MMMM d, yyyy").toStdString(),
              "March 7, 2026");
    EXPECT_EQ(base::formatDateTime(QDate(), "MMMM d, yyyy").toStdString(), "");

    QLocale::setDefault(previous);
}

// One parse expectation. nullopt means the text must be rejected and isDate must return false.
struct ParseCase {
    const char* text;
    std::optional<QDateTime> expected;
};

// US dates need a four-digit year but allow one-digit month and day, while ISO dates need
// two-digit fields. Outer spaces are trimmed, but a doubled inner space fails. Seconds need two
// digits, and fractions are cut to milliseconds, up to seven digits in ISO text. An AM/PM suffix
// needs a 12-hour hour, so 13 PM and 00 AM fail. The suffix may follow the time without a space,
// but it is refused on ISO text and with no time at all.
const ParseCase parseCases[] = {
    {"03/07/2026", midnight},
    {"3/7/2026", midnight},
    {" 3/7/2026 ", midnight},
    {"03/07/2026 02:05:09 PM", afternoon},
    {"3/7/2026 2:05:09 pm", afternoon},
    {"03/07/2026 12:00:00 AM", midnight},
    {"3/7/2026 12:30 PM", QDateTime(QDate(2026, 3, 7), QTime(12, 30))},
    {"03/07/2026 14:05:09", afternoon},
    // End-of-day bounds handed to searches carry hundredths.
    {"03/15/2023 23:59:59.99", QDateTime(QDate(2023, 3, 15), QTime(23, 59, 59, 990))},
    {"2026-03-07", midnight},
    {"2026-03-07 14:05:09", afternoon},
    {"2026-03-07T14:05:09", afternoon},
    {"2026-03-07 14:05", QDateTime(QDate(2026, 3, 7), QTime(14, 5))},
    {"2026-03-07T14:05:09.123", QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9, 123))},
    {"2026-03-07 14:05:09.1234567", QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9, 123))},
    {"2026-03-07 14:05:09.5", QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9, 500))},
    {"2024-02-29", QDateTime(QDate(2024, 2, 29), QTime(0, 0))},
    {"02/30/2026", std::nullopt},
    {"2026-02-29", std::nullopt},
    {"13/01/2026", std::nullopt},
    {"03/07/26", std::nullopt},
    {"03/07/2026 13:00:00 PM", std::nullopt},
    {"03/07/2026 00:30 AM", std::nullopt},
    {"2026-03-07 24:00:00", std::nullopt},
    {"2026-03-07 14:60:00", std::nullopt},
    {"2026-3-7", std::nullopt},
    {"3/7/2026 2:05PM", QDateTime(QDate(2026, 3, 7), QTime(14, 5))},
    {"3/7/2026PM", std::nullopt},
    {"123/7/2026", std::nullopt},
    {"3/7/2026 2:05:9", std::nullopt},
    {"2026-03-07 14:05:09.12345678", std::nullopt},
    {"2026-03-07  14:05", std::nullopt},
    {"2026-03-07 14:05 PM", std::nullopt},
    {"07.03.2026", std::nullopt},
    {"abc", std::nullopt},
    {"", std::nullopt},
};

// isDate must accept exactly the texts that parseDateTime accepts.
TEST(Dates, ParsesWhatTheProgramAndDatabaseWrite) {
    for (const auto& c : parseCases) {
        SCOPED_TRACE(c.text);
        const auto parsed = base::parseDateTime(QString::fromUtf8(c.text));
        EXPECT_EQ(parsed, c.expected);
        EXPECT_EQ(base::isDate(QString::fromUtf8(c.text)), c.expected.has_value());
    }
}

// The machine's time zone for the life of one test.
class TimeZone {
public:
    // Records whether TZ was set, and its value, before overwriting it. tzset makes the C library
    // reread TZ so that local-time conversions use the new zone at once.
    explicit TimeZone(const char* zone)
        : m_previous(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    // When TZ was not set before, it is unset rather than written empty, so the machine's default
    // zone comes back.
    ~TimeZone() {
        if (m_had)
            qputenv("TZ", m_previous);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_previous;
    // Needed because qgetenv returns an empty array both for an unset variable and for an empty
    // one.
    bool m_had;
};

// Reports and lists read a date without making a local time of it: the same day and time,
// shown alike, where the zone has no daylight saving; where it has, the hour that the change
// skips still reads as written.
TEST(Dates, ReadsTheDayAndTimeAsWrittenWithoutAZone) {
    // One zone without daylight saving and one with it, so every parse case must give the same
    // date and time fields in both.
    for (const char* zone : {"Asia/Manila", "America/New_York"}) {
        const TimeZone local(zone);
        for (const auto& c : parseCases) {
            SCOPED_TRACE(std::string(zone) + " " + c.text);
            const auto read = base::parseDateAndTime(QString::fromUtf8(c.text));
            // ASSERT ends the test at the first validity mismatch, because the lines below
            // dereference both optionals.
            ASSERT_EQ(read.has_value(), c.expected.has_value());
            if (!read)
                continue;
            EXPECT_EQ(read->date, c.expected->date());
            EXPECT_EQ(read->time, c.expected->time());
            // Formatting the zone-free value must match formatting the QDateTime parse, for a
            // named format and for an explicit pattern.
            for (const char* pattern : {"General Date", "MM/dd/yyyy hh:mm:ss AM/PM"})
                EXPECT_EQ(base::formatDateTime(*read, QString::fromUtf8(pattern)),
                          base::formatDateTime(*base::parseDateTime(QString::fromUtf8(c.text)),
                                               QString::fromUtf8(pattern)));
        }
    }
    // The wall-clock time below falls in the hour that New York's spring change skips, so no local
    // time holds it. The zone-free value still formats as written, and shownDate gives the same
    // text.
    const TimeZone local("America/New_York");
    const auto skipped = base::parseDateAndTime(QStringLiteral("2026-03-08 02:30:00"));
    ASSERT_TRUE(skipped.has_value());
    EXPECT_EQ(base::formatDateTime(*skipped, QStringLiteral("General Date")),
              QStringLiteral("3/8/2026 2:30:00 AM"));
    EXPECT_EQ(base::shownDate(QStringLiteral("2026-03-08 02:30:00")),
              QStringLiteral("3/8/2026 2:30:00 AM"));
}

TEST(Dates, StoredDatesShowInTheSystemsForm) {
    // Stored ISO text is shown in month/day/year form, with a 12-hour time when one is present.
    // Text that is not a valid stored date, including an impossible one, comes back unchanged.
    const std::pair<QString, QString> cases[] = {
        {"2026-12-12 14:16:34", "12/12/2026 2:16:34 PM"},
        {"2026-12-12", "12/12/2026"},
        {"12/12/2026", "12/12/2026"},
        {"OR-100234", "OR-100234"},
        {"", ""},
        {"2026-13-40", "2026-13-40"},
    };
    for (const auto& [stored, shown] : cases)
        EXPECT_EQ(base::shownDate(stored), shown) << stored.toStdString();
}

TEST(Dates, WritesStorageAndUsForms) {
    // Storage and US forms pad the year to four digits and drop milliseconds. An invalid value
    // writes empty text in all three forms.
    const struct {
        QDateTime value;
        const char* sqlDate;
        const char* sqlDateTime;
        const char* usDate;
    } cases[] = {
        {afternoon, "2026-03-07", "2026-03-07 14:05:09", "03/07/2026"},
        {QDateTime(QDate(999, 1, 2), QTime(23, 59, 59, 999)), "0999-01-02", "0999-01-02 23:59:59",
         "01/02/0999"},
        {QDateTime(), "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sqlDateTime);
        EXPECT_EQ(base::sqlDate(c.value.date()).toStdString(), c.sqlDate);
        EXPECT_EQ(base::sqlDateTime(c.value).toStdString(), c.sqlDateTime);
        EXPECT_EQ(base::usDate(c.value.date()).toStdString(), c.usDate);
    }
    // The storage form carries no milliseconds, so a value without them parses back equal.
    EXPECT_EQ(base::parseDateTime(base::sqlDateTime(afternoon)), afternoon);
}

} // namespace
