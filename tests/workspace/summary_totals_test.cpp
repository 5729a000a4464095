/*
 * Tests readTwoDecimals and computeSummaryTotals. The first rounds a text to two decimals and
 * keeps its leading number, or 0 when there is none. The second takes the charge, Medicare, excess
 * and payment texts, a medical fee and the other payers' slot texts. From these it gives the
 * hospital bill as excess less payments, the fee as the medical fee at two decimals, and the
 * primary share as bill plus fee less every readable slot amount.
 */
#include "workspace/guarantor_slot_boxes.h"
#include "workspace/summary_totals.h"

#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct ReadingCase {
    const char* text;
    double value;
};

// Names each case by its text in gtest's failure messages.
void PrintTo(const ReadingCase& c, std::ostream* out) {
    *out << '[' << c.text << ']';
}

class TwoDecimalReading : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(TwoDecimalReading, FormatsThenTakesTheLeadingNumber) {
    EXPECT_DOUBLE_EQ(workspace::readTwoDecimals(QString::fromLatin1(GetParam().text)),
                     GetParam().value);
}

// Worked: "0.125" rounds up to 0.13, "12abc" keeps its leading 12, and "abc" and "" both give 0.
INSTANTIATE_TEST_SUITE_P(Cases, TwoDecimalReading,
                         ::testing::Values(ReadingCase{"1,234.50", 1234.5},
                                           ReadingCase{"0.125", 0.13}, ReadingCase{"abc", 0},
                                           ReadingCase{"", 0}, ReadingCase{"-5", -5},
                                           ReadingCase{"12abc", 12}));

struct TotalsCase {
    const char* excess;
    const char* payments;
    double medicalFee;
    QStringList otherSlots; // slots 0, 1, 2, 4, 5
    const char* hospitalBill;
    const char* profFee;
    const char* share;
};

void PrintTo(const TotalsCase& c, std::ostream* out) {
    *out << c.excess << " less " << c.payments;
}

class SummaryTotals : public ::testing::TestWithParam<TotalsCase> {};

TEST_P(SummaryTotals, HospitalBillFeeAndThePrimaryShare) {
    const TotalsCase& c = GetParam();
    const auto totals = workspace::computeSummaryTotals(
        {QStringLiteral("12,000.00"), QStringLiteral("2,000.00"), QString::fromLatin1(c.excess),
         QString::fromLatin1(c.payments), c.medicalFee, c.otherSlots});
    EXPECT_EQ(totals.totalHospBill, QString::fromLatin1(c.hospitalBill));
    EXPECT_EQ(totals.profFee, QString::fromLatin1(c.profFee));
    EXPECT_EQ(totals.primaryShare, QString::fromLatin1(c.share));
    // The copies keep the texts as they stand.
    EXPECT_EQ(totals.totalCharges, QStringLiteral("12,000.00"));
    EXPECT_EQ(totals.totalMedicare, QStringLiteral("2,000.00"));
    EXPECT_EQ(totals.totalPayment, QString::fromLatin1(c.payments));
}

// Worked: 10,000 - 2,500 = 7,500, and 1234.567 rounds to 1,234.57. The share is 7,500 + 1,234.57 -
// 3,000 - 500 = 5,234.57, because "abc" and the empty slots count as 0. In the other cases,
// payments above the excess leave a negative bill of -500, and a 250 slot against a 100 bill gives
// a share of -150.
INSTANTIATE_TEST_SUITE_P(
    Cases, SummaryTotals,
    ::testing::Values(
        TotalsCase{"10,000.00",
                   "2,500.00",
                   1234.567,
                   {QStringLiteral("3,000.00"), QStringLiteral("abc"), QString(),
                    QStringLiteral("500"), QString()},
                   "7,500.00",
                   "1,234.57",
                   "5,234.57"},
        TotalsCase{"1,000.00", "1,500.00", 0, {}, "-500.00", "0.00", "-500.00"},
        TotalsCase{"100.00", "0.00", 0, {QStringLiteral("250.00")}, "100.00", "0.00", "-150.00"}));

struct SlotShareCase {
    QMap<int, QString> amounts; // by slot; the others empty
    double medicalFee;
    const char* share;
};

class SecondInPatientShare : public ::testing::TestWithParam<SlotShareCase> {};

// Every slot but 13 is another payer's: slot 3 and slots 6-9 come off the share too.
TEST_P(SecondInPatientShare, EveryOtherSlotIsDeducted) {
    QWidget parent;
    // The slot boxes for the second-generation in-patient layout are parented to a local widget
    // and filled by slot number. otherAmounts gathers their texts for the totals.
    workspace::GuarantorSlotBoxes boxes{
        workspace::slotLayout({workspace::Generation::Second, workspace::PatientKind::InPatient}),
        &parent};
    for (auto it = GetParam().amounts.begin(); it != GetParam().amounts.end(); ++it)
        boxes.txtTransferAmount(it.key())->setText(it.value());
    const auto totals = workspace::computeSummaryTotals(
        {QStringLiteral("12,000.00"), QStringLiteral("2,000.00"), QStringLiteral("10,000.00"),
         QStringLiteral("2,500.00"), GetParam().medicalFee, boxes.otherAmounts()});
    EXPECT_EQ(totals.totalHospBill, QStringLiteral("7,500.00"));
    EXPECT_EQ(totals.primaryShare, QString::fromLatin1(GetParam().share));
}

// Worked: 7,500 + 1,234.57 - 1,000 - 500 - 250 = 6,984.57, with slot 9 empty. In the second case
// the unreadable slot 5 counts as 0, so 7,500 - 3,000 = 4,500. In the third, slots 6, 8 and 9 all
// come off, so 7,500 - 600 = 6,900.
INSTANTIATE_TEST_SUITE_P(
    Cases, SecondInPatientShare,
    ::testing::Values(SlotShareCase{{{0, QStringLiteral("1,000.00")},
                                     {3, QStringLiteral("500.00")},
                                     {7, QStringLiteral("250.00")},
                                     {9, QString()}},
                                    1234.567,
                                    "6,984.57"},
                      SlotShareCase{{{0, QStringLiteral("3,000.00")}, {5, QStringLiteral("abc")}},
                                    0,
                                    "4,500.00"},
                      SlotShareCase{{{6, QStringLiteral("100.00")},
                                     {8, QStringLiteral("200.00")},
                                     {9, QStringLiteral("300.00")}},
                                    0,
                                    "6,900.00"}));

} // namespace
