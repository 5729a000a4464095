#include "inpatient/or_approval_slip_page.h"

#include "app/session.h"
#include "db/connection.h"
#include "ui/named.h"
#include "ui/tally_grid.h"

#include <QVBoxLayout>

namespace inpatient {

namespace {

const char* const kColumns[] = {"TransNum", "ScheduleDate",     "ProcedureID", "ProcDesc",
                                "Surgeon",  "Anesthesiologist", "Remarks",     "RequestedBy"};

} // namespace

ORApprovalSlipPage::ORApprovalSlipPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FraOptions_7"));
    grdAppSlip = ui::named(new ui::TallyGrid(this), QStringLiteral("grdAppSlip"));
    grdAppSlip->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grdAppSlip);
}

void ORApprovalSlipPage::InitializeApprovalGrid() {
    const char* const headers[] = {
        "",        "Ref. #",           "Sched. Date", "Proc. ID",    "Description",
        "Surgeon", "Anesthesiologist", "Remarks",     "Requested By"};
    const int twips[] = {250, 800, 2500, 900, 9000, 3000, 3000, 3000, 3000};
    grdAppSlip->setCols(9);
    grdAppSlip->setRows(2);
    grdAppSlip->initialize();
    for (int c = 0; c < 9; ++c) {
        grdAppSlip->setColWidth(c, twips[c]);
        grdAppSlip->setText(0, c, QString::fromLatin1(headers[c]));
    }
}

void ORApprovalSlipPage::LoadScheduleOperation(const QString& admissionNumber) {
    InitializeApprovalGrid();
    db::Recordset rows = app::session().call(QStringLiteral("Billing..sp_Billing_ORApprovalSlip"),
                                             {admissionNumber});
    for (int n = 1; !rows.eof(); rows.next(), ++n) {
        if (n >= grdAppSlip->rows())
            grdAppSlip->setRows(n + 1);
        for (int c = 0; c < 8; ++c)
            grdAppSlip->setText(n, c + 1, rows.text(QString::fromLatin1(kColumns[c])));
    }
}

} // namespace inpatient
