/*
 * Shows three admission flags as check boxes and writes them back on Save, both through
 * MaintenanceStore keyed by the IDNum property. The flags are read only on the first show, so
 * IDNum has to be set before the dialog first appears. A failed read disables Save. Saving writes
 * a log entry first, then the flags, and reports either the error text or success in a message
 * box.
 */
#include "accounts/frmCashBasisTag.h"

#include "accounts/maintenance_store.h"
#include "app/application_title.h"
#include "app/patients.h"
#include "app/program_state.h"
#include "app/session.h"
#include "ui/busy_cursor.h"
#include "ui/error_boundary.h"
#include "ui/named.h"
#include "ui/prompts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace accounts {

frmCashBasisTag::frmCashBasisTag(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCashBasisTag"));
    setWindowTitle(QStringLiteral("Credit Status Others"));
    auto* frame = ui::named(new QGroupBox(QStringLiteral("Credit Status (During Admission)"), this),
                            "Frame1");
    chkNeuro = ui::named(new QCheckBox(QStringLiteral("Neuro"), frame), "chkNeuro");
    chkCathLab = ui::named(new QCheckBox(QStringLiteral("Cath Lab"), frame), "chkCathLab");
    chkRecoveryRoom =
        ui::named(new QCheckBox(QStringLiteral("Recovery Room"), frame), "chkRecoveryRoom");
    auto* boxes = new QVBoxLayout(frame);
    for (QCheckBox* box : {chkNeuro, chkCathLab, chkRecoveryRoom})
        boxes->addWidget(box);
    cmdSave = ui::named(new QPushButton(QStringLiteral("&Save "), this), "cmdSave");
    cmdCancel2 = ui::named(new QPushButton(QStringLiteral("&Cancel"), this), "cmdCancel2");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdCancel2, &QPushButton::clicked, this, &QDialog::reject);
}

void frmCashBasisTag::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Later shows keep the boxes as the user left them instead of reading the store again.
    if (m_loaded)
        return;
    m_loaded = true;
    // Saving after a failed read would overwrite the real flags with unticked boxes.
    if (!ui::guarded([this] { Form_Load(); }))
        cmdSave->setEnabled(false);
}

// Any exception from the store reaches the guarded call in showEvent, which then disables Save.
void frmCashBasisTag::Form_Load() {
    const auto flags = MaintenanceStore(app::session()).otherFlags(m_idNum);
    chkNeuro->setChecked(flags.neuro);
    chkCathLab->setChecked(flags.cathLab);
    chkRecoveryRoom->setChecked(flags.recoveryRoom);
}

void frmCashBasisTag::cmdSave_Click() {
    QString error;
    {
        // The busy cursor lives only for this block, so it is gone before either message box
        // appears; that is why the error is caught into a string and shown after the block.
        const ui::BusyCursor busy;
        try {
            // The log line is written before the flags, so if saving the flags then throws, the
            // log entry already exists and the error text is shown.
            app::gPatients.Update_LogFile(
                app::gEmployeeCode,
                QStringLiteral("Click Save(Close/Open Account Tab) Open to cash basis;"));
            MaintenanceStore(app::session())
                .saveOtherFlags(m_idNum, {chkNeuro->isChecked(), chkCathLab->isChecked(),
                                          chkRecoveryRoom->isChecked()});
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
    }
    if (!error.isEmpty()) {
        ui::message(app::applicationTitle(), error, ui::Icon::Critical);
        return;
    }
    ui::message(app::applicationTitle(), QStringLiteral("Data successfully saved!"),
                ui::Icon::Information);
}

} // namespace accounts
