/*
 * Checks the account rules used when closing, recalling or revoking an inpatient bill: which
 * action a notice, print status and header dates lead to, how numbers, amounts, dates and times
 * are formatted, which amount texts are accepted, and how revocation is decided from the remarks
 * and balance. None of these calls is given a database connection, and each is checked with fixed
 * inputs. Most checks are case tables walked in a loop that prints the inputs on failure.
 */
#include "inpatient/account_rules.h"
#include "ui/key_filter.h"

#include <gtest/gtest.h>

namespace {

namespace account = inpatient::account;
using account::BillAction;

TEST(CloseOrRecall, FollowsTheNoticeAndTheHeaderDates) {
    const struct {
        bool notice;
        QVariant status;
        const char* billing;
        const char* dcr;
        BillAction expected;
    } cases[] = {
        {false, QVariant(), "", "", BillAction::NoNotice},
        {true, QStringLiteral("p"), "", "", BillAction::NotPrinted},
        {true, QVariant(), "", "", BillAction::NotPrinted},
        {true, QStringLiteral("P"), "", "", BillAction::Close},
        {true, QStringLiteral("P"), "   ", "03/06/2023", BillAction::Close},
        {true, QStringLiteral("P"), "03/05/2023", "03/06/2023", BillAction::AlreadyDischarged},
        {true, QStringLiteral("P"), "03/05/2023", "", BillAction::Recall},
    };
    // Without the nurse's notice the result is NoNotice; the status must be exactly "P", so "p" or
    // no status gives NotPrinted; a blank or spaces-only billing date gives Close even with a DCR
    // date; a billing date with a DCR date gives AlreadyDischarged, and without one Recall.
    for (const auto& c : cases)
        EXPECT_EQ(account::closeOrRecall(c.notice, c.status, QString::fromLatin1(c.billing),
                                         QString::fromLatin1(c.dcr)),
                  c.expected)
            << c.billing << "|" << c.dcr << "|" << c.status.toString().toStdString();
    // The refusal messages, with their line breaks, for the two cases that stop the process.
    EXPECT_EQ(account::refusal(BillAction::NoNotice),
              "Patient is not yet Discharged by Nurse.\nPlease follow up the Nurse to clear the "
              "patient.");
    EXPECT_EQ(account::refusal(BillAction::NotPrinted),
              "Patient HBPS is not yet printed.\nPlease process patient discharge order before "
              "proceeding.");
}

TEST(IPDControlNumber, YearMonthAndSixDigitCounter) {
    EXPECT_EQ(account::ipdControlNumber(QDate(2023, 3, 15), 125), "IPD202303000125");
    // The counter is padded to six digits but never cut, so 1000000 takes seven.
    EXPECT_EQ(account::ipdControlNumber(QDate(2023, 3, 15), 1000000), "IPD2023031000000");
    EXPECT_EQ(account::ipdControlNumber(QDate(2023, 3, 15), 1), "IPD202303000001");
}

TEST(BalanceText, AsTheBalanceMessagesShowIt) {
    // Two decimals, thousands separators and a leading zero.
    EXPECT_EQ(account::balanceText(0.01), "0.01");
    EXPECT_EQ(account::balanceText(1234567.5), "1,234,567.50");
}

TEST(CreditLimit, CreditLineAndGuaranteesReadAsAmounts) {
    const struct {
        const char *line, *check, *card, *loa, *expected;
    } cases[] = {
        {"200.00", "100", "", "50.50", "350.5"},    {"5000.00", "", "", "", "5000"},
        {"0.00", "1,000", "", "", "1000"},          {"0.1", "0.2", "", "", "0.3"},
        {"0.00", "1 500", "", "", ""},              {"0.00", "", "-200", "", ""},
        {"0.00", "", "", "12abc", ""},              {"0.00", "1e3", "", "", ""},
        {"0.00", "", "3.5.1", "", ""},              {"0.00", "", "", "0.005", ""},
    };
    // Blank parts count as zero and commas are dropped: 200 + 100 + 0 + 50.50 = 350.5, and 0.1 +
    // 0.2 gives exactly 0.3. A part with an inner space, a sign, letters, an exponent, two points
    // or more than two decimals makes the whole result empty.
    for (const auto& c : cases)
        EXPECT_EQ(account::creditLimit(QString::fromLatin1(c.line), QString::fromLatin1(c.check),
                                       QString::fromLatin1(c.card), QString::fromLatin1(c.loa)),
                  QString::fromLatin1(c.expected))
            << c.line << "+" << c.check << "+" << c.card << "+" << c.loa;
}

TEST(AmountKeys, DigitsPointSignsAndControlKeysOnly) {
    const auto amount = ui::KeyRules().only(ui::amountKeys());
    const auto accepted = [&](QChar key) {
        return ui::filteredText(amount, QString(key)).has_value();
    };
    // Digits, point, comma, plus and minus pass; a letter and a space do not.
    for (QChar key : QStringLiteral("5.,+-"))
        EXPECT_TRUE(accepted(key)) << key.toLatin1();
    for (QChar key : QStringLiteral("a "))
        EXPECT_FALSE(accepted(key)) << key.toLatin1();
    // The control codes 8 and 22 pass as well.
    EXPECT_TRUE(accepted(QChar(8)));
    EXPECT_TRUE(accepted(QChar(22)));
}

TEST(LoaDate, WarnsOnlyForADayBeforeTheAdmission) {
    // Warns only when the LOA date is earlier than the admission date; the same day or a blank
    // admission date gives no warning.
    EXPECT_TRUE(account::loaBeforeAdmission(QDate(2023, 3, 9), "03/10/2023"));
    EXPECT_FALSE(account::loaBeforeAdmission(QDate(2023, 3, 10), "03/10/2023"));
    EXPECT_FALSE(account::loaBeforeAdmission(QDate(2023, 3, 9), ""));
}

TEST(SaveArguments, RemarkLoaDateAndCreditLimit) {
    // Apostrophes become backquotes in the saved remark.
    EXPECT_EQ(account::savedRemark("patient's"), "patient`s");
    // The LOA date goes as month/day/year only when the flag is set, and as empty text otherwise.
    EXPECT_EQ(account::loaDateArgument(true, QDate(2023, 3, 5)), "03/05/2023");
    EXPECT_EQ(account::loaDateArgument(false, QDate(2023, 3, 5)), "");
    // Commas are dropped; empty or malformed text gives no value.
    EXPECT_EQ(account::creditLimitArgument("2,500.50"), 2500.5);
    EXPECT_EQ(account::creditLimitArgument(""), std::nullopt);
    EXPECT_EQ(account::creditLimitArgument("12abc"), std::nullopt);
    // Exponents, misplaced commas, negatives, letters and 1,000,000,000 are refused by both
    // parsers.
    for (const char* refused : {"1e20", "1,2,3", "-5", "abc", "1,000,000,000"}) {
        EXPECT_EQ(account::creditLimitArgument(refused), std::nullopt) << refused;
        EXPECT_EQ(account::guaranteeArgument(refused), std::nullopt) << refused;
    }
    // Unlike the credit limit, a blank guarantee reads as 0.
    EXPECT_EQ(account::guaranteeArgument(" "), 0);
    EXPECT_EQ(account::guaranteeArgument("1,500"), 1500);
}

TEST(RevokeClearance, RefusalsAndTheMarker) {
    // Both dates must be non-blank.
    EXPECT_TRUE(account::dischargedByBoth("03/05/2023", "03/06/2023"));
    EXPECT_FALSE(account::dischargedByBoth("03/05/2023", " "));
    const struct {
        std::optional<QString> remarks;
        double balance;
        account::RevokeOutcome::Kind kind;
        const char* message;
    } cases[] = {
        {"OKEYNA812 E77", 0, account::RevokeOutcome::AlreadyRevoked,
         "The patient's admission has already been revoked by E77."},
        {"OKEYNA812", 0, account::RevokeOutcome::AlreadyRevoked,
         "The patient's admission has already been revoked by OKEYNA812."},
        {"Note OKEYNA812 E77", 0, account::RevokeOutcome::AlreadyRevoked,
         "The patient's admission has already been revoked by OKEYNA812 E77."},
        {"okeyna812 E77", 0.01, account::RevokeOutcome::Balance,
         "Patient still has a balance of P 0.01.\nYou cannot revoke the admission of this "
         "patient."},
        {std::nullopt, -50, account::RevokeOutcome::Revoke, ""},
        {QString(), 0, account::RevokeOutcome::Revoke, ""},
    };
    // The marker counts only in capitals, and when found it refuses as already revoked whatever
    // the balance; the lowercase remark counts as none, so its positive balance refuses with the
    // amount, while a negative balance or absent or empty remarks allow revocation with an empty
    // message.
    for (const auto& c : cases) {
        const auto outcome = account::revokeClearance(c.remarks, c.balance);
        EXPECT_EQ(outcome.kind, c.kind) << c.remarks.value_or("-").toStdString();
        EXPECT_EQ(outcome.message, QString::fromLatin1(c.message));
    }
    // The marker built here is the same text the first case above recognises.
    EXPECT_EQ(account::revocationMarker("812", "E77"), "OKEYNA812 E77");
}

TEST(ClearanceSlip, CertificateAndFormats) {
    // With the flag set the number gets a leading space.
    EXPECT_EQ(account::certificateText(124, true), " 124");
    EXPECT_EQ(account::certificateText(124, false), "124");
    // Full month name and two-digit day.
    EXPECT_EQ(account::slipDate(QDate(2023, 3, 5)), "March 05, 2023");
    // Twelve-hour clock: noon shows as 12:00 PM and half past midnight as 12:30 AM.
    EXPECT_EQ(account::slipTime(QTime(14, 5)), "02:05 PM");
    EXPECT_EQ(account::slipTime(QTime(12, 0)), "12:00 PM");
    EXPECT_EQ(account::slipTime(QTime(0, 30)), "12:30 AM");
}

} // namespace
