#include "partition/partition_grids.h"

#include "app/text_helpers.h"
#include "base/convert.h"
#include "db/recordset.h"
#include "partition/allocation_rules.h"
#include "ui/ctlGrid.h"

namespace partition {

using Rules = AllocationRules;

namespace {

void layOut(ui::ctlGrid& grid, const QVector<std::pair<int, const char*>>& columns, int shareCol,
            bool lockShare) {
    grid.setCols(int(columns.size()));
    for (int c = 0; c < columns.size(); ++c) {
        grid.SetColWidth(c, columns[c].first);
        grid.SetText(0, c, QString::fromLatin1(columns[c].second));
    }
    for (int c = 1; c < grid.Cols(); ++c)
        grid.SetColumnLock(c, c != shareCol || lockShare);
}

// The next row to write, growing the grid when it runs out.
int nextRow(ui::ctlGrid& grid, int& counter) {
    ++counter;
    if (counter >= grid.Rows())
        grid.setRows(grid.Rows() + 1);
    return counter;
}

QString amount(const db::Recordset& r, const char* column) {
    return Rules::cellText(r.number(QLatin1String(column)));
}

} // namespace

void setUpGrids(ui::ctlGrid& hospital, ui::ctlGrid& fees, bool lockShares) {
    layOut(hospital,
           {{0, ""},
            {2800, "Description"},
            {1500, "Amount"},
            {1500, "Discount"},
            {1500, "PHIC"},
            {1500, "HMO/Comp"},
            {1500, "Excess"},
            {0, ""},
            {0, ""},
            {0, ""},
            {0, ""}},
           hosp::Share, lockShares);
    hospital.SetColumnFilter(hosp::Share, ui::ctlGrid::SignedNumber);
    layOut(fees,
           {{0, ""},
            {2800, "Description"},
            {1300, "Amount"},
            {1300, "Payment"},
            {1200, "Discount"},
            {1200, "PHIC"},
            {1200, "HMO/Comp"},
            {1300, "Excess"},
            {0, ""},
            {0, ""},
            {0, ""}},
           fee::Share, lockShares);
}

void loadHospitalCharges(ui::ctlGrid& grid, db::Recordset r) {
    if (r.eof())
        return;
    int counter = 0;
    QString previous = QStringLiteral("X");
    for (; !r.eof(); r.next()) {
        int row = nextRow(grid, counter);
        const QString code = r.text("MedicareType");
        const bool opens = code != previous;
        if (opens) {
            grid.SetText(row, hosp::Description, Rules::categoryTitle(code));
            grid.SetText(row, hosp::Category, code);
        }
        previous = code;
        if (r.text("TransType") == QLatin1String("1")) {
            grid.SetText(row, hosp::PHIC, amount(r, "PHIC"));
            continue;
        }
        if (opens)
            row = nextRow(grid, counter);
        const QString phic = amount(r, "PHIC");
        grid.SetText(row, hosp::RevenueID, r.text("RevenueID"));
        grid.SetText(row, hosp::Description, QStringLiteral(">>") + r.text("Description"));
        grid.SetText(row, hosp::Amount, amount(r, "Amount"));
        grid.SetText(row, hosp::Discount, amount(r, "Discount"));
        grid.SetText(row, hosp::PHIC, phic == QLatin1String("0.00") ? QString() : phic);
        grid.SetText(row, hosp::Share, amount(r, "hmo"));
        grid.SetText(row, hosp::ItemID, r.text("ItemID"));
        grid.SetText(row, hosp::DrCr, r.text("DrCr"));
        grid.SetText(row, hosp::Excess,
                     Rules::loadedHospitalExcess(r.number("Amount"), r.number("Discount"),
                                                 r.number("PHIC"), grid.GetText(row, hosp::Share)));
        grid.SetText(row, hosp::LGRP, r.text("LGRP"));
        grid.SetText(row, hosp::Category, code);
    }
    grid.setRows(grid.Rows() + 1);
}

void loadProfessionalFees(ui::ctlGrid& grid, db::Recordset r) {
    int counter = 0;
    for (; !r.eof(); r.next()) {
        const int row = nextRow(grid, counter);
        grid.SetText(row, fee::RevenueID, r.text("RevenueID"));
        grid.SetText(row, fee::Description, r.text("Description"));
        grid.SetText(row, fee::Payment, amount(r, "Payment"));
        grid.SetText(row, fee::Amount, amount(r, "Amount"));
        grid.SetText(row, fee::Discount, amount(r, "Discount"));
        grid.SetText(row, fee::PHIC, amount(r, "PHIC"));
        grid.SetText(row, fee::Share, amount(r, "hmo"));
        grid.SetText(row, fee::ItemID, r.text("ItemID"));
        grid.SetText(row, fee::DrCr, r.text("DrCr"));
        grid.SetText(row, fee::Excess,
                     Rules::cellText(r.number("Amount") - r.number("PHIC") - r.number("hmo") -
                                     r.number("Discount") - r.number("Payment")));
        grid.SetText(row, fee::LGRP, r.text("LGRP"));
    }
}

bool isCategoryRow(const ui::ctlGrid& hospital, int row) {
    return !hospital.GetText(row, hosp::Description).isEmpty() &&
           hospital.GetText(row, hosp::RevenueID).isEmpty();
}

base::Money hospitalShares(const ui::ctlGrid& hospital) {
    base::Money total;
    for (int row = 1; row < hospital.Rows(); ++row)
        if (!hospital.GetText(row, hosp::RevenueID).isEmpty())
            total += app::ToCurrency(hospital.GetText(row, hosp::Share));
    return total;
}

base::Money feeShares(const ui::ctlGrid& fees) {
    base::Money total;
    for (int row = 1; row < fees.Rows(); ++row)
        total += app::ToCurrency(fees.GetText(row, fee::Share));
    return total;
}

void recomputeHospitalExcess(ui::ctlGrid& g, int row) {
    g.SetText(row, hosp::Excess,
              Rules::excessAfterEdit(g.GetText(row, hosp::Amount),
                                     {g.GetText(row, hosp::Discount), g.GetText(row, hosp::PHIC),
                                      g.GetText(row, hosp::Share)}));
}

void recomputeFeeExcess(ui::ctlGrid& g, int row) {
    g.SetText(row, fee::Excess,
              Rules::excessAfterEdit(g.GetText(row, fee::Amount),
                                     {g.GetText(row, fee::Payment), g.GetText(row, fee::PHIC),
                                      g.GetText(row, fee::Share), g.GetText(row, fee::Discount)}));
}

QVariantList hospitalLineArguments(const ui::ctlGrid& g, int row, const QString& idNum,
                                   const QString& account) {
    auto cell = [&](int col) { return g.GetText(row, col); };
    auto money = [&](int col) { return Rules::cellText(app::ToCurrency(cell(col))); };
    return {idNum,
            cell(hosp::RevenueID),
            cell(hosp::ItemID),
            cell(hosp::Description),
            money(hosp::Amount),
            money(hosp::PHIC),
            money(hosp::Share),
            money(hosp::Excess),
            money(hosp::Discount),
            cell(hosp::DrCr),
            cell(hosp::LGRP),
            QStringLiteral("0"),
            cell(hosp::Category),
            account};
}

QVariantList feeLineArguments(const ui::ctlGrid& g, int row, const QString& idNum,
                              const QString& account) {
    auto cell = [&](int col) { return g.GetText(row, col); };
    return {idNum,
            cell(fee::RevenueID),
            cell(fee::ItemID),
            cell(fee::Description),
            cell(fee::Amount),
            cell(fee::PHIC),
            Rules::cellText(app::ToCurrency(cell(fee::Share))),
            cell(fee::Excess),
            cell(fee::Discount),
            cell(fee::DrCr),
            cell(fee::LGRP),
            cell(fee::Payment),
            QString(),
            account};
}

} // namespace partition
