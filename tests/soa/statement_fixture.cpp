/*
 * Seeds the database, report service and program globals that every statement test runs against,
 * and supplies a report sink that records what statements send. Each LoadReport call opens a new
 * SentReport entry, and each later LoadSubreport or ShowReport call fills in that entry. When
 * `render` is set, every call is also forwarded to the report service and the rendering is kept.
 * SetUp builds one admission with charges, a payment and a three-way account split, then fills the
 * inputs the host returns. TearDown resets the report settings and a set of program flags before
 * the base fixture closes.
 */
#include "statement_fixture.h"
#include "checkout_paths.h"

#include "app/program_state.h"
#include "app/session.h"
#include "builders.h"
#include "components/current_user.h"
#include "report/report.h"
#include "report/report_service.h"

#include <QFileInfo>

// Each call opens a new entry; LoadSubreport and ShowReport write into sent.back(), so they need
// at least one earlier LoadReport.
void RecordingSink::LoadReport(const QString& reportFile, const QVariantList& values) {
    SentReport r;
    // Backslashes become slashes before QFileInfo takes the name, so a path such as
    // "x\\y\\SOA.rpt" is recorded as "SOA.rpt" on any platform.
    r.file = QFileInfo(QString(reportFile).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    r.values = values;
    sent.push_back(r);
    // Forwarding the load lets the service hold the report that ShowReport later renders.
    if (render)
        report::service().LoadReport(reportFile, values);
}

void RecordingSink::LoadSubreport(const QString& name, const QVariantList& values) {
    // Names and their values go into parallel lists, so entry i of one list matches entry i of the
    // other.
    sent.back().subreports << name;
    sent.back().subreportValues << values;
    if (render)
        report::service().LoadSubreport(name, values);
}

void RecordingSink::ShowReport(bool showGroupTree, const QString& caption, bool directPrint, bool) {
    sent.back().caption = caption;
    sent.back().groupTree = showGroupTree;
    sent.back().direct = directPrint;
    // One rendering is kept per ShowReport, so rendered[i] lines up with sent[i] only when every
    // loaded statement is also shown.
    if (render)
        rendered.push_back(report::service().current()->rendered(app::session()));
}

void StatementTest::SetUp() {
    // The base fixture runs first because the settings below take app::session() and the seeding
    // uses db.
    ProgramSessionTest::SetUp();
    auto& settings = report::service().settings();
    settings.connection = &app::session();
    // Client reports go to a per-test temporary folder, and the shipped templates come from the
    // test kit's reports folder.
    settings.reportFolder = clientFolder.path();
    settings.shippedFolder = testkit::reportsDir();
    settings.company = QStringLiteral("SAN ISIDRO GENERAL HOSPITAL");
    settings.companyAddress = QStringLiteral("12 Mabini Street");
    // These globals are cleared again in TearDown, so one test cannot affect the next.
    app::gReportPath = clientFolder.path();
    app::gCompanyAddress = QStringLiteral("12 Mabini Street");
    app::gTinNo = QStringLiteral("TIN-1");
    app::gContactNo = QStringLiteral("555-0100");

    testkit::addPatient(db);
    // The admission's account C2 is the same one named in inputs.accountTag and in slot 0.
    testkit::addAdmission(db, {.accountNum = QStringLiteral("C2")});
    // These descriptions are the department and discount texts that the rendered statements list.
    db.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, LGRP) "
               "VALUES ('LB', 'LABORATORY', 'D', 'L'), ('XR', 'X-RAY', 'D', 'X'), "
               "('MD', 'DOCTOR''S FEE', 'P', 'F'), ('PY', 'PAYMENT', 'C', 'P'), "
               "('CF', 'SENIOR CITIZEN DISCOUNT', 'C', 'D')");
    db.execute("INSERT INTO Build_File..tbCoDoctor (DoctorID, FirstName, LastName) "
               "VALUES ('D1', 'ANA', 'REYES')");
    db.execute("INSERT INTO Build_File..tbcoCompany (AccountNum, Company, Class) VALUES "
               "('C1', 'BETA TRADING', NULL), ('C2', 'ACME HEALTH', 'H')");
    // Hospital charges are 1,000 + 500.25 + 780 = 2,280.25, the discount is -250.05 and the fee
    // for D1 is 5,000.
    testkit::ChargeLines charges(db);
    charges.add("LB", 1000, "CBC");
    charges.add("LB", 500.25, "UA");
    charges.add("XR", 780, "CXR");
    charges.add("CF", -250.05, "SC", "C");
    charges.add("MD", 5000, "D1", "P");
    testkit::PaymentSpec payment;
    payment.amount = base::Money::fromDouble(1500);
    testkit::addPayment(db, payment);
    // The split adds up to what is still owed: 2,530.20 + 2,000 + 1,000 = 5,530.20, which equals
    // 7,030.20 billed less the 1,500 payment.
    db.execute("INSERT INTO Billing..tbParsMultipleCompanyMaster (IDNum, PrimaryAccount, "
               "PrimaryAccountAmount, Account1, Account1Amount, Account2, Account2Amount) "
               "VALUES ('100001', 'H0001', 2530.20, 'C2', 2000, 'C1', 1000)");

    // This is the six-slot layout: slot 3 holds the patient's own account H0001, and slots 0 and 1
    // hold C2 and C1. The remembered names are in list order, with the personal account first.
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
    // Amounts are typed texts with thousands separators, as the workspace boxes show them.
    inputs.profFee = QStringLiteral("5,000.00");
    inputs.totalHospBill = QStringLiteral("530.20");
    inputs.slotCompany = {"ACME HEALTH", "BETA TRADING", "", "PERSONAL", "", ""};
    inputs.slotAccount = {"C2", "C1", "", "H0001", "", ""};
    inputs.slotAmount = {"2,000.00", "1,000.00", "", "2,530.20", "", ""};
    inputs.accountList = QStringLiteral("PERSONAL");
    inputs.selectedAccount = QStringLiteral("H0001");
    inputs.slotCompanyNames = {"PERSONAL", "ACME HEALTH", "BETA TRADING", "", "", ""};
}

