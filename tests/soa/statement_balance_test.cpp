#include "app/program_state.h"
#include "base/money.h"
#include "base/numbers.h"
#include "builders.h"
#include "checkout_paths.h"
#include "components/billing.h"
#include "report/report_service.h"
#include "report_lines.h"
#include "session_fixture.h"
#include "statement_fixture.h"

#include <functional>

namespace {

using base::Money;

// Whose shares a statement takes off: none (the ledgers and the no-HMO statement), every
// guarantor company's, or every one's but the account it is printed for (its slot's, or the
// one chosen in the account list).
enum class Shares { None, All, Keep, KeepChosen, KeepPartitionChoice };

struct Variant {
    const char* name;
    std::function<void(soa::Statements&)> print;
    Shares shares = Shares::All;
    int slot = -1; // the printed slot for Shares::Keep
};

// Every statement the workspace prints, the per-account ones first so that none can live on
// the lines another one loaded.
QVector<Variant> variants() {
    QVector<Variant> all;
    for (int slot : {5, 4, 2, 1, 0, 3})
        all.push_back({"per account", [slot](soa::Statements& s) { s.PrintSOAPerAccount(slot); },
                       Shares::Keep, slot});
    all.push_back({"tabular", [](soa::Statements& s) { s.PrintSOATabular(); }});
    all.push_back({"tabular HMO", [](soa::Statements& s) { s.PrintSOATabularHMO(); }});
    all.push_back({"package format 1", [](soa::Statements& s) { s.PrintSOAPackageFormat1(); }});
    all.push_back({"departmental", [](soa::Statements& s) { s.PrintSOADepartmental(); }});
    all.push_back(
        {"departmental multiple", [](soa::Statements& s) { s.PrintSOADepartmentalMultiple(); }});
    all.push_back({"package format 2", [](soa::Statements& s) { s.PrintSOAPackageFormat2(); }});
    all.push_back(
        {"package format 1 block", [](soa::Statements& s) { s.PrintSOAPackageFormat1Block(); }});
    all.push_back({"tabular multiple", [](soa::Statements& s) { s.PrintSOATabularMultiple(); },
                   Shares::KeepChosen});
    all.push_back({"multiple company", [](soa::Statements& s) { s.PrintSOAMultipleCompany(); }});
    all.push_back({"format 3", [](soa::Statements& s) { s.PrintSOAFormat3(); }, Shares::None});
    all.push_back({"no HMO",
                   [](soa::Statements& s) {
                       app::gHMOTabular = false;
                       s.PrintSOATabular();
                       app::gHMOTabular = true;
                   },
                   Shares::None});
    all.push_back({"PHIC summary", [](soa::Statements& s) { s.PrintPHICSummary(); }});
    all.push_back({"PHIC split", [](soa::Statements& s) { s.PrintPHICSummarySplit(); }});
    all.push_back(
        {"estimated PHIC", [](soa::Statements& s) { s.PrintSOAEstimatedPHIC(QString()); }});
    all.push_back({"HMO departmental", [](soa::Statements& s) { s.PrintHMODepartmental(); },
                   Shares::KeepPartitionChoice});
    for (int index : {0, 1, 2, 3})
        all.push_back(
            {"ledger",
             [index](soa::Statements& s) { s.printLedger(index, QStringLiteral("N"), false); },
             Shares::None});
    using Original = soa::Statements::OriginalLedger;
    for (Original kind : {Original::ByDate, Original::ByDepartment})
        all.push_back({"original ledger",
                       [kind](soa::Statements& s) {
                           s.printOriginalLedger(kind, QStringLiteral("N"), false);
                       },
                       Shares::None});
    all.push_back({"executive plan",
                   [](soa::Statements& s) {
                       s.printDepartmentLedger(soa::Statements::DepartmentLedger::ExecutivePlan,
                                               false);
                   },
                   Shares::None});
    all.push_back({"package deal", [](soa::Statements& s) { s.printPackageDeal(); }, Shares::None});
    all.push_back({"no cancellation",
                   [](soa::Statements& s) {
                       s.printDepartmentLedger(soa::Statements::DepartmentLedger::NoCancellation,
                                               false);
                   },
                   Shares::None});
    all.push_back(
        {"by encoder", [](soa::Statements& s) { s.printAccountViewing(); }, Shares::None});
    return all;
}

Money cellAmount(const report::Cell& cell) {
    return cell.number ? Money::fromDouble(*cell.number) : Money();
}

QVector<const report::Line*> linesOf(const report::Section& s, report::LineKind kind) {
    QVector<const report::Line*> found;
    for (const auto& line : s.lines)
        if (line.kind == kind)
            found << &line;
    return found;
}

int columnOf(const report::Section& s, const char* heading) {
    for (int c = 0; c < s.columns.size(); ++c)
        if (s.columns[c].heading == QLatin1String(heading))
            return c;
    return -1;
}

// Checks that each column's grand total is the sum of its lines and that a line's amount less
// its discount, PHIC and company share is what it leaves due; returns the last column's total
// (of the last column that has one), the balance the statement prints.
Money printedBalance(const report::RenderedReport& r, const SentReport& sent) {
    // Only the subreports the statement loaded are printed.
    EXPECT_EQ(r.sections.size(), sent.subreports.size() + 1);
    const report::Section& body = r.sections[0];
    const auto data = linesOf(body, report::LineKind::Data);
    const auto grand = linesOf(body, report::LineKind::ReportTotal);
    EXPECT_EQ(grand.size(), 1);
    if (grand.isEmpty())
        return {};
    for (qsizetype c = 1; c < body.columns.size(); ++c) {
        if (grand[0]->cells[c].text.isEmpty())
            continue;
        Money sum;
        for (const auto* line : data)
            sum += cellAmount(line->cells[c]);
        EXPECT_EQ(cellAmount(grand[0]->cells[c]), sum) << "column " << c;
    }
    const int amount = columnOf(body, "Actual Charges");
    const int discount = columnOf(body, "Discount");
    const int phic = columnOf(body, "PHIC");
    const int hmo = columnOf(body, "HMO / Company");
    int due = int(body.columns.size()) - 1;
    while (due > 0 && grand[0]->cells[due].text.isEmpty())
        --due;
    if (amount > 0 && discount > 0 && phic > 0 && hmo > 0) {
        for (const auto* line : data) {
            if (!line->cells[amount].number)
                continue; // payments and shares: their due alone
            EXPECT_EQ(cellAmount(line->cells[amount]) - cellAmount(line->cells[discount]) -
                          cellAmount(line->cells[phic]) - cellAmount(line->cells[hmo]),
                      cellAmount(line->cells[due]))
                << line->cells[0].text.toStdString();
        }
    }
    return cellAmount(grand[0]->cells[due]);
}

// The shares of the guarantor companies as the workspace's slots hold them, by account.
QHash<QString, Money> slotShares(db::Connection& db, const QString& idNum) {
    QHash<QString, Money> shares;
    const db::Recordset m =
        db.query("SELECT * FROM Billing..tbParsMultipleCompanyMaster WHERE IDNum = ?", {idNum});
    for (int n = 1; !m.eof() && n <= 5; ++n) {
        const QString account = m.text(QStringLiteral("Account%1").arg(n)).trimmed();
        if (!account.isEmpty())
            shares[account] += m.money(QStringLiteral("Account%1Amount").arg(n));
    }
    return shares;
}

// The account that pays what the companies leave of a split bill; the admission's own without
// a split.
QString primaryAccount(db::Connection& db, const QString& idNum) {
    const QVariant split = db.scalar(
        "SELECT PrimaryAccount FROM Billing..tbParsMultipleCompanyMaster WHERE IDNum = ?", {idNum});
    return (split.isNull() ? db.scalar("SELECT AccountNum FROM Patient_Data..tbPatient "
                                       "WHERE IDNum = ?",
                                       {idNum})
                           : split)
        .toString()
        .trimmed();
}

// Prints every variant and compares its balance with what the workspace shows: the bill's
// total (hospital bill less payments, plus the doctors' fees still owed), less the shares of
// the companies the statement takes off; a statement addressed to a company ends at that
// company's share, one for a slot without an account prints nothing.
void expectEveryStatementBalances(RecordingSink& sink, soa::StatementState& state,
                                  const soa::StatementInputs& inputs, db::Connection& db) {
    const Money shown = Money::fromDouble(app::gBilling->TotalBill(inputs.idNum));
    const QHash<QString, Money> shares = slotShares(db, inputs.idNum);
    Money own = shown;
    for (const Money& share : shares)
        own -= share;
    soa::Statements statements([inputs] { return inputs; }, state, sink);
    for (const Variant& v : variants()) {
        SCOPED_TRACE(std::string(v.name) + " " + std::to_string(v.slot));
        const qsizetype before = sink.rendered.size();
        const QString kept =
            v.shares == Shares::Keep                  ? inputs.slotAccount[v.slot].trimmed()
            : v.shares == Shares::KeepChosen          ? inputs.selectedAccount.trimmed()
            : v.shares == Shares::KeepPartitionChoice ? app::gSOAAccountNum.trimmed()
                                                      : QString();
        v.print(statements);
        if (v.shares == Shares::Keep && kept.isEmpty()) {
            EXPECT_EQ(sink.rendered.size(), before);
            continue;
        }
        ASSERT_EQ(sink.rendered.size(), before + 1);
        // An account that is not among the payers carries nothing.
        const Money expected =
            v.shares == Shares::None ? shown
            : shares.contains(kept)  ? shares.value(kept)
            : kept.isEmpty() || kept.compare(primaryAccount(db, inputs.idNum),
                                             Qt::CaseInsensitive) == 0
                ? own
                : Money();
        EXPECT_EQ(printedBalance(*sink.rendered.back(), sink.sent.back()), expected)
            << sink.sent.back().file.toStdString();
    }
}

// The kinds of posting, each on the statement fixture's bill (two companies, a senior
// discount, a doctor's fee, a payment).
struct Posting {
    const char* name;
    std::function<void(db::Connection&)> post;
};

void line(db::Connection& db, const char* revenue, const char* item, const char* ref, double amount,
          const char* drCr) {
    testkit::ChargeSpec spec;
    spec.revenueId = QString::fromLatin1(revenue);
    spec.itemId = QString::fromLatin1(item);
    spec.refNum = QString::fromLatin1(ref);
    spec.amount = Money::fromDouble(amount);
    spec.drCr = QString::fromLatin1(drCr);
    testkit::addCharge(db, spec);
}

const QVector<Posting>& postings() {
    static const QVector<Posting> all{
        {"charges, a senior discount, a fee and a payment", [](db::Connection&) {}},
        {"a cancelled charge",
         [](db::Connection& db) { line(db, "LB", "CBC", "CS1", -1000, "D"); }},
        {"an employee discount",
         [](db::Connection& db) {
             db.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, "
                        "ItemName, DrCr, LGRP) VALUES ('EM', 'EMPLOYEE', 'EMPLOYEE DISCOUNT', "
                        "'C', 'D')");
             line(db, "EM", "", "D000001", -120.40, "C");
         }},
        {"a PWD discount", [](db::Connection& db) { line(db, "PW", "", "D000002", -90, "C"); }},
        {"a doctor's discount",
         [](db::Connection& db) {
             db.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, "
                        "LGRP) VALUES ('FD', 'DOCTOR''S DISCOUNT', 'P', 'F')");
             line(db, "FD", "D1", "D000003", -500, "P");
         }},
        {"a doctor's payment",
         [](db::Connection& db) {
             db.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, "
                        "LGRP) VALUES ('DP', 'DOCTOR''S PAYMENT', 'P', 'S')");
             line(db, "DP", "D1", "DP000001", -1000, "P");
         }},
        {"PHIC shares",
         [](db::Connection& db) {
             db.execute("INSERT INTO Medicare..tbMedicareCharges (IDNum, RevenueID, Amount) "
                        "VALUES ('100001', 'LB', 300)");
             db.execute("INSERT INTO Medicare..tbMedicarePF (IDNum, DoctorCode, Amount) "
                        "VALUES ('100001', 'D1', 1200)");
         }},
        {"a partition by line among the two companies",
         [](db::Connection& db) {
             db.execute("INSERT INTO Billing..tbBillHMOCharges_Ver1 (IDNum, RevenueID, ItemID, "
                        "HMO, DrCr, Accountnum, TransDate) VALUES "
                        "('100001', 'LB', '', 1200, 'D', 'C2', '2026-12-02 09:00:00'), "
                        "('100001', 'MD', 'D1', 800, 'P', 'C2', '2026-12-02 09:00:00'), "
                        "('100001', 'XR', '', 1000, 'D', 'C1', '2026-12-02 09:00:00')");
         }},
    };
    return all;
}

