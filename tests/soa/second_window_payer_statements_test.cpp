/*
 * Runs the payer statements over the second in-patient window's inputs, where slot 13 is the
 * primary account, and checks each report's parameter list position by position. SetUp switches to
 * those inputs, fills slots 3 and 4, copies the input dates into state and caches the current
 * user's name and code, which the lists carry. statements() and command() build printers over the
 * same inputs, statementState and sink, and last() is the latest report sent. TearDown clears the
 * revenue pick list, registers an options factory that returns null, and clears the client and
 * account globals so nothing leaks into the next test.
 */
#include "app/program_state.h"
#include "app/window_registry.h"
#include "components/current_user.h"
#include "components/revenue_code.h"
#include "soa/statement_rules.h"
#include "statement_fixture.h"

#include <QDialog>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

// Picks the laboratory from the revenue list.
class LaboratoryPick : public components::RevenuePickList {
public:
    // Returns "LB" for every search, so the specific-department ledger prints that code right
    // after the ledger head.
    std::optional<QString> pickCode(db::Connection&, const QString&, const QString&,
                                    const components::SearchQuery&) override {
        return QStringLiteral("LB");
    }
    std::optional<components::PostedCharge> pickPosted(db::Connection&, const QString&,
                                                       const QString&,
                                                       const components::SearchQuery&) override {
        // No posted charge is ever picked.
        return std::nullopt;
    }
};

void expectValues(const QVariantList& actual, const QVariantList& expected, const QString& name) {
    // Same check as in the payer statements tests, with a QString label: size first, then each
    // position's type and value.
    ASSERT_EQ(actual.size(), expected.size()) << name.toStdString();
    for (qsizetype i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].typeId(), expected[i].typeId())
            << name.toStdString() << " position " << i;
        EXPECT_EQ(actual[i], expected[i]) << name.toStdString() << " position " << i;
    }
}

// The payers' statements run over the second in-patient window's inputs: slot 13 the primary
// account, slots 0-9 the further ones; slots 3 and 4 filled too so that the lists show which
// slots they read.
class SecondWindowPayers : public StatementTest {
protected:
    void SetUp() override {
        StatementTest::SetUp();
        useSecondWindowInputs();
        fill(3, "SLOT THREE", "75.5", "C3");
        // Slot 4's padded name and three-decimal amount show where a list trims and rounds: the
        // accounts text has GAMMA, while the per-account lists keep " GAMMA " with 1234.57.
        fill(4, " GAMMA ", "1,234.567", "C4");
        state.StartDate = inputs.startDate;
        state.EndDate = inputs.endDate;
        // Cached because several lists carry the current user's name or code.
        user = app::gCurrentUser->employeename();
        code = app::gCurrentUser->employeecode();
    }
    void TearDown() override {
        components::RevenueCode::setStandardPickList(nullptr);
        // Registers an options factory that returns null in place of the one a test may have
        // added.
        app::windows().addWindow(QStringLiteral("frmPHICSOAOptions"),
                                 [](QWidget*) { return nullptr; });
        app::gClientCode.clear();
        app::gSOAAccountNum.clear();
        app::gSOAAccountName.clear();
        StatementTest::TearDown();
    }

    void fill(int slot, const char* company, const char* amount, const char* account = "") {
        inputs.slotCompany[slot] = QString::fromLatin1(company);
        inputs.slotAmount[slot] = QString::fromLatin1(amount);
        // The account is written only when one is given, so a slot filled without an account keeps
        // whatever account it already had.
        if (*account)
            inputs.slotAccount[slot] = QString::fromLatin1(account);
    }
    soa::Statements statements() {
        return soa::Statements([this] { return inputs; }, statementState, sink);
    }
    soa::StatementCommand command() { return soa::StatementCommand(*this, statementState, sink); }
    // The latest report sent. Callers check a print happened before reading it.
    const SentReport& last() const { return sink.sent.back(); }

    // The values every ledger-like list shares from the admission number to the billing time.
    QVariantList ledgerHead(const QVariant& fifth) const {
        // Sixteen values: the admission and account numbers, addresses and name, the varying fifth
        // value, the hospital number, dates, room, times, the user, and the billing date and time.
        return {"100001",     "C2",  "12 Mabini Street", "DELA CRUZ, JUAN S",
                "12 RIZAL ST., CEBU", fifth, "H0001", "12/01/2026", "12/05/2026", "101",
                "1500",       "08:15 AM", "10:30 AM", user, "12/06/2026", "11:00 AM"};
    }

