/*
 * Maps names to factories for plain windows and for patient workspaces in two separate tables, and
 * creates either one on request. windows() returns the single registry.
 */
#include "app/window_registry.h"

#include "app/application_title.h"
#include "ui/prompts.h"

namespace app {

void WindowRegistry::addWindow(const QString& name, WindowFactory factory) {
    // QHash::insert replaces an existing entry, so registering a name twice keeps the last
    // factory.
    m_windows.insert(name, std::move(factory));
}

void WindowRegistry::addWorkspace(const QString& name, WorkspaceFactory factory) {
    m_workspaces.insert(name, std::move(factory));
}

QWidget* WindowRegistry::createWindow(const QString& name, QWidget* parent) const {
    const auto it = m_windows.constFind(name);
    // Runs the factory on every call; nothing is cached here.
    return it == m_windows.constEnd() ? nullptr : (*it)(parent);
}

PatientWorkspace* WindowRegistry::createWorkspace(const QString& name, QWidget* parent) const {
    const auto it = m_workspaces.constFind(name);
    return it == m_workspaces.constEnd() ? nullptr : (*it)(parent);
}

QString WindowRegistry::notAvailableMessage(const QString& name) {
    return QStringLiteral("The window %1 is not available in this version.").arg(name);
}

void WindowRegistry::sayNotAvailable(const QString& name) {
    ui::message(applicationTitle(), notAvailableMessage(name), ui::Icon::Information);
}

WindowRegistry& windows() {
    // A function-local static, so the registry is created on first use.
    static WindowRegistry registry;
    return registry;
}

} // namespace app
