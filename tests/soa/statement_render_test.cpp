/*
 * Renders statements end to end against the fixture's seeded admission. The sink renders, so every
 * Print call leaves both the values sent and a rendered report to inspect. Tests check line
 * descriptions, captions, template files, sent values and html text. The helpers select lines of
 * one kind, read number cells as Money, and check that each totalled column's grand total is the
 * sum of its data lines. A fresh Statements object is built per call, so changes to inputs, db
 * rows or program flags made before a call take effect.
 */
#include "app/program_state.h"
#include "base/money.h"
#include "builders.h"
#include "report/html_writer.h"
#include "statement_fixture.h"

namespace {

class StatementRenderTest : public StatementTest {
protected:
    void SetUp() override {
        StatementTest::SetUp();
        // Every test here inspects renderings, so the sink forwards to the report service.
        sink.render = true;
    }

    soa::Statements statements() {
        // The lambda reads inputs at each call rather than copying them at construction.
        // statementState and sink are shared, so the remark and the sent reports stay visible to
        // the test.
        return soa::Statements([this] { return inputs; }, statementState, sink);
    }

    static QVector<const report::Line*> lines(const report::Section& s, report::LineKind kind) {
        // The pointers refer to lines inside the section, and they stay valid because
        // sink.rendered keeps the reports alive.
        QVector<const report::Line*> found;
        for (const auto& line : s.lines)
            if (line.kind == kind)
                found << &line;
        return found;
    }

    static base::Money amount(const report::Cell& cell) {
        // A cell without a number counts as zero, so text-only cells add nothing to a sum.
        return cell.number ? base::Money::fromDouble(*cell.number) : base::Money();
    }

    // Every totalled column's grand total equals the sum of its data lines; returns the
    // grand total of the last column (the balance).
    static base::Money checkTotals(const report::Section& body) {
        // Column 0 is skipped below because it holds the descriptions.
        const auto data = lines(body, report::LineKind::Data);
        const auto grand = lines(body, report::LineKind::ReportTotal);
        EXPECT_EQ(grand.size(), 1);
        // When no grand-total line exists, the helper returns zero Money instead of indexing an
        // empty list.
        if (grand.isEmpty())
            return {};
        for (qsizetype c = 1; c < body.columns.size(); ++c) {
            // A column whose total cell is empty has no total to check.
            if (grand[0]->cells[c].text.isEmpty())
                continue; // a column without a total
            base::Money sum;
            for (const auto* line : data)
                sum += amount(line->cells[c]);
            EXPECT_EQ(amount(grand[0]->cells[c]), sum) << "column " << c;
        }
        // The last column is taken as the running balance.
        return amount(grand[0]->cells[body.columns.size() - 1]);
    }