    QString user;
    QString code;
};

TEST_F(SecondWindowPayers, PHICSummariesPassTheirListsInOrder) {
    const QString accounts = QStringLiteral("ACME HEALTH;BETA TRADING;SLOT THREE;GAMMA;DELTA CARE;");
    const QVariantList phic{"100001",
                            "12 Mabini Street",
                            "DELA CRUZ, JUAN S",
                            "12 RIZAL ST., CEBU",
                            "C2",
                            "ACME HEALTH",
                            "H0001",
                            "12/01/2026",
                            "12/05/2026",
                            "101",
                            "1500",
                            "08:15 AM",
                            "10:30 AM",
                            0,
                            user,
                            "C2",
                            "45",
                            "N",
                            "DR. SANTOS",
                            "2,500.00",
                            " VIP ",
                            code,
                            "TIN-1",
                            "555-0100",
                            "PRIVATE",
                            "N",
                            "12/06/2026",
                            "11:00 AM"};
    statements().PrintPHICSummary();
    expectValues(last().values, phic, "P28");
    QVariantList split = phic.mid(0, 26);
    // Slot 4's " GAMMA " appears trimmed here.
    split[5] = accounts; // slots 6-9 and 13 never count
    statements().PrintPHICSummarySplit();
    expectValues(last().values, split, "P26");

    app::windows().addWindow(QStringLiteral("frmPHICSOAOptions"),
                             [](QWidget* parent) { return new QDialog(parent); });
    // The registered factory returns a bare dialog. With no parent given it is top-level, so it is
    // found as the top-level dialog carrying dynamic properties.
    statements().openPHICOptions(nullptr);
    QPointer<QDialog> options;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && !d->dynamicPropertyNames().isEmpty())
            options = d;
    ASSERT_TRUE(options);
    QStringList names;
    QVariantList values;
    for (const QByteArray& name : options->dynamicPropertyNames()) {
        names << QString::fromLatin1(name);
        values << options->property(name.constData());
    }
    // The property names come back in the order they were set.
    EXPECT_EQ(names, (QStringList{"IDNum",    "HospitalAddress", "PatientName", "MemAddress",
                                  "AccountTag", "Accounts",      "HospNum",     "AdmDate",
                                  "dcrDate",  "Room",            "RoomRate",    "AdmTime",
                                  "DcrTime",  "integer1",        "EmpName",     "AccountTag1",
                                  "Age",      "No",              "Doctor1",     "Guarantee",
                                  "Remarks",  "EmpCode",         "HospitalTIN", "HospitalTelNo",
                                  "PatientClass", "ShowFooter",  "HospBill",    "PFBill"}));
    QVariantList properties = split;
    // The options take the ID box's text with its trailing blank. The split list's 26 values are
    // followed by the hospital bill 530.2 and the PF bill 5000.0.
    properties[0] = "100001 "; // the box as shown
    properties << 530.2 << 5000.0;
    expectValues(values, properties, "option properties");
    delete options;
}

