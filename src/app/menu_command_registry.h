#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace app {

// Main-menu commands of later subsystems by their control's name ("mnuAdmissions"), filled by
// the program's composition root so that the main window runs them without depending on them.
class MenuCommandRegistry {
public:
    // Runs with the main window that shows the menu.
    using Command = std::function<void(QWidget* mainWindow)>;

    void add(const QString& name, Command command);
    // nullptr when no command has that name.
    const Command* find(const QString& name) const;
    QStringList names() const;
    void clear() { m_commands.clear(); }

private:
    QHash<QString, Command> m_commands;
};

MenuCommandRegistry& menuCommandRegistry();

} // namespace app
