/*
 * Checks a typed revenue code against one of three search procedures and, on success, fills the
 * member fields from the matching row. Each validator hands `validate` a Source: the procedure,
 * the column that fills ARCode, and whether ARAdjustCode is read. `validate` calls the procedure
 * with first argument "1" to read the code, "2" to count, and "0" plus "##" as the list query.
 * When the code does not match exactly one row, the clerk picks from a list. The list comes from
 * the member's own pick list, else the installed standard one, else a built-in table dialog.
 * ValidatePostedTransactions picks a posted line through the same list and reads it with
 * PostedCharge::fromColumns.
 */
#include "components/revenue_code.h"

#include "base/dates.h"
#include "base/numbers.h"
#include "db/connection.h"
#include "ui/cell_values.h"
#include "ui/column_widths.h"
#include "ui/prompts.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

namespace components {

namespace {

// The Sources differ only in procedure, in which column fills ARCode ("ARCode" or "ACode"), and in
// whether ARAdjustCode is read.
const RevenueCode::Source kBilling{QStringLiteral("BILLING..sp_BILLING_SearchRevenue"),
                                   QStringLiteral("ARCode"), false};
const RevenueCode::Source kPARS{QStringLiteral("BILLING..sp_PARS_SearchRevenue"),
                                QStringLiteral("ACode"), true};
const RevenueCode::Source kAll{QStringLiteral("BILLING..sp_PARS_SearchAllRevenues"),
                               QStringLiteral("ACode"), true};

// The plain list dialog: one row per result row, the first column first.
class ListDialog : public RevenuePickList {
public:
    std::optional<QString> pickCode(db::Connection& connection, const QString& caption,
                                    const QString& criterion, const SearchQuery& query) override {
        // The criterion replaces "##" in the query, and no column is shown as an amount; the code
        // is the second column, index 1.
        const auto row = pick(caption, criterion, query.run(connection, criterion), {});
        // A chosen row with fewer than two columns carries no code, so it counts as no choice.
        if (!row || row->size() < 2)
            return std::nullopt;
        return row->at(1);
    }

    std::optional<PostedCharge> pickPosted(db::Connection& connection, const QString& caption,
                                           const QString& criterion,
                                           const SearchQuery& query) override {
        // The posted query already holds concrete arguments, so it runs unchanged. Its column 4 is
        // shown as an amount, the same column fromColumns reads as Amount.
        const auto row = pick(caption, criterion, query.runUnchanged(connection), {kPostedAmount});
        if (!row)
            return std::nullopt;
        return PostedCharge::fromColumns(*row);
    }

private:
    static constexpr int kPostedAmount = 4;

