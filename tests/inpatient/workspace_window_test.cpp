/*
 * Tests opening and closing in-patient workspaces of both generations against one seeded
 * admission. InPatientWorkspace seeds admission 100001 with two companies, charges, a credit, PHIC
 * shares, a payment and a doctor's fee. The tests then read header boxes, lists, totals, guarantor
 * slots, session remarks and app::gInPatientOpen. everyRow snapshots every table, so a
 * before-and-after comparison shows that opening writes nothing beyond the audit remark.
 * EitherGeneration runs the same tests once for each window name, and the remaining tests check
 * that only one workspace stays open however it was opened.
 */
#include "app/program_state.h"
#include "app/window_registry.h"
#include "builders.h"
#include "db/backend.h"
#include "inpatient/frmInPatientV1.h"
#include "inpatient/inpatient_shell.h"
#include "inpatient_workspace.h"
#include "lookup/frmLookUp.h"
#include "program_session.h"
#include "staging.h"
#include "ui/scripted_responder.h"
#include "ui/tally_grid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>

namespace {

using testkit::openInPatientWorkspace;

// An admission billed to the patient and two companies, with charges and a credit in two
// departments, PHIC shares, a payment and a doctor's fee.
class InPatientWorkspace : public testkit::ProgramSessionTest {
protected:
    // The seeded numbers drive the totals checked later: charges of 1000, -200 and 780 give
    // 1,580.00. Taking away 300 of PHIC and a 1500 payment leaves -220.00. The 5000 fee less 1000
    // PHIC PF gives 4,000.00.
    void SetUp() override {
        ProgramSessionTest::SetUp();
        testkit::addPatient(db);
        testkit::addAdmission(db, {.accountNum = QStringLiteral("C2")});
        db.execute(
            "UPDATE Patient_Data..tbPatient SET PatientClass = 'P', AttendingDr1 = 'D1', "
            "isMultiple = 1, Creditline = 2500, Remarks = 'FOR PHIC' WHERE IDNum = '100001'");
        db.execute("UPDATE Patient_Data..tbMaster SET HouseStreet = ' 12 Rizal St ', "
                   "Barangay = 'Brgy 1', ZipCode = '1200'");
        db.execute("INSERT INTO Build_File..tbcoAddress (ZipCode, Town, Province) "
                   "VALUES ('1200', 'Makati', 'Metro Manila')");
        db.execute("INSERT INTO Build_File..tbcoRoom (RoomID, RoomClassID, RoomRate) "
                   "VALUES ('101', 'B', 1500)");
        db.execute("INSERT INTO Build_File..tbCoDoctor (DoctorID, FirstName, MiddleName, LastName) "
                   "VALUES ('D1', 'ANA', 'LIM', 'REYES')");
        db.execute(
            "INSERT INTO Build_File..tbCoBusinessClass (Code, Description) VALUES ('H', 'HMO')");
        db.execute("INSERT INTO Build_File..tbcoCompany (AccountNum, Company, Class) VALUES "
                   "('C1', 'BETA TRADING', NULL), ('C2', 'ACME HEALTH', 'H')");
        db.execute(
            "INSERT INTO Build_File..tbCoAdmPackage (PackageID, Package) VALUES ('P1', 'PKG A')");
        db.execute(
            "INSERT INTO Patient_Data..tbPatient2 (IDNum, PackageID) VALUES ('100001', 'P1')");
        db.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, LGRP) "
                   "VALUES ('LB', 'LABORATORY', 'D', 'L'), ('XR', 'X-RAY', 'D', 'X'), "
                   "('MD', 'DOCTOR''S FEE', 'P', 'F'), ('PY', 'PAYMENT', 'C', 'P')");
        testkit::ChargeLines charges(db);
        charges.add("LB", 1000);
        charges.add("LB", -200);
        charges.add("XR", 780);
        // The doctor's fee is charged against doctor D1, so it counts toward the professional fee
        // rather than the hospital charges.
        charges.add("MD", 5000, "D1", "P");
        testkit::PaymentSpec payment;
        payment.amount = base::Money::fromDouble(1500);
        testkit::addPayment(db, payment);
        db.execute("INSERT INTO Medicare..tbMedicareCharges (IDNum, RevenueID, Amount) "
                   "VALUES ('100001', 'LB', 300)");
        db.execute("INSERT INTO Medicare..tbMedicarePF (IDNum, DoctorCode, Amount) "
                   "VALUES ('100001', 'D1', 1000)");
        db.execute("INSERT INTO Billing..tbParsMultipleCompanyMaster (IDNum, PrimaryAccount, "
                   "Account1, Account1Amount, ProfFee1, Account2, Account2Amount) "
                   "VALUES ('100001', 'H0001', 'C2', 2000, 500, 'C1', 1000)");
    }

    // Looks up the named child of type W. A missing widget is reported with its name and yields an
    // empty string, so the remaining checks in the test still run.
    template <typename W = QLineEdit> static QString text(QWidget* window, const char* name) {
        auto* w = window->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w ? w->text() : QString();
    }

    // Every row of every table, except the session log whose remarks the audit writes.
    QStringList everyRow() {
        QStringList rows;
        for (const QString& database : db::databaseNames()) {
            for (const QString& table : testkit::tableNames(db, database)) {
                // The session log and the server's save receipts are the save's own bookkeeping.
                if (table.compare(QLatin1String("tbBilling_UserLogin"), Qt::CaseInsensitive) == 0 ||
                    table.compare(QLatin1String("save_receipt"), Qt::CaseInsensitive) == 0)
                    continue;
                // Each table is read with a bare SELECT *, so changed cell values, added rows and
                // deleted rows all change the snapshot.
                db::Recordset all =
                    db.query(QStringLiteral("SELECT * FROM %1..%2").arg(database, table));
                for (; !all.eof(); all.next()) {
                    QStringList cells{table};
                    for (int c = 0; c < all.columns().size(); ++c)
                        cells << all.field(c).toString();
                    rows << cells.join(QLatin1Char('|'));
                }
            }
        }
        // The server keeps no row order without ORDER BY.
        rows.sort();
        return rows;
    }

    // Admission 100002 of patient H0002, SANTOS.
    void addSecondAdmission() {
        // The second patient and admission differ from the seeded ones only in the fields set
        // here; the builders supply everything else.
        testkit::PatientSpec other;
        other.hospNum = QStringLiteral("H0002");
        other.lastName = QStringLiteral("SANTOS");
        testkit::addPatient(db, other);
        testkit::AdmissionSpec second;
        second.idNum = QStringLiteral("100002");
        second.hospNum = QStringLiteral("H0002");
        testkit::addAdmission(db, second);
    }

    // The tests read the prompts and texts that this responder recorded while the workspace ran.
    ui::ScriptedResponder responder;
};

