/*
 * Unit tests for the statement rules that need no database. They cover which summary layout
 * settings, client and first slot select, letterhead and printer-specific template choices,
 * credit-limit and remark texts, and how typed amount boxes are read. Most tests cover how
 * guarantor slot amounts become per-position shares. Inputs are built by hand in two layouts: six
 * slots with the personal account in slot 3, or a primary slot 13 whose names follow the order 13,
 * 0..9. A list position maps to a slot through that order, so the same name list can point at
 * different slots.
 */
#include "soa/patient_reports.h"
#include "soa/statement_rules.h"

#include <gtest/gtest.h>
#include <tuple>

namespace {

using soa::SummaryRule;

TEST(SummaryRule, FirstMatchingRuleOfSettingsClientAndFirstSlot) {
    struct Case {
        int defaultPHIC;
        bool columnar;
        const char* client;
        const char* slot0;
        SummaryRule rule;
        bool secondHMO;
    };
    // The first row shows that defaultPHIC 1 decides ahead of client and slot. With columnar off,
    // KWJ gets the multiple layout only when slot 0 holds an account. Only the TOXA row with a
    // blank slot 0 prints a second HMO.
    const Case cases[] = {
        {1, true, "TOXA", "C01", SummaryRule::PHICSummarySplit, false},
        {0, true, "GUTE", "C01", SummaryRule::MultipleCompany, false},
        {0, true, "TOXA", " ", SummaryRule::TabularMultiple, true},
        {0, true, "NIKO", "", SummaryRule::Tabular, false},
        {0, false, "NIKO", "C01", SummaryRule::PHICSummary, false},
        {0, false, "KWJ", "C01", SummaryRule::DepartmentalMultiple, false},
        {0, false, "KWJ", "", SummaryRule::Departmental, false},
        {0, false, "TOXA", "", SummaryRule::Departmental, false},
    };
    for (const Case& c : cases) {
        const SummaryRule rule = soa::summaryRule(
            c.defaultPHIC, c.columnar, QString::fromLatin1(c.client), QString::fromLatin1(c.slot0));
        EXPECT_EQ(rule, c.rule) << c.client << " '" << c.slot0 << "'";
        EXPECT_EQ(soa::printsSecondHMO(rule, QString::fromLatin1(c.client)), c.secondHMO)
            << c.client;
    }
}

TEST(StatementRules, LetterheadQuestionOnlyForPRVOutsideLetterAndSummary) {
    // Only PRV asks for the letterhead, and only for format 1 and 8 here, not 4 or 0.
    EXPECT_TRUE(soa::barAsksLetterhead("PRV", 1));
    EXPECT_TRUE(soa::barAsksLetterhead("PRV", 8));
    EXPECT_FALSE(soa::barAsksLetterhead("PRV", 4));
    EXPECT_FALSE(soa::barAsksLetterhead("PRV", 0));
    EXPECT_FALSE(soa::barAsksLetterhead("KWJ", 2));
}

TEST(StatementRules, PrinterTwinOnlyForTheExactPrinterName) {
    // Only the exact name, with its lower-case first letters, maps to the "HP_"-prefixed twin; a
    // differently cased or empty name keeps the template.
    EXPECT_EQ(soa::printerTwin("hp LaserJet 1320", "SOA_byUser.rpt"), "HP_SOA_byUser.rpt");
    EXPECT_EQ(soa::printerTwin("HP LaserJet 1320", "SOA_byUser.rpt"), "SOA_byUser.rpt");
    EXPECT_EQ(soa::printerTwin("", "SOA_byUser.rpt"), "SOA_byUser.rpt");
}

TEST(StatementRules, LedgerCreditLimit) {
    // An open account passes the integer 999; any limit passes a Double.
    const struct {
        const char* remark;
        const char* limit;
        QVariant value;
    } cases[] = {{" open ", "5000", 999},
                 {"OPEN ACCOUNT", "5000", 5000.0},
                 {"", "abc", 0.0},
                 {"", "1,500", 1500.0}};
    for (const auto& c : cases) {
        const QVariant value = soa::ledgerCreditLimit(c.remark, c.limit);
        // The type is compared on its own, because the int 999 and the double 999.0 could compare
        // equal as QVariants.
        EXPECT_EQ(value.typeId(), c.value.typeId()) << c.remark << c.limit;
        EXPECT_EQ(value, c.value) << c.remark << c.limit;
    }
}

TEST(StatementRules, CompanyWithTheSecondAccount) {
    // An empty second account leaves the company alone, but a single space is still appended after
    // a slash.
    EXPECT_EQ(soa::companyWithSecond("ACME", ""), "ACME");
    EXPECT_EQ(soa::companyWithSecond("ACME", "BETA HMO"), "ACME/BETA HMO");
    EXPECT_EQ(soa::companyWithSecond("ACME", " "), "ACME/ ");
}

TEST(StatementRules, RemarkJoinsThePackageForXanAndTirano) {
    // Only XAN and TIRANO join the package. A blank remark leaves the package alone, and other
    // clients get just the trimmed remark.
    EXPECT_EQ(soa::statementRemark("XAN", "VIP", "PKG A"), "VIP; PKG A");
    EXPECT_EQ(soa::statementRemark("TIRANO", "  ", "PKG A"), "PKG A");
    EXPECT_EQ(soa::statementRemark("XAN", "VIP", ""), "VIP");
    EXPECT_EQ(soa::statementRemark("KWJ", " VIP ", "PKG A"), "VIP");
}

TEST(StatementRules, AmountBoxReadings) {
    // r2 rounds to two places (12.345 → 12.35) and reads a leading number ("12abc" → 12).
    // currencyValue keeps four places (1.23456 → 1.2346) and reads "12abc" as 0.
    const std::pair<const char*, double> r2Cases[] = {{"1,234.50", 1234.5}, {"-1,234.50", -1234.5},
                                                      {"12.345", 12.35},    {"12abc", 12},
                                                      {"abc", 0},           {"", 0}};
    for (const auto& [text, value] : r2Cases)
        EXPECT_DOUBLE_EQ(soa::r2(QString::fromLatin1(text)), value) << text;
    const std::pair<const char*, double> currencyCases[] = {
        {"2,500.456", 2500.456}, {"1.23456", 1.2346}, {"12abc", 0}, {"", 0}};
    for (const auto& [text, value] : currencyCases)
        EXPECT_DOUBLE_EQ(soa::currencyValue(QString::fromLatin1(text)), value) << text;
}

TEST(StatementRules, RoomRateAndBillUpToTexts) {
    // Rates are shown with separators and two decimals; text that is not a number, such as "TBA",
    // stays as typed.
    EXPECT_EQ(soa::roomRateFormatted("1500"), "1,500.00");
    EXPECT_EQ(soa::roomRateFormatted("1,500.5"), "1,500.50");
    EXPECT_EQ(soa::roomRateFormatted(""), "");
    EXPECT_EQ(soa::roomRateFormatted("TBA"), "TBA");
    EXPECT_EQ(soa::generalDateTime(QDateTime(QDate(2023, 3, 5), QTime(14, 5))),
              "3/5/2023 2:05:00 PM");
    // At midnight only the date is shown.
    EXPECT_EQ(soa::generalDateTime(QDateTime(QDate(2023, 3, 5), QTime(0, 0))), "3/5/2023");
}

// Slot 3 "PERSONAL", slot 0 "ACME", slot 1 "BETA"; remembered names in list order.
soa::StatementInputs sharedSlots(const QString& chooser) {
    // Slot 3 holds 1,000, slot 0 holds 2,500.456 and slot 1 holds 300; the names put the personal
    // account at position 0.
    soa::StatementInputs in;
    in.slotCompany = {"ACME", "BETA", "", "PERSONAL", "", ""};
    in.slotCompanyNames = {"PERSONAL", "ACME", "BETA", "", "", ""};
    in.slotAmount = {"2,500.456", "300", "", "1,000.00", "", ""};
    in.accountList = chooser;
    return in;
}

TEST(StatementRules, SharesOfTheGuarantorSlots) {
    using V = QVector<double>;
    // Results follow list order: position 0 is slot 3's 1,000, position 1 is slot 0's 2,500.46
    // (rounded), and position 2 is slot 1's 300. The chooser "ACME " is trimmed, so ACME's share
    // is 0.
    EXPECT_EQ(soa::tabularShares(sharedSlots("ACME "), 0), V({1000, 0, 300, 0, 0, 0}));
    // Passing 500 instead of 0 also sets the personal share to 0 here.
    EXPECT_EQ(soa::tabularShares(sharedSlots("ACME"), 500), V({0, 0, 300, 0, 0, 0}));
    EXPECT_EQ(soa::tabularShares(sharedSlots("PERSONAL"), 0), V({0, 2500.46, 300, 0, 0, 0}));
    // Not a multiple admission: the slots without a remembered name are 0 as well.
    EXPECT_EQ(soa::tabularShares(sharedSlots(""), 0), V({1000, 2500.46, 300, 0, 0, 0}));
    // The multiple-company shares keep the unrounded 2,500.456, and the personal position is 0.
    EXPECT_EQ(soa::multipleCompanyShares(sharedSlots("ACME")), V({0, 2500.456, 300, 0, 0, 0}));
}

// The other payers are every slot of the layout that holds an account, primary first, the own
// account's left out: in the second generation's layout too, the primary in slot 13 and a
// company in slot 3 or beyond slot 5.
TEST(StatementRules, OtherPayersAreEverySlotWithAnAccountButTheOwn) {
    using P = QVector<std::pair<QString, double>>;
    // The lambda flattens the payer list to name-and-share pairs, so whole lists compare at once.
    const auto payers = [](const soa::StatementInputs& in, const char* own) {
        P list;
        for (const soa::PayerShare& payer : soa::otherPayers(in, QString::fromLatin1(own)))
            list.push_back({payer.name, payer.share});
        return list;
    };
    soa::StatementInputs first;
    // Slot 2 has a company and an amount but no account, so it is never listed as a payer.
    first.slotCompany = {"ACME", "", "NAMELESS SLOT", "PERSONAL", "", ""};
    first.slotAccount = {"C1", "", "", "H01", "", ""};
    first.slotAmount = {"2,500.456", "", "99", "1000", "", ""};
    EXPECT_EQ(payers(first, "C1"), (P{{"PERSONAL", 1000}}));
    // The own account " h01 " still excludes H01, so matching ignores spaces and letter case.
    EXPECT_EQ(payers(first, " h01 "), (P{{"ACME", 2500.46}}));
    // With no own account every payer is listed, primary first.
    EXPECT_EQ(payers(first, ""), (P{{"PERSONAL", 1000}, {"ACME", 2500.46}}));

    soa::StatementInputs second;
    second.primarySlot = 13;
    second.rememberedOrder = {13, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // In this layout slot 3 is a plain company slot, and slot 7 lies beyond the first six.
    const std::tuple<int, const char*, const char*, const char*> placed[] = {
        {0, "LAGUNA", "C0002", "1,500.00"},
        {3, "SAN ISIDRO", "C0001", "700"},
        {7, "SOUTHERN", "C0003", "800"},
        {13, "PERSONAL", "H000104", "2,930.00"}};
    for (const auto& [slot, company, account, amount] : placed) {
        second.slotCompany[slot] = QString::fromLatin1(company);
        second.slotAccount[slot] = QString::fromLatin1(account);
        second.slotAmount[slot] = QString::fromLatin1(amount);
    }
    // Payers come in remembered order: slot 13, then 0, 3 and 7.
    EXPECT_EQ(payers(second, "H000104"),
              (P{{"LAGUNA", 1500}, {"SAN ISIDRO", 700}, {"SOUTHERN", 800}}));
    EXPECT_EQ(payers(second, "C0002"),
              (P{{"PERSONAL", 2930}, {"SAN ISIDRO", 700}, {"SOUTHERN", 800}}));
    // The multiple-company statement's shares follow the same order, the primary's 0.
    EXPECT_EQ(soa::multipleCompanyShares(second),
              QVector<double>({0, 1500, 0, 0, 700, 0, 0, 0, 800, 0, 0}));
}

} // namespace

TEST(DetailedHMOAmounts, TheAccountInTheChooserGetsNothing) {
    soa::StatementInputs in;
    in.slotCompanyNames = {"PERSONAL", "ACME", "BETA", "", "", ""};
    // The amounts sit at slots 3, 0 and 1, while the results are read by list position.
    in.slotAmount[3] = "1,000.00";
    in.slotAmount[0] = "2,500.456";
    in.slotAmount[1] = "300";
    const struct {
        const char* chooser;
        QVector<double> amounts;
    } cases[] = {{"ACME", {1000, 0, 300, 0, 0, 0}}, {" PERSONAL ", {0, 2500.46, 300, 0, 0, 0}}};
    for (const auto& test : cases) {
        in.accountList = QString::fromLatin1(test.chooser);
        EXPECT_EQ(soa::detailedHMOAmounts(in), test.amounts) << test.chooser;
    }
    soa::StatementInputs single;
    single.slotAmount = {"1", "2", "3", "4", "5", "6"};
    // With no remembered names, every amount comes back 0.
    EXPECT_EQ(soa::detailedHMOAmounts(single), QVector<double>(6, 0.0));
}

// The second in-patient generation keeps its names in the order 13, 0..9 and pairs slot 13
// first; slot 3 is a plain guarantor slot there.
TEST(DetailedHMOAmounts, SecondGenerationPairsItsPrimarySlotFirst) {
    soa::StatementInputs in;
    in.primarySlot = 13;
    in.rememberedOrder = {13, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    in.slotCompanyNames = {"PERSONAL", "ACME", "", "", "GAMMA", "DELTA"};
    in.slotAmount[13] = "5,000.00";
    in.slotAmount[0] = "2,500.456";
    in.slotAmount[3] = "700";
    // Position 4 of the names maps to slot rememberedOrder[4] = 3, and position 5 to slot 4. Slot
    // 12 is not in the order, so it has no name.
    EXPECT_EQ(in.rememberedName(3), QStringLiteral("GAMMA"));
    EXPECT_EQ(in.rememberedName(4), QStringLiteral("DELTA"));
    EXPECT_EQ(in.rememberedName(12), QString());
    const struct {
        const char* chooser;
        QVector<double> amounts;
    } cases[] = {{"PERSONAL", {0, 2500.46, 0, 0, 0, 0}}, {"ACME", {5000, 0, 0, 0, 0, 0}}};
    for (const auto& test : cases) {
        in.accountList = QString::fromLatin1(test.chooser);
        EXPECT_EQ(soa::detailedHMOAmounts(in), test.amounts) << test.chooser;
    }
}

TEST(DepartmentTemplate, OnlyThatPrinterSkipsThePeriod) {
    // Only the exact lower-case printer name gets the prefixed template without a period; other
    // names get the plain one with a period.
    const auto hp = soa::departmentTemplate(QStringLiteral("hp LaserJet 1320"));
    EXPECT_EQ(hp.file, QStringLiteral("HP_SOA_ByDepartment_Specific.rpt"));
    EXPECT_FALSE(hp.withPeriod);
    for (const char* printer : {"HP LaserJet 1320", ""}) {
        const auto plain = soa::departmentTemplate(QString::fromLatin1(printer));
        EXPECT_EQ(plain.file, QStringLiteral("SOAPatientsLedgerByDepartment_Specific_new.rpt"));
        EXPECT_TRUE(plain.withPeriod);
    }
}

TEST(NameAsTyped, KeepsTheBlankOfAMissingMiddleName) {
    soa::StatementInputs in;
    // A blank middle name still leaves the space after the first name.
    in.nameBoxes = {"DELA CRUZ", "JUAN", ""};
    EXPECT_EQ(in.nameAsTyped(), QStringLiteral("DELA CRUZ, JUAN "));
    in.nameBoxes[2] = "P";
    EXPECT_EQ(in.nameAsTyped(), QStringLiteral("DELA CRUZ, JUAN P"));
}

TEST(ConfinementDate, AsTheNoteTakesIt) {
    // The date text passes through unchanged, and a null string stays null.
    EXPECT_EQ(soa::confinementDate(QStringLiteral("03/05/2023")), QStringLiteral("03/05/2023"));
    EXPECT_EQ(soa::confinementDate(QString()), QString());
}
