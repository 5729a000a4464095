/*
 * Edits the bill-up-to date, time and hourly rate of one admission through MaintenanceStore. The
 * first show loads the stored values, or the current time when there are none. Save checks the
 * rate, writes the values and closes the dialog on success. Load errors are caught by ui::guarded;
 * save errors are caught here and reported as a save failure.
 */
#include "accounts/frmBillUpTo.h"

#include "accounts/maintenance_rules.h"
#include "accounts/maintenance_store.h"
#include "app/application_title.h"
#include "app/program_state.h"
#include "app/session.h"
#include "base/typed_amount.h"
#include "ui/busy_cursor.h"
#include "ui/error_boundary.h"
#include "ui/key_filter.h"
#include "ui/named.h"
#include "ui/prompts.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

namespace accounts {

frmBillUpTo::frmBillUpTo(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmBillUpTo"));
    setWindowTitle(QStringLiteral("frmBillUpTo"));
    dtpDate = ui::named(new QDateEdit(this), "dtpDate");
    dtpDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtpDate->setCalendarPopup(true);
    dtpTime = ui::named(new QTimeEdit(this), "dtpTime");
    dtpTime->setDisplayFormat(QStringLiteral("hh:mm AP"));
    txtHourlyRate = ui::named(new QLineEdit(this), "txtHourlyRate");
    txtHourlyRate->setAlignment(Qt::AlignRight);
    cmdSave = ui::named(new QPushButton(QStringLiteral("&Save"), this), "cmdSave");

    auto* grid = new QGridLayout(this);
    grid->addWidget(ui::named(new QLabel(QStringLiteral("Patient may stay up to:")), "Label37", 0),
                    0, 0, 1, 2);
    grid->addWidget(ui::named(new QLabel(QStringLiteral("Date")), "Lable1", 3), 1, 0);
    grid->addWidget(dtpDate, 1, 1);
    grid->addWidget(ui::named(new QLabel(QStringLiteral("Time")), "Lable1", 2), 2, 0);
    grid->addWidget(dtpTime, 2, 1);
    grid->addWidget(
        ui::named(new QLabel(QStringLiteral("In Excess of this, the hourly rate shall Apply:")),
                  "Label37", 1),
        3, 0, 1, 2);
    grid->addWidget(ui::named(new QLabel(QStringLiteral("Hourly Rate")), "Lable1", 0), 4, 0);
    grid->addWidget(txtHourlyRate, 4, 1);
    grid->addWidget(cmdSave, 5, 1);
    ui::filterKeys(this, ui::KeyRules().movingOnWithEnter());
    connect(cmdSave, &QPushButton::clicked, this,
            [this] { ui::guarded([this] { cmdSave_Click(); }); });
}

void frmBillUpTo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // m_loaded is set before Form_Load, so a failing load is not retried on later shows.
    if (!m_loaded) {
        m_loaded = true;
        ui::guarded([this] { Form_Load(); });
    }
}

void frmBillUpTo::Form_Load() {
    const auto notice = MaintenanceStore(app::session()).billUpTo(m_idNum);
    QDateTime shown = QDateTime::currentDateTime();
    // Falls back to now when there is no notice or its date is not valid; the hourly rate still
    // comes from any notice that exists.
    if (notice && notice->billUpTo.isValid())
        shown = notice->billUpTo;
    dtpDate->setDate(shown.date());
    // Seconds are dropped, so a stored 14:30:45 shows as 02:30 PM.
    dtpTime->setTime(QTime(shown.time().hour(), shown.time().minute()));
    txtHourlyRate->setText(notice ? notice->hourlyRate : QString());
}

void frmBillUpTo::cmdSave_Click() {
    // hourlyRate checks the rate before any write; a refused rate keeps the dialog open with focus
    // on the box.
    if (!hourlyRate(txtHourlyRate->text())) {
        ui::message(app::applicationTitle(), base::amountRefusedMessage(), ui::Icon::Critical);
        txtHourlyRate->setFocus();
        return;
    }
    bool saved = false;
    bool failed = false;
    {
        const ui::BusyCursor busy;
        try {
            // The date and time are joined into one value, so a chosen day with 02:30 PM is saved
            // as that day at 14:30.
            saved = MaintenanceStore(app::session())
                        .saveBillUpTo(m_idNum, QDateTime(dtpDate->date(), dtpTime->time()),
                                      txtHourlyRate->text(), app::gEmployeeCode);
        } catch (const std::exception&) {
            failed = true;
        }
    }
    if (failed) {
        ui::message(app::applicationTitle(), QStringLiteral("An error occurred while saving!"),
                    ui::Icon::Critical);
        return;
    }
    // A false result without an exception is reported as a missing discharge notice, and the
    // dialog stays open.
    if (!saved) {
        ui::message(app::applicationTitle(),
                    QStringLiteral("No discharge notice exists for this admission."),
                    ui::Icon::Critical);
        return;
    }
    ui::message(app::applicationTitle(), QStringLiteral("Data has been successfully saved!"),
                ui::Icon::Information);
    accept();
}

} // namespace accounts
