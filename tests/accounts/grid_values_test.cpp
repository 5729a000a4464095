#include "accounts/frmCashBasisPatients.h"
#include "accounts/frmForConsolidation.h"
#include "accounts/frmShowAllocation.h"
#include "lookup/frmChargeSearcher.h"
#include "maintenance_fixture.h"
#include "ui/bound_grid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

// A grid or list as the clerk reads it: its shown columns, their headings, widths and cells.
struct ShownGrid {
    QStringList headings;
    QList<int> widths;
    QList<QStringList> rows;
    QFontMetrics metrics{QFont()};
};

ShownGrid read(QTreeWidget& list) {
    ShownGrid grid;
    grid.metrics = list.fontMetrics();
    for (int c = 0; c < list.columnCount(); ++c) {
        if (list.isColumnHidden(c) || list.columnWidth(c) <= list.header()->minimumSectionSize())
            continue;
        grid.headings << list.headerItem()->text(c);
        grid.widths << list.columnWidth(c);
    }
    for (int r = 0; r < list.topLevelItemCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < list.columnCount(); ++c)
            if (!list.isColumnHidden(c) &&
                list.columnWidth(c) > list.header()->minimumSectionSize())
                cells << list.topLevelItem(r)->text(c);
        grid.rows << cells;
    }
    return grid;
}

// `headingRow`: the grid's row 0 holds its headings (the tally grids) instead of its header.
ShownGrid read(QTableWidget& table, bool headingRow) {
    ShownGrid grid;
    grid.metrics = table.fontMetrics();
    QList<int> shown;
    for (int c = 0; c < table.columnCount(); ++c)
        if (!table.isColumnHidden(c) &&
            table.columnWidth(c) > table.horizontalHeader()->minimumSectionSize())
            shown << c;
    const auto text = [&table](int r, int c) {
        const QTableWidgetItem* item = table.item(r, c);
        return item ? item->text() : QString();
    };
    for (int c : shown) {
        grid.headings << (headingRow ? text(0, c)
                                     : (table.horizontalHeaderItem(c)
                                            ? table.horizontalHeaderItem(c)->text()
                                            : QString()));
        grid.widths << table.columnWidth(c);
    }
    for (int r = headingRow ? 1 : 0; r < table.rowCount(); ++r) {
        QStringList cells;
        for (int c : shown)
            cells << text(r, c);
        grid.rows << cells;
    }
    return grid;
}

struct GridCase {
    const char* name;
    // Opens the window and returns its grid as shown; the window lives in `keep`.
    std::function<ShownGrid(std::shared_ptr<QWidget>& keep)> open;
    QStringList amountHeadings;
};

class GridValues : public DemoAccountsTest, public testing::WithParamInterface<GridCase> {};

// Whole values, each kind in its one form: amounts "#,##0.00", stored dates never in their
// storage form, and no heading or value wider than its column.
TEST_P(GridValues, ShowWholeValuesInTheSystemsForms) {
    std::shared_ptr<QWidget> keep;
    const ShownGrid grid = GetParam().open(keep);
    ASSERT_FALSE(grid.rows.isEmpty());
    static const QRegularExpression amount(QStringLiteral("^-?\\d{1,3}(,\\d{3})*\\.\\d\\d$"));
    static const QRegularExpression stored(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d"));
    for (const QString& heading : GetParam().amountHeadings)
        ASSERT_TRUE(grid.headings.contains(heading)) << heading.toStdString();
    for (qsizetype c = 0; c < grid.headings.size(); ++c) {
        const QString heading = grid.headings[c];
        EXPECT_GE(grid.widths[c], grid.metrics.horizontalAdvance(heading))
            << "heading " << heading.toStdString();
        const bool amounts = GetParam().amountHeadings.contains(heading);
        for (const QStringList& row : grid.rows) {
            const QString cell = row[c];
            EXPECT_GE(grid.widths[c], grid.metrics.horizontalAdvance(cell))
                << heading.toStdString() << ": " << cell.toStdString();
            EXPECT_FALSE(stored.match(cell).hasMatch())
                << heading.toStdString() << ": " << cell.toStdString();
            if (amounts && !cell.isEmpty()) {
                EXPECT_TRUE(amount.match(cell).hasMatch())
                    << heading.toStdString() << ": " << cell.toStdString();
            }
        }
    }
}

template <typename Window> std::shared_ptr<Window> shown(std::shared_ptr<QWidget>& keep) {
    auto window = std::make_shared<Window>();
    keep = window;
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return window;
}

INSTANTIATE_TEST_SUITE_P(
    Grids, GridValues,
    testing::Values(
        GridCase{"PostedCharges",
                 [](std::shared_ptr<QWidget>& keep) {
                     auto list = std::make_shared<lookup::frmChargeSearcher>();
                     keep = list;
                     list->SearchCaption = QStringLiteral("Posted Charges");
                     list->Query = {QStringLiteral("BILLING..sp_PARS_LoadPostedCharges"),
                                    {QStringLiteral("I"), QStringLiteral("DP"),
                                     QStringLiteral("260001")}};
                     list->Form_Load();
                     list->show();
                     return read(*list->grdDispWindow, false);
                 },
                 {"Amount"}},
        GridCase{"LumpsumDeposits",
                 [](std::shared_ptr<QWidget>& keep) {
                     auto window = shown<accounts::frmShowAllocation>(keep);
                     window->setFormType(QStringLiteral("P"));
                     window->Form_Activate();
                     return read(*window->lvwLookUp);
                 },
                 {"Amount"}},
        GridCase{"LumpsumDepositPatients",
                 [](std::shared_ptr<QWidget>& keep) {
                     auto window = shown<accounts::frmShowAllocation>(keep);
                     window->setFormType(QStringLiteral("P"));
                     window->Form_Activate();
                     window->lvwLookUp->setCurrentItem(window->lvwLookUp->topLevelItem(0));
                     window->cboSearch->setCurrentIndex(0);
                     window->txtLastName->clear();
                     window->cmdFind[1]->click();
                     window->cmdFind[0]->click();
                     return read(*window->lvwPatients, true);
                 },
                 {}},
        GridCase{"ForConsolidation",
                 [](std::shared_ptr<QWidget>& keep) {
                     auto window = shown<accounts::frmForConsolidation>(keep);
                     return read(*window->grdList, true);
                 },
                 {}},
        GridCase{"OverCreditLimit",
                 [](std::shared_ptr<QWidget>& keep) {
                     auto window = shown<accounts::frmCashBasisPatients>(keep);
                     return read(*window->lvwPatients);
                 },
                 {"Total Bill", "Credit Limit"}}),
    [](const testing::TestParamInfo<GridCase>& info) { return info.param.name; });

} // namespace
