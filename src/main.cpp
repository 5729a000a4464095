/*
 * Starts the program. The command line is parsed before any application object exists, so parse
 * errors and the administrator's commands get a console-only QCoreApplication, and a normal start
 * gets a QApplication. The two administrator commands, creating schemas and copying a data folder,
 * work on a server location and return exit code 0, 1 or 2 without opening a window. A normal
 * start registers every named window and the menu commands, installs the UI hooks and prepares the
 * data folder, optionally with demo data. app::Main then logs in and opens the session before the
 * event loop runs, with AutoLogin answering prompts throughout.
 */
#include "accounts/frmAllocationPayment.h"
#include "accounts/frmBillUpTo.h"
#include "accounts/frmTransferAccount.h"
#include "accounts/frmAccountConf.h"
#include "accounts/frmCoMakerEntry.h"
#include "accounts/frmForConsolidation.h"
#include "accounts/frmConsolidation.h"
#include "accounts/frmCashBasisTag.h"
#include "accounts/frmAccountStatusReport.h"
#include "accounts/frmAging.h"
#include "accounts/frmApprovalSlip.h"
#include "accounts/frmInPF.h"
#include "accounts/frmPaymentRequest.h"
#include "accounts/frmCashBasisPatients.h"
#include "accounts/frmPromisory.h"
#include "accounts/frmRefundVoucher.h"
#include "accounts/frmRoomTransfer.h"
#include "accounts/frmShowAllocation.h"
#include "accounts/frmSplitCharges.h"
#include "accounts/frmUpDateAccountNum.h"
#include "app/application_title.h"
#include "app/feature_switches.h"
#include "app/frmUserLogs.h"
#include "app/menu_command_registry.h"
#include "app/program_state.h"
#include "app/startup.h"
#include "app/startup_connection.h"
#include "app/window_registry.h"
#include "components/login_dialog.h"
#include "db/connection.h"
#include "db/server_address.h"
#include "discounts/frmDiscountComputation.h"
#include "discounts/frmDiscountRates.h"
#include "discounts/window_registration.h"
#include "mainmenu/frmUserPassword.h"
#include "mainmenu/frmUserSettings.h"
#include "mainmenu/frmUserSettingsV2.h"
#include "inpatient/frmInPatient.h"
#include "inpatient/frmInPatientV1.h"
#include "lookup/frmLookUp.h"
#include "notices/discharge_windows.h"
#include "notices/frmAdmCertificate.h"
#include "notices/frmCertificate.h"
#include "notices/frmSearchCert.h"
#include "notices/frmSearchPCSOCert.h"
#include "lookup/frmMasterFileRegistration.h"
#include "lookup/revenue_pick_lists.h"
#include "outpatient/frmOutPatient.h"
#include "outpatient/frmOutPatientV1.h"
#include "mainmenu/frmIncomeReportDate.h"
#include "mainmenu/frmListOfOverStayingPatients.h"
#include "mainmenu/frmReportDate.h"
#include "mainmenu/frmReportDateEntry.h"
#include "mainmenu/frmSelectDateRange.h"
#include "mainmenu/frmVerification.h"
#include "mainmenu/menu_launcher.h"
#include "partition/frmSOABreakDown.h"
#include "partition/frmSOABreakDownPartition.h"
#include "partition/frmLOAInfo.h"
#include "partition/frmSOABreakdownPerItem.h"
#include "partition/frmSOABreakDownPartitionVer1.h"
#include "partition/frmSOABreakDownPartitionVer2.h"
#include "soa/frmBillClaimSlip.h"
#include "soa/frmForHMODetailed.h"
#include "soa/frmPHICSOAOptions.h"
#include "soa/frmStatementOfAccountViewing.h"
#include "phic/frmMedComputation.h"
#include "phic/frmRUVComputation.h"
#include "server/demo/demo_data.h"
#include "server/folder_copy.h"
#include "server/server.h"
#include "ui/statement_wait.h"
#include "ui/clerk_actions.h"
#include "ui/error_boundary.h"
#include "ui/prompts.h"
#include "ui/typed_text.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLineEdit>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>
#include <memory>

