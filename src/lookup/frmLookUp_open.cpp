// Opening the billing workspace of a listed row.
#include "lookup/frmLookUp.h"

#include "app/application_title.h"
#include "app/program_state.h"
#include "app/window_registry.h"
#include "lookup/workspace_choice.h"
#include "ui/busy_cursor.h"
#include "ui/prompts.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QTreeWidget>

namespace lookup {

namespace {

QMdiArea* areaOf(const QWidget* window) {
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    return frame ? frame->mdiArea() : nullptr;
}

// Runs the workspace's own unload, which clears its numbers and its open flag. False when the
// workspace stays: the clerk kept the lines typed in it.
bool unload(QWidget* workspace) {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(workspace->parentWidget()))
        return frame->close();
    return workspace->close();
}

void bringToFront(QWidget* workspace) {
    auto* frame = qobject_cast<QMdiSubWindow*>(workspace->parentWidget());
    if (frame && frame->mdiArea())
        frame->mdiArea()->setActiveSubWindow(frame);
    workspace->window()->raise();
    workspace->window()->activateWindow();
}

} // namespace

bool frmLookUp::listEnabled() const {
    return lvwLookUp->isEnabled();
}

std::optional<app::SelectedPatient> frmLookUp::selectedPatient() const {
    const QList<QTreeWidgetItem*> selected = lvwLookUp->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    return app::SelectedPatient{selected.first()->text(0), selected.first()->text(7)};
}

void frmLookUp::lvwLookUp_DblClick() {
    if (!lvwLookUp->isEnabled()) {
        ui::message(app::applicationTitle(),
                    QStringLiteral("No records found!\nSorry you can't proceed!"),
                    ui::Icon::Information);
        return;
    }
    OpenPatientBilling();
}

void frmLookUp::OpenPatientBilling() {
    const ui::BusyCursor busy; // until the workspace has loaded inside its show
    const auto selected = selectedPatient();
    if (!selected)
        return;
    m_admissionNumber = selected->admissionNumber;
    m_hospNum = selected->hospNum;
    const WorkspaceChoice choice =
        chooseWorkspace(patientType(), m_admissionNumber, app::gActivatePartitionV2);
    openWorkspace(choice.inPatient, choice.window, m_admissionNumber, m_hospNum);
}

void frmLookUp::openWorkspace(bool inPatient, const QString& window, const QString& admissionNumber,
                              const QString& hospNum) {
    bool& open = inPatient ? app::gInPatientOpen : app::gOutPatientOpen;
    QPointer<QWidget>& current = inPatient ? m_inPatientWorkspace : m_outPatientWorkspace;
    if (open && current && !unload(current)) {
        bringToFront(current);
        return;
    }

    app::PatientWorkspace* workspace = app::windows().createWorkspace(window, nullptr);
    if (!workspace) {
        app::WindowRegistry::sayNotAvailable(window);
        return;
    }
    workspace->setAdmissionNumber(admissionNumber);
    workspace->setHospNum(hospNum);
    current = workspace->widget();
    open = true;
    // Once the workspace is gone the clerk types the next patient's name; the window area has
    // by then handed the keyboard back to the list's first control.
    connect(current, &QObject::destroyed, this,
            [this] { QTimer::singleShot(0, this, [this] { focusSearch(); }); });
    if (QMdiArea* area = areaOf(this)) {
        QMdiSubWindow* frame = area->addSubWindow(current);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->show();
    } else {
        current->setAttribute(Qt::WA_DeleteOnClose);
        current->show();
    }
    // A workspace that could not load its admission or visit never shows.
    if (!current || current->isHidden()) {
        open = false;
        current = nullptr;
    }
}

} // namespace lookup