class StatementBalance : public StatementTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        StatementTest::SetUp();
        sink.render = true;
        app::gHMOTabular = true;
        db.execute("UPDATE Patient_Data..tbPatient SET accountnumII = 'C1' WHERE IDNum = '100001'");
    }
};

TEST_P(StatementBalance, EveryStatementPrintsTheWorkspaceBalance) {
    const Posting& posting = postings()[GetParam()];
    SCOPED_TRACE(posting.name);
    posting.post(db);
    expectEveryStatementBalances(sink, statementState, inputs, db);
}

INSTANTIATE_TEST_SUITE_P(Postings, StatementBalance, ::testing::Range(0, int(postings().size())));

// The demo hospital's admissions, as scripts/run shows them, after a senior-citizen discount
// on 260007 (its senior amount of the hospital charges and the doctor's part posted as the
// discount window posts them).
class DemoStatementBalance : public DemoSessionTest,
                             public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DemoSessionTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(startComponents());
        db::Connection& session = app::gCurrentUser->SQLConnection();
        auto& settings = report::service().settings();
        settings.connection = &session;
        settings.reportFolder = clientFolder.path();
        settings.shippedFolder = testkit::reportsDir();
        app::gReportPath = clientFolder.path();
        app::gHMOTabular = true;
        sink.render = true;
        const QVariantList discount{"I",       "260007", "H000301", "D0000001", "CF", "", "1",
                                    "1101.60", "1001",   "310",     "C",        "",   ""};
        session.call("Billing..sp_PARS_SaveCharges_Discount", discount);
        session.call("Billing..sp_PARS_SaveCharges_Discount",
                     {"I", "260007", "H000301", "D0000001", "FD", "D002", "1", "1200", "1001",
                      "310", "P", "", ""});
    }
    void TearDown() override {
        app::gHMOTabular = false;
        app::gReportPath.clear();
        report::service().settings() = {};
        DemoSessionTest::TearDown();
    }

    // The slots as either in-patient window fills them: the first keeps the own account in
    // slot 3 and the companies in 0, 1, 2, 4, 5; the second keeps the own account in slot 13
    // and the companies where the ten-account editor placed them.
    soa::StatementInputs windowInputs(const QString& idNum, bool second) {
        soa::StatementInputs in = inputsOf(idNum);
        in.slotAccount = {};
        const auto put = [&](int slot, const QString& account, const Money& amount) {
            in.slotAccount[slot] = account;
            in.slotCompany[slot] =
                db.scalar("SELECT COALESCE(MAX(Company), 'PERSONAL') FROM Build_File..tbcoCompany "
                          "WHERE AccountNum = ?",
                          {account})
                    .toString();
            in.slotAmount[slot] = base::formatNumber(amount, QStringLiteral("#,##0.00"));
        };
        const QHash<QString, Money> shares = slotShares(db, idNum);
        Money own = Money::fromDouble(app::gBilling->TotalBill(idNum));
        for (const Money& share : shares)
            own -= share;
        if (second) {
            in.primarySlot = 13;
            in.rememberedOrder = {13, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        }
        put(in.primarySlot, in.accountTag, own);
        db::Recordset placed =
            db.query("SELECT AccountIndex, AccountNum FROM Billing..tbParsAccountSlots "
                     "WHERE IDNum = ? ORDER BY AccountIndex",
                     {idNum});
        const db::Recordset m =
            db.query("SELECT * FROM Billing..tbParsMultipleCompanyMaster WHERE IDNum = ?", {idNum});
        if (second && !placed.eof()) {
            for (; !placed.eof(); placed.next())
                put(placed.field("AccountIndex").toInt(), placed.text("AccountNum"),
                    shares.value(placed.text("AccountNum")));
        } else {
            const int firstSlots[] = {0, 1, 2, 4, 5};
            for (int n = 1; !m.eof() && n <= 5; ++n) {
                const QString account = m.text(QStringLiteral("Account%1").arg(n));
                if (!account.isEmpty())
                    put(second ? n - 1 : firstSlots[n - 1], account, shares.value(account));
            }
        }
        return in;
    }

    soa::StatementInputs inputsOf(const QString& idNum) {
        soa::StatementInputs in;
        in.idNum = in.idNumText = idNum;
        const db::Recordset a = db.query(
            "SELECT HospNum, AccountNum FROM Patient_Data..tbPatient WHERE IDNum = ?", {idNum});
        in.hospNum = a.text("HospNum");
        in.accountTag = a.text("AccountNum");
        in.selectedAccount = a.text("AccountNum");
        in.slotAccount[3] = a.text("AccountNum");
        const db::Recordset m =
            db.query("SELECT * FROM Billing..tbParsMultipleCompanyMaster WHERE IDNum = ?", {idNum});
        for (int slot = 0; !m.eof() && slot < 2; ++slot)
            in.slotAccount[slot] = m.text(QStringLiteral("Account%1").arg(slot + 1));
        return in;
    }

    RecordingSink sink;
    soa::StatementState state;
    ui::ScriptedResponder responder;
    QTemporaryDir clientFolder;
};

