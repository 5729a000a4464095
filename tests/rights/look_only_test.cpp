// A look-only user (1002, no right letters) changes nothing, whatever window or command writes,
// though the per-user switches show every billing command to the user.
#include "accounts/frmAllocationPayment.h"
#include "accounts/frmCashBasisPatients.h"
#include "accounts/frmCoMakerEntry.h"
#include "accounts/frmConsolidation.h"
#include "accounts/frmPromisory.h"
#include "accounts/frmRefundVoucher.h"
#include "accounts/frmTransferAccount.h"
#include "accounts/frmUpDateAccountNum.h"
#include "app/application_title.h"
#include "app/frmAcctConfirmationPassword.h"
#include "app/program_state.h"
#include "app/report_service_setup.h"
#include "app/session.h"
#include "app/user_rights.h"
#include "app/window_opener.h"
#include "app/window_registry.h"
#include "components/billing.h"
#include "components/code_search.h"
#include "components/current_user.h"
#include "db/backend.h"
#include "db/connection.h"
#include "discounts/discount_form_rules.h"
#include "discounts/frmDiscountRates.h"
#include "demo_program.h"
#include "inpatient/inpatient_shell.h"
#include "inpatient_workspace.h"
#include "lookup/frmMasterFileRegistration.h"
#include "notices/frmCertificate.h"
#include "notices/frmClearNotices.h"
#include "notices/frmClearanceTime.h"
#include "notices/frmCommunication.h"
#include "notices/frmDischargeNoticeStatus.h"
#include "outpatient/frmOutPatient.h"
#include "outpatient/frmOutPatientV1.h"
#include "partition/frmLOAInfo.h"
#include "partition/frmSOABreakDown.h"
#include "partition/frmSOABreakDownPartition.h"
#include "phic/frmMedComputation.h"
#include "pick_list.h"
#include "report/report_service.h"
#include "session_fixture.h"
#include "soa/frmBillClaimSlip.h"
#include "soa/frmSOAFooter.h"
#include "staging.h"
#include "ui/bound_grid.h"
#include "ui/scripted_responder.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using server::demo::DemoGeneration;

// Every row of every table of the six databases, by "Database.table".
QMap<QString, QStringList> everyRow(db::Connection& c) {
    // Maps "Database.table" to the table's rows, each row being its cells' text joined with '|'.
    QMap<QString, QStringList> rows;
    for (const QString& database : db::databaseNames()) {
        for (const QString& table : testkit::tableNames(c, database)) {
            QStringList lines;
            c.forEachRow(QStringLiteral("SELECT * FROM %1..%2").arg(database, table), {},
                         [&lines](const db::Row& row) {
                             QStringList cells;
                             for (int i = 0; i < row.columnCount(); ++i)
                                 cells << row.text(i);
                             lines << cells.join(QLatin1Char('|'));
                         });
            // Sorted, so the order in which SELECT returns rows does not make a table look
            // changed.
            lines.sort();
            rows.insert(database + QLatin1Char('.') + table, lines);
        }
    }
    return rows;
}

// The tables whose rows differ.
QStringList changedTables(const QMap<QString, QStringList>& before,
                          const QMap<QString, QStringList>& after) {
    // Only keys of `after` are compared. A table found only in `after` is compared with an empty
    // list, so it is reported whenever it has rows.
    QStringList changed;
    for (auto it = after.begin(); it != after.end(); ++it)
        if (before.value(it.key()) != it.value())
            changed << it.key();
    return changed;
}

// One window or command that writes, driven as the clerk reaches it on the demo data.
struct WriterCase {
    // Used both as the test name and as what PrintTo shows.
    const char* name;
    // The look-only user hears the refusal (false where the command is not even enabled).
    bool refusalShown;
    // Runs the clerk's steps on the fixture for whichever user is logged in; LookOnlySaves calls
    // it twice, once per user.
    void (*drive)(DemoProgram&);
    // Where given: a text that changes with every write of the save.
    const char* written = nullptr;
    // Where given: what the demo lacks for the command to have something to write.
    void (*prepare)(DemoProgram&) = nullptr;
};

// gtest calls this to print a parameter, so failures show the case name instead of raw bytes.
void PrintTo(const WriterCase& c, std::ostream* out) {
    *out << c.name;
}

// The drivers: each reaches its save as the clerk does and presses it.