TEST_F(InPatientWorkspace, OpensWithHeaderListsSlotsAndTotals) {
    const auto window = openInPatientWorkspace(QStringLiteral("100001"), QStringLiteral("H0001"));
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->isVisible());
    EXPECT_TRUE(responder.prompts().isEmpty());

    EXPECT_EQ(text(window, "txtIDNum"), QStringLiteral("100001"));
    EXPECT_EQ(text(window, "txtHospNum"), QStringLiteral("H0001"));
    EXPECT_EQ(text(window, "txtPatientName_0"), QStringLiteral("DELA CRUZ"));
    EXPECT_EQ(text(window, "txtAccount"), QStringLiteral("C2 - ACME HEALTH"));
    EXPECT_EQ(text(window, "txtAdmDate"), QStringLiteral("12/01/2026"));
    EXPECT_EQ(text(window, "txtAdmTime"), QStringLiteral("08:00 AM"));
    EXPECT_EQ(text(window, "txtBillingDate"), QString());
    // The room rate comes from room 101 in tbcoRoom. The attending doctor is shown with a middle
    // initial, while grdPF below shows the same doctor without one.
    EXPECT_EQ(text(window, "txtRoomRate"), QStringLiteral("1,500.00"));
    EXPECT_EQ(text(window, "txtAttendingDr"), QStringLiteral("DR. ANA L. REYES"));
    EXPECT_EQ(text(window, "txtRemark"), QStringLiteral("FOR PHIC"));
    EXPECT_EQ(text(window, "txtCreditLimit"), QStringLiteral("2,500.00"));
    EXPECT_EQ(text<QLabel>(window, "lblDischarge_3"), QStringLiteral("Discharge (Close Bill)"));
    EXPECT_EQ(text<QLabel>(window, "lblMedicareType_3"), QStringLiteral("PKG A"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("HMO (Package: PKG A)"));
    EXPECT_EQ(window->findChild<QAction*>(QStringLiteral("mnuPackage"))->text(),
              QStringLiteral("***PKG A***"));
    const workspace::AdmissionState& state = window->state();
    EXPECT_EQ(state.PatientClassCaption, QStringLiteral("PC"));
    EXPECT_EQ(state.PatientFullName, QStringLiteral("DELA CRUZ, JUAN S"));
    // The padded HouseStreet is trimmed, then joined with the barangay, the town and province
    // found through zip code 1200, and the zip itself.
    EXPECT_EQ(state.PatientAddress, QStringLiteral("12 Rizal St Brgy 1 Makati, Metro Manila 1200"));
    EXPECT_EQ(state.SOAUserName, QStringLiteral("TEST CLERK"));

    auto* charges = window->findChild<QTreeWidget*>(QStringLiteral("lvwCharges"));
    ASSERT_EQ(charges->topLevelItemCount(), 2);
    EXPECT_EQ(charges->topLevelItem(0)->text(0), QStringLiteral("LABORATORY"));
    // Laboratory nets 1000 - 200 = 800 in charges, and the 300 PHIC share leaves 500.00 in column
    // 3.
    EXPECT_EQ(charges->topLevelItem(0)->text(3), QStringLiteral("500.00"));
    EXPECT_EQ(window->findChild<QTreeWidget*>(QStringLiteral("lvwPayments"))->topLevelItemCount(),
              1);
    EXPECT_EQ(window->findChild<ui::TallyGrid*>(QStringLiteral("grdPF"))->text(1, 1),
              QStringLiteral("DR. ANA REYES"));

    EXPECT_EQ(text(window, "txtTotalCharges"), QStringLiteral("1,580.00"));
    EXPECT_EQ(text(window, "txtTotalMedicare"), QStringLiteral("300.00"));
    EXPECT_EQ(text(window, "txtTotalPayment"), QStringLiteral("1,500.00"));
    // -220.00 = 1,580.00 charges - 300.00 PHIC - 1,500.00 payment.
    EXPECT_EQ(text(window, "txtTotalHospbill"), QStringLiteral("-220.00"));
    // 4,000.00 is the 5000 fee less the 1000 PHIC PF share for D1.
    EXPECT_EQ(text(window, "txtProfFee"), QStringLiteral("4,000.00"));
    EXPECT_EQ(text(window, "txtExcessPF"), QStringLiteral("4,000.00"));

    // The slots as the dialogs read them: primary first, then the companies in order.
    workspace::GuarantorSlots& slotsRead =
        workspace::openSlots({workspace::Generation::First, workspace::PatientKind::InPatient});
    // For the first-generation in-patient kind, openSlots hands back the open window itself viewed
    // as its slots, not a copy.
    EXPECT_EQ(&slotsRead, static_cast<workspace::GuarantorSlots*>(window.data()));
    // Slot 3, the primary, comes first, then slots 0, 1 and 2 for the companies, then 4 and 5.
    EXPECT_EQ(slotsRead.slotIndexes(), (QVector<int>{3, 0, 1, 2, 4, 5}));
    EXPECT_EQ(slotsRead.company(3), QStringLiteral("PERSONAL"));
    EXPECT_EQ(slotsRead.amountText(3), QStringLiteral("780.00"));
    EXPECT_EQ(slotsRead.accountNumber(0), QStringLiteral("C2"));
    EXPECT_EQ(slotsRead.company(0), QStringLiteral("ACME HEALTH"));
    EXPECT_EQ(slotsRead.amountText(0), QStringLiteral("2,000.00"));
    EXPECT_EQ(slotsRead.pfShareTag(0), QStringLiteral("500.00"));
    EXPECT_EQ(slotsRead.company(1), QStringLiteral("BETA TRADING"));
    EXPECT_EQ(slotsRead.company(2), QString());
    EXPECT_EQ(slotsRead.billingDate(), QString());
    EXPECT_TRUE(slotsRead.accountListVisible());
    auto* chooser = window->findChild<QComboBox*>(QStringLiteral("cboAccount"));
    EXPECT_EQ(chooser->count(), 3);
    EXPECT_EQ(state.SelectedAccount, QStringLiteral("H0001"));
    // Setting the account list text through the slots moves the combo box shown in the window to
    // that company.
    slotsRead.setAccountListText(QStringLiteral("BETA TRADING"));
    EXPECT_EQ(chooser->currentText(), QStringLiteral("BETA TRADING"));
    window->close();
}

