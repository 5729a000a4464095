#pragma once

#include "mainmenu/menu_entries.h"
#include "soa/statements.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace app {
class MenuCommandRegistry;
class ReportDates;
} // namespace app

namespace mainmenu {

// A code chosen from a pick list and its name.
struct Pick {
    QString code;
    QString name;
};

// What the launcher reaches beyond the dialogs it opens by name; the program's by default.
struct LaunchServices {
    soa::ReportSink* sink = nullptr;
    // The revenue-code check of the billing component, asked with "".
    std::function<std::optional<Pick>()> pickRevenue;
    // The station pick list of the code search.
    std::function<std::optional<Pick>()> pickStation;
};

// Runs the main menu's entries through their launch sequences, over the main window that
// shows the menu (the owner of the dialogs, of the report range and of its own pointer).
class MenuLauncher {
public:
    explicit MenuLauncher(QWidget* mainWindow, LaunchServices services = {});

    void run(const ReportEntry& entry);
    void open(const WindowEntry& entry);
    // The two commands written by hand.
    void mnuUserSettings_Click();
    void mnuPageSetUp_Click();

private:
    struct Inputs; // what the dialog and picker of one run handed back
    bool askDateRange(const ReportEntry& entry);
    bool askOneDate(const ReportEntry& entry, Inputs& inputs);
    bool askPlainRange(Inputs& inputs);
    void askIncome(const ReportEntry& entry);
    QVariantList values(const QStringList& tokens, const Inputs& inputs) const;
    QString templateFile(const ReportEntry& entry) const;
    void print(const ReportEntry& entry, const Inputs& inputs);

    QPointer<QWidget> m_mainWindow;
    app::ReportDates* m_dates;
    LaunchServices m_services;
};

// Fills the registry with every entry of both tables and the two commands written by hand.
void registerMenuCommands(app::MenuCommandRegistry& registry);

} // namespace mainmenu