void refundVoucher(DemoProgram&) {
    // The overpaid admission, as F11 opens the window on it.
    QPointer<accounts::frmRefundVoucher> window =
        accounts::frmRefundVoucher::sharedInstance(nullptr);
    // Sets the numbers and bill that F11 would pass in, with the bill taken from the billing
    // component's total for the admission.
    window->setIDNum("260041");
    window->setHospNum("H000441");
    window->setAccountNum("H000441");
    window->setHospitalBill(app::gBilling->TotalBill("260041"));
    window->show();
    window->cmdNew->click();
    window->optRefundType[0]->click();
    window->cmdIssue->click();
    // The window is deleted before the driver returns, so no voucher window stays open after the
    // drive.
    delete window.data();
}

void depositAllocation(DemoProgram&) {
    accounts::frmAllocationPayment window;
    // The properties are set before Form_Load runs, so loading sees the admission, account and
    // remittance.
    const QList<QPair<const char*, QString>> properties{
        {"AdmissionNumber", "260042"}, {"HospNum", "H000442"},  {"AccountNum", "C0002"},
        {"CompanyID", "LMHP"},         {"Remittance", "25000"}, {"DocNum", "OR-700101"},
        {"CheckNum", "BPI-558201"},    {"FormType", "P"},
    };
    for (const auto& [name, value] : properties)
        window.setProperty(name, value);
    window.Form_Load();
    window.show();
    // Types an amount of 500 to allocate, then presses the first option button.
    QTest::keyClicks(window.txtAmount, "500");
    window.cmdOptions[0]->click();
}

void hmoBreakdown(DemoProgram&) {
    partition::frmSOABreakDown window;
    window.setProperty("AdmissionNumber", "260001");
    window.setProperty("HospNumber", "H000101");
    window.show();
    window.optOptions[0]->click();
}