// Both generations of the workspace open the same admission through one shell.
class EitherGeneration : public InPatientWorkspace,
                         public testing::WithParamInterface<const char*> {
protected:
    // GetParam is the registered window name, so each instantiation opens the same admission
    // through a different generation.
    QPointer<inpatient::InPatientShell> openShell(const QString& idNum) {
        return testkit::openInPatientShell(QString::fromLatin1(GetParam()), idNum,
                                           QStringLiteral("H0001"));
    }
};

TEST_P(EitherGeneration, OpeningWritesNothingButItsAuditRemark) {
    // The PHIC flag and column are set before the first snapshot, so they are part of "before" and
    // only the window's own writes could differ.
    app::gActivatePHICCommunication = 1;
    db.execute("UPDATE Patient_Data..tbPatient SET PHICReady = 2");
    const QStringList before = everyRow();
    const auto window = openShell(QStringLiteral("100001"));
    ASSERT_TRUE(window);
    EXPECT_EQ(window->objectName(), QString::fromLatin1(GetParam()));
    EXPECT_TRUE(window->findChild<QCheckBox*>(QStringLiteral("chkPHICDeductReady"))->isChecked());
    EXPECT_EQ(everyRow(), before);
    EXPECT_EQ(sessionRemarks(), QStringLiteral("LogIn (BILLING):Open Patient Info 100001;"));
    EXPECT_TRUE(app::gInPatientOpen);
    const workspace::WorkspaceKind kind = window->settings().kind;
    // The slots are filled while the window is open and empty again after it closes, read through
    // the kind the window reports.
    EXPECT_FALSE(workspace::openSlots(kind).slotIndexes().isEmpty());

    // closeWindow leaves the QPointer null, and the close appends its own remark after the open
    // remark.
    testkit::closeWindow(window);
    EXPECT_FALSE(window);
    EXPECT_FALSE(app::gInPatientOpen);
    EXPECT_EQ(sessionRemarks(), QStringLiteral("LogIn (BILLING):Open Patient Info 100001;"
                                               "Close Patient Info 100001;"));
    EXPECT_TRUE(workspace::openSlots(kind).slotIndexes().isEmpty());
}

