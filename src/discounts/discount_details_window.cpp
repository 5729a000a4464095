/*
 * Shows the special discounts of one type stored for a bill in a single bound grid. The
 * constructor only builds the widgets. The first show formats the grid and loads rows through the
 * session's stored procedure, using the admission number and discount type, so both must be set
 * before the dialog is shown.
 */
#include "discounts/discount_details_window.h"

#include "app/session.h"
#include "db/connection.h"
#include "ui/bound_grid.h"
#include "ui/error_boundary.h"
#include "ui/named.h"

#include <QVBoxLayout>

namespace discounts {

frmSpecialDiscount::frmSpecialDiscount(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSpecialDiscount"));
    setWindowTitle(QStringLiteral("Special Discount"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    mshList = ui::named(new ui::BoundGrid(this), QStringLiteral("mshList"));
    mshList->setFixedCols(0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mshList);
    resize(640, 320);
}

void frmSpecialDiscount::showEvent(QShowEvent* event) {
    // Loads on the first show only; a later show keeps the grid as it was.
    if (!m_loaded) {
        m_loaded = true;
        FormatSpecialDiscountGrid();
        ui::guarded([this] { LoadSpecialDiscounts(); });
    }
    QDialog::showEvent(event);
}

void frmSpecialDiscount::FormatSpecialDiscountGrid() {
    mshList->applyFormatString(
        QStringLiteral("          | Department ID | Description | Amount | Discount "));
    // Column 0 gets width 0, so it takes no visible space.
    const int widths[] = {0, 1800, 4500, 1500, 1500};
    for (int c = 0; c < 5; ++c)
        mshList->setColWidth(c, widths[c]);
    mshList->setColumnAlignment(3, ui::TallyGrid::Right);
    mshList->setColumnAlignment(4, ui::TallyGrid::Right);
}

void frmSpecialDiscount::LoadSpecialDiscounts() {
    const db::Recordset rows = app::session().call(
        QStringLiteral("Billing..spPars_LoadSpecialDiscount"), {m_admissionNumber, m_discountType});
    // An empty result is not bound, so the grid keeps just the header format.
    if (rows.eof())
        return;
    mshList->bind(rows);
    // Formatted again after binding, so the header, widths and right-aligned amount columns apply
    // to the bound columns.
    FormatSpecialDiscountGrid();
}

} // namespace discounts
