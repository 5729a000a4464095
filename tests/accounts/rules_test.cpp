/*
 * Checks the pure refund and allocation rules with no database behind them. Covered are voucher
 * numbering, the refund option table, the bill lines each refund type posts, the withholding
 * split, the checks on typed amounts, and the two fifteen-value allocation statements. Most tests
 * loop over a case table, compare each result with its expected value and stream the case key into
 * the failure message. Money values are built from plain doubles through m().
 */
#include "accounts/allocation_rules.h"
#include "accounts/refund_rules.h"
#include "workspace/charge_posting.h"

#include <gtest/gtest.h>

using namespace accounts;
using base::Money;

namespace {

// Lets the case tables write amounts as m(1000) instead of Money::fromDouble(1000).
Money m(double value) {
    return Money::fromDouble(value);
}

TEST(RefundRules, VoucherNumbersHaveEightDigitsOrMoreAndEndInB) {
    // The number is zero-padded to eight digits and then suffixed with B. A nine-digit number such
    // as 100000000 is kept whole, not cut, which gives "100000000B".
    EXPECT_EQ(voucherNumberText(1), "00000001B");
    EXPECT_EQ(voucherNumberText(42), "00000042B");
    EXPECT_EQ(voucherNumberText(100000000), "100000000B");
}

TEST(RefundRules, OptionsGiveTypeDoctorSectionAndPresetAndFoundTypesTheirOption) {
    // Each row holds an option index, the type letter it must give, whether the doctor section
    // applies, and the preset text. A null preset skips the preset check, because option 4's text
    // is built from the provider name and is checked after the loop.
    const struct {
        int option;
        const char* type;
        bool doctor;
        const char* preset;
    } cases[] = {
        {0, "A", false, ""},
        {1, "B", false, ""},
        {2, "C", true, ""},
        {3, "H", false, "PAYMENT FOR SPECIAL PROCEDURES"},
        {4, "E", false, nullptr},
        {5, "F", true, "PAYMENT FOR DOCTOR`S MATERIALS & SUPPLIES"},
        {6, "G", true, "PAYMENT FOR DOCTOR`S MEDICINES"},
        {7, "I", true, ""},
        {8, "J", true, ""},
    };
    for (const auto& c : cases) {
        const RefundOption& o = refundOption(c.option);
        EXPECT_EQ(o.type, c.type) << c.option;
        EXPECT_EQ(o.doctor, c.doctor) << c.option;
        if (c.preset) {
            EXPECT_EQ(o.preset, c.preset) << c.option;
        }
        // The type-to-option lookup must round-trip, so each option's type maps back to the same
        // index.
        EXPECT_EQ(optionOfType(c.type), c.option) << c.type;
    }
    // "D" has no row of its own but maps to option 2, the same as "C". typeWithTax turns C into D
    // when tax is withheld, so both letters share one option.
    EXPECT_EQ(optionOfType("D"), 2);
    EXPECT_TRUE(refundOption(4).preset.startsWith("PAYMENT TO "));
    EXPECT_TRUE(refundOption(4).caption.contains(lithotripsyProvider()));
}

TEST(RefundRules, EachTypePostsItsLinesInOrder) {
    using Lines = QVector<RefundLine>;
    const QString doctor = "D01";
    // Each row holds the type, the payment, the tax and the match code passed to refundLines. It
    // then gives the expected lines as (revenue code, amount, doctor, D/P side) in posting order,
    // and the specification code that comes back.
    const struct {
        const char* type;
        Money payment, tax;
        QString match;
        Lines lines;
        const char* specification;
    } cases[] = {
        {"A", m(0), m(0), {}, {{"RV", m(1000), doctor, "D"}}, ""},
        {"B", m(0), m(0), {}, {{"99", m(1000), doctor, "D"}}, ""},
        {"C", m(1000), m(0), {}, {{"RV", m(1000), doctor, "D"}, {"FP", m(1000), doctor, "P"}}, ""},
        {"D",
         m(900),
         m(100),
         {},
         {{"RV", m(1000), doctor, "D"}, {"FP", m(900), doctor, "P"}, {"WD", m(100), doctor, "P"}},
         ""},
        {"I", m(900), m(100), "RX", {{"FP", m(-1000), doctor, "D"}, {"RX", m(900), doctor, "P"}}, ""},
        {"J", m(900), m(100), {}, {{"FP", m(-1000), doctor, "D"}}, ""},
        {"E", m(0), m(0), {}, {{"RV", m(1000), doctor, "D"}, {"CA", m(-1000), "", "D"}}, "CA"},
        {"F", m(0), m(0), {}, {{"RV", m(1000), doctor, "D"}, {"MT", m(-1000), "", "D"}}, "MT"},
        {"G", m(0), m(0), {}, {{"RV", m(1000), doctor, "D"}, {"DX", m(-1000), "", "D"}}, "DX"},
        {"H", m(0), m(0), {}, {{"RV", m(1000), doctor, "D"}, {"SP", m(-1000), "", "D"}}, "SP"},
    };
    for (const auto& c : cases) {
        // The refund amount is always 1000 here. For type D with payment 900 and tax 100, the
        // result is RV 1000 on the D side, then FP 900 and WD 100 on the P side, so payment plus
        // tax equals the debit. Types E to H instead post the negated amount with no doctor under
        // a second code, and that code is also returned as the specification code.
        const RefundPosting p = refundLines(c.type, m(1000), c.payment, c.tax, doctor, c.match);
        EXPECT_EQ(p.lines, c.lines) << c.type;
        EXPECT_EQ(p.specificationCode, c.specification) << c.type;
    }
    EXPECT_EQ(typeWithTax("C", m(100)), "D");
    EXPECT_EQ(typeWithTax("C", m(0)), "C");
    EXPECT_EQ(typeWithTax("I", m(100)), "I");
}

TEST(RefundRules, TypeIPaysUnderTheMatchedCodeOnlyWhenMatchingIsOn) {
    // With matching off, RD is used whatever match is passed. With matching on, a missing match
    // (nullopt) also falls back to RD, an empty match yields an empty code, and a found match such
    // as RX is used as is.
    EXPECT_EQ(matchCode(false, QString("RX")), "RD");
    EXPECT_EQ(matchCode(true, std::nullopt), "RD");
    EXPECT_EQ(matchCode(true, QString()), "");
    EXPECT_EQ(matchCode(true, QString("RX")), "RX");
}

TEST(RefundRules, NewProposesTheExcessAsTheAmount) {
    const struct {
        const char* display;
        const char* amount;
    } cases[] = {{"1,250.00", "0.00"},
                 {"0.00", "0.00"},
                 {"-1,250.00", "1,250.00"},
                 {"-1234567.5", "1,234,567.50"}};
    // A negative display balance is an excess and is proposed negated, with grouping and two
    // decimals: "-1234567.5" gives "1,234,567.50". A zero or positive balance proposes 0.00.
    for (const auto& c : cases)
        EXPECT_EQ(defaultRefundAmount(c.display), c.amount) << c.display;
}

TEST(RefundRules, WithholdingSplitsTheAmountIntoTaxAndPayment) {
    // Each row holds the typed amount, the doctor's withholding rate (nullopt when the doctor is
    // not subject to it), the client, whether withholding is chosen, and the expected tax and
    // payment text.
    const struct {
        const char* amount;
        std::optional<double> rate;
        const char* client;
        bool yes;
        const char* tax;
        const char* payment;
    } cases[] = {
        {"1,000.00", 0.1, "", true, "100.00", "900.00"},
        {"100.05", 0.1, "", true, "10.01", "90.04"},
        {"1,000.00", 0.1, "HELOS", true, "0.00", "1,000.00"},
        {"1,000.00", std::nullopt, "", true, "0.00", "1,000.00"},
        {"1000", std::nullopt, "", true, "0.00", "1000"},
        {"1000", 0.1, "", false, "0.00", "1000"},
        {"abc", 0.1, "", false, "0.00", "abc"},
    };
    for (const auto& c : cases) {
        // 100.05 at 10% is 10.005, which rounds to 10.01 and leaves 90.04, so the two still sum to
        // the amount. When the tax is zero (the HELOS client, no rate, or withholding not chosen),
        // the payment is the typed text unchanged. So "1000" stays "1000" and even "abc" passes
        // through.
        const Withholding w = withholding(c.amount, c.rate, c.client, c.yes);
        EXPECT_EQ(w.tax, c.tax) << c.amount;
        EXPECT_EQ(w.payment, c.payment) << c.amount;
    }
    // The split passes the payment check it is later put through.
    EXPECT_EQ(checkRefundPayment("100.05", "90.04", "10.01"), std::nullopt);
}

TEST(RefundRules, FieldChecksRefuseWhatBreaksTheAmount) {
    // The second argument is the text the amount box is reset to on refusal.
    EXPECT_EQ(checkRefundAmount("1000", "-1,000.00"), std::nullopt);
    // Zero, negative and empty amounts get the zero-amount message and restore the given reset
    // text.
    for (const char* amount : {"0", "0.00", "-5", ""}) {
        const auto refusal = checkRefundAmount(amount, "-1,000.00");
        ASSERT_TRUE(refusal) << amount;
        EXPECT_EQ(refusal->message, "Zero (0) amount is not allowed.");
        EXPECT_EQ(refusal->resetText, "-1,000.00");
    }
    // Unparsable text, exponent form, bad grouping and values too large for the field get the
    // generic message and keep what was typed.
    for (const char* amount : {"abc", "1e20", "1,2,3", "1,000,000,000"}) {
        const auto refusal = checkRefundAmount(amount, "-1,000.00");
        ASSERT_TRUE(refusal) << amount;
        // As every amount box says it.
        EXPECT_EQ(refusal->message, "Please check the amount entered!");
        EXPECT_EQ(refusal->resetText, amount);
    }
    // Payment plus tax may not exceed the amount. 900.00 + 100.00 = 1000.00 passes, 900.01 +
    // 100.00 is over by a cent, and the refusal resets the payment box to the refund amount.
    EXPECT_EQ(checkRefundPayment("1,000.00", "900.00", "100.00"), std::nullopt);
    const auto tooMuch = checkRefundPayment("1,000.00", "900.01", "100.00");
    ASSERT_TRUE(tooMuch);
    EXPECT_EQ(tooMuch->message,
              "Total of Payment and WithHolding Tax cannot be greater than Refund Amount.");
    EXPECT_EQ(tooMuch->resetText, "1,000.00");
    // Here the tax is the box refused: 900 + 100.01 > 1000, so the tax resets to 0.00. 950 + 50
    // fits exactly.
    const auto taxTooMuch = checkRefundTax("1000", "900", "100.01");
    ASSERT_TRUE(taxTooMuch);
    EXPECT_EQ(taxTooMuch->resetText, "0.00");
    // A non-numeric payment or tax is refused as an invalid entry rather than compared as a sum.
    EXPECT_EQ(checkRefundPayment("1000", "abc", "0")->message, "Invalid entry.");
    EXPECT_EQ(checkRefundTax("1000", "900", "x")->message, "Invalid entry.");
    EXPECT_EQ(checkRefundTax("1000", "950", "50"), std::nullopt);
}

TEST(RefundRules, PatientTypeAndReportFile) {
    // An all-digit admission number gives type I, while the OP-prefixed number and empty text give
    // O.
    EXPECT_EQ(workspace::patientType("905"), "I");
    EXPECT_EQ(workspace::patientType("OP-0001"), "O");
    EXPECT_EQ(workspace::patientType(""), "O");
    // The report choice depends on the case of the printer name: only the lowercase form selects
    // the alternate report file, and the capitalised or empty name gets the plain one.
    EXPECT_EQ(refundReportFile("hp LaserJet 1320"), "HP_RefundVoucher.rpt");
    EXPECT_EQ(refundReportFile("HP LaserJet 1320"), "RefundVoucher.rpt");
    EXPECT_EQ(refundReportFile(""), "RefundVoucher.rpt");
}

TEST(AllocationRules, SearchByPutsTheTextIntoOneCriterion) {
    // The search field name decides which of the three criteria gets the text; the other two stay
    // empty.
    EXPECT_EQ(patientCriteria("Last Name", "CRUZ"), (PatientCriteria{"CRUZ", "", ""}));
    EXPECT_EQ(patientCriteria("Hospital #", "CRUZ"), (PatientCriteria{"", "CRUZ", ""}));
    EXPECT_EQ(patientCriteria("Admission #", "CRUZ"), (PatientCriteria{"", "", "CRUZ"}));
}

TEST(AllocationRules, AmountCheckRewritesOrRefuses) {
    using Outcome = AllocationAmountCheck::Outcome;
    const struct {
        const char* typed;
        Outcome outcome;
        const char* text;
    } cases[] = {
        {"", Outcome::Nothing, ""},
        {"  ", Outcome::Nothing, "  "},
        {"abc", Outcome::Invalid, "abc"},
        {"-5", Outcome::Negative, "-5"},
        {"1,500", Outcome::Accepted, "1,500.00"},
        {"0", Outcome::Accepted, "0.00"},
        {"250.5", Outcome::Accepted, "250.50"},
        {"1000000000000000", Outcome::Invalid, "1000000000000000"},
    };
    for (const auto& c : cases) {
        const AllocationAmountCheck check = checkAllocationAmount(c.typed);
        EXPECT_EQ(check.outcome, c.outcome) << c.typed;
        EXPECT_EQ(check.text, c.text) << c.typed;
    }
}

TEST(AllocationRules, ModeSetsAmountSignItemCodesAndLimit) {
    // Mode P keeps the amount positive with grouping removed: "1,250.50" gives "1250.50". Mode A
    // negates it and drops trailing zeros: "1500.50" gives "-1500.5". The payment and company item
    // codes swap between the two modes.
    const struct {
        const char* mode;
        const char* typed;
        const char* amount;
        const char* paymentItem;
        const char* companyItem;
    } cases[] = {
        {"P", "250.00", "250.00", "HM801", "HA801"},
        {"P", "1,250.50", "1250.50", "HM801", "HA801"},
        {"A", "250.00", "-250", "HA801", "HM801"},
        {"A", "1500.50", "-1500.5", "HA801", "HM801"},
    };
    for (const auto& c : cases) {
        const AllocationValues v = allocationValues(c.mode, c.typed);
        EXPECT_EQ(v.amount, c.amount) << c.mode << c.typed;
        EXPECT_EQ(v.paymentItem, c.paymentItem) << c.mode;
        EXPECT_EQ(v.companyItem, c.companyItem) << c.mode;
    }
    // Both amounts lose their grouping, are added, and are printed in shortest form: 1,234.50 +
    // 1,500.00 = 2734.5, and -200 + 500 = 300.
    EXPECT_EQ(receivableText("1234.50", "500.00"), "1734.5");
    EXPECT_EQ(receivableText("-200.00", "500.00"), "300");
    EXPECT_EQ(receivableText("1,234.50", "1,500.00"), "2734.5");
    // Only mode P is held to the remittance, so 1000.01 against 1000 exceeds by a cent. Mode A
    // never exceeds.
    EXPECT_FALSE(exceedsRemittance("P", "1000.00", "1000"));
    EXPECT_TRUE(exceedsRemittance("P", "1000.01", "1000"));
    EXPECT_FALSE(exceedsRemittance("A", "99999.00", "1"));
    // Any mode other than A gets the deposit title.
    EXPECT_EQ(allocationTitle("A"), "Adjustment/Correction");
    EXPECT_EQ(allocationTitle("P"), "Allocation of Deposit");
    EXPECT_EQ(allocationTitle("X"), "Allocation of Deposit");
}

TEST(AllocationRules, StatementsCarryTheFifteenValuesOfBothLines) {
    AllocationInput in;
    in.formType = "P";
    in.admissionNumber = "905";
    in.hospNum = "H9";
    in.companyId = "C9";
    in.docNum = "OR-1";
    in.accountNum = "C0001";
    in.amountText = "250.00";
    in.receivable = "1734.5";
    in.employeeCode = "1001";
    const AllocationStatements s = allocationStatements(in);
    // The payment line carries the admission number and an empty company id, and the company line
    // the reverse. Both start with the patient type derived from the admission number.
    EXPECT_EQ(s.payment, (QStringList{"I", "905", "H9", "PY", "250.00", "1001", "C", "HM801", "H",
                                      "P", "AR", "", "OR-1", "1734.5", "C0001"}));
    EXPECT_EQ(s.company, (QStringList{"I", "", "H9", "AI", "250.00", "1001", "C", "HA801", "H", "P",
                                      "AR", "C9", "OR-1", "1734.5", "C0001"}));
    // Mode A negates the amount and swaps the two item codes. The OP admission number makes the
    // first value O.
    in.formType = "A";
    in.admissionNumber = "OP-7";
    const AllocationStatements a = allocationStatements(in);
    EXPECT_EQ(a.payment.mid(0, 8),
              (QStringList{"O", "OP-7", "H9", "PY", "-250", "1001", "C", "HA801"}));
    EXPECT_EQ(a.company.mid(0, 8), (QStringList{"O", "", "H9", "AI", "-250", "1001", "C", "HM801"}));
}

} // namespace
