/*
 * Asks for one report date under a title naming the report type. It then either prints one of the
 * reports oneDateReport knows or hands the date back through ReportDate. A file-wide QPointer
 * tracks the open instance: each new dialog closes the old one before taking its place, and the
 * pointer empties itself when that dialog is destroyed. The first show runs Form_Load, which reads
 * the server's date and uses it as both the date and its upper limit.
 */
#include "mainmenu/frmReportDate.h"

#include "app/lookups.h"
#include "app/program_state.h"
#include "base/dates.h"
#include "mainmenu/dialog_parts.h"
#include "mainmenu/report_rules.h"
#include "ui/busy_cursor.h"
#include "ui/error_boundary.h"
#include "ui/named.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace mainmenu {

namespace {

// A function-local static keeps one pointer for all instances. QPointer turns null when its dialog
// is deleted.
QPointer<frmReportDate>& openDialog() {
    static QPointer<frmReportDate> dialog;
    return dialog;
}

} // namespace

frmReportDate::frmReportDate(QWidget* parent, soa::ReportSink& sink)
    : QDialog(parent), m_sink(sink) {
    // A new opening replaces the open one, so its load runs with the new name.
    if (openDialog())
        openDialog()->close();
    openDialog() = this;

    setObjectName(QStringLiteral("frmReportDate"));
    removeTitleBar(this);
    const TitleLabels title =
        titleLabels(this, QStringLiteral("Label2_0"), QStringLiteral("Label2_1"), QString());
    Label2 = {title.title, title.shadow};
    Label1 = ui::named(new QLabel(QStringLiteral("Report Date"), this), QStringLiteral("Label1"));
    dtpReportDate = ui::named(new QDateEdit(this), QStringLiteral("dtpReportDate"));
    dtpReportDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtpReportDate->setCalendarPopup(true);
    cmdOptions = okCancelButtons(this, QStringLiteral("cmdOptions"));

    auto* date = new QHBoxLayout;
    date->addWidget(Label1);
    date->addWidget(dtpReportDate, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOptions[0]);
    buttons->addWidget(cmdOptions[1]);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title.area);
    layout->addLayout(date);
    layout->addLayout(buttons);

    for (int i = 0; i < 2; ++i)
        connect(cmdOptions[i], &QPushButton::clicked, this,
                [this, i] { ui::guarded([this, i] { cmdOptions_Click(i); }); });
}

frmReportDate::~frmReportDate() = default;

void frmReportDate::showEvent(QShowEvent* event) {
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
    }
    QDialog::showEvent(event);
    // Shown beside the open windows, it takes the keys at once.
    activateWindow();
}

void frmReportDate::Form_Load() {
    app::GetServerDate();
    const auto server = base::parseDateTime(app::gServerDate);
    // If the server date cannot be parsed, the workstation's date is used instead.
    const QDate today = server ? server->date() : QDate::currentDate();
    // The maximum is set before the date, so no later day can be picked.
    dtpReportDate->setMaximumDate(today);
    dtpReportDate->setDate(today);
    Label2[0]->setText(m_reportType);
    Label2[1]->setText(m_reportType);
}

void frmReportDate::cmdOptions_Click(int index) {
    if (index == 1) {
        // Cancel leaves ReportDate empty, even if an earlier OK had set it.
        m_reportDate.clear();
        done(QDialog::Rejected);
        return;
    }
    const QString date = base::usDate(dtpReportDate->date());
    std::optional<ReportCall> call;
    soa::ReportSink& sink = m_sink;
    {
        const ui::BusyCursor busy;
        // No call means this dialog does not print the report type itself, so the caller gets the
        // date instead.
        call = oneDateReport(m_reportType, date, app::gCompanyAddress);
        if (call)
            sink.LoadReport(app::gReportPath + QStringLiteral("\\") + call->file, call->values);
        else
            m_reportDate = date;
        done(QDialog::Accepted);
    }
    // The viewer is shown only after done() and outside the busy cursor's block.
    if (call)
        sink.ShowReport(false, call->title, false, true);
}

void frmReportDate::reject() {
    cmdOptions_Click(1);
}

} // namespace mainmenu