void StatementTest::useSecondWindowInputs() {
    // Several texts carry stray spaces, such as this one and the doctor, remark, control and
    // hospital-number boxes, so tests can see which readings trim them.
    inputs.idNumText = QStringLiteral("100001 ");
    inputs.patientAddress = QStringLiteral("12 RIZAL ST., CEBU");
    inputs.age = QStringLiteral("45");
    inputs.admTime = QStringLiteral("08:15 AM");
    inputs.dcrTime = QStringLiteral("10:30 AM");
    inputs.billingTime = QStringLiteral("11:00 AM");
    inputs.billingTimeBox = QStringLiteral("11:05 AM");
    inputs.attendingDr = QStringLiteral("DR. SANTOS");
    inputs.attendingDrBox = QStringLiteral("  DR. SANTOS ");
    inputs.patientClass = QStringLiteral("PRIVATE");
    inputs.service = QStringLiteral("SURGERY");
    inputs.soaUserName = QStringLiteral("MARIA CLERK");
    inputs.dcrDate = QStringLiteral("12/05/2026");
    inputs.billingDate = QStringLiteral("12/06/2026");
    inputs.remark = QStringLiteral(" VIP ");
    inputs.secondCompany = QStringLiteral("BETA TRADING");
    inputs.medicareType = QStringLiteral("MEMBER");
    inputs.controlNum = QStringLiteral(" IPD-0007 ");
    inputs.accountText = QStringLiteral("C2 - ACME HEALTH");
    inputs.hospNumText = QStringLiteral(" H0001 ");
    inputs.amountPayments = QStringLiteral("1,500.00");
    inputs.nameBoxes = {QStringLiteral("DELA CRUZ"), QStringLiteral("JUAN"), QStringLiteral("S")};
    inputs.telNumber = QStringLiteral("0917-555-0101");
    inputs.startDate = QStringLiteral("12/01/2026");
    inputs.endDate = QStringLiteral("12/04/2026");
    inputs.primarySlot = 13;
    // A list position maps to a slot through this order. For example, slotCompanyNames[8] belongs
    // to slot rememberedOrder[8] = 7, which is why the name at position 8 matches slot 7's
    // company.
    inputs.rememberedOrder = {13, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Clearing drops SetUp's six-slot values, so only the four slots written below hold text.
    inputs.slotCompany = {};
    inputs.slotAccount = {};
    inputs.slotAmount = {};
    const auto slot = [this](int k, const char* company, const char* account, const char* amount) {
        inputs.slotCompany[k] = QString::fromLatin1(company);
        inputs.slotAccount[k] = QString::fromLatin1(account);
        inputs.slotAmount[k] = QString::fromLatin1(amount);
    };
    slot(13, "PERSONAL", "H0001", "2,530.20");
    slot(0, "ACME HEALTH", "C2", "2,000.00");
    // Amount texts vary in form (three decimals here, none for slot 7), so readings that round or
    // accept bare numbers can be told apart.
    slot(1, "BETA TRADING", "C1", "1,000.456");
    slot(7, "DELTA CARE", "C7", "300");
    inputs.accountList = QStringLiteral("ACME HEALTH ");
    inputs.selectedAccount = QStringLiteral("C2");
    inputs.slotCompanyNames = {"PERSONAL", "ACME HEALTH", "BETA TRADING", "", "", "",
                               "", "", "DELTA CARE", "", ""};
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
    // Settings go back to their defaults, which drops the pointer to the session before the base
    // fixture tears it down.
    report::service().settings() = {};
    ProgramSessionTest::TearDown();
}
