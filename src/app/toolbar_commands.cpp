/*
 * Dispatches toolbar buttons and the reports drop-down by key. Window, database and menu actions
 * go through the ToolbarServices passed in. Commands on a patient first call GetSelectedData, then
 * read the choice from gSelectedIDNum and gSelectedHospNum. An ID that is not numeric is refused
 * as an out-patient one. Unknown keys do nothing. The consolidation checks live in mayConsolidate,
 * which takes the consolidated test and the refusal texts as arguments so other callers can reuse
 * them.
 */
#include "app/toolbar_commands.h"

#include "app/application_title.h"
#include "app/bill_views.h"
#include "app/program_state.h"
#include "app/user_rights.h"
#include "base/numbers.h"
#include "ui/busy_cursor.h"
#include "ui/prompts.h"

namespace app {

namespace {

// Every message here carries the application title; the icon is Information unless another is
// given.
void inform(const QString& text, ui::Icon icon = ui::Icon::Information) {
    ui::message(applicationTitle(), text, icon);
}

// GetSelectedData for the commands that work on admissions only.
bool selectedAdmission(ToolbarServices& s) {
    // Nothing selected: it stops without a message of its own.
    if (!s.GetSelectedData())
        return false;
    // Only a numeric ID counts as an admission; any other ID is refused with the same text that
    // consolidate uses.
    if (!base::isNumeric(gSelectedIDNum)) {
        inform(QStringLiteral("Sorry, you are not allowed to use this option to OPD"),
               ui::Icon::Critical);
        return false;
    }
    return true;
}

// The windows take the hospital number under different property names: the HMO breakdown window
// uses "HospNumber", the others "HospNum".
WindowProperties selectedPatient(const char* hospNumProperty = "HospNum") {
    return {{"AdmissionNumber", gSelectedIDNum}, {hospNumProperty, gSelectedHospNum}};
}

void dischargeAll(ToolbarServices& s) {
    // Defaults to No, so a stray Enter does not discharge everyone.
    if (ui::ask(QStringLiteral("Verification"),
                QStringLiteral("Are you sure you want to DISCHARGE all OUT PATIENTS?"),
                ui::Buttons::YesNo, ui::Icon::Question, ui::Answer::No) != ui::Answer::Yes)
        return;
    bool done = false;
    // Any std::exception is swallowed, so the clerk sees only the failure text. The busy cursor
    // ends with the try block, before the message is shown.
    try {
        const ui::BusyCursor busy;
        s.dischargeAllOutPatients();
        done = true;
    } catch (const std::exception&) {
    }
    ui::message(QStringLiteral("Notification"),
                done ? QStringLiteral("All out patients are sucessfully discharge!")
                     : QStringLiteral("An error occurred while discharging the out patients!"),
                ui::Icon::Information);
}

void consolidate(ToolbarServices& s) {
    if (!s.GetSelectedData())
        return;
    // The numeric-ID and already-consolidated checks run through mayConsolidate, with this
    // toolbar's refusal texts.
    if (!mayConsolidate([&s](const QString& idNum) { return s.isConsolidated(idNum); },
                        {QStringLiteral("Sorry, you are not allowed to use this option to OPD"),
                         QStringLiteral("The patient has already been consolidated")}))
        return;
    s.openWindow(QStringLiteral("frmConsolidation"), selectedPatient(), Showing::Modeless);
}

void unconsolidate(ToolbarServices& s) {
    // Selection, admission ID and posting rights are checked in that order; the first that fails
    // stops the command.
    if (!selectedAdmission(s) || !mayProcess(postingRights()))
        return;
    if (!s.isConsolidated(gSelectedIDNum)) {
        inform(QStringLiteral("The patient was not consolidated with OPD bill!"));
        return;
    }
    if (ui::ask(applicationTitle(),
                QStringLiteral("Are you sure you want to unconsolidate OPD with In patient "
                               "bill?")) != ui::Answer::Yes)
        return;
    // The busy cursor covers only the call, so it is gone before either message.
    const bool done = [&] {
        const ui::BusyCursor busy;
        return s.unconsolidateAccount(gSelectedIDNum, gSelectedHospNum);
    }();
    if (!done) {
        inform(QStringLiteral("An error occurred while consolidating the patients"),
               ui::Icon::Critical);
        return;
    }
    // The visits' lines left the admission's bill: the workspaces open on either show it.
    showStoredBills();
    inform(QStringLiteral("In patient charges has been successfully unconsolidated with OPD "
                          "charges"));
    // Appended only after success, e.g. "Patient Account un-consolidated.# 12345;".
    s.appendRemark(QStringLiteral("Patient Account un-consolidated.# ") + gSelectedIDNum +
                   QLatin1Char(';'));
}

void ShowHMOComputation(ToolbarServices& s) {
    if (s.GetSelectedData())
        s.openWindow(QStringLiteral("frmSOABreakDown"), selectedPatient("HospNumber"),
                     Showing::Modal);
}

} // namespace

// Refuses a non-numeric ID first, then one the callback reports as already consolidated, showing
// the matching refusal text. True means the caller may go on.
bool mayConsolidate(const std::function<bool(const QString&)>& isConsolidated,
                    const ConsolidationRefusals& refusals) {
    if (!base::isNumeric(gSelectedIDNum)) {
        inform(refusals.notAdmission, ui::Icon::Critical);
        return false;
    }
    if (isConsolidated(gSelectedIDNum)) {
        inform(refusals.alreadyConsolidated);
        return false;
    }
    return true;
}

// Each branch opens a window, runs a menu handler by name, or calls a helper above; keys not
// listed have no effect.
void runToolbarButton(const QString& key, ToolbarServices& s) {
    if (key == QLatin1String("Verification")) {
        s.runMenuCommand(QStringLiteral("mnuVerification_Click"));
    } else if (key == QLatin1String("Discharge")) {
        dischargeAll(s);
    } else if (key == QLatin1String("NoCredit")) {
        s.openWindow(QStringLiteral("frmCashBasisPatients"), {}, Showing::Modal);
    } else if (key == QLatin1String("RoomRates")) {
        s.showRoomRates();
    } else if (key == QLatin1String("DischargeStatus")) {
        s.openWindow(QStringLiteral("frmDischargeNoticeStatus"), {}, Showing::Modeless);
    } else if (key == QLatin1String("Consolidate")) {
        consolidate(s);
    } else if (key == QLatin1String("Unconsolidate")) {
        unconsolidate(s);
    } else if (key == QLatin1String("AcctTransfer")) {
        // The partition switch picks the transfer window: 1 opens the V2 window, any other value
        // opens the older one.
        if (s.GetSelectedData())
            s.openWindow(gActivatePartitionV2 == 1 ? QStringLiteral("frmTransferAccountV2")
                                                   : QStringLiteral("frmTransferAccount"),
                         selectedPatient(), Showing::Modal);
    } else if (key == QLatin1String("keyPaymentRequest")) {
        s.openWindow(QStringLiteral("frmPaymentRequest"), {}, Showing::Modeless);
    } else if (key == QLatin1String("ComputeHMO")) {
        ShowHMOComputation(s);
    }
}

void runReportsDropDown(const QString& key, ToolbarServices& s) {
    // Maps each report key to the name of a main-menu handler, run through runMenuCommand; keys
    // not in the table are ignored.
    static const QHash<QString, QString> handlers{
        {QStringLiteral("AccountStatus"), QStringLiteral("mnuPatientAccountStatus_Click")},
        {QStringLiteral("Discharges"), QStringLiteral("mnuDischargesWithOpenBills_Click")},
        {QStringLiteral("PersonalAccounts"), QStringLiteral("mnuPersonalAccounts_Click")},
        {QStringLiteral("Admissions"), QStringLiteral("mnuAdmissions_Click")},
        {QStringLiteral("DischargesForTheDay"), QStringLiteral("mnuDischarges_Click")},
        {QStringLiteral("DailyCensus"), QStringLiteral("mnuDailyCensus_Click")},
    };
    if (const auto it = handlers.constFind(key); it != handlers.constEnd())
        s.runMenuCommand(*it);
}

} // namespace app
