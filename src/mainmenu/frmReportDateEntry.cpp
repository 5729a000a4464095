/*
 * Collects a From/To date range for a report, with "with Cut-Off" and "per Item" ticks where they
 * are offered. Callers set FormType, Report, CutOffShown and ItemDisabled before the first show,
 * when Form_Load sets up the boxes and the default dates. On OK, the range goes into an
 * app::ReportDates target for any FormType but 1. For FormType 1 it goes into the statement period
 * of the open in-patient workspace. Cancel and Esc set CloseForm.
 */
#include "mainmenu/frmReportDateEntry.h"

#include "app/program_state.h"
#include "app/report_dates.h"
#include "base/dates.h"
#include "mainmenu/dialog_parts.h"
#include "mainmenu/report_rules.h"
#include "ui/named.h"
#include "workspace/statement_period.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace mainmenu {

namespace {

QDateEdit* datePicker(QWidget* owner, const QString& name) {
    auto* picker = ui::named(new QDateEdit(owner), name);
    picker->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    picker->setCalendarPopup(true);
    return picker;
}

} // namespace

frmReportDateEntry::frmReportDateEntry(QWidget* parent, app::ReportDates* mainWindow)
    : QDialog(parent), m_mainWindow(mainWindow) {
    setObjectName(QStringLiteral("frmReportDateEntry"));
    removeTitleBar(this);
    const TitleLabels title =
        titleLabels(this, QStringLiteral("lblTitle"), QStringLiteral("lblSTitle"),
                    QStringLiteral("Enter Report Date"));
    lblTitle = title.title;
    lblSTitle = title.shadow;
    Label1 = {ui::named(new QLabel(QStringLiteral("From"), this), QStringLiteral("Label1"), 0),
              ui::named(new QLabel(QStringLiteral("To"), this), QStringLiteral("Label1"), 1)};
    dtStartDate = datePicker(this, QStringLiteral("dtStartDate"));
    dtEndDate = datePicker(this, QStringLiteral("dtEndDate"));
    chkCutoff =
        ui::named(new QCheckBox(QStringLiteral("with Cut-Off"), this), QStringLiteral("chkCutoff"));
    chkItem = ui::named(new QCheckBox(QStringLiteral("per Item"), this), QStringLiteral("chkItem"));
    chkCutoff->hide();
    chkItem->hide();
    cmdOptions = okCancelButtons(this, QStringLiteral("cmdOptions"));

    auto* dates = new QGridLayout;
    dates->addWidget(Label1[0], 0, 0);
    dates->addWidget(dtStartDate, 0, 1);
    dates->addWidget(Label1[1], 1, 0);
    dates->addWidget(dtEndDate, 1, 1);
    dates->addWidget(chkCutoff, 2, 1);
    dates->addWidget(chkItem, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOptions[0]);
    buttons->addWidget(cmdOptions[1]);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title.area);
    layout->addLayout(dates);
    layout->addLayout(buttons);

    for (int i = 0; i < 2; ++i)
        connect(cmdOptions[i], &QPushButton::clicked, this, [this, i] { cmdOptions_Click(i); });
}

void frmReportDateEntry::showEvent(QShowEvent* event) {
    // The load runs once, on the first show, so the properties must be set before then.
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void frmReportDateEntry::Form_Load() {
    // This is computed before m_report is cleared below, since offersPerItem reads it.
    const bool perItem = offersPerItem(m_formType, m_report);
    chkItem->setVisible(perItem);
    // For example, when per-item is offered and ItemDisabled is set, the box is visible but
    // greyed. When it is not offered, the box stays hidden and enabled.
    chkItem->setEnabled(!(perItem && m_itemDisabled));
    chkCutoff->setVisible(m_cutOffShown);
    chkItem->setChecked(false);
    chkCutoff->setChecked(false);
    // Report is cleared after use, so a later read of Report returns empty.
    m_report.clear();
    // CloseForm starts false on each load; only Cancel sets it.
    m_closeForm = false;
    // defaultRange picks the opening range from the form type and the workstation's date.
    const DateRange range = defaultRange(m_formType, workstationToday());
    dtStartDate->setDate(range.from);
    dtEndDate->setDate(range.to);
}

void frmReportDateEntry::cmdOptions_Click(int index) {
    if (index == 1) {
        m_closeForm = true;
        done(QDialog::Rejected);
        return;
    }
    // Any FormType but 1, including the default 0, sends the range to a main window.
    if (m_formType != 1) {
        // When no target was passed, the open main window's dates are used. With neither, OK still
        // closes without storing anything.
        app::ReportDates* target = m_mainWindow ? m_mainWindow : app::mainWindowReportDates();
        if (target) {
            target->setStartDate(dtStartDate->date());
            target->setEndDate(dtEndDate->date());
            // A hidden box counts as not ticked.
            target->setCutOff(!chkCutoff->isHidden() && chkCutoff->isChecked() ? 1 : 0);
            // Per item goes as the string "1" or "0", while cut-off goes as an int.
            target->setPerItem(!chkItem->isHidden() && chkItem->isChecked() ? QStringLiteral("1")
                                                                            : QStringLiteral("0"));
        }
    } else {
        // The generation follows gActivatePartitionV2: 1 selects Second, and any other value
        // First.
        const workspace::WorkspaceKind kind{app::gActivatePartitionV2 == 1
                                                ? workspace::Generation::Second
                                                : workspace::Generation::First,
                                            workspace::PatientKind::InPatient};
        // With no open in-patient workspace the dates are dropped, and OK still accepts.
        if (workspace::StatementPeriod* period = workspace::openStatementPeriod(kind)) {
            period->setStartDate(base::usDate(dtStartDate->date()));
            period->setEndDate(base::usDate(dtEndDate->date()));
        }
    }
    done(QDialog::Accepted);
}

void frmReportDateEntry::reject() {
    cmdOptions_Click(1);
}

} // namespace mainmenu