void cashBasisTick(DemoProgram&) {
    accounts::frmCashBasisPatients window;
    window.show();
    // Only row 260001 is toggled. If that row is not listed, nothing is clicked and nothing is
    // checked.
    for (int i = 0; i < window.lvwPatients->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = window.lvwPatients->topLevelItem(i);
        if (row->text(0) != "260001")
            continue;
        // Flips the tick, so the same driver saves a change whatever the stored value was.
        row->setCheckState(0, row->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        // Refused or saved, the tick shows what is stored.
        const bool stored = app::session()
                                .query("SELECT CashBasis FROM Patient_Data..tbPatient "
                                       "WHERE IDNum = '260001'")
                                .flag("CashBasis");
        // After a refusal the tick must have gone back to the stored value; after a save it must
        // match the new stored value.
        EXPECT_EQ(row->checkState(0) == Qt::Checked, stored);
    }
}

void masterFile(DemoProgram&) {
    // As F1 opens it on the admission.
    lookup::frmMasterFileRegistration window;
    window.setProperty("HospNum", "H000101");
    window.setProperty("AdmissionNumber", "260001");
    window.show();
    window.txtStreet->setText("7 MABINI STREET");
    window.cmdSave->click();
}

// Fills the LOA window for the first paying account and saves.
int saveLoa(QDialog& dialog) {
    auto& loa = static_cast<partition::frmLOAInfo&>(dialog);
    for (int i = 0; i < loa.cboAccount->count(); ++i)
        if (loa.cboAccount->itemText(i) != QLatin1String("PERSONAL")) {
            loa.cboAccount->setCurrentIndex(i);
            break;
        }
    loa.txtApprovalNum->setText("AP-1002");
    loa.txtLOAAmount->setText("500");
    loa.cmdSave->click();
    return loa.result();
}

void visitLoa(DemoProgram& t) {
    QWidget* visit = t.openWorkspace(false, "000455B", "H000102");
    // The handler is queued before the click because cmdLOAInfo opens the LOA window modally.
    t.responder.onModal(saveLoa);
    t.child(visit, "cmdLOAInfo")->click();
}

void admissionLoa(DemoProgram& t) {
    // As the account page's "Additional LOA Information" opens it.
    t.responder.onModal(saveLoa);
    // Opens the LOA window modally with the properties the account page passes, so saveLoa answers
    // it.
    app::openWindow("frmLOAInfo", nullptr,
                    {{"IDNum", "260003"},
                     {"HospNum", "H000103"},
                     {"PatientName", "PATIENT"},
                     {"AccountName", "LAGUNA"},
                     {"AccountNum", "C0002"}},
                    app::Showing::Modal);
}

// The Clearance page of a workspace, as its tab shows it.
QWidget* clearancePage(DemoProgram& t, bool inPatient) {
    // Admission 260001 or visit 000455B, with the tab whose caption is exactly "Clearance" brought
    // forward. A missing tab widget leaves the workspace on its first page.
    QWidget* workspace = inPatient ? t.openWorkspace(true, "260001", "H000101")
                                   : t.openWorkspace(false, "000455B", "H000102");
    auto* tabs = t.child<QTabWidget>(workspace, "SSTab1");
    for (int i = 0; tabs && i < tabs->count(); ++i)
        if (tabs->tabText(i) == QLatin1String("Clearance"))
            tabs->setCurrentIndex(i);
    return workspace;
}

void visitClearanceSlip(DemoProgram& t) {
    t.child(clearancePage(t, false), "cmdClearanceSlip")->click();
}

void visitBillingTime(DemoProgram& t) {
    t.child(clearancePage(t, false), "cmdSaveTime")->click();
}

void admissionClearance(DemoProgram& t) {
    // Both commands are pressed on the same admission page, one after the other.
    QWidget* workspace = clearancePage(t, true);
    t.child(workspace, "cmdClearanceSlip")->click();
    t.child(workspace, "cmdSaveTime")->click();
}

void claimSlip(DemoProgram&) {
    auto* slip = soa::frmBillClaimSlip::sharedInstance(nullptr);
    slip->setIDNum("260001");
    slip->show();
    slip->txtCallReceivedTime->setText("10:00 AM");
    slip->txtCallReceivedDate->setText("12/12/2026");
    slip->txtWindow->setText("3");
    slip->cmdSave->click();
}

// The in-patient menu "HMO", "Departmental" on the two-company admission, with `press` in
// the partition dialog.
void departmental(DemoProgram& t, const char* press) {
    QWidget* workspace = t.openWorkspace(true, "260003", "H000103");
    // Presses the button with the object name `press` if the dialog has one; any other modal
    // dialog just returns its current result.
    t.responder.onModal([press](QDialog& dialog) {
        if (auto* button = dialog.findChild<QPushButton*>(QString::fromLatin1(press)))
            button->click();
        return dialog.result();
    });
    t.child<QAction>(workspace, "mnuDepartmental")->trigger();
}

void departmentalSave(DemoProgram& t) {
    departmental(t, "optOptions_0");
}

void departmentalReset(DemoProgram& t) {
    departmental(t, "cmdReset");
}

// A split already saved, which Reset would revoke.
void savedSplit(DemoProgram&) {
    // Gives Reset a saved split for admission 260003 to revoke, so a refused Reset has something
    // it could have removed.
    app::session().execute(
        "INSERT INTO Billing..tbBillHMOCharges_Ver1 (IDNum, RevenueID, ItemID, HMO, Accountnum) "
        "VALUES ('260003', 'LB', 'CBC', 100, 'C0002')");
}

void phicEstimate(DemoProgram&) {
    phic::frmMedComputation window;
    window.setProperty("IDNum", "260001");
    window.setProperty("HospNum", "H000101");
    window.show();
    window.findChild<QPushButton*>("cmdSave")->click();
}

void consolidation(DemoProgram& t) {
    auto* window = accounts::frmConsolidation::sharedInstance(nullptr);
    window->setAdmissionNumber("260001");
    window->setHospNum("H000101");
    window->show();
    // Answers the search dialog that cmdSearch opens with its first row, before the first option
    // button saves.
    t.responder.onModal([](QDialog& dialog) { return testkit::pickFirstRow(dialog); });
    window->cmdSearch->click();
    window->cmdOptions[0]->click();
}

void visitCreditLimit(DemoProgram& t) {
    QWidget* visit = t.openWorkspace(false, "000455B", "H000102");
    QLineEdit* box = t.child<QLineEdit>(visit, "txtCreditLimit");
    // Focusing and selecting all makes the typed 9999 replace the limit shown, and Return commits
    // it.
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "9999");
    QTest::keyClick(box, Qt::Key_Return);
}

// A sheet that prints only once the cost centres cleared 260009's notice.
void clearedNotice(DemoProgram&) {
    // Clears 260009's notice as user 1001 through the stored procedure.
    app::session().call("Billing..sp_BILLING_AutoClearNotices", {"260009", "1001"});
}