    // The rows as the list shows them, `amountColumns` as amounts; the chosen row as stored.
    static std::optional<QStringList> pick(const QString& caption, const QString& criterion,
                                           db::Recordset rows, const QList<int>& amountColumns) {
        // Shows the rows read-only with single-row selection and the first row preselected; a
        // double-click accepts like OK. Cancel, or OK with no current row (an empty result),
        // returns nullopt; otherwise it returns every column of the current row.
        QDialog dialog(QApplication::activeWindow());
        dialog.setWindowTitle(caption);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(new QLabel(criterion, &dialog));
        auto* grid = new QTableWidget(rows.recordCount(), int(rows.columns().size()), &dialog);
        grid->setHorizontalHeaderLabels(rows.columns());
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->verticalHeader()->hide();
        // Rewound first, so the grid is filled from the first record whatever the recordset's
        // position.
        rows.moveFirst();
        for (int r = 0; !rows.eof(); rows.next(), ++r)
            for (int c = 0; c < rows.columns().size(); ++c)
                ui::showValue(*grid, r, c, rows.field(c),
                              amountColumns.contains(c) ? ui::Shown::Amount : ui::Shown::Text);
        ui::widenToValues(*grid);
        // With no rows nothing is selected and currentRow stays -1, so OK returns nullopt.
        if (rows.recordCount() > 0)
            grid->selectRow(0);
        layout->addWidget(grid);
        auto* buttons =
            new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        QObject::connect(grid, &QTableWidget::cellDoubleClicked, &dialog, &QDialog::accept);
        layout->addWidget(buttons);
        dialog.resize(560, 400);
        if (ui::showModal(dialog) != QDialog::Accepted || grid->currentRow() < 0)
            return std::nullopt;
        QStringList chosen;
        for (int c = 0; c < grid->columnCount(); ++c)
            chosen << ui::storedText(*grid, grid->currentRow(), c);
        return chosen;
    }
};

// A function-local static pointer, null until setStandardPickList assigns it through the returned
// reference; this file never deletes what it points to.
RevenuePickList*& standardPickList() {
    static RevenuePickList* pickList = nullptr;
    return pickList;
}

} // namespace

// A missing column reads as an empty string, and column 0 is never read. The quantity is rounded
// half to even and clamped before the cast, because casting an out-of-range double to an integer
// is undefined. For example "2.5" gives 2, "3.5" gives 4, and "1e12" gives 2147483647.
PostedCharge PostedCharge::fromColumns(const QStringList& columns) {
    const auto text = [&](int column) {
        return column < columns.size() ? columns[column] : QString();
    };
    PostedCharge line;
    line.ItemID = text(1);
    line.ItemName = text(2);
    line.Quantity = qint32(std::clamp(base::roundHalfEven(base::toNumber(text(3)), 0),
                                      double(std::numeric_limits<qint32>::min()),
                                      double(std::numeric_limits<qint32>::max())));
    line.Amount = base::Money::fromString(text(4));
    line.Refnum = text(5);
    line.RoomID = text(6);
    line.RequestDocID = text(7);
    line.AccountNum = text(8);
    return line;
}

void RevenueCode::setStandardPickList(RevenuePickList* pickList) {
    standardPickList() = pickList;
}

// Precedence: the member's own list, then the standard list, then the built-in dialog, which is
// built on the first call even when unused.
RevenuePickList& RevenueCode::pickList() {
    static ListDialog dialog;
    if (m_pickList)
        return *m_pickList;
    return standardPickList() ? *standardPickList() : dialog;
}

bool RevenueCode::ValidatePARSRevenue(const QString& code) {
    return validate(kPARS, code);
}

bool RevenueCode::ValidateRevenue(const QString& code) {
    return validate(kAll, code);
}

bool RevenueCode::ValidateBillingRevenue(const QString& code) {
    return validate(kBilling, code);
}

// Example: "AB" matches three rows, so the "2" call counts 3. The list then runs {"0", "AB"} and
// the chosen code is read again with "1". Members are assigned only on the path that returns true,
// so every failure leaves them as they were.
bool RevenueCode::validate(const Source& source, const QString& code) {
    db::Connection& c = connection();
    db::Recordset found = c.call(source.procedure, {QStringLiteral("1"), code});
    if (found.recordCount() != 1) {
        const db::Recordset count = c.call(source.procedure, {QStringLiteral("2"), code});
        // A count call that returns no row counts as zero.
        const int recCount = count.eof() ? 0 : count.integer(QStringLiteral("RecCount"));
        if (recCount <= 0) {
            ui::message(QString(), QStringLiteral("You are not allowed to enter this code."),
                        ui::Icon::Warning);
            return false;
        }
        const std::optional<QString> chosen = pickList().pickCode(
            c, QStringLiteral("Revenue Codes"), code,
            SearchQuery{source.procedure, {QStringLiteral("0"), QStringLiteral("##")}});
        if (!chosen)
            return false;
        found = c.call(source.procedure, {QStringLiteral("1"), *chosen});
        // A code gone between the list and the read counts as no choice.
        if (found.eof())
            return false;
    }
    RevenueID = found.text(QStringLiteral("RevenueID"));
    Revenue = found.text(QStringLiteral("Revenue"));
    WithItems = found.text(QStringLiteral("WithItems"));
    SearchInventory = found.flag(QStringLiteral("SearchInventory"));
    LocationID = found.text(QStringLiteral("LocationID"));
    DrCr = found.text(QStringLiteral("DrCr"));
    LGRP = found.text(QStringLiteral("LGRP"));
    ARCode = found.text(source.arCodeColumn);
    // For the billing source ARAdjustCode keeps whatever value it held before.
    if (source.readsAdjustCode)
        ARAdjustCode = found.text(QStringLiteral("ARAdjustCode"));
    // When the row has no RoomID column, RoomID keeps its previous value.
    if (found.hasField(QStringLiteral("RoomID")))
        RoomID = found.text(QStringLiteral("RoomID"));
    return true;
}

// The three identifiers go to the procedure as given, with no "##" binding; revenueCode also
// labels the list. The posted-line members change only when a line is picked.
bool RevenueCode::ValidatePostedTransactions(const QString& patientType, const QString& revenueCode,
                                             const QString& idNum) {
    const std::optional<PostedCharge> chosen =
        pickList().pickPosted(connection(), QStringLiteral("Posted Charges"), revenueCode,
                              SearchQuery{QStringLiteral("BILLING..sp_PARS_LoadPostedCharges"),
                                          {patientType, revenueCode, idNum}});
    if (!chosen)
        return false;
    ItemID = chosen->ItemID;
    ItemName = chosen->ItemName;
    Quantity = chosen->Quantity;
    Amount = chosen->Amount;
    Refnum = chosen->Refnum;
    RoomID = chosen->RoomID;
    RequestDocID = chosen->RequestDocID;
    AccountNum = chosen->AccountNum;
    return true;
}

} // namespace components