TEST_P(EitherGeneration, AnAdmissionThatCannotBeOpenedSaysSoAndNeverShows) {
    const QStringList before = everyRow();
    // Admission 999999 is not seeded. The open yields a null pointer and one prompt, and it adds
    // no remark after the login.
    const auto window = openShell(QStringLiteral("999999"));
    EXPECT_FALSE(window);
    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_EQ(responder.prompts().front().text,
              QStringLiteral("Admission # 999999 could not be opened."));
    EXPECT_EQ(sessionRemarks(), QStringLiteral("LogIn (BILLING):"));
    EXPECT_EQ(everyRow(), before);
    EXPECT_FALSE(app::gInPatientOpen);
}

// Each TEST_P of EitherGeneration runs twice, once for each name listed.
INSTANTIATE_TEST_SUITE_P(Generations, EitherGeneration,
                         testing::Values("frmInPatientV1", "frmInPatient"));

// One in-patient workspace at a time, whatever its generation.
TEST_F(InPatientWorkspace, OpeningInTheOtherGenerationClosesTheOpenWorkspaceFirst) {
    // The first window is opened as frmInPatientV1 and the second as frmInPatient. The first
    // QPointer must be null and the remarks must close 100001 before opening 100002.
    addSecondAdmission();

    const auto first = testkit::openInPatientShell(
        QStringLiteral("frmInPatientV1"), QStringLiteral("100001"), QStringLiteral("H0001"));
    const auto next = testkit::openInPatientShell(
        QStringLiteral("frmInPatient"), QStringLiteral("100002"), QStringLiteral("H0002"));
    EXPECT_FALSE(first);
    ASSERT_TRUE(next);
    EXPECT_TRUE(app::gInPatientOpen);
    EXPECT_EQ(sessionRemarks(), QStringLiteral("LogIn (BILLING):Open Patient Info 100001;"
                                               "Close Patient Info 100001;"
                                               "Open Patient Info 100002;"));
    testkit::closeWindow(next);
    EXPECT_FALSE(app::gInPatientOpen);
}