// Every switch of the billing windows on for 1002: they decide what the user sees, not what
// the user may write.
void everySwitchOn(db::Connection& c) {
    // Every column except UserID and FormType is set to 1. With switch columns A and B the
    // statement becomes "INSERT ... (UserID, FormType, A, B) VALUES ('1002', '2', 1, 1)". The key
    // columns are matched without regard to case.
    QStringList switches = c.columns("Billing", "tbFinancialUserSettings");
    switches.removeIf([](const QString& column) {
        return column.compare("UserID", Qt::CaseInsensitive) == 0 ||
               column.compare("FormType", Qt::CaseInsensitive) == 0;
    });
    c.execute(QStringLiteral("INSERT INTO Billing..tbFinancialUserSettings (UserID, FormType, %1) "
                             "VALUES ('1002', '2', %2)")
                  .arg(switches.join(", "), QStringList(switches.size(), "1").join(", ")));
}

// "Notice for Billing...", then "Print Only" on the cleared notice.
void noticePrintOnly(DemoProgram& t) {
    notices::frmCommunication list;
    list.show();
    // Row 0 is skipped. The last row whose second column reads 260009 becomes current.
    for (int row = 1; row < list.grdDispWindow->rows(); ++row)
        if (list.grdDispWindow->text(row, 1) == QLatin1String("260009"))
            list.grdDispWindow->setCurrentCell(row, 1);
    // Answers the dialog that printing opens with 1.
    t.responder.onModal([](QDialog&) { return 1; });
    list.cmdPrint->click();
}

// A page of the workspace, as its tab shows it.
void showPage(DemoProgram& t, QWidget* workspace, const char* caption) {
    auto* tabs = t.child<QTabWidget>(workspace, "SSTab1");
    for (int i = 0; tabs && i < tabs->count(); ++i)
        if (tabs->tabText(i).remove(QLatin1Char('&')) == QLatin1String(caption))
            tabs->setCurrentIndex(i);
}

void paymentVerify(DemoProgram& t) {
    QWidget* workspace = t.openWorkspace(true, "260003", "H000103");
    showPage(t, workspace, "Request for Payment");
    t.child(workspace, "cmdVerify")->click();
}

void paymentLetter(DemoProgram& t) {
    QWidget* workspace = t.openWorkspace(true, "260003", "H000103");
    showPage(t, workspace, "Request for Payment");
    t.responder.onModal([](QDialog&) { return 1; });
    t.child(workspace, "cmdRequestForPayment")->click();
}

