/*
 * Keeps commands in a hash; adding a name again replaces its command, and pointers from find stay
 * valid only until the next add or clear.
 */
#include "app/menu_command_registry.h"

namespace app {

void MenuCommandRegistry::add(const QString& name, Command command) {
    m_commands.insert(name, std::move(command));
}

const MenuCommandRegistry::Command* MenuCommandRegistry::find(const QString& name) const {
    const auto it = m_commands.constFind(name);
    return it == m_commands.constEnd() ? nullptr : &*it;
}

QStringList MenuCommandRegistry::names() const {
    return m_commands.keys();
}

MenuCommandRegistry& menuCommandRegistry() {
    static MenuCommandRegistry registry;
    return registry;
}

} // namespace app