namespace {

// Answers the first login dialog with VELMAR_AUTOLOGIN ("code:password"), so smoke runs start
// without anyone typing; every other prompt shows as usual.
class AutoLogin : public ui::Responder {
public:
    // The login text is kept only until the first login dialog uses it.
    explicit AutoLogin(const QString& login) : m_login(login) {}

    // Message boxes and text prompts pass straight to the standard dialog responder.
    ui::Answer message(const QString& title, const QString& text, ui::Icon icon,
                       ui::Buttons buttons, std::optional<ui::Answer> defaultButton) override {
        return ui::dialogResponder().message(title, text, icon, buttons, defaultButton);
    }
    std::optional<QString> input(const QString& title, const QString& prompt,
                                 const QString& defaultText, bool password) override {
        return ui::dialogResponder().input(title, prompt, defaultText, password);
    }
    int showModal(QDialog& dialog) override {
        // Only a frmLogin dialog, and only while login text remains, is answered here; every other
        // dialog is shown normally.
        auto* login = qobject_cast<components::frmLogin*>(&dialog);
        if (!login || m_login.isEmpty())
            return ui::dialogResponder().showModal(dialog);
        // The text splits at the first colon: the code comes before it and the password is
        // everything after it, colons included, so "A1:x:y" gives code "A1" and password "x:y".
        // Without a colon the whole text is the code and the password is empty.
        login->txtEmployeeCode->setText(m_login.section(QLatin1Char(':'), 0, 0));
        login->txtPassword->setText(m_login.section(QLatin1Char(':'), 1));
        // Cleared before the click, so a later login dialog, such as one after a failed attempt,
        // is left to the clerk.
        m_login.clear();
        // The dialog is never shown: clicking OK runs its handler at once, and the result that
        // handler leaves on the dialog becomes the modal result.
        login->cmdOK->click();
        return login->result();
    }

private:
    QString m_login;
};

// Every window opened by name is registered here, so the layers below stay free of the windows
// above them.
void registerWindows() {
    // Each name maps to a factory taking the parent widget; factories calling new build a fresh
    // window per opening.
    app::windows().addWindow(QStringLiteral("frmUserLogs"),
                             [](QWidget* parent) { return new app::frmUserLogs(parent); });
    app::windows().addWindow(QStringLiteral("frmLookUp"),
                             [](QWidget* parent) { return new lookup::frmLookUp(parent); });
    // These four workspace names are the ones chooseWorkspace returns, so renaming one here means
    // renaming it there too.
    app::windows().addWorkspace(QStringLiteral("frmInPatientV1"), [](QWidget* parent) {
        return new inpatient::frmInPatientV1(parent);
    });
    app::windows().addWorkspace(QStringLiteral("frmInPatient"), [](QWidget* parent) {
        return new inpatient::frmInPatient(parent);
    });
    app::windows().addWindow(QStringLiteral("frmSOABreakDownPartition"), [](QWidget* parent) {
        return new partition::frmSOABreakDownPartition(parent);
    });
    app::windows().addWindow(QStringLiteral("frmSOABreakDown"),
                             [](QWidget* parent) { return new partition::frmSOABreakDown(parent); });
    app::windows().addWindow(QStringLiteral("frmSOABreakDownPartitionVer2"), [](QWidget* parent) {
        return new partition::frmSOABreakDownPartitionVer2(parent);
    });
    app::windows().addWindow(QStringLiteral("frmSOABreakDownPartitionVer1"), [](QWidget* parent) {
        return new partition::frmSOABreakDownPartitionVer1(parent);
    });
    app::windows().addWindow(QStringLiteral("frmLOAInfo"),
                             [](QWidget* parent) { return new partition::frmLOAInfo(parent); });
    app::windows().addWindow(QStringLiteral("frmSOABreakdownPerItem"), [](QWidget* parent) {
        return new partition::frmSOABreakdownPerItem(parent);
    });
    app::windows().addWindow(QStringLiteral("frmForHMODetailed"),
                             [](QWidget* parent) { return new soa::frmForHMODetailed(parent); });
    app::windows().addWindow(QStringLiteral("frmStatementOfAccountViewing"), [](QWidget* parent) {
        return new soa::frmStatementOfAccountViewing(parent);
    });
    // One shared window each: an opening while it is open hands it the new inputs.
    app::windows().addWindow(QStringLiteral("frmBillClaimSlip"), [](QWidget* parent) {
        return soa::frmBillClaimSlip::sharedInstance(parent);
    });
    app::windows().addWindow(QStringLiteral("frmPHICSOAOptions"), [](QWidget* parent) {
        return soa::frmPHICSOAOptions::sharedInstance(parent);
    });
    app::windows().addWindow(QStringLiteral("frmDiscountComputation"), [](QWidget* parent) {
        return new discounts::frmDiscountComputation(parent);
    });
    app::windows().addWindow(QStringLiteral("frmCertificate"),
                             [](QWidget* parent) { return new notices::frmCertificate(parent); });
    app::windows().addWindow(QStringLiteral("frmSearchCert"),
                             [](QWidget* parent) { return new notices::frmSearchCert(parent); });
    // One shared window: an opening while it is open brings it forward.
    app::windows().addWindow(QStringLiteral("frmAdmCertificate"), [](QWidget* parent) {
        return notices::frmAdmCertificate::sharedInstance(parent);
    });
    app::windows().addWindow(QStringLiteral("frmSearchPCSOCert"), [](QWidget* parent) {
        return new notices::frmSearchPCSOCert(parent);
    });
    app::windows().addWindow(QStringLiteral("frmMasterFileRegistration"), [](QWidget* parent) {
        return lookup::frmMasterFileRegistration::openOrCreate(parent);
    });
    // Static, so the pointer handed to setStandardPickList stays valid until the program ends; it
    // is set before main opens any window.
    static lookup::RevenuePickLists revenuePickLists;
    components::RevenueCode::setStandardPickList(&revenuePickLists);
    app::windows().addWorkspace(QStringLiteral("frmOutPatientV1"), [](QWidget* parent) {
        return new outpatient::frmOutPatientV1(parent);
    });
    app::windows().addWorkspace(QStringLiteral("frmOutPatient"), [](QWidget* parent) {
        return new outpatient::frmOutPatient(parent);
    });
    app::windows().addWindow(QStringLiteral("frmMedComputation"),
                             [](QWidget* parent) { return new phic::frmMedComputation(parent); });
    app::windows().addWindow(QStringLiteral("frmRUVComputation"),
                             [](QWidget* parent) { return new phic::frmRUVComputation(parent); });
    app::windows().addWindow(QStringLiteral("frmReportDateEntry"), [](QWidget* parent) {
        return new mainmenu::frmReportDateEntry(parent);
    });
    app::windows().addWindow(QStringLiteral("frmReportDate"),
                             [](QWidget* parent) { return new mainmenu::frmReportDate(parent); });
    app::windows().addWindow(QStringLiteral("frmSelectDateRange"), [](QWidget* parent) {
        return new mainmenu::frmSelectDateRange(parent);
    });
    app::windows().addWindow(QStringLiteral("frmIncomeReportDate"), [](QWidget* parent) {
        return new mainmenu::frmIncomeReportDate(parent);
    });
    app::windows().addWindow(QStringLiteral("frmVerification"),
                             [](QWidget* parent) { return new mainmenu::frmVerification(parent); });
    app::windows().addWindow(QStringLiteral("frmListOfOverStayingPatients"), [](QWidget* parent) {
        return new mainmenu::frmListOfOverStayingPatients(parent);
    });
    app::windows().addWindow(QStringLiteral("frmUserSettings"), [](QWidget* parent) {
        return mainmenu::frmUserSettings::instance(parent);
    });
    app::windows().addWindow(QStringLiteral("frmUserSettingsV2"), [](QWidget* parent) {
        return mainmenu::frmUserSettingsV2::instance(parent);
    });
    app::windows().addWindow(QStringLiteral("frmUserPassword"), [](QWidget* parent) {
        return new mainmenu::frmUserPassword(parent);
    });
    // The discharge windows are registered by their own module into the same registry.
    notices::registerDischargeWindows(app::windows());
    app::windows().addWindow(QStringLiteral("frmShowAllocation"), [](QWidget* parent) {
        return new accounts::frmShowAllocation(parent);
    });
    app::windows().addWindow(QStringLiteral("frmAllocationPayment"), [](QWidget* parent) {
        return new accounts::frmAllocationPayment(parent);
    });
    // One shared modeless window: an opening while it is open hands back that window.
    app::windows().addWindow(QStringLiteral("frmRefundVoucher"), [](QWidget* parent) {
        return accounts::frmRefundVoucher::sharedInstance(parent);
    });
    app::windows().addWindow(QStringLiteral("frmDiscountRates"), [](QWidget* parent) {
        return new discounts::frmDiscountRates(parent);
    });
    // The package and loyalty windows are registered the same way.
    discounts::registerPackageAndLoyaltyWindows(app::windows());
    // Accounts windows built through sharedInstance hand back a shared window rather than a new
    // one each time.
    app::windows().addWindow(QStringLiteral("frmBillUpTo"), [](QWidget* p) { return new accounts::frmBillUpTo(p); });
    app::windows().addWindow(QStringLiteral("frmCashBasisTag"), [](QWidget* p) { return new accounts::frmCashBasisTag(p); });
    app::windows().addWindow(QStringLiteral("frmCashBasisPatients"), [](QWidget* p) { return new accounts::frmCashBasisPatients(p); });
    app::windows().addWindow(QStringLiteral("frmForConsolidation"), [](QWidget* p) { return accounts::frmForConsolidation::sharedInstance(p); });
    app::windows().addWindow(QStringLiteral("frmConsolidation"), [](QWidget* p) { return accounts::frmConsolidation::sharedInstance(p); });
    app::windows().addWindow(QStringLiteral("frmUpDateAccountNum"), [](QWidget* p) { return new accounts::frmUpDateAccountNum(p); });
    app::windows().addWindow(QStringLiteral("frmTransferAccount"), [](QWidget* p) { return new accounts::frmTransferAccount(p); });
    app::windows().addWindow(QStringLiteral("frmTransferAccountV2"), [](QWidget* p) { return new accounts::frmTransferAccountV2(p); });
    app::windows().addWindow(QStringLiteral("frmAccountConf"), [](QWidget* p) { return new accounts::frmAccountConf(p); });
    app::windows().addWindow(QStringLiteral("frmRoomTransfer"), [](QWidget* p) { return new accounts::frmRoomTransfer(p); });
    app::windows().addWindow(QStringLiteral("frmSplitCharges"), [](QWidget* p) { return accounts::frmSplitCharges::sharedInstance(p); });
    app::windows().addWindow(QStringLiteral("frmCoMakerEntry"), [](QWidget* p) { return new accounts::frmCoMakerEntry(p); });
    app::windows().addWindow(QStringLiteral("frmPromisory"), [](QWidget* p) { return new accounts::frmPromisory(p); });
    app::windows().addWindow(QStringLiteral("frmAging"), [](QWidget* p) { return new accounts::frmAging(p); });
    app::windows().addWindow(QStringLiteral("frmAccountStatusReport"), [](QWidget* p) { return new accounts::frmAccountStatusReport(p); });
    app::windows().addWindow(QStringLiteral("frmPaymentRequest"), [](QWidget* p) { return accounts::frmPaymentRequest::sharedInstance(p); });
    app::windows().addWindow(QStringLiteral("frmApprovalSlip"), [](QWidget* p) { return accounts::frmApprovalSlip::sharedInstance(p); });
    app::windows().addWindow(QStringLiteral("frmInPF"), [](QWidget* p) { return new accounts::frmInPF(p); });
    // Menu commands go into their own registry, filled after every window name is registered.
    mainmenu::registerMenuCommands(app::menuCommandRegistry());
}

// The administrator's commands work on a server only; elsewhere they say how to name one.
bool isServer(const QString& location, const QString& purpose) {
    // A server location passes; for anything else the purpose and the expected address form are
    // printed, and the caller exits with 2.
    if (db::isServerLocation(location))
        return true;
    QTextStream(stderr) << "Set VELMAR_DATABASE to the server's address "
                           "(postgresql://user@host:port/name) to "
                        << purpose << ".\n";
    return false;
}

// The administrator's command: nothing is created unless all of it is.
int createServerSchemas(const QString& location) {
    // Exit codes: 2 when the location is not a server, 1 when the database raises DbError, 0 when
    // the schemas are in place.
    QTextStream err(stderr);
    if (!isServer(location, QStringLiteral("create its schemas")))
        return 2;
    try {
        // The switch columns every workstation adds at its start belong to the schemas too: a
        // folder being copied in holds them.
        app::addMissingSwitchColumns(*server::open(location));
    } catch (const db::DbError& e) {
        err << e.message() << "\n";
        return 1;
    }
    // The address is printed in the form ServerAddress::shown gives rather than as typed.
    QTextStream(stdout) << "The schemas are ready on " << db::ServerAddress::parse(location).shown()
                        << ".\n";
    return 0;
}

// The administrator's move from one workstation's folder to the server: all of it or nothing.
int copyFolderToServer(const QString& folder, const QString& location) {
    // Exit codes match createServerSchemas: 2 for a non-server location, 1 for any DbError during
    // checking, opening or copying, 0 after a full copy.
    QTextStream err(stderr);
    if (!isServer(location, QStringLiteral("copy a data folder into it")))
        return 2;
    try {
        // The folder is checked before either database opens, so a folder that fails the check
        // never reaches the server.
        server::requireFolderToCopy(folder);
        // Read only: the workstation's folder stays as it was, whatever the copy meets.
        auto original = server::open(
            folder, {.createMissing = false, .checkFiles = true, .readOnly = true});
        auto target = server::open(location);
        // The target gets the switch columns before the copy, so the folder's switch columns have
        // matching columns to land in.
        app::addMissingSwitchColumns(*target);
        const server::CopyReport report = server::copyDatabase(*original, *target);
        // Each arg call fills the lowest remaining marker: the row total goes to %1 and the table
        // count to %2. The folder and the shown server address go to %3 and %4, and the bill count
        // to %5.
        QTextStream(stdout) << QStringLiteral("Copied %1 rows of %2 tables from %3 into %4; every "
                                              "table holds the folder's rows and each of the %5 "
                                              "bills its balance.\n")
                                   .arg(report.rows())
                                   .arg(report.tables.size())
                                   .arg(folder, db::ServerAddress::parse(location).shown())
                                   .arg(report.bills);
    } catch (const db::DbError& e) {
        err << e.message() << "\n";
        return 1;
    }
    return 0;
}

// The program's command line; read before any application exists, since the administrator's
// commands must not need a display.
struct Options {
    // The four options are added here, while help is added by its own member initialiser. Members
    // start in declaration order, so parser must stay declared before help.
    Options() {
        for (const QCommandLineOption* option : {&demo, &quitAfter, &createSchemas, &copyFolder})
            parser.addOption(*option);
    }

