// The main window's toolbar and the menu commands it runs itself.
#include "app/frmMain.h"

#include "app/application_title.h"
#include "app/bill_views.h"
#include "app/client_menus.h"
#include "app/frmPassEntry.h"
#include "app/frmStandBy.h"
#include "app/lookups.h"
#include "app/menu_command_registry.h"
#include "app/patients.h"
#include "app/program_state.h"
#include "app/session.h"
#include "app/window_registry.h"
#include "components/current_user.h"
#include "db/connection.h"
#include "report/report_service.h"
#include "ui/busy_cursor.h"
#include "ui/error_boundary.h"
#include "ui/prompts.h"

#include <QAction>

namespace app {

namespace {

// Builds the notice for a menu entry that has no handler. Removing '&' drops the accelerator
// marker and trimming drops padding, so a caption "&Census " appears as "Census" in quotes.
QString commandNotAvailableMessage(const QString& caption) {
    return QStringLiteral("\"%1\" is not available in this version.")
        .arg(QString(caption).remove(QLatin1Char('&')).trimmed());
}

} // namespace

// Fills m_commands with the commands this window runs itself, then connects each menu entry named
// by menuCommands. menu(name) is looked up in m_menus, so the menus must already be built when
// this runs.
void frmMain::connectMenuCommands() {
    m_commands = {
        {QStringLiteral("mnuhpLaserJet"), [this] { choosePrinter("hp LaserJet 1320"); }},
        {QStringLiteral("mnuEpsonFX2180"), [this] { choosePrinter("Epson FX-2180"); }},
        {QStringLiteral("mnuOtherPrinter"), [this] { choosePrinter("OtherPrinter"); }},
        {QStringLiteral("mnuStandBy"), [this] { mnuStandBy_Click(); }},
        {QStringLiteral("mnuExit"), [this] { close(); }},
        {QStringLiteral("mnuUserLogs"), [this] { mnuUserLogs_Click(); }},
    };
    // Each entry's handler name is its menu name plus "_Click". runMenuCommand strips that suffix
    // again, so a handler string passed in from elsewhere reaches the same lookup.
    for (const QString& name : menuCommands(m_menus))
        connect(menu(name), &QAction::triggered, this,
                [this, name] { runMenuCommand(name + QStringLiteral("_Click")); });
}

void frmMain::runMenuCommand(const QString& handler) {
    // Removes every "_Click" in the string, so "mnuExit_Click" becomes "mnuExit".
    const QString name = QString(handler).remove(QStringLiteral("_Click"));
    ui::guarded([&] {
        // Lookup order: this window's own commands come first, then the shared registry, which is
        // given this window, and only then the notice. QHash::value returns an empty std::function
        // for an absent name, and that tests false. A name found in both places runs the local
        // command.
        if (const auto command = m_commands.value(name))
            command();
        else if (const auto* entry = menuCommandRegistry().find(name))
            (*entry)(this);
        else
            ui::message(applicationTitle(), commandNotAvailableMessage(menu(name)->text()),
                        ui::Icon::Information);
    });
}

// Toolbar clicks go to runToolbarButton with this window as its services. The Reports drop-down
// below goes the same way, through runReportsDropDown.
void frmMain::Toolbar1_ButtonClick(const QString& key) {
    ui::guarded([&] { runToolbarButton(key, *this); });
}

void frmMain::Toolbar1_ButtonMenuClick(const QString& key) {
    ui::guarded([&] { runReportsDropDown(key, *this); });
}

// The choice is written to two places, the global gPrinterName and the report service's settings.
// Then the menu entry that printerMenuFor maps the printer to is checked.
void frmMain::choosePrinter(const QString& printerName) {
    gPrinterName = printerName;
    report::service().settings().printerName = printerName;
    menu(printerMenuFor(printerName))->setChecked(true);
}

// On a correct password frmPassEntry opens the user logs itself, so nothing follows the modal call
// here.
void frmMain::mnuUserLogs_Click() {
    frmPassEntry prompt(this);
    ui::showModal(prompt);
}

void frmMain::mnuStandBy_Click() {
    showStandBy(this);
}

// An account counts as consolidated when the procedure returns any row. An empty result gives
// false.
bool frmMain::isConsolidated(const QString& idNum) {
    return !session()
                .call(QStringLiteral("Billing..sp_Billing_CheckIfConsolidated"), {idNum})
                .eof();
}

// The current user's employee code is the procedure's only parameter.
void frmMain::dischargeAllOutPatients() {
    session().call(QStringLiteral("Billing..sp_BILLING_DischargeAllOutPatients"),
                   {gCurrentUser->employeecode()});
}

bool frmMain::unconsolidateAccount(const QString& idNum, const QString& hospNum) {
    return UnconsolidateAccount(idNum, hospNum);
}

void frmMain::appendRemark(const QString& remark) {
    gPatients.Update_LogFile(gEmployeeCode, remark);
}

void frmMain::openWindow(const QString& name, const WindowProperties& properties, Showing showing) {
    // One board at a time: the one made hidden when the rights were applied, or the one made
    // here after a close, shows.
    if (name == QLatin1String("frmDischargeNoticeStatus")) {
        // m_noticeStatus is a QPointer, so it reads null once the board is destroyed, and the next
        // open makes a new one.
        if (!m_noticeStatus)
            m_noticeStatus = windows().createWindow(name, this);
        // If createWindow gave no window, the name falls through to the general opener below.
        if (m_noticeStatus) {
            showWindow(m_noticeStatus, showing);
            return;
        }
    }
    // A toolbar window may change the bill a workspace shows (a partition, a consolidation):
    // once it closes, the workspaces show the bills as stored.
    app::openWindow(name, this, properties, showing, showStoredBills);
}

void frmMain::showRoomRates() {
    {
        // The busy cursor lives only in this block. It is shown while the report loads and is gone
        // before ShowReport runs.
        const ui::BusyCursor busy;
        report::service().LoadReport(gReportPath + QStringLiteral("\\ListOfRoomRates.rpt"),
                                     {gCompanyAddress});
    }
    report::service().ShowReport(false, QStringLiteral("List of Rooms"), false, false);
}

} // namespace app