// One reader, two shells: what a clerk reads of the admission does not depend on the window.
TEST_F(InPatientWorkspace, BothGenerationsShowTheSameAdmission) {
    // Opens the named generation, reads the header boxes, the state, the title, the primary
    // account header and the boxes of page 5, then closes the window. The next call then opens
    // fresh and the two lists can be compared.
    const auto seen = [this](const char* name) {
        QStringList out;
        const auto window = testkit::openInPatientShell(
            QString::fromLatin1(name), QStringLiteral("100001"), QStringLiteral("H0001"));
        EXPECT_TRUE(window);
        if (!window)
            return out;
        for (const char* box :
             {"txtAccount", "txtRoom", "txtRoomRate", "txtAdmDate", "txtAdmTime", "txtDcrDate",
              "txtAttendingDr", "txtPatientName_0", "txtPatientName_1", "txtPatientName_2",
              "txtCheck", "txtCard", "txtLOA", "txtCreditLimit", "txtTotalCharges",
              "txtTotalPayment", "txtTotalMedicare", "txtTotalHospbill", "txtProfFee"})
            out << QString::fromLatin1(box) + QLatin1Char('=') + text(window, box);
        const workspace::AdmissionState& s = window->state();
        out << s.PatientClassCaption << s.PackageName << s.CreditLimitText << s.SOAUserName
            << QString::number(s.Flags.okeylab) << QString::number(s.Flags.AdmissionCashBasis);
        out << window->windowTitle();
        out << window->headerText(inpatient::TransactionEntryWindow::HeaderBox::PrimaryAccount);
        // Page 5 is selected before its boxes are read. txtNetHospital and txtForDeposit are
        // expected at 3,780.00, which is -220.00 + 4,000.00.
        window->SelectPage(5);
        for (const char* box :
             {"txtHospitalBill", "txtMedicalFee", "txtDeposit", "txtNetHospital", "txtForDeposit"})
            out << QString::fromLatin1(box) + QLatin1Char('=') + text(window, box);
        testkit::closeWindow(window);
        return out;
    };
    // A financial setting row for user 1001 is seeded before either window opens, so both
    // generations read the same settings.
    db.execute("INSERT INTO Billing..tbFinancialUserSettings (UserID, FormType, PaymentRequest) "
               "VALUES ('1001', '2', 1)");
    const QStringList first = seen("frmInPatientV1");
    EXPECT_EQ(seen("frmInPatient"), first);
    for (const char* shown :
         {"txtAccount=C2 - ACME HEALTH", "txtCreditLimit=2,500.00", "txtTotalHospbill=-220.00",
          "H0001", "txtHospitalBill=-220.00", "txtMedicalFee=4,000.00", "txtDeposit=1,500.00",
          "txtNetHospital=3,780.00", "txtForDeposit=3,780.00"})
        EXPECT_TRUE(first.contains(QString::fromLatin1(shown))) << shown;
}

TEST_F(InPatientWorkspace, OpeningAnotherAdmissionReplacesTheOpenOne) {
    addSecondAdmission();

    const auto first = openInPatientWorkspace(QStringLiteral("100001"), QStringLiteral("H0001"));
    const auto next = openInPatientWorkspace(QStringLiteral("100002"), QStringLiteral("H0002"));
    EXPECT_FALSE(first);
    ASSERT_TRUE(next);
    EXPECT_EQ(text(next, "txtPatientName_0"), QStringLiteral("SANTOS"));
    // Admission 100002 has no charges and no company transfer, and its selected account is its own
    // hospital number H0002.
    EXPECT_EQ(text(next, "txtTotalCharges"), QStringLiteral("0.00"));
    EXPECT_EQ(text(next, "txtAccountTransfer_0"), QString());
    EXPECT_EQ(next->state().SelectedAccount, QStringLiteral("H0002"));
    EXPECT_TRUE(sessionRemarks().endsWith(
        QStringLiteral("Close Patient Info 100001;Open Patient Info 100002;")));
    next->close();
}

TEST_F(InPatientWorkspace, ASecondAdmissionOpenedFromTheListClosesTheFirstOnce) {
    addSecondAdmission();
    // Registers the first-generation workspace factory, which builds the window with the parent it
    // is given.
    app::windows().addWorkspace(QStringLiteral("frmInPatientV1"),
                                [](QWidget* p) { return new inpatient::frmInPatientV1(p); });
    // In the main window's frame, as the program runs it.
    QMdiArea frame;
    // The list starts with no parent; addSubWindow puts it in the MDI frame, which deletes it when
    // the frame goes out of scope.
    auto* list = new lookup::frmLookUp;
    frame.addSubWindow(list);
    frame.resize(1200, 800);
    frame.show();
    const auto open = [list](const QString& idNum) {
        list->txtSearch->setText(idNum);
        // Return in the search box with exactly one matching row opens that admission. The
        // deferred deletes that follow finish closing any window that open replaced.
        QTest::keyClick(list->txtSearch, Qt::Key_Return); // one row: it opens at once
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    open(QStringLiteral("100001"));
    open(QStringLiteral("100002"));
    // Exactly one close remark for 100001 appears between the two opens.
    EXPECT_EQ(sessionRemarks(), QStringLiteral("LogIn (BILLING):Open Patient Info 100001;"
                                               "Close Patient Info 100001;"
                                               "Open Patient Info 100002;"));
    EXPECT_TRUE(app::gInPatientOpen);
    // The workspace is found as a child of the MDI frame, so it opened inside the frame as a
    // subwindow.
    auto* workspace = frame.findChild<inpatient::frmInPatientV1*>();
    ASSERT_NE(workspace, nullptr);
    testkit::closeWindow(workspace);
    EXPECT_FALSE(app::gInPatientOpen);
}

} // namespace
