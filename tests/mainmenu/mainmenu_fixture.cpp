/*
 * Implements the shared parts of the main menu tests. A report sink records what each dialog
 * loads, shows and exports, and a helper renders a loaded report and returns its data rows. The
 * fixture's setup and teardown put global program state in a known form, and builders fill
 * patient, admission, charge line and revenue code specs. The sink expects LoadReport before
 * ShowReport or ExportReport, since those two fill in the last recorded report.
 */
#include "mainmenu_fixture.h"

#include "app/program_state.h"
#include "mainmenu/report_rules.h"
#include "report/report.h"
#include "report/report_service.h"

const QDate MainMenuTest::kToday(2023, 3, 15);

void RecordingSink::LoadReport(const QString& reportFile, const QVariantList& values) {
    SentReport report;
    // Only the part after the last backslash is kept, so "REPORTS_TEST\\X.rpt" is recorded as
    // "X.rpt".
    report.file = reportFile.section(QLatin1Char('\\'), -1);
    report.values = values;
    sent.push_back(report);
}

void RecordingSink::ShowReport(bool showGroupTree, const QString& caption, bool directPrint,
                               bool modal) {
    // This writes to the entry the previous LoadReport added.
    SentReport& last = sent.back();
    last.caption = caption;
    last.groupTree = showGroupTree;
    last.direct = directPrint;
    last.modal = modal;
}

void RecordingSink::ExportReport(const QString& reportFile) {
    exported << reportFile;
    sent.back().exportOffered = true;
}

// Only data lines of the first section are returned. A negative column joins each line's cells
// with '|'; otherwise that cell is returned, or an empty string when the line has fewer cells.
QStringList renderedRows(db::Connection& db, const QString& file, const QVariantList& values,
                         int column) {
    report::service().LoadReport(QStringLiteral("REPORTS_TEST\\") + file, values);
    const auto rendered = report::service().current()->rendered(db);
    QStringList result;
    for (const report::Line& line : rendered->sections[0].lines) {
        if (line.kind != report::LineKind::Data)
            continue;
        QStringList cells;
        for (const report::Cell& cell : line.cells)
            cells << cell.text;
        result << (column < 0 ? cells.join(QLatin1Char('|')) : cells.value(column));
    }
    return result;
}

void MainMenuTest::SetUp() {
    logIn();
    app::gCompany = QStringLiteral("SAN ROQUE HOSPITAL");
    app::gCompanyAddress = QStringLiteral("Rizal Ave.");
    app::gReportPath = QStringLiteral("REPORTS_TEST");
    app::gClientCode.clear();
    app::gIsClientKWJ = false;
    app::gActivatePartitionV2 = 0;
    // The workstation clock always returns kToday, so the dialog's default dates are fixed for
    // every test.
    mainmenu::setWorkstationClock([] { return kToday; });
}

void MainMenuTest::TearDown() {
    // An empty function gives the clock back its default, and the report settings are reset so a
    // test's connection or folder does not carry over.
    mainmenu::setWorkstationClock({});
    report::service().settings() = {};
    app::gClientCode.clear();
    app::gIsClientKWJ = false;
    SessionTest::TearDown();
}

namespace mm {

testkit::PatientSpec patient(const char* hospNum, const char* lastName, const char* firstName,
                             const char* middleName) {
    testkit::PatientSpec spec;
    spec.hospNum = hospNum;
    spec.lastName = lastName;
    spec.firstName = firstName;
    spec.middleName = middleName;
    return spec;
}

testkit::AdmissionSpec admission(const char* idNum, const char* hospNum, const char* accountNum,
                                 const char* admDate) {
    testkit::AdmissionSpec spec;
    spec.idNum = idNum;
    spec.hospNum = hospNum;
    spec.accountNum = accountNum;
    // A null date leaves the spec's default admission date in place.
    if (admDate)
        spec.admDate = admDate;
    return spec;
}

testkit::ChargeSpec line(const char* idNum, const char* revenueId, const char* itemId,
                         const char* refNum, double amount, const char* transDate, double quantity,
                         const char* drCr) {
    testkit::ChargeSpec spec;
    spec.idNum = idNum;
    spec.revenueId = revenueId;
    spec.itemId = itemId;
    spec.refNum = refNum;
    // The amount is stored in ten-thousandths and truncated: 12.5 becomes 125000 units.
    spec.amount = base::Money::fromUnits(qint64(amount * 10000));
    spec.transDate = transDate;
    spec.quantity = quantity;
    spec.drCr = drCr;
    return spec;
}

testkit::RevenueCodeSpec revenueCode(const char* revenueId, const char* itemName, const char* drCr,
                                     bool searchInventory) {
    testkit::RevenueCodeSpec spec;
    spec.revenueId = revenueId;
    spec.itemName = itemName;
    spec.drCr = drCr;
    spec.searchInventory = searchInventory;
    return spec;
}

} // namespace mm