TEST_P(DemoStatementBalance, EveryStatementPrintsTheWorkspaceBalance) {
    // What the workspace shows where the demo names it: 260002 less its 500 redeemed points.
    const QHash<QString, double> shown{{"260001", 33415.50}, {"260002", 6750}};
    if (shown.contains(GetParam())) {
        EXPECT_EQ(app::gBilling->TotalBill(GetParam()), shown.value(GetParam()));
    }
    expectEveryStatementBalances(sink, state, inputsOf(QString::fromLatin1(GetParam())), db);
}

// 260003 is on the normal delivery package: its package statement puts the departments the
// package includes (room and board, laboratory) under the package, and the breakdown lists
// the package's items.
TEST_F(DemoStatementBalance, PackageStatementsCarryTheBillsPackage) {
    const soa::StatementInputs in = inputsOf(QStringLiteral("260003"));
    soa::Statements statements([in] { return in; }, state, sink);
    statements.printPackageDeal();
    ASSERT_EQ(sink.rendered.size(), 1);
    QStringList headings;
    QStringList packaged;
    bool inPackage = false;
    for (const report::Line& line : sink.rendered[0]->sections[0].lines) {
        if (line.kind == report::LineKind::GroupHeading) {
            headings << line.cells[0].text;
            inPackage = line.cells[0].text.startsWith(QLatin1String("PACKAGE: "));
        } else if (line.kind == report::LineKind::Data && inPackage) {
            packaged << line.cells[0].text;
        }
    }
    EXPECT_EQ(headings.value(0), "PACKAGE: NORMAL DELIVERY PACKAGE")
        << headings.join('|').toStdString();
    packaged.sort();
    EXPECT_EQ(packaged, (QStringList{"LABORATORY", "ROOM AND BOARD"}));

    statements.printPackageBreakdown();
    ASSERT_EQ(sink.rendered.size(), 2);
    const report::Section& breakdown = sink.rendered[1]->sections[0];
    EXPECT_EQ(breakdown.dataRowCount(), 3);
    EXPECT_EQ(breakdown.lines.value(0).cells.value(0).text, "NORMAL DELIVERY PACKAGE");
}

