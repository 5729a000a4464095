/*
 * Lists the statement lines of one admission in a bound grid with a record count, and prints them
 * through the report sink. A stored procedure fetches the lines from the admission number and sort
 * type. Openers set SortType and AdmissionNumber after construction. The data loads on the first
 * show, so both must be set before the dialog is shown.
 */
#include "soa/frmStatementOfAccountViewing.h"

#include "app/session.h"
#include "db/connection.h"
#include "db/recordset.h"
#include "soa/statements.h"
#include "ui/bound_grid.h"
#include "ui/busy_cursor.h"
#include "ui/error_boundary.h"
#include "ui/named.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace soa {

// m_sink starts at the report service; setReportSink can replace it any time before printing.
frmStatementOfAccountViewing::frmStatementOfAccountViewing(QWidget* parent) : QDialog(parent), m_sink(&serviceSink()) {
    setObjectName(QStringLiteral("frmStatementOfAccountViewing"));
    setWindowTitle(QStringLiteral("Statement of Accounts"));
    grdLookup = ui::named(new ui::BoundGrid(this), "grdLookup");
    lblTotal = ui::named(new QLabel(this), "lblTotal");
    cmdPrint = ui::named(new QPushButton(QStringLiteral("&Print"), this), "cmdPrint");
    cmdCancel = ui::named(new QPushButton(QStringLiteral("&Close"), this), "cmdCancel");
    cmdPrint->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Total Records:"), this));
    bottom->addWidget(lblTotal);
    bottom->addStretch();
    bottom->addWidget(new QLabel(QStringLiteral("Press <ESC>/Cancel to exit"), this));
    bottom->addWidget(cmdPrint);
    bottom->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Statement of Accounts"), this));
    layout->addWidget(grdLookup, 1);
    layout->addLayout(bottom);
    resize(900, 500);
    ui::connectGuarded(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString frmStatementOfAccountViewing::countText(int rows) {
    return rows > 0 ? QLatin1Char(' ') + QString::number(rows) : QString();
}

void frmStatementOfAccountViewing::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Later shows, such as after a hide, keep the grid as first loaded.
    if (m_loaded)
        return;
    m_loaded = true;
    ui::guarded([this] { Form_Load(); });
}

void frmStatementOfAccountViewing::Form_Load() {
    const ui::BusyCursor busy;
    static const int widths[] = {100, 1700, 1020, 1020, 1500, 1020, 4000, 600, 1020, 1020};
    db::Recordset rows = app::session().call(
        QStringLiteral("Billing..sp_PARS_RepStatementOfAccountViewing"),
        {m_admissionNumber, m_sortType});
    // With no rows, the grid stays unbound and the total label keeps its previous text, which is
    // blank on a first load.
    if (rows.eof())
        return;
    grdLookup->bind(rows);
    // The bound grid keeps a fixed column before the fields.
    for (int c = 0; c < 10 && c + 1 < grdLookup->cols(); ++c)
        grdLookup->setColWidth(c + 1, widths[c]);
    lblTotal->setText(countText(rows.recordCount()));
}

void frmStatementOfAccountViewing::cmdPrint_Click() {
    ReportSink& reports = *m_sink;
    {
        // The busy cursor lasts only while the report loads and is gone before the report is
        // shown.
        const ui::BusyCursor busy;
        reports.LoadReport(QStringLiteral("AccountViewing.rpt"), {m_admissionNumber, m_sortType});
    }
    reports.ShowReport(false, QStringLiteral("Patient's Statement of Account"), true, false);
}

} // namespace soa
