/*
 * Reads one row of per-user financial settings for a user and window kind, then enables or
 * disables each window's controls from that row's boolean columns. FinancialUserSettings runs the
 * query once in its constructor and answers column lookups, reading false when there is no row.
 * The load functions differ only in which controls and columns they pair. Both patient workspaces
 * share applyToWorkspace, and the main window uses applyVerifyAndReports. Some results are also
 * stored in the program-wide flags gAllowUpdateBill, gAllowAdjustBill and gClearanceOverride.
 */
#include "app/user_settings.h"

#include "app/program_state.h"
#include "app/session.h"
#include "db/connection.h"

#include <QAction>
#include <QTabWidget>
#include <QWidget>

namespace app {

namespace {

// The user's row for one window kind; every flag reads false without a row.
class FinancialUserSettings {
public:
    // The query runs here, once per object; every later lookup reads this same row.
    FinancialUserSettings(const QString& userId, const QString& formType)
        : m_row(session().query("SELECT * FROM Billing..tbFinancialUserSettings "
                                "WHERE UserID = ? AND FormType = ? LIMIT 1",
                                {userId, formType})) {}

    bool found() const { return !m_row.eof(); }
    bool operator[](const char* column) const {
        // found() is tested first, so a missing row gives false instead of reading from an empty
        // recordset.
        return found() && m_row.flag(QString::fromLatin1(column));
    }

private:
    db::Recordset m_row;
};

void enable(QWidget* control, bool on) {
    control->setEnabled(on);
}

void enable(QAction* control, bool on) {
    control->setEnabled(on);
}

void enablePage(QTabWidget* tabs, int page, bool on) {
    tabs->setTabEnabled(page, on);
}

// What both kinds of patient workspace share; the statement buttons run 1 to `lastStatement`.
void applyToWorkspace(const FinancialUserSettings& s, PatientWorkspaceControls& w) {
    // Kept in globals as well as applied to the buttons, so these two bill flags outlast this
    // call.
    gAllowUpdateBill = s["UpdateBill"];
    gAllowAdjustBill = s["AdjustBill"];
    enable(w.cmdOption(0), gAllowUpdateBill);
    enable(w.cmdOption(1), gAllowAdjustBill);
    enable(w.cmdOption(5), s["Reports"]);
    enable(w.cmdRevoke(), s["RevokeHBPS"]);
    // The SOA column drives both the first tab and statement buttons 1 to 6.
    enablePage(w.SSTab1(), 0, s["SOA"]);
    for (int i = 1; i <= 6; ++i)
        enable(w.cmdStatementOfAccounts(i), s["SOA"]);
}

void applyVerifyAndReports(const FinancialUserSettings& s, MainWindowControls& w) {
    enable(w.mnuVerification(), s["Verify"]);
    enable(w.toolbarButton(QStringLiteral("Verification")), s["Verify"]);
    enable(w.mnuReports(), s["Reports"]);
    enable(w.toolbarButton(QStringLiteral("Reports")), s["Reports"]);
}

} // namespace

void LoadUserSettingsMain(const QString& userId, const QString& formType, MainWindowControls& w) {
    const FinancialUserSettings s(userId, formType);
    applyVerifyAndReports(s, w);
    // Discharge stays disabled whatever the row says.
    enable(w.toolbarButton(QStringLiteral("Discharge")), false);
    enable(w.mnuBuildFile(), s["BuildFile"]);
    enable(w.toolbarButton(QStringLiteral("Consolidate")), s["Consolidate"]);
    // Consolidate and Unconsolidate are both driven by the single Consolidate column.
    enable(w.toolbarButton(QStringLiteral("Unconsolidate")), s["Consolidate"]);
    enable(w.toolbarButton(QStringLiteral("AcctTransfer")), s["PartitionAccount"]);

    // Fetching the notice window here may load it hidden, so its controls are set before it ever
    // shows.
    DischargeNoticeStatusControls& notices = w.dischargeNoticeStatus();
    enable(notices.cmdOptions(0), s["ClearanceOverride"]);
    enable(notices.lvwData(), s["ClearanceOverride"]);
    // Stored as 1 or 0, matching the enabled state of the override controls just set.
    gClearanceOverride = s["ClearanceOverride"] ? 1 : 0;

    // Runs last, after every control has been set.
    w.maximizeLookUp();
}

void LoadVerifyAndReports(const QString& userId, const QString& formType, MainWindowControls& w) {
    // A fresh query that sets these four controls only; no flag or other control changes.
    applyVerifyAndReports(FinancialUserSettings(userId, formType), w);
}

void LoadUserSettingsInPatient(const QString& userId, const QString& formType,
                               InPatientWorkspaceControls& w) {
    const FinancialUserSettings s(userId, formType);
    applyToWorkspace(s, w);
    enable(w.cmdOption(3), s["Discharge"]);
    enable(w.cmdOption(4), s["UpdateAccount"]);
    enablePage(w.SSTab1(), 4, s["UpdateAccount"]);
    // The in-patient workspace adds statement button 8 to the shared buttons 1 to 6, all under
    // SOA.
    enable(w.cmdStatementOfAccounts(8), s["SOA"]);
    enablePage(w.SSTab1(), 1, s["ClearanceSlip"]);
    enablePage(w.SSTab1(), 3, s["HPBS"]);
    enablePage(w.SSTab1(), 5, s["PaymentRequest"]);
    // Room upgrade is set only here, since only the in-patient controls have cmdTransfer.
    enable(w.cmdTransfer(), s["RoomUpgrade"]);
    // The first generation's account-confirmation page closes only for a user without a row.
    if (!s.found() && w.SSTab1()->count() > 6)
        enablePage(w.SSTab1(), 6, false);
}

// Uses the same shared part, but Discharge and UpdateAccount sit at option indexes 2 and 6 here,
// against 3 and 4 for in-patient.
void LoadUserSettingsOutPatient(const QString& userId, const QString& formType,
                                PatientWorkspaceControls& w) {
    const FinancialUserSettings s(userId, formType);
    applyToWorkspace(s, w);
    enable(w.cmdOption(2), s["Discharge"]);
    enable(w.cmdOption(6), s["UpdateAccount"]);
    enablePage(w.SSTab1(), 1, s["HPBS"]);
    enablePage(w.SSTab1(), 3, s["ComputeDiscount"]);
}

} // namespace app
