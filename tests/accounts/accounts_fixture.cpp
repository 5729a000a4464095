/*
 * Sets up the accounts tests. SetUp points the report service at a temporary report folder and the
 * shipped reports, and gives the code search the current user's connection. It then seeds a doctor
 * with a 10% withholding rate, company C0002, two patients with one C0002 admission each, charges,
 * a payment and two company payments. TearDown resets the report settings and program globals it
 * changed. capturePrint and pickFirst install responders for modal dialogs. messages() returns the
 * texts of the other prompts.
 */
#include "accounts_fixture.h"
#include "checkout_paths.h"
#include "pick_list.h"

#include "app/program_state.h"
#include "app/report_service_setup.h"
#include "builders.h"
#include "components/code_search.h"
#include "components/current_user.h"
#include "report/frmReportViewervbModal.h"
#include "report/rendered_report.h"
#include "report/report_service.h"
#include "report/report_view.h"
#include "report_lines.h"

#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

void AccountsTest::SetUp() {
    // The base session comes up first, so the settings below are applied over it.
    ProgramSessionTest::SetUp();
    app::gReportPath = reportFolder.path();
    app::configureReportService();
    report::service().settings().shippedFolder = testkit::reportsDir();
    app::gCodeSearch = std::make_unique<components::clsCodeSearch>();
    app::gCodeSearch->setConnection(app::gCurrentUser->SQLConnection());

    db.execute("INSERT INTO Billing..tbBillRefundVoucherNumber (LastRVNum) VALUES (NULL)");
    testkit::addDoctor(db, "D04", "SALAZAR", "RODRIGO");
    db.execute("UPDATE Build_File..tbCoDoctor SET WithHoldingRate = 0.1 WHERE DoctorID = 'D04'");
    db.execute("INSERT INTO Build_File..tbcoCompany (AccountNum, Company) VALUES "
               "('C0002', 'LAGUNA MUTUAL HEALTH PLAN')");
    testkit::addPatient(db, {.hospNum = "H0001", .lastName = "O'NEIL", .firstName = "ROSA"});
    testkit::addPatient(db, {.hospNum = "H0002", .lastName = "LACSON", .firstName = "DANILO"});
    testkit::addAdmission(db, {.idNum = "100001", .hospNum = "H0001", .accountNum = "C0002"});
    testkit::addAdmission(db, {.idNum = "100002", .hospNum = "H0002", .accountNum = "C0002"});
    testkit::addCharge(db, {.idNum = "100001"}); // 500.00
    // 100001 owes 500.00 in charges against 1,750.00 paid. 100002 owes 3,000.00, which the report
    // tests rely on for ordering and the 1,000.00 threshold.
    testkit::addPayment(
        db, {.idNum = "100001", .orNumber = "OR-1", .amount = base::Money::fromDouble(1750)});
    testkit::addCharge(db, {.idNum = "100002", .amount = base::Money::fromDouble(3000)});
    // The company paid on December 5 and December 11. This places one payment on each side of the
    // 12/10 report date.
    db.execute("INSERT INTO Billing..tbParsCompanyPayment (ORNum, AccountNum, CompanyID, "
               "TransDate, CheckNum, Amount, CollectorID) VALUES "
               "('OR-7001', 'C0002', 'LMHP', '2026-12-05 09:00:00', 'CHK-1', 25000, '2001'), "
               "('OR-7002', 'C0002', 'LMHP', '2026-12-11 15:30:00', 'CHK-2', 8000, '2001')");
}

// The globals go back to their defaults before the base teardown, so no test inherits a report
// path, printer or revenue-match setting.
void AccountsTest::TearDown() {
    report::service().settings() = {};
    app::gReportPath.clear();
    app::gPrinterName.clear();
    app::gActivateRevenueMatch = 0;
    ProgramSessionTest::TearDown();
}

void AccountsTest::capturePrint() {
    // Every modal dialog must be the report viewer. Any other dialog fails the test and is
    // rejected.
    responder.onModal([this](QDialog& dialog) {
        auto* viewer = qobject_cast<report::frmReportViewervbModal*>(&dialog);
        EXPECT_NE(viewer, nullptr) << dialog.objectName().toStdString();
        if (!viewer)
            return int(QDialog::Rejected);
        // prints accumulates across calls within a test. printed is replaced on each print with
        // the first section's data lines as "cell 0: cell 1".
        ++prints;
        printedCaption = dialog.windowTitle();
        printed.clear();
        const report::Section& section = viewer->CRViewer1->report().sections[0];
        for (const auto& line : section.lines)
            if (line.kind == report::LineKind::Data)
                printed << line.cells[0].text + QStringLiteral(": ") + line.cells[1].text;
        printedItems = testkit::itemLines(section);
        return int(QDialog::Accepted);
    });
}

void AccountsTest::pickFirst() {
    // Every modal dialog from now on is answered by picking its first row.
    responder.onModal([](QDialog& dialog) { return testkit::pickFirstRow(dialog); });
}

int AccountsTest::count(const QString& sql) {
    return db.scalar(sql).toInt();
}

// Modal prompts are left out, so the list holds only message texts such as "Please enter valid
// amount.".
QStringList AccountsTest::messages() const {
    QStringList texts;
    for (const ui::Prompt& p : responder.prompts())
        if (p.kind != ui::Prompt::Kind::Modal)
            texts << p.text;
    return texts;
}
