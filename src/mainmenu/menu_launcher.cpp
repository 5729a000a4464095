/*
 * Carries out one menu entry. MenuLauncher::run checks rights, gathers input from a picker or from
 * a dialog created by name, then print loads the template with its token values and shows it
 * through the ReportSink. Dialogs are read back through Qt properties after they close. Income
 * rows and dialog-printed rows hand the whole job to their own window. Token values come from one
 * run's Inputs and from the main window's ReportDates. If the main window does not provide
 * ReportDates, app::mainWindowReportDates is used. registerMenuCommands binds every entry and the
 * two hand-written commands to lambdas that each build a fresh MenuLauncher.
 */
#include "mainmenu/menu_launcher.h"

#include "app/application_title.h"
#include "app/menu_command_registry.h"
#include "app/program_state.h"
#include "app/report_dates.h"
#include "app/user_rights.h"
#include "app/window_registry.h"
#include "base/dates.h"
#include "components/billing.h"
#include "components/code_search.h"
#include "components/current_user.h"
#include "report/printing.h"
#include "ui/busy_cursor.h"
#include "ui/prompts.h"

#include <QDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <memory>

namespace mainmenu {

// Only the fields of the current input kind are filled; the others stay empty. The pick stays
// empty unless a picker ran.
struct MenuLauncher::Inputs {
    QString startDate; // frmSelectDateRange's, as it came
    QString endDate;
    QString reportDate; // frmReportDate's, as it came
    Pick pick;
};

namespace {

// The main window's own pointer busy for the life of the guard.
class MainWindowBusy {
public:
    // A null window gives a guard that does nothing.
    explicit MainWindowBusy(QWidget* window) : m_window(window) {
        if (m_window)
            m_window->setCursor(Qt::WaitCursor);
    }
    // The window is held in a QPointer, so if it is destroyed while the viewer is open,
    // unsetCursor is skipped.
    ~MainWindowBusy() {
        if (m_window)
            m_window->unsetCursor();
    }
    // Copying is deleted, so the cursor is reset exactly once.
    MainWindowBusy(const MainWindowBusy&) = delete;
    MainWindowBusy& operator=(const MainWindowBusy&) = delete;

private:
    QPointer<QWidget> m_window;
};

// A dialog of the registry made, given its inputs and shown modally, kept for reading back;
// nullptr (after saying so) when no such window is registered.
std::unique_ptr<QWidget> showModalByName(const QString& name, QWidget* parent,
                                         const app::WindowProperties& properties) {
    // The caller owns the window through the returned pointer, so it is destroyed only after the
    // caller has read its properties back.
    std::unique_ptr<QWidget> window(app::windows().createWindow(name, parent));
    if (!window) {
        ui::message(app::applicationTitle(), app::WindowRegistry::notAvailableMessage(name),
                    ui::Icon::Information);
        return nullptr;
    }
    // Properties are set, in order, before the dialog shows, so the dialog can read them as it
    // opens. A widget that is not a QDialog is returned without being shown.
    for (const auto& [property, value] : properties)
        window->setProperty(property.constData(), value);
    if (auto* dialog = qobject_cast<QDialog*>(window.get()))
        ui::showModal(*dialog);
    return window;
}

std::optional<Pick> pickRevenueCode() {
    components::RevenueCode& revenue = app::gBilling->clsRevenueCode;
    // The billing component is asked with empty text. On success, its RevenueID and Revenue become
    // the pick's code and name.
    if (!revenue.ValidateRevenue(QString()))
        return std::nullopt;
    return Pick{revenue.RevenueID, revenue.Revenue};
}

std::optional<Pick> pickStation() {
    if (!app::gCodeSearch->SearchListing(10, QString()))
        return std::nullopt;
    // The station code alone is returned, so titleWithPick would append only a blank for a station
    // pick.
    return Pick{app::gCodeSearch->StationRecord.ResultCode, QString()};
}

QString literal(const QString& token) {
    // Drops the first and last character. Example: "I" in quotes becomes I, and a pair of quotes
    // becomes empty text.
    return token.mid(1, token.size() - 2);
}

} // namespace

MenuLauncher::MenuLauncher(QWidget* mainWindow, LaunchServices services)
    : m_mainWindow(mainWindow), m_dates(dynamic_cast<app::ReportDates*>(mainWindow)),
      m_services(std::move(services)) {
    if (!m_services.sink)
        m_services.sink = &soa::serviceSink();
    if (!m_services.pickRevenue)
        m_services.pickRevenue = pickRevenueCode;
    if (!m_services.pickStation)
        m_services.pickStation = pickStation;
}

void MenuLauncher::run(const ReportEntry& entry) {
    // Rights are checked before any dialog or picker opens.
    if (!entry.rights.isEmpty() && !app::mayProcess(entry.rights))
        return;
    Inputs inputs;
    switch (entry.input) {
    case Input::None:
        break;
    case Input::RevenuePicker:
    case Input::StationPicker: {
        const auto pick = entry.input == Input::RevenuePicker ? m_services.pickRevenue()
                                                              : m_services.pickStation();
        // A cancelled pick yields nullopt, and nothing is printed.
        if (!pick)
            return;
        inputs.pick = *pick;
        break;
    }
    case Input::OneDate:
        if (!askOneDate(entry, inputs))
            return;
        break;
    case Input::PlainRange:
        if (!askPlainRange(inputs))
            return;
        break;
    case Input::Income:
        // The income dialog prints by itself, so run returns without calling print.
        askIncome(entry);
        return;
    case Input::DateRange: {
        // The dialog closes before the guard is built, so the dialog itself never shows the wait
        // cursor. The guard lasts until print returns.
        const bool chosen = askDateRange(entry);
        // Busy from the dialog's close until the viewer returns, cancelled or not.
        const MainWindowBusy busy(m_mainWindow);
        if (chosen)
            print(entry, inputs);
        return;
    }
    }
    // Reached by entries of kind None, the pickers, OneDate and PlainRange.
    print(entry, inputs);
}

bool MenuLauncher::askDateRange(const ReportEntry& entry) {
    app::WindowProperties properties{{"FormType", entry.formType}};
    if (!entry.report.isEmpty())
        properties.append({"Report", entry.report});
    if (entry.cutOffShown)
        properties.append({"CutOffShown", true});
    if (entry.itemDisabled)
        properties.append({"ItemDisabled", true});
    const auto dialog =
        showModalByName(QStringLiteral("frmReportDateEntry"), m_mainWindow, properties);
    // Printing goes ahead only if the dialog existed and left CloseForm false. The dialog is
    // destroyed on return.
    return dialog && !dialog->property("CloseForm").toBool();
}

bool MenuLauncher::askOneDate(const ReportEntry& entry, Inputs& inputs) {
    const app::WindowProperties properties{{"ReportType", entry.reportType}};
    const QString name = QStringLiteral("frmReportDate");
    // A dialog-printed row ends here with false, so run stops.
    if (entry.printedByDialog) {
        app::openWindow(name, m_mainWindow, properties,
                        entry.dialogModal ? app::Showing::Modal : app::Showing::Modeless);
        return false;
    }
    const auto dialog = showModalByName(name, m_mainWindow, properties);
    if (!dialog)
        return false;
    inputs.reportDate = dialog->property("ReportDate").toString();
    // An empty ReportDate is taken as a cancel.
    return !inputs.reportDate.isEmpty();
}

bool MenuLauncher::askPlainRange(Inputs& inputs) {
    const auto dialog = showModalByName(QStringLiteral("frmSelectDateRange"), m_mainWindow, {});
    if (!dialog)
        return false;
    inputs.startDate = dialog->property("StartDate").toString();
    inputs.endDate = dialog->property("EndDate").toString();
    // Only StartDate is tested; an empty EndDate still prints.
    return !inputs.startDate.isEmpty();
}

void MenuLauncher::askIncome(const ReportEntry& entry) {
    app::WindowProperties properties;
    if (!entry.reportType.isEmpty())
        properties.append({"ReportType", entry.reportType});
    properties.append({"PatientType", entry.patientType});
    app::openWindow(QStringLiteral("frmIncomeReportDate"), m_mainWindow, properties,
                    app::Showing::Modal);
}

QString MenuLauncher::templateFile(const ReportEntry& entry) const {
    if (!entry.perItemFile.isEmpty()) {
        // The per-item file wins only when it is set and PerItem is "1". With no dates source,
        // file is used.
        app::ReportDates* dates = m_dates ? m_dates : app::mainWindowReportDates();
        if (dates && dates->PerItem() == QLatin1String("1"))
            return entry.perItemFile;
    }
    return entry.file;
}

QVariantList MenuLauncher::values(const QStringList& tokens, const Inputs& inputs) const {
    // Returns one value per token, in order, so positions match the template's parameters. Without
    // a dates source, s and e give empty text.
    app::ReportDates* dates = m_dates ? m_dates : app::mainWindowReportDates();
    const auto date = [dates](bool start) {
        if (!dates)
            return QString();
        return base::usDate(start ? dates->StartDate() : dates->EndDate());
    };
    QVariantList list;
    for (const QString& token : tokens) {
        QString value;
        if (token.startsWith(QLatin1Char('"')))
            value = literal(token);
        else if (token == QLatin1String("s"))
            value = date(true);
        else if (token == QLatin1String("e"))
            value = date(false);
        else if (token == QLatin1String("ss"))
            value = inputs.startDate;
        else if (token == QLatin1String("se"))
            value = inputs.endDate;
        else if (token == QLatin1String("d"))
            value = inputs.reportDate;
        else if (token == QLatin1String("A"))
            value = app::gCompanyAddress;
        else if (token == QLatin1String("C"))
            value = app::gCompany;
        else if (token == QLatin1String("UC"))
            value = app::gCompany.toUpper();
        else if (token == QLatin1String("U"))
            value = app::gCurrentUser ? app::gCurrentUser->employeename() : QString();
        else if (token == QLatin1String("FO"))
            value = app::gFinanceOfficer;
        else if (token == QLatin1String("UFO"))
            value = app::gFinanceOfficer.toUpper();
        else if (token == QLatin1String("TIN"))
            value = app::gTinNo;
        else if (token == QLatin1String("TEL"))
            value = app::gContactNo;
        else if (token == QLatin1String("RC") || token == QLatin1String("ST"))
            value = inputs.pick.code;
        else
            Q_ASSERT_X(false, "MenuLauncher::values", qPrintable(token));
        // An unknown token asserts in debug builds, where Q_ASSERT_X is active; in release builds
        // it adds an empty value.
        list << value;
    }
    return list;
}

void MenuLauncher::print(const ReportEntry& entry, const Inputs& inputs) {
    soa::ReportSink& sink = *m_services.sink;
    {
        // The inner block ends the BusyCursor before ShowReport runs, so the pointer is normal
        // while the viewer is shown.
        std::optional<ui::BusyCursor> busy;
        if (entry.pointer == Pointer::Screen)
            busy.emplace();
        // The path joins gReportPath and the template with a backslash. The subreport is loaded
        // only after the main template.
        sink.LoadReport(app::gReportPath + QStringLiteral("\\") + templateFile(entry),
                        values(entry.tokens, inputs));
        if (!entry.subreport.isEmpty())
            sink.LoadSubreport(entry.subreport, values(entry.subreportTokens, inputs));
        // Pointer::DefaultAfter: the default is what the pointer already shows here.
    }
    QString title = entry.title;
    // Example: the title plus one blank plus the picked name.
    if (entry.titleWithPick)
        title += QLatin1Char(' ') + inputs.pick.name;
    sink.ShowReport(entry.groupTree, title, false, entry.modal);
}

void MenuLauncher::open(const WindowEntry& entry) {
    // Window entries skip rights and inputs; they are opened directly with their properties and
    // showing.
    app::openWindow(entry.window, m_mainWindow, entry.properties, entry.showing);
}

void MenuLauncher::mnuUserSettings_Click() {
    // A missing current user gets the same refusal message as one who fails the settings check.
    if (!app::gCurrentUser || !app::gCurrentUser->CheckUserSettings()) {
        ui::message(QStringLiteral("Message"),
                    QStringLiteral("You are not authorized to edit USER SETTINGS."),
                    ui::Icon::Information);
        return;
    }
    // gActivateUserSettingsV2 equal to 1 opens the V2 window; any other value opens the older one.
    app::openWindow(app::gActivateUserSettingsV2 == 1 ? QStringLiteral("frmUserSettingsV2")
                                                      : QStringLiteral("frmUserSettings"),
                    m_mainWindow, {}, app::Showing::Modeless);
}

void MenuLauncher::mnuPageSetUp_Click() {
    // Whatever goes wrong here is ignored: nothing is stored, the menu stays usable.
    try {
        QPrinter printer;
        QPrintDialog dialog(&printer, m_mainWindow);
        dialog.setWindowTitle(QStringLiteral("Page Setup"));
        // The printer name is stored as the fallback only when the dialog is accepted.
        if (ui::showModal(dialog) == QDialog::Accepted)
            report::setFallbackPrinter(printer.printerName());
    } catch (...) {
    }
}

void registerMenuCommands(app::MenuCommandRegistry& registry) {
    for (const ReportEntry& entry : reportEntries())
        registry.add(entry.name, [&entry](QWidget* main) { MenuLauncher(main).run(entry); });
    for (const WindowEntry& entry : windowEntries())
        registry.add(entry.name, [&entry](QWidget* main) { MenuLauncher(main).open(entry); });
    registry.add(QStringLiteral("mnuUserSettings"),
                 [](QWidget* main) { MenuLauncher(main).mnuUserSettings_Click(); });
    registry.add(QStringLiteral("mnuPageSetUp"),
                 [](QWidget* main) { MenuLauncher(main).mnuPageSetUp_Click(); });
}

} // namespace mainmenu