INSTANTIATE_TEST_SUITE_P(Admissions, DemoStatementBalance,
                         ::testing::Values("260001", "260002", "260003", "260004", "260007",
                                           "260008"));

// A statement addressed to one paying account ends at that account's share, in the slots of
// either in-patient window: the company and primary-account statements, the HMO departmental
// one for the account the partition chose, and the summary for several accounts (block or
// columns) addressed to the account chosen in the list.
TEST_F(DemoStatementBalance, AStatementForOneAccountEndsAtItsShare) {
    using Print = std::function<void(soa::Statements&, const soa::StatementInputs&)>;
    const auto perAccount = [](int slot) -> Print {
        return [slot](soa::Statements& s, const soa::StatementInputs&) {
            s.PrintSOAPerAccount(slot);
        };
    };
    const Print primary = [](soa::Statements& s, const soa::StatementInputs& in) {
        s.PrintSOAPerAccount(in.primarySlot);
    };
    const Print departmental = [](soa::Statements& s, const soa::StatementInputs&) {
        s.PrintSOADepartmentalMultiple();
    };
    const Print columns = [](soa::Statements& s, const soa::StatementInputs&) {
        s.PrintSOATabularMultiple();
    };
    const Print hmo = [](soa::Statements& s, const soa::StatementInputs&) {
        s.PrintHMODepartmental();
    };
    const struct {
        const char* idNum;
        const char* what;
        Print print;
        const char* chosen; // the account chosen in the list or by the partition
        double share;
    } cases[] = {
        {"260003", "Company 1", perAccount(0), "", 10000},
        {"260003", "Company 2", perAccount(1), "", 5000},
        {"260003", "Primary Account", primary, "", 7120},
        {"260004", "Company 1", perAccount(0), "", 1500},
        {"260004", "Primary Account", primary, "", 2930},
        {"260003", "HMO departmental", hmo, "C0002", 10000},
        {"260004", "several accounts, block", departmental, "C0003", 800},
        {"260004", "several accounts, columns", columns, "C0003", 800},
        {"260004", "several accounts, own account chosen", columns, "H000104", 2930},
    };
    for (bool second : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.idNum) + " " + c.what + (second ? " (second)" : ""));
            soa::StatementInputs in = windowInputs(QString::fromLatin1(c.idNum), second);
            in.selectedAccount = QString::fromLatin1(c.chosen);
            in.accountList = db.scalar("SELECT Company FROM Build_File..tbcoCompany "
                                       "WHERE AccountNum = ?",
                                       {in.selectedAccount})
                                 .toString();
            app::gSOAAccountNum = in.selectedAccount;
            soa::Statements statements([in] { return in; }, state, sink);
            const qsizetype before = sink.rendered.size();
            c.print(statements, in);
            ASSERT_EQ(sink.rendered.size(), before + 1);
            EXPECT_EQ(printedBalance(*sink.rendered.back(), sink.sent.back()),
                      Money::fromDouble(c.share));
        }
    app::gSOAAccountNum.clear();
}

