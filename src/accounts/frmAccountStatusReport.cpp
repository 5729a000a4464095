/*
 * Asks for a report date, a cut-off choice and one of five sort orders, then prints the patients'
 * account status. On OK, statusReportChoice maps the checked sort and the cut-off to a report file
 * and a group-tree flag. That file is loaded with the company address and the date, the dialog is
 * accepted, and the report is shown. Cancel only rejects.
 */
#include "accounts/frmAccountStatusReport.h"

#include "accounts/account_report_rules.h"
#include "app/program_state.h"
#include "report/report_service.h"
#include "ui/busy_cursor.h"
#include "ui/error_boundary.h"
#include "ui/key_filter.h"
#include "ui/named.h"
#include "ui/shadowed_title.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace accounts {

frmAccountStatusReport::frmAccountStatusReport(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAccountStatusReport"));
    const QString title = QStringLiteral("Patient's Account Status Report");
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui::shadowedTitle(ui::named(new QLabel(title, this), "lblTitle"),
                                        ui::named(new QLabel(title, this), "lblSTitle")));
    dtpReportDate = ui::named(new QDateEdit(QDate::currentDate(), this), "dtpReportDate");
    dtpReportDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtpReportDate->setCalendarPopup(true);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Report Date:"), dtpReportDate);
    layout->addLayout(form);
    chkCutoff = ui::named(new QCheckBox(QStringLiteral("with Cut-Off"), this), "chkCutoff");
    layout->addWidget(chkCutoff);
    // The caption order must match StatusSort, because the index of the checked button is cast
    // straight to that enum.
    const char* captions[] = {"Sorted by Balance", "Sorted by Name", "Sorted by Account Limit",
                              "Sorted by Station", "Sorted by Company"};
    for (int i = 0; i < 5; ++i) {
        optOptions[i] = ui::named(new QRadioButton(QString::fromLatin1(captions[i]), this),
                                  QStringLiteral("optOptions_%1").arg(i));
        layout->addWidget(optOptions[i]);
    }
    // Starting with one option checked means the sort search in cmdOptions_Click always lands on a
    // choice.
    optOptions[0]->setChecked(true);
    layout->addWidget(
        new QLabel(QStringLiteral("Click one from the options above  or <ESC>/Cancel to exit")));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const char* buttonCaptions[] = {"&OK       ", "&Cancel"};
    for (int i = 0; i < 2; ++i) {
        cmdOptions[i] = ui::named(new QPushButton(QString::fromLatin1(buttonCaptions[i]), this),
                                  QStringLiteral("cmdOptions_%1").arg(i));
        cmdOptions[i]->setFlat(true);
        // With auto-default off, Enter does not click a button; the key filter uses Enter to move
        // between fields.
        cmdOptions[i]->setAutoDefault(false);
        buttons->addWidget(cmdOptions[i]);
        connect(cmdOptions[i], &QPushButton::clicked, this,
                [this, i] { ui::guarded([this, i] { cmdOptions_Click(i); }); });
    }
    layout->addLayout(buttons);
    ui::filterKeys(this, ui::KeyRules().movingOnWithEnter().withoutApostrophes().upperCased());
}

void frmAccountStatusReport::cmdOptions_Click(int index) {
    if (index == 1) {
        reject();
        return;
    }
    int sort = 0;
    // The scan stops at 4 without reading the fifth button, so when none of the first four is
    // checked the sort is 4 (Company). For example, "Sorted by Station" gives 3.
    while (sort < 4 && !optOptions[sort]->isChecked())
        ++sort;
    const StatusReportChoice choice = statusReportChoice(StatusSort(sort), chkCutoff->isChecked());
    {
        // The busy cursor lasts only while the report loads, and it ends before ShowReport runs.
        const ui::BusyCursor busy;
        report::service().LoadReport(
            QDir(app::gReportPath).filePath(choice.file),
            statusReportValues(app::gCompanyAddress, dtpReportDate->date()));
        // The dialog is accepted once the report has loaded and before the report is shown.
        accept();
    }
    report::service().ShowReport(choice.showGroupTree,
                                 QStringLiteral("Patients Account Status Report"), false, true);
}

} // namespace accounts