    static QStringList descriptions(const report::Section& s) {
        QStringList texts;
        for (const auto* line : lines(s, report::LineKind::Data))
            texts << line->cells[0].text;
        return texts;
    }
};

// Charges 2,280.25 and fees 5,000.00, less the discount 250.05, the two companies' 3,000.00
// and the payment 1,500.00.
const base::Money kBalance = base::Money::fromDouble(2530.20);

TEST_F(StatementRenderTest, SummarizedStatementWithTwoGuarantorsAddsUp) {
    app::gHMOTabular = true;
    statements().PrintSOATabular();
    ASSERT_EQ(sink.rendered.size(), 1);
    const report::Section& body = sink.rendered[0]->sections[0];
    // The balance works out as 2,280.25 + 5,000 - 250.05 = 7,030.20, less 2,000 and 1,000 =
    // 4,030.20, less the 1,500 payment = 2,530.20.
    EXPECT_EQ(checkTotals(body), kBalance);
    EXPECT_EQ(descriptions(body),
              QStringList({"LABORATORY", "X-RAY", "LESS: SENIOR CITIZEN DISCOUNT", "DR. ANA REYES",
                           "OR # OR-000001", "ACME HEALTH", "BETA TRADING"}));
    const QString html = report::toHtml(*sink.rendered[0]);
    for (const char* text : {"Admission # 100001", "DELA CRUZ, JUAN S", "ACME HEALTH",
                             "LESS: GUARANTORS' SHARES", "2,530.20", "250.05"})
        EXPECT_TRUE(html.contains(QString::fromLatin1(text))) << text;
}

TEST_F(StatementRenderTest, EveryStatementRendersWithTwoGuarantors) {
    app::gHMOTabular = true;
    // A second account C1 on the patient row and a footer row with its signatory feed the later
    // checks.
    db.execute("UPDATE Patient_Data..tbPatient SET accountnumII = 'C1' WHERE IDNum = '100001'");
    db.execute("INSERT INTO Billing..tbBillFooter (IDNum, Footer1, UserName1) "
               "VALUES ('100001', 'Thank you', 'TEST CLERK')");
    soa::Statements s = statements();
    s.PrintSOATabular();
    s.PrintSOATabularHMO();
    s.PrintSOAPackageFormat1();
    s.PrintSOAFormat3();
    s.PrintSOADepartmental();
    s.PrintSOADepartmentalMultiple();
    s.PrintSOAPackageFormat2();
    s.PrintSOAPackageFormat1Block();
    s.PrintSOATabularMultiple();
    s.PrintSOAMultipleCompany();
    s.PrintSOATabularHMO2();
    // The per-account statements run for slot 3 (own account) first, then slots 0 to 5; slots 2, 4
    // and 5 are empty.
    for (int slot : {3, 0, 1, 2, 4, 5})
        s.PrintSOAPerAccount(slot);
    for (int index : {0, 1, 2, 3})
        s.printLedger(index, QStringLiteral("N"), false);
    // Slots 2, 4 and 5 hold no account: their statements print nothing.
    ASSERT_EQ(sink.rendered.size(), 18);
    // The 18 renderings are 11 statements, plus 3 per-account statements for slots 3, 0 and 1,
    // plus 4 ledgers. Each of the 3 empty slots raises this message instead of a report.
    EXPECT_EQ(responder.texts().count(QStringLiteral("No account in this slot.")), 3);
    // Every call here that loads a report also shows it, so sent[i] names the template of
    // rendered[i].
    for (qsizetype i = 0; i < sink.rendered.size(); ++i) {
        const report::Section& body = sink.rendered[i]->sections[0];
        SCOPED_TRACE(sink.sent[i].file.toStdString());
        EXPECT_FALSE(lines(body, report::LineKind::Data).isEmpty());
        checkTotals(body);
    }
    // The summarized ones (not the per-account ones, which load nothing) end at the balance,
    // and list the footer line with its signatory.
    for (qsizetype i : {0, 1, 2, 4, 5, 6, 7, 8, 9}) {
        // Index 3 (Format3) and index 10 (the second HMO's statement) are left out; index 10 is
        // checked below to end at its own share.
        SCOPED_TRACE(sink.sent[i].file.toStdString());
        EXPECT_EQ(checkTotals(sink.rendered[i]->sections[0]), kBalance);
    }
    const QString html = report::toHtml(*sink.rendered[0]);
    EXPECT_TRUE(html.contains(QStringLiteral("Thank you")));
    // The second HMO's statement is addressed to it: it takes off the other accounts' shares,
    // the patient's among them, and ends at its own.
    const report::Section& second = sink.rendered[10]->sections[0];
    // Index 10 comes from PrintSOATabularHMO2, which is addressed to C1, so C1's company drops out
    // of the deductions.
    EXPECT_FALSE(descriptions(second).contains(QStringLiteral("BETA TRADING")));
    EXPECT_TRUE(descriptions(second).contains(QStringLiteral("ACME HEALTH")));
    // The expected 1,000 is C1's amount in the multiple-company master row.
    EXPECT_EQ(checkTotals(second), base::Money::fromDouble(1000));
    // Index 11 is slot 3, the patient's own account; index 13 is slot 1, captioned as the second
    // company.
    EXPECT_EQ(sink.sent[11].caption,
              QStringLiteral("Summarized Statement Of Accounts (Primary Account)"));
    EXPECT_EQ(sink.sent[13].caption,
              QStringLiteral("Summarized Statement Of Accounts (Company 2)"));
    // The per-account fees section holds the fees in their amount column; the other accounts'
    // shares stand in a column of their own, the statement's own account not among them.
    const report::Section& fees = sink.rendered[12]->sections[2];
    // Index 12 is slot 0's statement (C2), and its third section holds the fees.
    EXPECT_TRUE(descriptions(fees).contains(QStringLiteral("PERSONAL")));
    EXPECT_TRUE(descriptions(fees).contains(QStringLiteral("BETA TRADING")));
    EXPECT_FALSE(descriptions(fees).contains(QStringLiteral("ACME HEALTH")));
    for (const report::Line& line : fees.lines)
        if (line.kind == report::LineKind::Data && line.cells[0].text == u"BETA TRADING") {
            EXPECT_TRUE(line.cells[1].text.isEmpty());
            EXPECT_FALSE(line.cells[2].text.isEmpty());
        }
}

TEST_F(StatementRenderTest, TheLedgerByDateNamesItsPreparerOnce) {
    // Ledger index 1 is the one by date, whose subtitle names the preparer.
    statements().printLedger(1, QStringLiteral("N"), false);
    ASSERT_EQ(sink.rendered.size(), 1);
    const QString heading = sink.rendered[0]->sections[0].subtitle;
    const qsizetype from = heading.indexOf(QStringLiteral("Prepared by: "));
    ASSERT_GE(from, 0) << heading.toStdString();
    // 13 is the length of "Prepared by: ", and the name ends at the first " · " separator.
    const QString preparer = heading.mid(from + 13).section(QStringLiteral(" \u00B7 "), 0, 0);
    EXPECT_FALSE(preparer.isEmpty());
    const qsizetype half = preparer.size() / 2;
    // This rejects a name repeated back to back, such as "ABCABC", while letting an odd-length
    // name pass.
    EXPECT_FALSE(preparer.size() % 2 == 0 && preparer.left(half) == preparer.mid(half))
        << preparer.toStdString();
}

TEST_F(StatementRenderTest, LedgersShowWholeQuantitiesWithoutAPoint) {
    for (int index : {1, 2, 3})
        statements().printLedger(index, QStringLiteral("N"), false);
    ASSERT_EQ(sink.rendered.size(), 3);
    for (const auto& rendered : sink.rendered) {
        const report::Section& body = rendered->sections[0];
        qsizetype qty = -1;
        // If several columns are headed "Qty", the last one wins.
        for (qsizetype c = 0; c < body.columns.size(); ++c)
            if (body.columns[c].heading == QStringLiteral("Qty"))
                qty = c;
        ASSERT_GE(qty, 0) << rendered->name.toStdString();
        int shown = 0;
        for (const auto* line : lines(body, report::LineKind::Data)) {
            const QString text = line->cells.value(qty).text;
            // A whole quantity must read like "2", not "2.".
            EXPECT_FALSE(text.endsWith(u'.'))
                << rendered->name.toStdString() << ": " << text.toStdString();
            shown += text.isEmpty() ? 0 : 1;
        }
        // At least one line must show a quantity, or the check above would pass on empty cells.
        EXPECT_GT(shown, 0) << rendered->name.toStdString();
    }
}

TEST_F(StatementRenderTest, SpecificDateLedgerTakesTheLinesOfThePeriod) {
    testkit::ChargeSpec later;
    // The new charge is dated late on the period's last day. The test expects it to be the only
    // line between 12/02 and 12/03, with a total of 500.
    later.refNum = QStringLiteral("CS9");
    later.transDate = QStringLiteral("2026-12-03 23:30:00");
    testkit::addCharge(db, later);
    inputs.startDate = QStringLiteral("12/02/2026");
    inputs.endDate = QStringLiteral("12/03/2026");
    // Ledger index 6 is the department ledger for a date range.
    statements().printLedger(6, QStringLiteral("N"), false);
    ASSERT_EQ(sink.rendered.size(), 1);
    EXPECT_EQ(sink.sent[0].caption,
              QStringLiteral("Statement of Account By Department - Specific Date"));
    const report::Section& body = sink.rendered[0]->sections[0];
    EXPECT_EQ(lines(body, report::LineKind::Data).size(), 1);
    EXPECT_EQ(checkTotals(body), base::Money::fromDouble(500));
}

TEST_F(StatementRenderTest, StatementsKeepTheAccountRemarkAndPHICPackageRule) {
    // Client XAN joins the package name to the remark.
    app::gClientCode = QStringLiteral("XAN");
    inputs.remark = QStringLiteral(" VIP ");
    db.execute(
        "INSERT INTO Build_File..tbCoAdmPackage (PackageID, Package) VALUES ('P1', 'PKG A')");
    db.execute("INSERT INTO Patient_Data..tbPatient2 (IDNum, PackageID) VALUES ('100001', 'P1')");
    app::gPHICPackageRequested = true;
    statements().PrintSOATabular();
    // No tabular HMO: the no-HMO template, the request kept, the short list with the joined
    // remark, and the cash assessment of XAN.
    EXPECT_EQ(sink.sent[0].file, QStringLiteral("SOA_Summarized_Columns_NoHMO.rpt"));
    EXPECT_TRUE(app::gPHICPackageRequested);
    // The no-HMO list holds 26 values, and index 20 carries the joined remark.
    EXPECT_EQ(sink.sent[0].values.size(), 26);
    EXPECT_EQ(sink.sent[0].values[20], QVariant(QStringLiteral("VIP; PKG A")));
    EXPECT_EQ(sink.sent[0].subreports, QStringList({"CashAssessment", "ReportFooter"}));
    EXPECT_EQ(statementState.remark, QStringLiteral("VIP; PKG A"));
    // This template does not deduct the companies' shares, so the balance is 2,530.20 + 3,000 =
    // 5,530.20.
    EXPECT_EQ(checkTotals(sink.rendered[0]->sections[0]), kBalance + base::Money::fromDouble(3000));

    // With tabular HMO the package template is chosen, and the package request flag is cleared.
    app::gHMOTabular = true;
    statements().PrintSOATabular();
    EXPECT_EQ(sink.sent[1].file, QStringLiteral("SOA_Summarized_Columns_PHICPackage.rpt"));
    EXPECT_FALSE(app::gPHICPackageRequested);
    EXPECT_EQ(sink.sent[1].values[20], QVariant(QStringLiteral("VIP; PKG A")));
}

TEST_F(StatementRenderTest, DischargeNoticeGivesBillUpToAndHourlyRate) {
    app::gHMOTabular = true;
    statements().PrintSOATabular();
    // Values 26 and 27 are the discharge notice's bill-up-to text and hourly rate: an empty string
    // and 0.0 when no notice row exists.
    EXPECT_EQ(sink.sent[0].values[26], QVariant(QString()));
    EXPECT_EQ(sink.sent[0].values[27], QVariant(0.0));
    db.execute("INSERT INTO Station..tbNurseDischargeNotice (IDNum, BillUpTo, HourlyRate) "
               "VALUES ('100001', '2023-03-05 14:05:00', 150)");
    statements().PrintSOATabular();
    // The notice's time is shown in the general date-time form, as in statement_rules_test.
    EXPECT_EQ(sink.sent[1].values[26], QVariant(QStringLiteral("3/5/2023 2:05:00 PM")));
    EXPECT_EQ(sink.sent[1].values[27], QVariant(150.0));
    db.execute("UPDATE Station..tbNurseDischargeNotice SET BillUpTo = NULL, HourlyRate = NULL");
    // Once both notice fields are null, package format 1 still sends a non-empty value 26, within
    // a 29-value list.
    statements().PrintSOAPackageFormat1();
    EXPECT_FALSE(sink.sent[2].values[26].toString().isEmpty());
    EXPECT_EQ(sink.sent[2].values.size(), 29);
}

} // namespace