// The per-account statement lists what the other accounts carry, its own account left out;
// a slot without an account prints nothing and says so.
TEST_F(DemoStatementBalance, APerAccountStatementListsTheOtherAccountsShares) {
    const soa::StatementInputs in = windowInputs(QStringLiteral("260003"), false);
    soa::Statements statements([in] { return in; }, state, sink);
    statements.PrintSOAPerAccount(0);
    ASSERT_EQ(sink.rendered.size(), 1);
    QStringList shares;
    QString section;
    for (const report::Section& s : sink.rendered[0]->sections)
        if (s.title == u"PROFESSIONAL FEES")
            for (const report::Line& line : s.lines) {
                if (line.kind == report::LineKind::GroupHeading ||
                    line.kind == report::LineKind::ReportTotal)
                    section = line.cells[0].text;
                else if (section == u"SHARES OF THE OTHER ACCOUNTS")
                    shares << line.cells[0].text + QStringLiteral(": ") + line.cells[1].text +
                                  QLatin1Char('|') + line.cells[2].text;
            }
    // Amount and share columns: a share is not owed on the fees, so no 0.00 beside it.
    EXPECT_EQ(shares, (QStringList{"PERSONAL: |7,120.00",
                                   "SAN ISIDRO GENERAL HOSPITAL EMPLOYEES: |5,000.00",
                                   "Subtotal: |12,120.00"}))
        << shares.join('|').toStdString();

    statements.PrintSOAPerAccount(2);
    EXPECT_EQ(sink.rendered.size(), 1);
    EXPECT_EQ(responder.texts(), QStringList{"No account in this slot."});
}

