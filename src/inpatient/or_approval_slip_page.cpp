/*
 * Shows an admission's scheduled operations, read from the OR approval slip procedure, in a
 * nine-column grid. Column 0 is a narrow unlabelled column. Columns 1 to 8 hold the record fields
 * in kColumns order and are locked. Loading sizes the grid to one row per record below the header.
 * Entering a cell copies that row's description and schedule date into the read-only Scheduled
 * Operation frame. approvalSlipValues returns the slip's values in a fixed order from
 * ApprovalSlipInputs.
 */
#include "inpatient/or_approval_slip_page.h"

#include "app/session.h"
#include "base/dates.h"
#include "db/connection.h"
#include "soa/statement_rules.h"
#include "ui/busy_cursor.h"
#include "ui/column_widths.h"
#include "ui/ctlGrid.h"
#include "ui/named.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace inpatient {

namespace {

// Field order matches grid columns 1 to 8. Column 0 is not filled from the record.
const char* const kColumns[] = {"TransNum", "ScheduleDate",     "ProcedureID", "ProcDesc",
                                "Surgeon",  "Anesthesiologist", "Remarks",     "RequestedBy"};

// A null field gives an empty cell. A ScheduleDate that parses is shown in the general date-time
// format, and one that does not parse is shown as stored.
QString cellText(const db::Recordset& rows, const QString& column) {
    if (rows.isNull(column))
        return QString();
    if (column == u"ScheduleDate") {
        if (const auto when = base::parseDateTime(rows.text(column)))
            return soa::generalDateTime(*when);
    }
    return rows.text(column);
}

} // namespace

void InitializeApprovalGrid(ui::ctlGrid& grid) {
    const char* const headers[] = {
        "",        "Ref. #",           "Sched. Date", "Proc. ID",    "Description",
        "Surgeon", "Anesthesiologist", "Remarks",     "Requested By"};
    // Widths are in twips, with the description column the widest at 9000.
    const int twips[] = {250, 800, 2500, 900, 9000, 3000, 3000, 3000, 3000};
    grid.setCols(9);
    // At least one data row is kept below the header, so row 1 can always be selected.
    if (grid.Rows() < 2)
        grid.setRows(2);
    for (int c = 0; c < 9; ++c) {
        grid.SetColWidth(c, twips[c]);
        grid.SetText(0, c, QString::fromLatin1(headers[c]));
        // Column 0 stays unlocked.
        if (c > 0)
            grid.SetColumnLock(c, true);
    }
}

void LoadScheduleOperation(ui::ctlGrid& grid, const QString& admissionNumber) {
    ui::BusyCursor busy;
    db::Recordset rows = app::session().call(QStringLiteral("Billing..sp_Billing_ORApprovalSlip"),
                                             {admissionNumber});
    // Rows are cut back to the header plus one line, dropping the lines of any earlier load.
    grid.setRows(2);
    // With no records, row 1 is blanked in columns 1 to 8 and selected.
    if (rows.eof()) {
        for (int c = 1; c < 9; ++c)
            grid.SetText(1, c, QString());
        grid.setRow(1);
        return;
    }
    for (int n = 1; !rows.eof(); rows.next(), ++n) {
        // The grid grows one row at a time. For example, three records fill rows 1 to 3 and leave
        // Rows at 4.
        if (n == grid.Rows())
            grid.setRows(n + 1);
        for (int c = 0; c < 8; ++c)
            grid.SetText(n, c + 1, cellText(rows, QString::fromLatin1(kColumns[c])));
    }
    ui::widenToValues(*grid.grid());
    // Keeps the selected row among the data rows. With Rows at 4, any row outside 1 to 3 is moved
    // to the nearer end.
    grid.setRow(std::clamp(grid.Row(), 1, grid.Rows() - 1));
}

// Only the hospital number is trimmed.
QVariantList approvalSlipValues(const ApprovalSlipInputs& in) {
    return {in.idNum,   in.transNum,       in.patientName, in.hospNumBox.trimmed(),
            in.company, in.companyAddress, in.userName};
}

ScheduledOperationFrame::ScheduledOperationFrame(QWidget* parent)
    : QGroupBox(QStringLiteral("Scheduled Operation"), parent) {
    txtProcedure = ui::named(new QLineEdit(this), QStringLiteral("txtProcedure"));
    txtSchedDate = ui::named(new QLineEdit(this), QStringLiteral("txtSchedDate"));
    txtProcedure->setReadOnly(true);
    txtSchedDate->setReadOnly(true);
    auto* boxes = new QFormLayout(this);
    boxes->addRow(QStringLiteral("Procedure:"), txtProcedure);
    boxes->addRow(QStringLiteral("Schedule Date:"), txtSchedDate);
}

void ScheduledOperationFrame::showRow(ui::ctlGrid& grid) {
    const int row = grid.Row();
    // Column 4 is the description and column 2 the schedule date, following the header order.
    txtProcedure->setText(grid.GetText(row, 4));
    txtSchedDate->setText(grid.GetText(row, 2));
}

ORApprovalSlipPage::ORApprovalSlipPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FraOptions_7"));
    grdAppSlip = ui::named(new ui::ctlGrid(this), QStringLiteral("grdAppSlip"));
    m_operation = new ScheduledOperationFrame(this);
    // The frame's boxes are also reachable under the page's own member names.
    txtProcedure = m_operation->txtProcedure;
    txtSchedDate = m_operation->txtSchedDate;
    cmdAppPrint =
        ui::named(new QPushButton(QStringLiteral("&Print"), this), QStringLiteral("cmdAppPrint"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grdAppSlip, 1);
    layout->addWidget(m_operation);
    layout->addWidget(cmdAppPrint, 0, Qt::AlignRight);
    InitializeApprovalGrid();
    // Selects the first data row, which InitializeApprovalGrid guarantees exists.
    grdAppSlip->setRow(1);
    connect(grdAppSlip, &ui::ctlGrid::BeforeCellEnter, this,
            [this](bool&) { grdAppSlip_BeforeCellEnter(); });
}

void ORApprovalSlipPage::InitializeApprovalGrid() {
    inpatient::InitializeApprovalGrid(*grdAppSlip);
}

void ORApprovalSlipPage::LoadScheduleOperation(const QString& admissionNumber) {
    // Headers and widths are set again first, because widenToValues on an earlier load may have
    // widened the columns.
    inpatient::InitializeApprovalGrid(*grdAppSlip);
    inpatient::LoadScheduleOperation(*grdAppSlip, admissionNumber);
}

void ORApprovalSlipPage::grdAppSlip_BeforeCellEnter() {
    m_operation->showRow(*grdAppSlip);
}

} // namespace inpatient
