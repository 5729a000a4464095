/*
 * Fills the statement page's charge list, payment list and professional-fee grid from the billing
 * procedures, each called with the trimmed admission number, and writes each column's sum into its
 * total box. setColumns and addRow give the list views their headers, pixel widths and alignment.
 * The charge and payment loads run inside trapped, so a database failure propagates while any
 * other failure shows a message and ends just that load. The fee load has no such wrapper, and
 * InitProfFeeGrid must shape the eleven-row grid before LoadProfFees writes from row 1.
 */
#include "workspace/summary_lists.h"

#include "app/application_title.h"
#include "app/session.h"
#include "base/convert.h"
#include "base/money.h"
#include "base/numbers.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "ui/busy_cursor.h"
#include "ui/column_widths.h"
#include "ui/prompts.h"
#include "ui/tally_grid.h"
#include "ui/twips.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTreeWidget>

namespace workspace {

namespace {

using ui::kTwipsPerPixel;

// Groups thousands and keeps two decimals, e.g. 1234.5 shows as "1,234.50".
QString shown(const base::Money& amount) {
    return base::formatNumber(amount, QStringLiteral("#,##0.00"));
}

// The three vectors are indexed by header position, so they must be the same length; widths arrive
// in twips and become pixels by dividing by kTwipsPerPixel.
void setColumns(QTreeWidget& list, const QStringList& headers, const QVector<int>& twips,
                const QVector<bool>& rightAligned) {
    list.setColumnCount(int(headers.size()));
    list.setHeaderLabels(headers);
    list.setRootIsDecorated(false);
    for (int i = 0; i < headers.size(); ++i) {
        list.setColumnWidth(i, twips[i] / kTwipsPerPixel);
        // Only the header item gets the alignment here; addRow copies it onto each row.
        if (rightAligned[i])
            list.headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    }
}

QTreeWidgetItem* addRow(QTreeWidget& list, const QStringList& texts) {
    auto* item = new QTreeWidgetItem(&list, texts);
    // Column 0 keeps the default alignment, so right-aligned amounts line up under their headers.
    // The new item is parented to the list, which owns it.
    for (int i = 1; i < texts.size(); ++i)
        item->setTextAlignment(i, Qt::Alignment(list.headerItem()->textAlignment(i)));
    return item;
}

// Runs a list load; a failure is shown with its own text and ends the load. The database's
// failure ends the whole action, whose guard tells it once.
void trapped(const std::function<void()>& load) {
    // A db::DbError is rethrown untouched. Any other std::exception is shown here and swallowed,
    // so the caller carries on as if the load had finished.
    try {
        load();
    } catch (const db::DbError&) {
        throw;
    } catch (const std::exception& e) {
        ui::message(app::applicationTitle(), QString::fromUtf8(e.what()), ui::Icon::Critical);
    }
}

} // namespace

void setUpChargeList(QTreeWidget& lvwCharges) {
    // The department gets 2900 twips and each amount 1100; only the amounts are right-aligned.
    setColumns(lvwCharges,
               {QStringLiteral("Department"), QStringLiteral("Amount"), QStringLiteral("PHIC"),
                QStringLiteral("Excess")},
               {2900, 1100, 1100, 1100}, {false, true, true, true});
}

void setUpPaymentList(QTreeWidget& lvwPayments) {
    setColumns(lvwPayments,
               {QStringLiteral("OR #"), QStringLiteral("Amount"), QStringLiteral("Date")},
               {1000, 1100, 1100}, {false, true, false});
}

SummaryListSettings inPatientLists() {
    // Defaults: zero-excess departments listed, payment dates filled, a 3300-twip fee description.
    return {};
}

SummaryListSettings outPatientLists() {
    // Zero-excess departments skipped, no payment dates, a 2600-twip fee description.
    return {true, false, 2600};
}

void LoadChargeSummary(const ChargeList& list, const QString& idNum,
                       const SummaryListSettings& settings) {
    const ui::BusyCursor busy;
    trapped([&] {
        QTreeWidget& view = *list.lvwCharges;
        view.setEnabled(true);
        base::Money amount, phic, excess;
        db::Recordset rows =
            app::session().call("Billing..sp_BILLING_LoadCharges", {idNum.trimmed()});
        // Cleared only after the procedure returns, so a failed call leaves the previous rows on
        // view.
        view.clear();
        // No rows disables the view. With skipZeroExcess it can stay enabled yet show nothing when
        // every department's excess is zero.
        view.setEnabled(!rows.eof());
        for (; !rows.eof(); rows.next()) {
            // Skipped departments stay out of the sums too, so the totals match the listed rows.
            if (settings.skipZeroExcess && rows.money("Excess").isZero())
                continue;
            addRow(view, {rows.text("Description"), shown(rows.money("Amount")),
                          shown(rows.money("PHIC")), shown(rows.money("Excess"))});
            amount += rows.money("Amount");
            phic += rows.money("PHIC");
            excess += rows.money("Excess");
        }
        // Departments and sums as wide as they run (a large bill's to seven figures and more),
        // the departments no wider: on a small screen the statement page has no width to spare.
        if (view.isEnabled())
            view.resizeColumnToContents(0);
        ui::widenToValues(view);
        ui::keepColumnsInView(view);
        // The totals are written only after every row is read, so a failure mid-loop leaves the
        // old totals.
        list.txtAmountCharges->setText(shown(amount));
        list.txtPHICCharges->setText(shown(phic));
        list.txtExcessCharges->setText(shown(excess));
    });
}

void LoadPaymentList(const PaymentList& list, const QString& idNum,
                     const SummaryListSettings& settings) {
    const ui::BusyCursor busy;
    trapped([&] {
        QTreeWidget& view = *list.lvwPayments;
        view.setEnabled(true);
        base::Money amount;
        db::Recordset rows =
            app::session().call("Billing..sp_BILLING_LoadPayments", {idNum.trimmed()});
        view.clear();
        view.setEnabled(!rows.eof());
        for (; !rows.eof(); rows.next()) {
            addRow(view,
                   {rows.text("Description"), shown(rows.money("Amount")),
                    settings.paymentDate ? base::toText(rows.field("TransDate")) : QString()});
            amount += rows.money("Amount");
        }
        ui::widenToValues(view);
        ui::keepColumnsInView(view);
        list.txtAmountPayments->setText(shown(amount));
    });
}

void InitProfFeeGrid(ui::TallyGrid& grid, const SummaryListSettings& settings) {
    grid.setCols(6);
    grid.setRows(11);
    grid.initialize();
    // Widths go to setColWidth unconverted. Column 5 has zero width and carries the ItemID that
    // LoadProfFees writes.
    const int widths[] = {275, settings.feeDescriptionWidth, 1120, 1100, 1100, 0};
    const char* const headers[] = {"", "Desciption", "Amount", "PHIC", "Excess", ""};
    for (int col = 0; col < 6; ++col) {
        grid.setColWidth(col, widths[col]);
        grid.setText(0, col, QString::fromLatin1(headers[col]));
    }
    for (int row = 1; row < grid.rows(); ++row)
        grid.setText(row, 0, QString::number(row));
    // Only the Amount column is tallied.
    for (int col = 0; col < 6; ++col)
        grid.setColumnTallied(col, col == 2);
    grid.setColumnAlignment(0, ui::TallyGrid::Centre);
    for (int col : {2, 3, 4})
        grid.setColumnAlignment(col, ui::TallyGrid::Right);
    grid.setColumnDecimals(2, 2);
}

void LoadProfFees(const ProfFeeList& list, const QString& idNum) {
    const ui::BusyCursor busy;
    ui::TallyGrid& grid = *list.grdPF;
    base::Money amount, phic, excess;
    // Row 0 holds the headers, so fees start at row 1.
    grid.setRow(1);
    // Unlike the list loads, a failure here is not caught and reaches the caller.
    db::Recordset rows = app::session().call("Billing..sp_BILLING_LoadPF", {idNum.trimmed()});
    for (; !rows.eof(); rows.next()) {
        grid.addItem(QString());
        grid.setText(grid.row(), 1, rows.text("Description"));
        // A fee the server gives no figure for shows no figure.
        const char* const fields[] = {"Amount", "PHIC", "Excess"};
        for (int col = 2; col <= 4; ++col) {
            const char* field = fields[col - 2];
            grid.setText(grid.row(), col,
                         rows.isNull(field) ? QString() : shown(rows.money(field)));
        }
        grid.setText(grid.row(), 5, rows.text("ItemID"));
        amount += rows.money("Amount");
        phic += rows.money("PHIC");
        excess += rows.money("Excess");
        // Advancing after each fee leaves grid.row() on the first row past the last fee. The
        // blanking loop below starts there.
        grid.setRow(grid.row() + 1);
    }
    // A shorter reload must not leave the fees of the previous one on view.
    for (int row = grid.row(); row < grid.rows(); ++row) {
        for (int col = 1; col <= 5; ++col)
            grid.setText(row, col, QString());
    }
    // The doctors no wider than their names, the tallied column in bold wider than designed:
    // the page keeps room for the grid whole.
    grid.resizeColumnToContents(1);
    ui::widenToValues(grid);
    ui::keepColumnsInView(grid);
    list.txtAmountPF->setText(shown(amount));
    list.txtPHICPF->setText(shown(phic));
    list.txtExcessPF->setText(shown(excess));
}

} // namespace workspace