// The visit's account-confirmation page, past the auditor's password: one line ticked, then
// Select All.
void confirmationTick(DemoProgram& t) {
    QWidget* visit = t.openWorkspace(false, "000455B", "H000102");
    // Types the auditor's password into the confirmation prompt and confirms; the prompt's result
    // becomes the answer.
    t.responder.onModal([](QDialog& dialog) {
        auto& prompt = static_cast<app::frmAcctConfirmationPassword&>(dialog);
        prompt.txtPassword->setText(QStringLiteral("AUDIT"));
        prompt.cmdOK_Click();
        return prompt.result();
    });
    showPage(t, visit, "Acct Confirmation");
    auto* lines = t.child<QTreeWidget>(visit, "lvwPxCharges");
    ASSERT_TRUE(lines && lines->topLevelItemCount() > 0);
    QTreeWidgetItem* line = lines->topLevelItem(0);
    const Qt::CheckState shown = line->checkState(0);
    // Flips the first line's tick, then expects the shown state back, as it is after a refusal.
    line->setCheckState(0, shown == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    EXPECT_EQ(line->checkState(0), shown);
    auto* all = t.child<QCheckBox>(visit, "chkSelectAll");
    const bool allShown = all->isChecked();
    // Select All must also fall back to what it showed, leaving the first line's tick unchanged.
    all->click();
    EXPECT_EQ(all->isChecked(), allShown);
    EXPECT_EQ(line->checkState(0), shown);
}

void hbpsPrint(DemoProgram& t) {
    QWidget* workspace = t.openWorkspace(true, "260008", "H000302");
    showPage(t, workspace, "HBPS");
    t.responder.onModal([](QDialog&) { return 1; });
    t.child(workspace, "cmdPrint")->click();
}

void hbpsRevoke(DemoProgram& t) {
    QWidget* workspace = t.openWorkspace(true, "260008", "H000302");
    showPage(t, workspace, "HBPS");
    // Answers Yes to the confirmation that Revoke asks for.
    t.responder.answer(ui::Answer::Yes);
    t.child(workspace, "cmdRevoke")->click();
}

void clearanceCutOff(DemoProgram&) {
    notices::frmClearanceTime window;
    window.show();
    // Sets the cut-off time to 18:15, then saves it.
    window.dtpTime->setTime(QTime(18, 15));
    window.cmdSave->click();
}

void procedureCertificate(DemoProgram& t) {
    notices::frmCertificate window;
    window.setReportType(1);
    window.show();
    window.txtLname->setText("SANTOS");
    window.txtFname->setText("JUAN");
    window.txtPackageName->setText("MRI BRAIN");
    window.txtAmount->setText("12,000");
    window.txtCompany->setText("PCSO");
    t.responder.onModal([](QDialog&) { return 1; });
    window.cmdSave->click();
}

// Update Acct. #, then Save with a company as the paying account.
void updateAccountNumber(DemoProgram& t) {
    QWidget* workspace = t.openWorkspace(true, "260009", "H000303");
    t.responder.onModal([](QDialog& dialog) {
        // Only the account-number dialog is filled: company C0001 as the account, then its first
        // option button. Any other dialog returns its current result untouched.
        if (auto* update = qobject_cast<accounts::frmUpDateAccountNum*>(&dialog)) {
            update->txtAccount[0]->setText("C0001");
            update->optOptions[0]->click();
        }
        return dialog.result();
    });
    // The workspace button that opens Update Acct. #.
    t.child<QAbstractButton>(workspace, "cmdOption_4")->click();
}

// An out-patient visit consolidated into 260001.
void consolidated(DemoProgram&) {
    app::session().execute("INSERT INTO Billing..tbBillConsolidation (IDNum, OPDIDNum, HospNum, "
                           "RefNum, Amount, UserID) VALUES ('260001', '000455B', 'H000101', "
                           "'CN-0001', 0, '1001')");
    app::session().execute(
        "UPDATE Patient_Data..tbOutPatient SET AdmNum = '260001' WHERE IDNum = '000455B'");
}

void unconsolidate(DemoProgram& t) {
    app::frmMain& main = t.mainWindow("260001", "H000101");
    t.responder.answer(ui::Answer::Yes);
    main.toolbarButton("Unconsolidate")->trigger();
}

// The toolbar's Partition Account on the two-company admission, with `press` in the editor.
void partitionAccount(DemoProgram& t, QPushButton* accounts::TransferAccountEditor::*press) {
    app::frmMain& main = t.mainWindow("260003", "H000103");
    t.responder.answer(ui::Answer::Yes);
    // Every yes/no question is answered Yes, and only the transfer editor gets its button pressed.
    t.responder.onModal([press](QDialog& dialog) {
        if (auto* editor = qobject_cast<accounts::TransferAccountEditor*>(&dialog))
            (editor->*press)->click();
        return dialog.result();
    });
    main.toolbarButton("AcctTransfer")->trigger();
}

void partitionSave(DemoProgram& t) {
    partitionAccount(t, &accounts::TransferAccountEditor::cmdAccountOK);
}

void partitionReset(DemoProgram& t) {
    partitionAccount(t, &accounts::TransferAccountEditor::vkResetPartation);
}

// The toolbar's discharge notice board, Update on 260009's row, one more cost centre ticked,
// Save.
void clearanceBoard(DemoProgram& t) {
    app::frmMain& main = t.mainWindow("260009", "H000303");
    main.toolbarButton("DischargeStatus")->trigger();
    auto* board = main.findChild<notices::frmDischargeNoticeStatus*>();
    ASSERT_TRUE(board);
    // Makes 260009's row current, matched exactly in the board's list, before Update is pressed.
    const QList<QTreeWidgetItem*> rows = board->m_lvwData->findItems("260009", Qt::MatchExactly);
    ASSERT_FALSE(rows.isEmpty());
    board->m_lvwData->setCurrentItem(rows.first());
    t.responder.onModal([](QDialog& dialog) {
        if (auto* clearing = qobject_cast<notices::frmClearNotices*>(&dialog)) {
            // Ticks only the first unticked cost centre, then saves the clearing dialog.
            for (QCheckBox* box : clearing->ChkOption)
                if (!box->isChecked()) {
                    box->setChecked(true);
                    break;
                }
            clearing->cmdOptions[0]->click();
        }
        return dialog.result();
    });
    board->m_cmdOptions[0]->click();
}

// Discharge (Close Bill) on an admission whose notice is printed, and on a visit.
void admissionCloseBill(DemoProgram& t) {
    t.child<QAbstractButton>(t.openWorkspace(true, "260002", "H000102"), "cmdOption_3")->click();
}

void visitCloseBill(DemoProgram& t) {
    t.child<QAbstractButton>(t.openWorkspace(false, "000455B", "H000102"), "cmdOption_2")->click();
}

// The statement page's "Ready for PHIC Computation", shown where the hospital talks to PHIC.
void phicCommunication(DemoProgram&) {
    // Shows the PHIC checkbox for the next workspace. TearDown sets this back to 0.
    app::gActivatePHICCommunication = 1;
}

void phicReadyTick(DemoProgram& t) {
    QWidget* workspace = t.openWorkspace(true, "260001", "H000101");
    auto* ready = t.child<QCheckBox>(workspace, "chkPHICDeductReady");
    // Checked against the workspace rather than the screen, so a hidden page does not count as
    // hidden checkbox.
    ASSERT_TRUE(ready && ready->isVisibleTo(workspace));
    ready->click();
    // Refused or saved, the tick shows what is stored.
    EXPECT_EQ(ready->isChecked(), t.scalar("SELECT PHICReady FROM Patient_Data..tbPatient WHERE "
                                           "IDNum = '260001'") == QLatin1String("1"));
}

// The statement footer as the Summary shows it, one line typed.
std::unique_ptr<soa::frmSOAFooter> footer() {
    // The footer is owned by the caller. In footerSave the temporary lives until the end of the
    // full expression, so the click happens while the window exists and the window is destroyed
    // right after.
    auto window = std::make_unique<soa::frmSOAFooter>(soa::FooterInputs{"260001", "0", "0"});
    window->show();
    window->txtFooter[0]->setText("PAID IN FULL BY THE FAMILY");
    return window;
}

void footerSave(DemoProgram&) {
    footer()->cmdSave->click();
}

// Print/ View is offered where the statements keep a print sequence.
void printSequence(DemoProgram&) {
    // TearDown sets this back to 0.
    app::gActivateBIRPrintSequence = 1;
}

void footerPrintView(DemoProgram&) {
    footer()->btnPrintView->click();
}

// The Promissory Note as the Reports menu opens it, then Save/Print.
void promissoryNote(DemoProgram& t) {
    accounts::frmPromisory note;
    note.setAdmissionNumber("260001");
    note.setHospNum("H000101");
    note.setPatientName("BAUTISTA, ROSARIO L");
    note.setConfinementDate("12/08/2026");
    note.show();
    // The printed note and the doctors' note.
    for (int i = 0; i < 2; ++i)
        t.responder.onModal([](QDialog&) { return int(QDialog::Accepted); });
    note.cmdOptions[0]->click();
}

// The File menu's co-makers: Add New, a name and an address, Save.
void coMakerSave(DemoProgram& t) {
    accounts::frmCoMakerEntry window;
    window.show();
    // The indices are positions in the window's button and field arrays, in the order the clerk
    // uses them: Add New, the fields, then Save at index 4 after a Yes is queued.
    window.cmdFileValue[2]->click();
    window.txtFileValue[3]->setText("SANTOS");
    window.txtFileValue[4]->setText("LIZA");
    window.txtFileValue[6]->setText("BRGY 3");
    window.txtFileValue[7]->setText("4000");
    t.responder.answer(ui::Answer::Yes);
    window.cmdFileValue[4]->click();
}

// The first co-maker of the list, Delete.
void coMakerDelete(DemoProgram& t) {
    accounts::frmCoMakerEntry window;
    window.show();
    // Selects the first co-maker of the list before Delete is pressed at index 3.
    window.ShowSelectedCoMaker(1);
    t.responder.answer(ui::Answer::Yes);
    window.cmdFileValue[3]->click();
}

// The File menu's discount rates: a rate for the laboratory, Update.
void discountRateUpdate(DemoProgram&) {
    discounts::frmDiscountRates window;
    window.show();
    window.txtRevenueID->setText("LB");
    window.txtRate->setText("12.5");
    window.cmdUpdate->click();
}

// The list's first rate, Remove.
void discountRateRemove(DemoProgram& t) {
    discounts::frmDiscountRates window;
    window.show();
    t.responder.answer(ui::Answer::Yes);
    window.cmdRemove->click();
}

// A rate of the type the window shows first, for Remove to take away.
void discountRate(DemoProgram&) {
    discounts::frmDiscountRates window;
    // The inserted rate uses the type code of the combo's current text, so it belongs to the type
    // the window shows first and Remove has it to take away.
    const QString type = discounts::writtenTypeCode(window.cboDiscountType->currentText());
    app::session().execute("INSERT INTO Build_File..tbCoDiscountRates (DiscountType, RevenueID, "
                           "Rate, NetOfPHIC) VALUES (?, 'XR', 7.5, 0)",
                           {type});
}

// The visit's statement page, "PHIC" ticked or not.
void visitPhicOptional(DemoProgram& t) {
    QWidget* visit = t.openWorkspace(false, "000455B", "H000102");
    auto* phic = t.child<QCheckBox>(visit, "chkPHICOptional");
    ASSERT_TRUE(phic);
    phic->click();
    // Refused or saved, the tick shows what is stored.
    EXPECT_EQ(phic->isChecked(), t.scalar("SELECT COALESCE(isPHIC, '0') FROM "
                                          "Patient_Data..tbOutPatient WHERE IDNum = '000455B'") !=
                                     QLatin1String("0"));
}

// Forty writers, each with refusalShown true. The twenty that give a `written` query also run in
// LookOnlySaves. A query may join two counts, as RefundVoucher's "vouchers/daily bills" does, so a
// change in either one shows.
const WriterCase kEveryWriter[] = {
    {"RefundVoucher", true, refundVoucher,
     "SELECT (SELECT COUNT(*) FROM Billing..tbBillRefundVoucher) || '/' || "
     "(SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE IDNum = '260041')"},
    {"DepositAllocation", true, depositAllocation,
     "SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE IDNum = '260042'"},
    {"HmoBreakdown", true, hmoBreakdown,
     "SELECT COUNT(*) FROM Billing..tbBillHMOCharges WHERE IDNum = '260001'"},
    {"CashBasisTick", true, cashBasisTick,
     "SELECT CashBasis FROM Patient_Data..tbPatient WHERE IDNum = '260001'"},
    {"MasterFile", true, masterFile,
     "SELECT HouseStreet FROM Patient_Data..tbMaster WHERE HospNum = 'H000101'"},
    {"VisitLoaInformation", true, visitLoa},
    {"AdmissionLoaInformation", true, admissionLoa},
    {"VisitClearanceSlip", true, visitClearanceSlip},
    {"VisitBillingTime", true, visitBillingTime},
    // Opening the page is refused already, and its buttons stay out of reach.
    {"AdmissionClearance", true, admissionClearance},
    {"ClaimSlip", true, claimSlip},
    {"DepartmentalSave", true, departmentalSave},
    {"DepartmentalReset", true, departmentalReset, nullptr, savedSplit},
    {"PhicEstimate", true, phicEstimate},
    {"Consolidation", true, consolidation},
    {"VisitCreditLimit", true, visitCreditLimit},
    {"NoticePrintOnly", true, noticePrintOnly,
     "SELECT RecordStatus || COALESCE(HBPSPrintedBy, '') FROM Station..tbNurseDischargeNotice "
     "WHERE IDNum = '260009'",
     clearedNotice},
    {"PaymentVerify", true, paymentVerify},
    {"PaymentLetter", true, paymentLetter},
    {"ConfirmationTick", true, confirmationTick},
    {"HbpsPrint", true, hbpsPrint},
    {"HbpsRevoke", true, hbpsRevoke},
    {"ClearanceCutOff", true, clearanceCutOff,
     "SELECT CutOffClearanceTime FROM Patient_Data..tbHospitalInfo"},
    {"ProcedureCertificate", true, procedureCertificate,
     "SELECT COUNT(*) FROM Billing..tbBillProcCert"},
    {"UpdateAccountNumber", true, updateAccountNumber,
     "SELECT AccountNum FROM Patient_Data..tbPatient WHERE IDNum = '260009'"},
    {"Unconsolidate", true, unconsolidate, "SELECT COUNT(*) FROM Billing..tbBillConsolidation",
     consolidated},
    {"PartitionAccount", true, partitionSave},
    {"PartitionReset", true, partitionReset},
    {"ClearanceBoard", true, clearanceBoard},
    {"AdmissionCloseBill", true, admissionCloseBill,
     "SELECT CASE WHEN BillingDate IS NULL THEN 'open' ELSE 'closed' END FROM "
     "Patient_Data..tbPatient WHERE IDNum = '260002'"},
    {"VisitCloseBill", true, visitCloseBill,
     "SELECT CASE WHEN BillingDate IS NULL THEN 'open' ELSE 'closed' END FROM "
     "Patient_Data..tbOutPatient WHERE IDNum = '000455B'"},
    {"PhicReadyTick", true, phicReadyTick,
     "SELECT COALESCE(PHICReady, 0) FROM Patient_Data..tbPatient WHERE IDNum = '260001'",
     phicCommunication},
    {"FooterSave", true, footerSave,
     "SELECT COALESCE((SELECT Footer1 FROM Billing..tbBillFooter WHERE IDNum = '260001'), '')"},
    {"FooterPrintView", true, footerPrintView,
     "SELECT COUNT(*) FROM Billing..tbBillPrintSequence", printSequence},
    {"PromissoryNote", true, promissoryNote,
     "SELECT COUNT(*) FROM Billing..tbParsPromisory WHERE IDNum = '260001'"},
    {"CoMakerSave", true, coMakerSave, "SELECT COUNT(*) FROM Billing..tbParsCoMaker"},
    {"CoMakerDelete", true, coMakerDelete, "SELECT COUNT(*) FROM Billing..tbParsCoMaker"},
    {"DiscountRateUpdate", true, discountRateUpdate,
     "SELECT COUNT(*) || '/' || COALESCE(SUM(Rate), 0) FROM Build_File..tbCoDiscountRates"},
    {"DiscountRateRemove", true, discountRateRemove, nullptr, discountRate},
    {"VisitPhicOptional", true, visitPhicOptional,
     "SELECT COALESCE(isPHIC, '0') FROM Patient_Data..tbOutPatient WHERE IDNum = '000455B'"},
};

// Keeps only the cases with a `written` query, since LookOnlySaves compares that query's text
// before and after.
std::vector<WriterCase> withWrittenText() {
    std::vector<WriterCase> cases;
    for (const WriterCase& c : kEveryWriter)
        if (c.written)
            cases.push_back(c);
    return cases;
}

std::string caseName(const WriterCase& c) {
    return c.name;
}

// Saves whose write is known: refused for 1002, written for 1001.
class LookOnlySaves : public DemoProgram, public ::testing::WithParamInterface<WriterCase> {};

// The text is read before the switches go on, so the switch rows are not part of it. The same
// drive then runs as 1002, which must be refused and leave the text as it was, and as 1001, which
// must not be refused and must change it.
TEST_P(LookOnlySaves, ALookOnlyUserIsRefusedAndNothingIsWrittenAUserWithRightsSaves) {
    ASSERT_NO_FATAL_FAILURE(start(DemoGeneration::First));
    // Supplies what the demo lacks, so the save has something to write for both users.
    if (GetParam().prepare)
        GetParam().prepare(*this);
    const QString written = QString::fromLatin1(GetParam().written);
    const QString before = scalar(written);
    everySwitchOn(db);
    ASSERT_NO_FATAL_FAILURE(logInAs("1002"));
    GetParam().drive(*this);
    EXPECT_TRUE(refused());
    EXPECT_EQ(scalar(written), before);
    ASSERT_NO_FATAL_FAILURE(logInAs("1001"));
    GetParam().drive(*this);
    EXPECT_FALSE(refused());
    EXPECT_NE(scalar(written), before);
}

INSTANTIATE_TEST_SUITE_P(Windows, LookOnlySaves, ::testing::ValuesIn(withWrittenText()),
                         [](const ::testing::TestParamInfo<WriterCase>& info) {
                             return caseName(info.param);
                         });

// Every window and command that writes, as 1002, in both generations: no row of the six
// databases changes, and where the command can be given the refusal says so.
class LookOnlyWalk : public DemoProgram,
                     public ::testing::WithParamInterface<std::tuple<WriterCase, DemoGeneration>> {
};

TEST_P(LookOnlyWalk, NoRowChanges) {
    // Each writer runs in both generations, two cases per writer.
    const auto& [writer, generation] = GetParam();
    ASSERT_NO_FATAL_FAILURE(start(generation));
    if (writer.prepare)
        writer.prepare(*this);
    everySwitchOn(db);
    ASSERT_NO_FATAL_FAILURE(logInAs("1002"));
    // The snapshot is taken after the login and the switch rows, so only what the drive writes can
    // show up as a change.
    const QMap<QString, QStringList> before = everyRow(db);
    writer.drive(*this);
    EXPECT_EQ(changedTables(before, everyRow(db)), QStringList());
    // The prompt texts are printed on failure, to show what the user heard instead.
    EXPECT_EQ(refused(), writer.refusalShown) << responder.texts().join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Writers, LookOnlyWalk,
    ::testing::Combine(::testing::ValuesIn(kEveryWriter),
                       ::testing::Values(DemoGeneration::First, DemoGeneration::Second)),
    [](const ::testing::TestParamInfo<std::tuple<WriterCase, DemoGeneration>>& info) {
        // Joins the case name and the generation, for example "RefundVoucherFirst".
        return caseName(std::get<0>(info.param)) +
               (std::get<1>(info.param) == DemoGeneration::First ? "First" : "Second");
    });

} // namespace