// "Specific Date" over the whole stay ends at the balance; a part of the stay shows PHIC's
// share of the lines posted in it, and the parts add up to the whole.
TEST_F(DemoStatementBalance, ASpecificDateLedgerEndsAtWhatItsDaysLeaveToPay) {
    soa::StatementInputs in = inputsOf(QStringLiteral("260001"));
    const auto total = [&](const char* start, const char* end) {
        in.startDate = QString::fromLatin1(start);
        in.endDate = QString::fromLatin1(end);
        soa::Statements statements([in] { return in; }, state, sink);
        statements.printLedger(6, QStringLiteral("N"), false);
        const report::Section& body = sink.rendered.back()->sections[0];
        return *body.lines.back().cells.last().number;
    };
    EXPECT_EQ(total("12/08/2026", "12/13/2026"), 33415.50);
    const double firstDay = total("12/08/2026", "12/08/2026");
    QStringList phic;
    for (const QString& line : testkit::itemLines(sink.rendered.back()->sections[0]))
        if (line.contains(QLatin1String("PHIC")))
            phic << line;
    EXPECT_EQ(phic.size(), 2) << phic.join('|').toStdString();
    EXPECT_EQ(firstDay, 10500 + 450 - 3000 - 200);
    EXPECT_EQ(firstDay + total("12/09/2026", "12/13/2026"), 33415.50);
}