TEST_F(SecondWindowPayers, PerAccountStatementsPassTheirListsInOrder) {
    struct Entry {
        int slot;
        const char* caption;
        const char* account;
        const char* company;
        int own; // the payer (0-5 below) the statement leaves out of the others
    };
    // The payers in the layout's order: slot 13, then 0, 1, 3, 4 and 7.
    const QStringList names{"PERSONAL", "ACME HEALTH", "BETA TRADING", "SLOT THREE", " GAMMA ",
                            "DELTA CARE"};
    // Amounts already rounded: slot 4's 1,234.567 shows as 1234.57.
    const QVariantList amounts{2530.2, 2000.0, 1000.46, 75.5, 1234.57, 300.0};
    for (const Entry& e : {Entry{0, "Company 1", "C2", "ACME HEALTH", 1},
                           Entry{1, "Company 2", "C1", "BETA TRADING", 2},
                           Entry{2, "Company 3", "", "", -1}, Entry{4, "Company 4", "C4", " GAMMA ", 4},
                           Entry{5, "Company 5", "", "", -1},
                           Entry{13, "Primary Account", "H0001", "PERSONAL", 0}}) {
        const QString name = QString::fromLatin1(e.caption);
        const qsizetype before = sink.sent.size();
        responder.clear();
        statements().PrintSOAPerAccount(e.slot);
        // A slot without an account has nobody to address: nothing prints, and it says so.
        if (QString::fromLatin1(e.account).isEmpty()) {
            EXPECT_EQ(sink.sent.size(), before) << name.toStdString();
            EXPECT_EQ(responder.texts(), QStringList{"No account in this slot."});
            continue;
        }
        // The C19 list is the ledger head with the slot's own account at 1, followed by 2500.0,
        // the TIN and the phone number.
        QVariantList c19 = ledgerHead(QString::fromLatin1(e.company)).mid(0, 16);
        c19[1] = QString::fromLatin1(e.account);
        c19 << 2500.0 << "TIN-1" << "555-0100";
        expectValues(last().values, c19, "C19 " + name);
        EXPECT_EQ(last().caption, "Summarized Statement Of Accounts (" + name + ")");
        ASSERT_EQ(last().subreports, (QStringList{"HospitalBill", "MedicalFee", "ReportFooter"}));
        // The MedicalFee list drops the statement's own payer: for Company 1, own = 1 removes
        // "ACME HEALTH" and 2000.0. It then has the admission number, "", the five other names, a
        // null string, their five amounts and 0.0.
        QStringList others = names;
        QVariantList shares = amounts;
        others.removeAt(e.own);
        shares.removeAt(e.own);
        const QVariantList mf14 = QVariantList{"100001", ""} + QVariantList(others.begin(), others.end()) +
                                  QVariantList{QString()} + shares + QVariantList{0.0};
        expectValues(last().subreportValues[1], mf14, "MF14 " + name);
    }

    statements().printPatientReport(soa::PatientReport::ConfinementBalances);
    // Six values, ending with an empty string and the text "FALSE".
    expectValues(last().values,
                 {"H0001", "12 Mabini Street", "DELA CRUZ, JUAN S", "12 RIZAL ST., CEBU", "", "FALSE"},
                 "CB6");
}

TEST_F(SecondWindowPayers, HMOStatementsPassTheirListsInOrder) {
    app::gSOAAccountNum = QStringLiteral("C2");
    app::gSOAAccountName = QStringLiteral("ACME HEALTH");
    statements().printDetailedHMO();
    // The primary slot's pair first; the chooser's account gets nothing.
    expectValues(last().values,
                 {"100001", "C2", "12 Mabini Street", "DELA CRUZ, JUAN S", "12 RIZAL ST., CEBU",
                  "C2", "ACME HEALTH", "H0001", "12/01/2026", "12/05/2026", "101", "08:15 AM",
                  "10:30 AM", user, "45", "DR. SANTOS", "TIN-1", "555-0100", "ACME HEALTH",
                  "PERSONAL", "ACME HEALTH", "BETA TRADING", "", "", "", 2530.2, 0.0, 1000.46, 0.0,
                  1234.57, 0.0},
                 "D31");
    EXPECT_TRUE(last().subreports.isEmpty());

    statements().PrintHMODepartmental();
    // The departmental list starts its amounts with slot 3's 75.5 and zeroes slot 0, which the
    // chooser names. The company and doctor keep trailing blanks.
    expectValues(last().values,
                 {"100001",      "12 Mabini Street", "DELA CRUZ, JUAN S", "12 RIZAL ST., CEBU",
                  "C2",          "ACME HEALTH ",     "H0001",             "12/01/2026",
                  "12/05/2026",  "101",              "",                  "08:15 AM",
                  "10:30 AM",    0,                  "MARIA CLERK",       "C2",
                  "45",          "Y",                "DR. SANTOS ",       "",
                  " VIP ",       code,               "TIN-1",             "555-0100",
                  "",            "SLOT THREE",       "ACME HEALTH",       "BETA TRADING",
                  "",            " GAMMA ",          "",                  75.5,
                  0.0,           1000.46,            0.0,                 1234.57,
                  0.0,           "N"},
                 "HD38");
    EXPECT_EQ(last().subreports, QStringList{"ReportFooter"});
}

