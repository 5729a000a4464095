#pragma once

#include <QHash>
#include <QString>
#include <functional>

class QWidget;

namespace app {

// A billing workspace that the patient list opens on one admission or visit. Callers set the
// inputs and then show it.
class PatientWorkspace {
public:
    virtual ~PatientWorkspace() = default;
    virtual void setAdmissionNumber(const QString& admissionNumber) = 0;
    virtual QString AdmissionNumber() const = 0;
    virtual void setHospNum(const QString& hospNum) = 0;
    virtual QString HospNum() const = 0;
    virtual QWidget* widget() = 0;
};

// Windows of later subsystems, registered by the program's composition root (main.cpp) so
// that earlier subsystems open them by name without depending on them. A window that is not
// registered is not available in this version.
class WindowRegistry {
public:
    using WindowFactory = std::function<QWidget*(QWidget* parent)>;
    using WorkspaceFactory = std::function<PatientWorkspace*(QWidget* parent)>;

    void addWindow(const QString& name, WindowFactory factory);
    void addWorkspace(const QString& name, WorkspaceFactory factory);

    // nullptr when no such window is registered.
    QWidget* createWindow(const QString& name, QWidget* parent) const;
    PatientWorkspace* createWorkspace(const QString& name, QWidget* parent) const;

    // The message a command shows when its window is not available yet.
    static QString notAvailableMessage(const QString& name);
    // Shows that message.
    static void sayNotAvailable(const QString& name);

private:
    QHash<QString, WindowFactory> m_windows;
    QHash<QString, WorkspaceFactory> m_workspaces;
};

WindowRegistry& windows();

} // namespace app