    // What runs from a console and opens no window.
    bool opensNoWindow() const {
        // help-all is checked by name because addHelpOption keeps no option object for it; both
        // help forms run without a window.
        return parser.isSet(createSchemas) || parser.isSet(copyFolder) || parser.isSet(help) ||
               parser.isSet(QStringLiteral("help-all"));
    }

    QCommandLineParser parser;
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption demo{QStringLiteral("demo"),
                                  QStringLiteral("Fill a new data folder with the demo hospital.")};
    // quit-after takes its value in milliseconds.
    const QCommandLineOption quitAfter{
        QStringLiteral("quit-after"),
        QStringLiteral("Close the program <ms> after the main window shows (smoke runs)."),
        QStringLiteral("ms")};
    const QCommandLineOption createSchemas{
        QStringLiteral("create-schemas"),
        QStringLiteral("Create the hospital's six schemas in the empty server database that "
                       "VELMAR_DATABASE names (or bring older ones up to date), then quit.")};
    const QCommandLineOption copyFolder{
        QStringLiteral("copy-folder"),
        QStringLiteral("Copy the data folder <folder> into the empty server database that "
                       "VELMAR_DATABASE names, check the copy, then quit."),
        QStringLiteral("folder")};
};

} // namespace

int main(int argc, char* argv[]) {
    Options options;
    QStringList arguments;
    // Each argument is decoded from the local 8-bit encoding before the parser sees it.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // A mistyped option is told at the console it was typed at, which may have no display.
    const bool understood = options.parser.parse(arguments);
    // A parse error or a console command gets a QCoreApplication, which needs no display; only a
    // normal start builds a QApplication.
    const std::unique_ptr<QCoreApplication> app =
        !understood || options.opensNoWindow() ? std::make_unique<QCoreApplication>(argc, argv)
                                               : std::make_unique<QApplication>(argc, argv);
    QCoreApplication::setApplicationName(app::applicationTitle());
    QCoreApplication::setOrganizationName(QStringLiteral("Velmar"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION));
    if (!understood) {
        // The error and the full help both go to stderr, and the program exits with 1.
        QTextStream(stderr) << options.parser.errorText() << "\n\n" << options.parser.helpText();
        return 1;
    }
    // process reads the same arguments again and, for --help or --help-all, prints the help and
    // exits; it needs the application, so it comes after its creation.
    options.parser.process(*app);

    // The same location string is the server address for the administrator's commands and the data
    // folder for a normal start.
    const QString folder = server::defaultDataFolder();
    // Administrator commands return before any window is registered or hook installed;
    // create-schemas is checked first, so given both only schemas are created.
    if (options.parser.isSet(options.createSchemas))
        return createServerSchemas(folder);
    if (options.parser.isSet(options.copyFolder))
        return copyFolderToServer(options.parser.value(options.copyFolder), folder);
    // Window registration and the three UI hooks are done once, before the data folder is prepared
    // and before any window opens.
    registerWindows();
    ui::holdTheScreenWhileStatementsWait();
    ui::countClerkActions();
    ui::guardTypedText();
    // Preparing the folder runs under ui::guarded with the title "Critical Error"; a false result
    // ends the program with 1 before any login.
    const bool ready = ui::guarded(
        [&] {
            if (!options.parser.isSet(options.demo)) {
                server::prepareDataFolder(folder);
                return;
            }
            // With --demo the filling callback goes to prepareDataFolder. VELMAR_DEMO_GENERATION
            // equal to "2" picks the second demo generation, and any other value, or none, picks
            // the first.
            server::prepareDataFolder(folder, [](db::Connection& c) {
                server::demo::fillDemoData(c, qEnvironmentVariable("VELMAR_DEMO_GENERATION") ==
                                                      QLatin1String("2")
                                                  ? server::demo::DemoGeneration::Second
                                                  : server::demo::DemoGeneration::First);
            });
        },
        QStringLiteral("Critical Error"));
    if (!ready)
        return 1;

    // An unset VELMAR_AUTOLOGIN gives empty login text, and AutoLogin then passes every dialog
    // through.
    AutoLogin autoLogin(qEnvironmentVariable("VELMAR_AUTOLOGIN"));
    // The scope lives until main returns, covering the login inside app::Main and every prompt
    // after it.
    const ui::ResponderScope answering(autoLogin);
    // Every file is there by now; each is checked before the session reads or writes it.
    auto mainWindow = app::Main([folder] {
        return app::openWhenFree(
            [&](int busyTimeoutMs) { return server::openForSession(folder, busyTimeoutMs); });
    });
    int status = 1; // a login given up, or a start-up that could not finish
    // An empty result from app::Main skips the event loop and leaves status at 1.
    if (mainWindow) {
        // The one-shot timer is armed before the loop starts and is tied to the application
        // object. A value that is not a number converts to 0 and closes at the loop's first turn.
        if (options.parser.isSet(options.quitAfter))
            QTimer::singleShot(options.parser.value(options.quitAfter).toInt(), app.get(), [&] {
                // The main window closes before quit is requested.
                mainWindow->close();
                QApplication::quit();
            });
        status = app->exec();
        // The main window is destroyed while the application object still exists, since widgets
        // must not outlive the QApplication.
        mainWindow.reset();
    }
    // Components are released on every path past folder preparation, whether or not the login
    // succeeded.
    app::releaseComponents();
    return status;
}