TEST_F(SecondWindowPayers, LedgersByDepartmentAndPackagePassTheirListsInOrder) {
    LaboratoryPick laboratory;
    // The standard pick list is global; TearDown resets it to null.
    components::RevenueCode::setStandardPickList(&laboratory);
    const QVariantList tail{2500.0, "TIN-1", "555-0100", "DR. SANTOS", "PRIVATE"};
    command().mnuSOAByDeptNoCredit_Click();
    // The no-credit ledger joins the first two companies with "/" in the fifth place and ends with
    // "Y".
    expectValues(last().values, ledgerHead("ACME HEALTH/BETA TRADING") + tail + QVariantList{"Y"},
                 "NC22");
    command().mnuSOAByDeptPackage_Click();
    expectValues(last().values, ledgerHead("ACME HEALTH") + tail, "EP21");
    command().mnuSOAPackage_Click();
    // The package ledger takes only the first three tail values and carries three subreports.
    expectValues(last().values, ledgerHead("ACME HEALTH") + tail.mid(0, 3), "PD19");
    EXPECT_EQ(last().subreports, (QStringList{"HospitalBill", "MedicalFee", "ReportFooter"}));

    const QVariantList sd22 = ledgerHead("ACME HEALTH") +
                              QVariantList{"LB", 2500.0, "TIN-1", "555-0100", "12/01/2026",
                                           "12/04/2026"};
    app::gPrinterName = QStringLiteral("HP LaserJet 1320");
    command().mnuSOAByDeptSpecific_Click();
    expectValues(last().values, sd22, "SD22");
    // Printer names differing only in letter case give different lists: the lower-case name drops
    // the two trailing dates, leaving 20 values.
    app::gPrinterName = QStringLiteral("hp LaserJet 1320");
    command().mnuSOAByDeptSpecific_Click();
    expectValues(last().values, sd22.mid(0, 20), "SD20");
}

TEST_F(SecondWindowPayers, EstimatedPHICPassesItsListsInOrder) {
    statementState.packageName = QStringLiteral("PKG A");
    statements().PrintSOAEstimatedPHIC(QStringLiteral("ACME HEALTH"));
    const QVariantList head{"100001",           "12 Mabini Street", "DELA CRUZ, JUAN S",
                            "12 RIZAL ST., CEBU", "C2",             "ACME HEALTH"};
    const QVariantList middle{"H0001",    "12/01/2026", "12/05/2026", "101", "1500", "08:15 AM",
                              "10:30 AM", 0,            user,         "C2",  "45",   "N",
                              "DR. SANTOS", "2,500.00"};
    // The argument appears as the first guarantor after the company. The remark is trimmed to
    // "VIP", and the list ends with "" and 0.0.
    expectValues(last().values,
                 head + QVariantList{"ACME HEALTH"} + middle +
                     QVariantList{"VIP", code, "TIN-1", "555-0100", "PRIVATE", "", 0.0},
                 "E28");
    app::gClientCode = QStringLiteral("XAN");
    // For XAN there is no guarantor, the remark joins the package name, and the list ends with
    // "SURGERY" instead of the bill-up-to pair.
    statements().PrintSOAEstimatedPHIC(QStringLiteral("ACME HEALTH"));
    expectValues(last().values,
                 head + middle +
                     QVariantList{"VIP; PKG A", code, "TIN-1", "555-0100", "PRIVATE", "SURGERY"},
                 "SG26");
}

// Company 2 and the primary account over the same slots: the primary account is slot 13's,
// and each lists every other slot that holds an account, slot 3 and those past slot 5 too.
TEST_F(SecondWindowPayers, PerCompanyTable) {
    // The slots are emptied first so only the pairs filled below are listed.
    inputs.slotCompany = {};
    inputs.slotAccount = {};
    inputs.slotAmount = {};
    fill(3, "GAMMA", "1,000.00", "C3");
    fill(0, "ACME", "2,500.456", "C2");
    fill(1, "BETA", "300", "C1");
    fill(8, "DELTA", "50", "C8");
    // Slot 5 has an amount but no account, so it appears in neither list.
    fill(5, "NO ACCOUNT", "70");
    fill(13, "OWN ACCOUNT", "9,999.00", "H0001");
    const struct {
        int slot;
        QVariantList medicalFee;
        const char* account;
        const char* company;
    } cases[] = {
        {1,
         {"100001", "", "OWN ACCOUNT", "ACME", "GAMMA", "DELTA", "", "", 9999.0, 2500.46, 1000.0,
          50.0, 0.0, 0.0},
         "C1",
         "BETA"},
        {13,
         {"100001", "", "ACME", "BETA", "GAMMA", "DELTA", "", "", 2500.46, 300.0, 1000.0, 50.0,
          0.0, 0.0},
         "H0001",
         "OWN ACCOUNT"},
    };
    for (const auto& c : cases) {
        statements().PrintSOAPerAccount(c.slot);
        expectValues(last().subreportValues[1], c.medicalFee,
                     QStringLiteral("MedicalFee of slot %1").arg(c.slot));
        EXPECT_EQ(last().values[1], c.account);
        EXPECT_EQ(last().values[5], c.company);
    }
}

