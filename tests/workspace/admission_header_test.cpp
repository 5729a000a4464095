/*
 * Checks the free functions that build the admission header's text: the patient-class caption for
 * a client code, the trimmed patient name and address, the header date and twelve-hour time, the
 * close-bill caption, and how applyLoaDate fills a credit status. Two parameterized suites run
 * case tables. Each table has a PrintTo, so a failing case is named by its inputs.
 */
#include "workspace/admission_header.h"

#include <gtest/gtest.h>

namespace {

struct ClassCase {
    const char* patientClass;
    const char* client;
    const char* caption;
};

// Names a case by the class letter in brackets followed by the client code.
void PrintTo(const ClassCase& c, std::ostream* out) {
    *out << '[' << c.patientClass << "] " << c.client;
}

class ClassCaption : public ::testing::TestWithParam<ClassCase> {};

TEST_P(ClassCaption, ByClassAndClient) {
    EXPECT_EQ(workspace::patientClassCaption(QString::fromLatin1(GetParam().patientClass),
                                             QString::fromLatin1(GetParam().client)),
              QString::fromLatin1(GetParam().caption));
}

// One client code gets the two-letter captions and the others get spelled-out words. The class
// letter is matched case-sensitively, so a lower-case h, like the unknown X, gives an empty
// caption.
INSTANTIATE_TEST_SUITE_P(Cases, ClassCaption,
                         ::testing::Values(ClassCase{"H", "DEMO", "HC"},
                                           ClassCase{"P", "DEMO", "PC"},
                                           ClassCase{"S", "DEMO", "SP"},
                                           ClassCase{"H", "XAN", "HOUSE CASE"},
                                           ClassCase{"P", "TIRANO", "PRIVATE CASE"},
                                           ClassCase{"S", "XAN", "SERVICE PATIENT"},
                                           ClassCase{"h", "DEMO", ""}, ClassCase{"X", "XAN", ""}));

TEST(PatientStrings, NameIsTrimmedLastCommaFirstMiddle) {
    EXPECT_EQ(workspace::patientFullName(" Cruz ", " Juan", "Santos "),
              QStringLiteral("Cruz, Juan Santos"));
}

TEST(PatientStrings, AddressTrimsStreetBarangayAndTown) {
    EXPECT_EQ(
        workspace::patientAddress(" 12 Rizal St ", "Brgy 1", "Makati", "Metro Manila", "1200"),
        QStringLiteral("12 Rizal St Brgy 1 Makati, Metro Manila 1200"));
    // A missing province still leaves the comma, followed by two spaces before the postal code.
    EXPECT_EQ(workspace::patientAddress(" 12 Rizal St ", "Brgy 1", "Makati", QString(), "1200"),
              QStringLiteral("12 Rizal St Brgy 1 Makati,  1200"));
}

struct DateCase {
    QDateTime value;
    const char* date;
    const char* time;
};

void PrintTo(const DateCase& c, std::ostream* out) {
    *out << c.value.toString(Qt::ISODate).toStdString();
}

class HeaderDateTime : public ::testing::TestWithParam<DateCase> {};

TEST_P(HeaderDateTime, DateAndTwelveHourTime) {
    EXPECT_EQ(workspace::headerDate(GetParam().value), QString::fromLatin1(GetParam().date));
    EXPECT_EQ(workspace::headerTime(GetParam().value), QString::fromLatin1(GetParam().time));
}

// 14:07 prints as 02:07 PM and 00:30 as 12:30 AM, so the hour is zero-padded on the twelve-hour
// clock; an invalid QDateTime gives empty strings for both.
INSTANTIATE_TEST_SUITE_P(Cases, HeaderDateTime,
                         ::testing::Values(DateCase{QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)),
                                                    "03/05/2024", "02:07 PM"},
                                           DateCase{QDateTime(QDate(2024, 3, 5), QTime(0, 30)),
                                                    "03/05/2024", "12:30 AM"},
                                           DateCase{QDateTime(), "", ""}));

TEST(CloseBillCaption, RecallOnlyWithABillingDate) {
    EXPECT_EQ(workspace::closeBillCaption(QString()), QStringLiteral("Discharge (Close Bill)"));
    // A date field holding only blanks counts as no billing date.
    EXPECT_EQ(workspace::closeBillCaption(QStringLiteral("  ")),
              QStringLiteral("Discharge (Close Bill)"));
    EXPECT_EQ(workspace::closeBillCaption(QStringLiteral("03/05/2024")), QStringLiteral("Recall"));
}

TEST(LoaDate, KeptOnlyForKwj) {
    const QDate today(2026, 12, 15);
    workspace::CreditStatus none;
    // 1 January 1900 counts as no date: the field is shown unticked and falls back to today.
    workspace::applyLoaDate(QStringLiteral("KWJ"), QDate(1900, 1, 1), today, none);
    EXPECT_TRUE(none.loaDateShown);
    EXPECT_FALSE(none.loaDateTicked);
    EXPECT_EQ(none.loaDate, today);

    workspace::CreditStatus kept;
    workspace::applyLoaDate(QStringLiteral("KWJ"), QDate(2024, 2, 1), today, kept);
    EXPECT_TRUE(kept.loaDateTicked);
    EXPECT_EQ(kept.loaDate, QDate(2024, 2, 1));

    workspace::CreditStatus other;
    // Any other client hides the date field altogether.
    workspace::applyLoaDate(QStringLiteral("DEMO"), QDate(2024, 2, 1), today, other);
    EXPECT_FALSE(other.loaDateShown);
}

} // namespace
