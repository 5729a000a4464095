#include "components/revenue_code.h"

#include "base/numbers.h"
#include "db/connection.h"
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

const QString kSearchRevenue = QStringLiteral("BILLING..sp_BILLING_SearchRevenue");

// The plain list dialog: one row per result row, the first column first.
class ListDialog : public RevenuePickList {
public:
    std::optional<int> pick(const QString& caption, const QString& criterion,
                            const db::Recordset& rows) override {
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
        db::Recordset copy = rows;
        copy.moveFirst();
        for (int r = 0; !copy.eof(); copy.next(), ++r)
            for (int c = 0; c < rows.columns().size(); ++c)
                grid->setItem(r, c, new QTableWidgetItem(copy.field(c).toString()));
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
        return grid->currentRow();
    }
};

db::Recordset rowAt(db::Recordset rows, int index) {
    rows.moveFirst();
    for (int i = 0; i < index && !rows.eof(); ++i)
        rows.next();
    return rows;
}

} // namespace

RevenuePickList& RevenueCode::pickList() {
    static ListDialog dialog;
    return m_pickList ? *m_pickList : dialog;
}

bool RevenueCode::ValidateBillingRevenue(const QString& code) {
    db::Connection& c = connection();
    db::Recordset found = c.call(kSearchRevenue, {QStringLiteral("1"), code});
    if (found.recordCount() != 1) {
        const db::Recordset count = c.call(kSearchRevenue, {QStringLiteral("2"), code});
        const int recCount = count.eof() ? 0 : count.integer(QStringLiteral("RecCount"));
        if (recCount <= 0) {
            ui::message(QString(), QStringLiteral("You are not allowed to enter this code."),
                        ui::Icon::Warning);
            return false;
        }
        const db::Recordset list = c.call(kSearchRevenue, {QStringLiteral("0"), code});
        const std::optional<int> chosen =
            pickList().pick(QStringLiteral("Revenue Codes"), code, list);
        if (!chosen || *chosen < 0 || *chosen >= list.recordCount())
            return false;
        found =
            c.call(kSearchRevenue, {QStringLiteral("1"), rowAt(list, *chosen).field(1).toString()});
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
    ARCode = found.text(QStringLiteral("ARCode"));
    RoomID = found.text(QStringLiteral("RoomID"));
    return true;
}

bool RevenueCode::ValidatePostedTransactions(const QString& patientType, const QString& revenueCode,
                                             const QString& idNum) {
    const db::Recordset posted = connection().call(
        QStringLiteral("BILLING..sp_PARS_LoadPostedCharges"), {patientType, revenueCode, idNum});
    const std::optional<int> chosen =
        pickList().pick(QStringLiteral("Posted Charges"), revenueCode, posted);
    if (!chosen || *chosen < 0 || *chosen >= posted.recordCount())
        return false;
    const db::Recordset row = rowAt(posted, *chosen);
    const auto text = [&](int column) { return row.field(column).toString(); };
    ItemID = text(1);
    ItemName = text(2);
    Quantity = qint32(std::clamp(base::roundHalfEven(base::toNumber(text(3)), 0),
                                 double(std::numeric_limits<qint32>::min()),
                                 double(std::numeric_limits<qint32>::max())));
    Amount = base::Money::fromVariant(row.field(4));
    Refnum = text(5);
    RoomID = text(6);
    RequestDocID = text(7);
    AccountNum = text(8);
    return true;
}

} // namespace components
