#include "statement_fixture.h"

#include "app/program_state.h"
#include "app/session.h"
#include "builders.h"
#include "components/current_user.h"
#include "report/report.h"
#include "report/report_service.h"

#include <QFileInfo>

void RecordingSink::LoadReport(const QString& reportFile, const QVariantList& values) {
    SentReport r;
    r.file = QFileInfo(QString(reportFile).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    r.values = values;
    sent.push_back(r);
    if (render)
        report::service().LoadReport(reportFile, values);
}

void RecordingSink::LoadSubreport(const QString& name, const QVariantList& values) {
    sent.back().subreports << name;
    sent.back().subreportValues << values;
    if (render)
        report::service().LoadSubreport(name, values);
}

void RecordingSink::ShowReport(bool showGroupTree, const QString& caption, bool directPrint, bool) {
    sent.back().caption = caption;
    sent.back().groupTree = showGroupTree;
    sent.back().direct = directPrint;
    if (render)
        rendered.push_back(report::service().current()->rendered(app::session()));
}

void StatementTest::SetUp() {
    ProgramSessionTest::SetUp();
    auto& settings = report::service().settings();
    settings.connection = &app::session();
    settings.reportFolder = clientFolder.path();
    settings.shippedFolder = QStringLiteral(VELMAR_REPORTS_DIR);
    settings.company = QStringLiteral("SAN ISIDRO GENERAL HOSPITAL");
    settings.companyAddress = QStringLiteral("12 Mabini Street");
    app::gReportPath = clientFolder.path();
    app::gCompanyAddress = QStringLiteral("12 Mabini Street");
    app::gTinNo = QStringLiteral("TIN-1");
    app::gContactNo = QStringLiteral("555-0100");

    testkit::addPatient(db);
    testkit::addAdmission(db, {.accountNum = QStringLiteral("C2")});
    db.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, LGRP) "
               "VALUES ('LB', 'LABORATORY', 'D', 'L'), ('XR', 'X-RAY', 'D', 'X'), "
               "('MD', 'DOCTOR''S FEE', 'P', 'F'), ('PY', 'PAYMENT', 'C', 'P'), "
               "('CF', 'SENIOR CITIZEN DISCOUNT', 'C', 'D')");
    db.execute("INSERT INTO Build_File..tbCoDoctor (DoctorID, FirstName, LastName) "
               "VALUES ('D1', 'ANA', 'REYES')");
    db.execute("INSERT INTO Build_File..tbcoCompany (AccountNum, Company, Class) VALUES "
               "('C1', 'BETA TRADING', NULL), ('C2', 'ACME HEALTH', 'H')");
    testkit::ChargeLines charges(db);
    charges.add("LB", 1000, "CBC");
    charges.add("LB", 500.25, "UA");
    charges.add("XR", 780, "CXR");
    charges.add("CF", -250.05, "SC", "C");
    charges.add("MD", 5000, "D1", "P");
    testkit::PaymentSpec payment;
    payment.amount = base::Money::fromDouble(1500);
    testkit::addPayment(db, payment);
    db.execute("INSERT INTO Billing..tbParsMultipleCompanyMaster (IDNum, PrimaryAccount, "
               "PrimaryAccountAmount, Account1, Account1Amount, Account2, Account2Amount) "
               "VALUES ('100001', 'H0001', 2530.20, 'C2', 2000, 'C1', 1000)");

    inputs.idNum = QStringLiteral("100001");
    inputs.idNumText = QStringLiteral("100001");
    inputs.hospNum = QStringLiteral("H0001");
    inputs.patientName = QStringLiteral("DELA CRUZ, JUAN S");
    inputs.company = QStringLiteral("ACME HEALTH");
    inputs.accountTag = QStringLiteral("C2");
    inputs.admDate = QStringLiteral("12/01/2026");
    inputs.room = QStringLiteral("101");
    inputs.roomRate = QStringLiteral("1500");
    inputs.creditLimit = QStringLiteral("2500.00");
    inputs.profFee = QStringLiteral("5,000.00");
    inputs.totalHospBill = QStringLiteral("530.20");
    inputs.slotCompany = {"ACME HEALTH", "BETA TRADING", "", "PERSONAL", "", ""};
    inputs.slotAccount = {"C2", "C1", "", "H0001", "", ""};
    inputs.slotAmount = {"2,000.00", "1,000.00", "", "2,530.20", "", ""};
    inputs.accountList = QStringLiteral("PERSONAL");
    inputs.selectedAccount = QStringLiteral("H0001");
    inputs.slotCompanyNames = {"PERSONAL", "ACME HEALTH", "BETA TRADING", "", "", ""};
}

void StatementTest::TearDown() {
    app::gHMOTabular = false;
    app::gSOAColumnar = false;
    app::gHMOItemized = false;
    app::gActivateBIRPrintSequence = 0;
    app::gActivateDefaultSOAPHIC = 0;
    app::gActivatePartitionV2 = 0;
    app::gPHICPackageRequested = false;
    app::gPrinterName.clear();
    app::gTinNo.clear();
    app::gContactNo.clear();
    app::gCompanyAddress.clear();
    app::gReportPath.clear();
    report::service().settings() = {};
    ProgramSessionTest::TearDown();
}