// Slot 7 lies past the first generation's six; the primary slot 13 is no company's.
TEST_F(SecondWindowPayers, CompanyListNamesEveryCompanySlotButThePrimary) {
    EXPECT_EQ(soa::accountsText(inputs.slotCompany),
              "ACME HEALTH;BETA TRADING;SLOT THREE;GAMMA;DELTA CARE;");
}

// The departmental HMO statement compares the live company boxes of slots 3, 0, 1, 2, 4, 5;
// the itemized one the names kept in the layout's order, its primary slot first.
TEST_F(SecondWindowPayers, HMOAmountsByChooser) {
    inputs.slotCompany = {};
    // The primary slot is filled with a matching company and a large amount, so an amount of 9999
    // would show if the departmental pairs read it.
    inputs.slotAmount = {};
    fill(0, "ACME", "2,500.456");
    fill(1, "BETA", "300");
    fill(13, "ACME", "9,999.00"); // the primary slot is not among these pairs
    const struct {
        const char* chooser;
        const char* slot3Name;
        const char* slot3Amount;
        QVector<double> amounts;
    } departmental[] = {
        {"ACME", "PERSONAL", "1,000.00", {1000, 0, 300, 0, 0, 0}},
        {"", "PERSONAL", "1,000.00", {1000, 2500.46, 300, 0, 0, 0}},
        {" PERSONAL ", "PERSONAL", "1,000.00", {0, 2500.46, 300, 0, 0, 0}},
        {"ACME", "", "", {0, 0, 300, 0, 0, 0}},
        {"ACME", "", "1,234.567", {1234.567, 0, 300, 0, 0, 0}},
    };
    for (const auto& c : departmental) {
        SCOPED_TRACE(std::string(c.chooser) + "/" + c.slot3Amount);
        inputs.accountList = QString::fromLatin1(c.chooser);
        fill(3, c.slot3Name, c.slot3Amount);
        const QVector<double> amounts = soa::hmoDepartmentalAmounts(inputs);
        ASSERT_EQ(amounts.size(), 6);
        for (int i = 0; i < 6; ++i)
            EXPECT_DOUBLE_EQ(amounts[i], c.amounts[i]) << i;
    }

    // Index 0 is the primary slot's name, so the itemized amounts begin with slot 13's 5000.
    // Choosing PERSONAL zeroes that first amount.
    inputs.slotCompanyNames = {"PERSONAL", "ACME", "", "", "GAMMA", "", ""};
    fill(13, "ACME", "5,000.00");
    fill(3, "GAMMA", "700");
    const struct {
        const char* chooser;
        QVector<double> amounts;
    } itemized[] = {{"PERSONAL", {0, 2500.46, 300, 0, 0, 0}},
                    {"GAMMA", {5000, 2500.46, 300, 0, 0, 0}}}; // slot 3 is not paired
    for (const auto& c : itemized) {
        inputs.accountList = QString::fromLatin1(c.chooser);
        EXPECT_EQ(soa::detailedHMOAmounts(inputs), c.amounts) << c.chooser;
    }
}

TEST_F(SecondWindowPayers, SplitAndPackageFillTheirOwnWorkData) {
    // Emptying the table on each pass and reading back DISTINCT sources proves each print wrote
    // only its own tag: "PS" for the split under NIKO and KWJ, "PK" for the package ledger.
    const struct {
        const char* client;
        bool package;
        const char* source;
    } cases[] = {{"NIKO", false, "PS"}, {"KWJ", false, "PS"}, {"DEMO", true, "PK"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.client);
        app::gClientCode = QString::fromLatin1(c.client);
        db.execute("DELETE FROM Billing..tbSOAWorkData");
        if (c.package)
            command().mnuSOAPackage_Click();
        else
            statements().PrintPHICSummarySplit();
        EXPECT_EQ(db.scalar("SELECT group_concat(DISTINCT Source) FROM Billing..tbSOAWorkData")
                      .toString(),
                  c.source);
    }
}

} // namespace
