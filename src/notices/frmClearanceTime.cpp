/*
 * The clearance cut-off time window. The constructor fills the time edit from loadCutOffTime, and
 * Save writes the edited time with the current user's employee code through saveCutOffTime. Either
 * outcome is reported in a message.
 */
#include "notices/frmClearanceTime.h"

#include "app/program_state.h"
#include "app/session.h"
#include "app/user_rights.h"
#include "components/current_user.h"
#include "notices/discharge_store.h"
#include "ui/busy_cursor.h"
#include "ui/error_boundary.h"
#include "ui/named.h"
#include "ui/prompts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace notices {

frmClearanceTime::frmClearanceTime(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmClearanceTime"));
    setWindowTitle(QString());
    fraTime = ui::named(new QGroupBox(QStringLiteral("Clearance Cut-Off Time"), this),
                        QStringLiteral("fraTime"));
    // The edit starts at midnight and stays there when no time is stored.
    dtpTime = ui::named(new QTimeEdit(QTime(0, 0, 0), fraTime), QStringLiteral("dtpTime"));
    dtpTime->setDisplayFormat(QStringLiteral("h:mm:ss AP"));
    cmdSave = ui::named(new QPushButton(QStringLiteral("&Save"), this), QStringLiteral("cmdSave"));
    cmdSave->setAutoDefault(false);

    auto* frame = new QHBoxLayout(fraTime);
    frame->addWidget(dtpTime);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraTime);
    layout->addWidget(cmdSave, 0, Qt::AlignRight);

    connect(cmdSave, &QPushButton::clicked, this,
            [this] { ui::guarded([this] { cmdSave_Click(); }); });
    // A failed or empty load leaves the edit at 12:00:00 AM rather than stopping the window from
    // opening.
    ui::guarded([this] {
        if (const auto stored = loadCutOffTime(app::session()))
            dtpTime->setTime(*stored);
    });
}

void frmClearanceTime::cmdSave_Click() {
    if (!app::mayProcess(app::postingRights()))
        return;
    // The busy cursor is scoped to the save, so the normal cursor is back before the message box
    // shows.
    bool saved = false;
    {
        const ui::BusyCursor busy;
        saved = saveCutOffTime(app::session(), dtpTime->time(), app::gCurrentUser->employeecode());
    }
    // Both outcomes use the Information icon; only the text differs.
    ui::message(QStringLiteral("MESSAGE"),
                saved ? QStringLiteral("Clearance Cut-Off time has been successfully updated.")
                      : QStringLiteral("An error occurred while updating the time. Please try "
                                       "again."),
                ui::Icon::Information);
}

void frmClearanceTime::keyPressEvent(QKeyEvent* event) {
    // Esc is accepted and dropped so QDialog never rejects on it; every other key goes to QDialog.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace notices