// The split PHIC summary gives every paying account a column headed by its name; each line's
// charges less its discount, PHIC and the accounts' parts are the patient's share.
TEST_F(DemoStatementBalance, TheSplitPHICSummaryHasAColumnPerPayer) {
    const soa::StatementInputs in = windowInputs(QStringLiteral("260003"), false);
    soa::Statements statements([in] { return in; }, state, sink);
    statements.PrintPHICSummarySplit();
    ASSERT_EQ(sink.rendered.size(), 1);
    const report::Section& body = sink.rendered[0]->sections[0];
    QStringList headings;
    for (const auto& c : body.columns)
        headings << c.heading;
    EXPECT_EQ(headings, (QStringList{"Particulars", "Actual Charges", "Discount", "PHIC",
                                     "LAGUNA MUTUAL HEALTH PLAN",
                                     "SAN ISIDRO GENERAL HOSPITAL EMPLOYEES",
                                     "Excess / Patient's Share"}));
    for (const report::Line& line : body.lines) {
        if (line.kind != report::LineKind::Data || !line.cells[1].number)
            continue; // payments and the companies' slot amounts: their due alone
        Money left = cellAmount(line.cells[1]);
        for (int c = 2; c < 6; ++c)
            left -= cellAmount(line.cells[c]);
        EXPECT_EQ(left, cellAmount(line.cells[6])) << line.cells[0].text.toStdString();
    }
    const report::Line& grand = body.lines.back();
    EXPECT_EQ(cellAmount(grand.cells[4]), Money::fromDouble(10000));
    EXPECT_EQ(cellAmount(grand.cells[5]), Money::fromDouble(5000));
    EXPECT_EQ(cellAmount(grand.cells[6]), Money::fromDouble(7120));
}

} // namespace
