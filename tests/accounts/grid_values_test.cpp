/*
 * Parameterised checks that grids, lists and amount boxes across many windows show whole values in
 * the system's forms. Each GridCase opens a window on demo data, and read() turns its shown
 * columns into a ShownGrid: headings, widths, cells, and the width each needs. The test then
 * requires amount cells in "#,##0.00", no cell starting with a stored date, and each column at
 * least as wide as its heading and cells. BoxValues does the same for named line edits. The window
 * stays alive in `keep`, a shared_ptr held by the test body, whose deleter closes workspace shells
 * instead of deleting them.
 */
#include "accounts/frmAllocationPayment.h"
#include "accounts/frmCashBasisPatients.h"
#include "accounts/frmConsolidation.h"
#include "accounts/frmForConsolidation.h"
#include "accounts/frmPromisory.h"
#include "accounts/frmRoomTransfer.h"
#include "accounts/frmShowAllocation.h"
#include "accounts/frmSplitCharges.h"
#include "accounts/frmTransferAccount.h"
#include "app/program_state.h"
#include "app/session.h"
#include "app/window_registry.h"
#include "base/numbers.h"
#include "base/typed_amount.h"
#include "builders.h"
#include "discounts/frmDiscountComputation.h"
#include "discounts/frmPackageEntry.h"
#include "discounts/frmSpecialProcedures.h"
#include "inpatient/close_open_account_page.h"
#include "inpatient/inpatient_shell.h"
#include "inpatient/transaction_entry_page.h"
#include "inpatient_workspace.h"
#include "lookup/frmChargeSearcher.h"
#include "maintenance_fixture.h"
#include "pick_list.h"
#include "outpatient/frmOutPatientV1.h"
#include "partition/frmSOABreakDownPartitionVer1.h"
#include "partition/frmSOABreakDownPartitionVer2.h"
#include "partition/partition_grids.h"
#include "phic/frmMedComputation.h"
#include "statement_page_fit.h"
#include "ui/GridEntry.h"
#include "ui/bound_grid.h"
#include "ui/column_widths.h"
#include "ui/ctlGrid.h"
#include "ui/scripted_responder.h"
#include "ui/tally_grid.h"
#include "workspace/charge_entry_grid.h"
#include "workspace/charge_rules.h"
#include "workspace/soa_page.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <cmath>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

// A grid or list as the clerk reads it: its shown columns, their headings and widths, its cells,
// and the width each heading's text and each cell needs to show whole in its own font.
struct ShownGrid {
    // The lists run parallel: headings, widths and headingNeeds have one entry per shown column,
    // and each entry of rows and needs has one cell per shown column.
    QStringList headings;
    QList<int> widths;
    QList<QStringList> rows;
    QList<int> headingNeeds;
    QList<QList<int>> needs;
};

// The width a cell's text takes in `font`, with the margins the view keeps on either side and
// the grid line a table draws across its cells.
int need(const QAbstractItemView& view, const QFont& font, const QString& text) {
    // The style's focus-frame margin plus one, kept on each side. For example, with a metric of 2
    // and text 41.2 pixels wide, the need is 42 + 2 × 3 + 1 = 49 in a table that shows its grid.
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    const auto* table = qobject_cast<const QTableView*>(&view);
    const int gridLine = table && table->showGrid() ? 1 : 0;
    // Laid out at its exact width: a fraction of a pixel short wraps or cuts the text.
    return int(std::ceil(QFontMetricsF(font).horizontalAdvance(text))) + 2 * margin + gridLine;
}

// A column counts as shown when it is not hidden and is wider than the header's least section
// size. A column squeezed down to that size is treated as hidden.
ShownGrid read(QTreeWidget& list) {
    ShownGrid grid;
    QList<int> shown;
    for (int c = 0; c < list.columnCount(); ++c)
        if (!list.isColumnHidden(c) && list.columnWidth(c) > list.header()->minimumSectionSize())
            shown << c;
    for (int c : shown) {
        const QTreeWidgetItem& heading = *list.headerItem();
        grid.headings << heading.text(c);
        // A heading's need is its text width alone, with no margins added, unlike a cell's.
        grid.headingNeeds << QFontMetrics(heading.font(c)).horizontalAdvance(heading.text(c));
        grid.widths << list.columnWidth(c);
    }
    for (int r = 0; r < list.topLevelItemCount(); ++r) {
        const QTreeWidgetItem& item = *list.topLevelItem(r);
        QStringList cells;
        QList<int> needs;
        for (int c : shown) {
            cells << item.text(c);
            needs << need(list, item.font(c), item.text(c));
        }
        grid.rows << cells;
        grid.needs << needs;
    }
    return grid;
}

// `headingRow`: the grid's row 0 holds its headings (the tally and entry grids) instead of its
// header. With `narrowToo` a column narrower than the header's least width counts as shown too:
// for grids where such a column is no way of keeping data out of sight.
ShownGrid read(QTableView& table, bool headingRow, bool narrowToo = false) {
    ShownGrid grid;
    const QAbstractItemModel& model = *table.model();
    // With narrowToo the least width is 0, so every column that is not hidden and is wider than
    // zero is read.
    const int least = narrowToo ? 0 : table.horizontalHeader()->minimumSectionSize();
    QList<int> shown;
    for (int c = 0; c < model.columnCount(); ++c)
        if (!table.isColumnHidden(c) && table.columnWidth(c) > least)
            shown << c;
    const auto text = [&model](int r, int c) { return model.index(r, c).data().toString(); };
    // A cell's own FontRole font wins, otherwise the table's font is used, so bold or larger cells
    // are measured as drawn.
    const auto font = [&table, &model](int r, int c) {
        const QVariant font = model.index(r, c).data(Qt::FontRole);
        return font.isValid() ? font.value<QFont>() : table.font();
    };
    for (int c : shown) {
        const QString heading =
            headingRow ? text(0, c) : model.headerData(c, Qt::Horizontal).toString();
        grid.headings << heading;
        grid.headingNeeds
            << (headingRow
                    ? need(table, font(0, c), heading)
                    : QFontMetrics(table.horizontalHeader()->font()).horizontalAdvance(heading));
        grid.widths << table.columnWidth(c);
    }
    // When row 0 holds headings, the data starts at row 1.
    for (int r = headingRow ? 1 : 0; r < model.rowCount(); ++r) {
        QStringList cells;
        QList<int> needs;
        for (int c : shown) {
            cells << text(r, c);
            needs << need(table, font(r, c), text(r, c));
        }
        grid.rows << cells;
        grid.needs << needs;
    }
    return grid;
}

// "#,##0.00", the system's form of an amount.
bool inAmountForm(const QString& text) {
    // One to three leading digits, then groups of three after commas, exactly two decimals and an
    // optional minus. "1,234,567.89" and "-5.00" match, while "1234.50" and "1,500" do not.
    static const QRegularExpression amount(QStringLiteral("^-?\\d{1,3}(,\\d{3})*\\.\\d\\d$"));
    return amount.match(text).hasMatch();
}

// The name also serves as the test's parameter name. amountHeadings lists the columns whose cells
// must be amounts, and an empty list checks only widths and dates.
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
    // An empty grid would pass every check, so a case must show at least one row.
    ASSERT_FALSE(grid.rows.isEmpty());
    // Matches text starting with four digits, a dash, two digits, a dash and two digits: a date
    // left in its storage form.
    static const QRegularExpression stored(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d"));
    // Every named amount heading must be among the shown headings, otherwise a renamed or hidden
    // column would skip the amount check unnoticed.
    for (const QString& heading : GetParam().amountHeadings)
        ASSERT_TRUE(grid.headings.contains(heading)) << heading.toStdString();
    for (qsizetype c = 0; c < grid.headings.size(); ++c) {
        const QString heading = grid.headings[c];
        EXPECT_GE(grid.widths[c], grid.headingNeeds[c]) << "heading " << heading.toStdString();
        const bool amounts = GetParam().amountHeadings.contains(heading);
        for (qsizetype r = 0; r < grid.rows.size(); ++r) {
            const QString cell = grid.rows[r][c];
            EXPECT_GE(grid.widths[c], grid.needs[r][c])
                << heading.toStdString() << ": " << cell.toStdString();
            EXPECT_FALSE(stored.match(cell).hasMatch())
                << heading.toStdString() << ": " << cell.toStdString();
            // Empty amount cells are allowed; only text that is there must be in amount form.
            if (amounts && !cell.isEmpty()) {
                EXPECT_TRUE(inAmountForm(cell))
                    << heading.toStdString() << ": " << cell.toStdString();
            }
        }
    }
}

// `before` sets the window's inputs, as its opener does before showing it.
template <typename Window>
std::shared_ptr<Window> shown(std::shared_ptr<QWidget>& keep,
                              const std::function<void(Window&)>& before = {}) {
    // keep takes ownership before `before` runs, so the window is released with the test even if
    // it fails while showing.
    auto window = std::make_shared<Window>();
    keep = window;
    if (before)
        before(*window);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return window;
}

// The statement page of demo admission 260003 in the workspace `window`.
workspace::SOAPage& statementPage(std::shared_ptr<QWidget>& keep, const char* window) {
    // The QPointer turns null if the shell is deleted. keep's deleter closes the shell through
    // closeWindow instead of deleting it, and the page returned is the first SOAPage found in the
    // shell.
    QPointer<inpatient::InPatientShell> shell = testkit::openInPatientShell(
        QString::fromLatin1(window), QStringLiteral("260003"), QStringLiteral("H000103"));
    EXPECT_TRUE(shell);
    keep = std::shared_ptr<QWidget>(shell.data(), [](QWidget* w) { testkit::closeWindow(w); });
    return *shell->findChild<workspace::SOAPage*>();
}

// The account transfer of demo admission 260003 in the window `Window` of either generation.
template <typename Window = accounts::frmTransferAccount>
std::shared_ptr<Window> transferOf260003(std::shared_ptr<QWidget>& keep) {
    auto window = std::make_shared<Window>();
    keep = window;
    window->setAdmissionNumber(QStringLiteral("260003"));
    window->setHospNum(QStringLiteral("H000103"));
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return window;
}

// The partition window of demo admission 260003 for its first company, as the statement page
// opens it; `Dialog` is one of the partition windows that save the whole bill at once.
template <typename Dialog>
std::shared_ptr<Dialog> partitionOf260003(std::shared_ptr<QWidget>& keep) {
    // The admission, company account and its name are set before show, because showing the dialog
    // loads them.
    auto dialog = std::make_shared<Dialog>();
    keep = dialog;
    dialog->setProperty("AdmissionNumber", QStringLiteral("260003"));
    dialog->setProperty("HospNumber", QStringLiteral("H000103"));
    dialog->setProperty("AccountNum", QStringLiteral("C0002"));
    dialog->setProperty("AccountName", QStringLiteral("LAGUNA MUTUAL HEALTH PLAN"));
    dialog->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    return dialog;
}

// The Transaction Entry grid of demo admission 260003 at 1366x768 with lines of six and seven
// figures, priced and computed as the grid does; the amounts lie inside the grid's view.
ShownGrid entryGridOf260003(std::shared_ptr<QWidget>& keep) {
    // The workspace is sized to 1366x768 and the bill mode refreshed before page 2, Transaction
    // Entry, is selected.
    QPointer<inpatient::InPatientShell> shell = testkit::openInPatientShell(
        QStringLiteral("frmInPatient"), QStringLiteral("260003"), QStringLiteral("H000103"));
    EXPECT_TRUE(shell);
    keep = std::shared_ptr<QWidget>(shell.data(), [](QWidget* w) { testkit::closeWindow(w); });
    shell->resize(testkit::kWorkspaceAt1366x768);
    shell->entryState().BillMode = workspace::updateBillMode();
    shell->SelectPage(2);
    workspace::ChargeEntryGrid& grid = *shell->transactionEntryPage()->grid;
    // The three prices are 150,000.00, 1,234,567.89 and 9,999,999.99, each typed as the grid shows
    // an amount and given a quantity of 1.
    const double prices[] = {150000, 1234567.89, 9999999.99};
    for (int row = 1; row <= 3; ++row) {
        grid.setCell(row, workspace::colDeptCode, QStringLiteral("RA"));
        grid.setCell(row, workspace::colDescription, QStringLiteral("RADIOLOGY"));
        grid.setCell(row, workspace::colPrice,
                     base::formatNumber(prices[row - 1], QStringLiteral("#,##0.00")));
        grid.setCell(row, workspace::colQuantity, QStringLiteral("1"));
        // ComputeLineAmount works on the current cell's row, so the row is made current first.
        grid.setCurrentCell(row, workspace::colQuantity);
        grid.ComputeLineAmount();
    }
    QApplication::processEvents();
    QTableWidget& table = *grid.grdRevenueEntry;
    // The price and amount cells of the first line must lie inside the viewport, so reaching the
    // wide columns needs no scrolling.
    for (const int column : {workspace::colPrice, workspace::colAmount})
        EXPECT_TRUE(
            table.viewport()->rect().contains(table.visualRect(table.model()->index(1, column))))
            << column;
    return read(table, true);
}

// The out-patient fee grid of demo visit 000460B after the clerk types a new fee for its doctor.
ShownGrid visitFeesAfterAChange(std::shared_ptr<QWidget>& keep) {
    // Adds a 500.00 MD line for doctor D001 to the visit, so the fee grid has a row to change.
    testkit::addCharge(app::session(), {.idNum = QStringLiteral("000460B"),
                                        .revenueId = QStringLiteral("MD"),
                                        .itemId = QStringLiteral("D001"),
                                        .refNum = QStringLiteral("CS0004601"),
                                        .amount = base::Money::fromDouble(500),
                                        .drCr = QStringLiteral("P")});
    app::windows().addWorkspace(QStringLiteral("frmOutPatientV1"),
                                [](QWidget* p) { return new outpatient::frmOutPatientV1(p); });
    app::PatientWorkspace* workspace =
        app::windows().createWorkspace(QStringLiteral("frmOutPatientV1"), nullptr);
    workspace->setAdmissionNumber(QStringLiteral("000460B"));
    workspace->setHospNum(QStringLiteral("H000103"));
    // gOutPatientOpen is set while the workspace is open and cleared again by keep's deleter.
    app::gOutPatientOpen = true;
    workspace->widget()->show();
    keep = std::shared_ptr<QWidget>(workspace->widget(), [](QWidget* w) {
        testkit::closeWindow(w);
        app::gOutPatientOpen = false;
    });
    auto* page = workspace->widget()->findChild<workspace::SOAPage*>();
    page->chkPF->setChecked(true);
    ui::TallyGrid& fees = *page->grdPF;
    // The workspace must be the active window for the editor to take focus and receive the Return.
    QApplication::setActiveWindow(workspace->widget());
    fees.setFocus();
    fees.setRow(1);
    fees.setCurrentCell(1, 2);
    fees.editItem(fees.item(1, 2));
    // The tally grid edits through a child line edit with this object name. Return commits the
    // typed 1500, and the grid shows it as 1,500.00.
    auto* editor = fees.findChild<QLineEdit*>(QStringLiteral("TallyGridEditor"));
    EXPECT_TRUE(editor);
    if (editor) {
        editor->setText(QStringLiteral("1500"));
        QTest::keyClick(editor, Qt::Key_Return);
    }
    EXPECT_EQ(fees.text(1, 2), QStringLiteral("1,500.00"));
    return read(fees, true);
}

// The room upgrade of demo admission 260050, moved from the ward to a private suite; its posting
// is agreed to.
std::shared_ptr<accounts::frmRoomTransfer> roomUpgradeOf260050(std::shared_ptr<QWidget>& keep) {
    return shown<accounts::frmRoomTransfer>(keep, [](accounts::frmRoomTransfer& w) {
        w.setIDNum(QStringLiteral("260050"));
        w.setHospNum(QStringLiteral("H000104"));
        w.setNewRoom(QStringLiteral(" 201"));
    });
}

// The PHIC estimate of demo admission 260001, its computation or its doctors' grid.
ShownGrid phicEstimateOf260001(std::shared_ptr<QWidget>& keep, bool doctors) {
    auto window = shown<phic::frmMedComputation>(keep, [](phic::frmMedComputation& w) {
        w.setIDNum(QStringLiteral("260001"));
        w.setHospNum(QStringLiteral("H000101"));
    });
    // The two grids are found by object name, and each is read through its view.
    const auto* grid = window->findChild<ui::GridEntry*>(doctors ? QStringLiteral("geDoctor")
                                                                 : QStringLiteral("geCompute"));
    return read(*grid->view(), true);
}

// The discount computation of demo admission 260007, as opened or with the senior citizen's
// discount computed.
ShownGrid discountsOf260007(std::shared_ptr<QWidget>& keep, bool computed) {
    auto window = shown<discounts::frmDiscountComputation>(
        keep, [](discounts::frmDiscountComputation& w) {
            w.setProperty("IDNum", QStringLiteral("260007"));
            w.setProperty("HospNum", QStringLiteral("H000301"));
            w.setProperty("Account", QStringLiteral("H000301"));
            w.setProperty("RoomNo", QStringLiteral("310"));
        });
    if (computed) {
        // The loop does not stop, so the last type whose text starts with "CF" is chosen. Go and
        // Compute then fill the discount grid.
        auto* types = window->findChild<QComboBox*>(QStringLiteral("cmbDiscount"));
        for (int i = 0; i < types->count(); ++i)
            if (types->itemText(i).startsWith(QStringLiteral("CF")))
                types->setCurrentIndex(i);
        window->findChild<QPushButton*>(QStringLiteral("cmdGo"))->click();
        window->findChild<QPushButton*>(QStringLiteral("cmdCompute"))->click();
    }
    return read(*window->findChild<ui::TallyGrid*>(QStringLiteral("grdSeniorDiscount")), true);
}

// The package entry of demo visit 000461B with the check-up PKG02 searched: its lines as posted
// (`posted`) or the package's items.
ShownGrid packageOf000461B(std::shared_ptr<QWidget>& keep, bool posted) {
    auto window = shown<discounts::frmPackageEntry>(keep, [](discounts::frmPackageEntry& w) {
        w.setIDNum(QStringLiteral("000461B"));
        w.setHospNum(QStringLiteral("H000103"));
        w.setAccountNum(QStringLiteral("H000103"));
    });
    // Return in the code box searches the package, and its name confirms the search found PKG02.
    window->txtPackageCode->setText(QStringLiteral("PKG02"));
    QTest::keyClick(window->txtPackageCode, Qt::Key_Return);
    EXPECT_EQ(window->txtPackageName->text(), QStringLiteral("EXECUTIVE CHECK-UP"));
    return read(posted ? *window->grdDetails : *window->grdPackage, true);
}

// The first generation's partition of 260003 after the clerk types a doctor's HMO share as a
// plain number.
ShownGrid partitionFeeTyped(std::shared_ptr<QWidget>& keep) {
    auto dialog = partitionOf260003<partition::frmSOABreakDownPartitionVer1>(keep);
    ui::ctlGrid& fees = *dialog->grdProfFee;
    // A new grid refuses its first commit.
    for (const auto& [column, typed] :
         {std::pair{int(partition::fee::Description), QString()},
          std::pair{int(partition::fee::Share), QStringLiteral("1234.5")}}) {
        fees.setRow(1);
        fees.setCol(column);
        fees.ShowEntry();
        fees.entry()->clear();
        QTest::keyClicks(fees.entry(), typed);
        QTest::keyClick(fees.entry(), Qt::Key_Return);
    }
    EXPECT_EQ(fees.GetText(1, partition::fee::Share), QStringLiteral("1,234.50"));
    return read(*fees.grid(), true);
}

// Each case is named by its first field in the test's name. Its last field lists the headings
// whose cells are amounts.
INSTANTIATE_TEST_SUITE_P(
    Grids, GridValues,
    testing::Values(
        GridCase{"PostedCharges",
                 [](std::shared_ptr<QWidget>& keep) {
                     auto list = std::make_shared<lookup::frmChargeSearcher>();
                     keep = list;
                     list->SearchCaption = QStringLiteral("Posted Charges");
                     // The search runs the named stored procedure with these three parameters when
                     // Form_Load is called.
                     list->Query = {
                         QStringLiteral("BILLING..sp_PARS_LoadPostedCharges"),
                         {QStringLiteral("I"), QStringLiteral("DP"), QStringLiteral("260001")}};
                     list->Form_Load();
                     list->show();
                     // This list keeps its headings in its header, not in row 0.
                     return read(*list->grdDispWindow, false);
                 },
                 {"Amount"}},
        GridCase{"LumpsumDeposits",
                 [](std::shared_ptr<QWidget>& keep) {
                     auto window = shown<accounts::frmShowAllocation>(keep);
                     window->setFormType(QStringLiteral("P"));
                     // Form_Activate loads the deposit list.
                     window->Form_Activate();
                     return read(*window->lvwLookUp);
                 },
                 {"Amount"}},
        GridCase{"LumpsumDepositPatients",
                 [](std::shared_ptr<QWidget>& keep) {
                     auto window = shown<accounts::frmShowAllocation>(keep);
                     window->setFormType(QStringLiteral("P"));
                     window->Form_Activate();
                     // The first deposit is chosen with an empty last name. cmdFind[1] empties the
                     // patient grid, and cmdFind[0] then lists the deposit's patients.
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
        // The lines of the visit 000460B to consolidate into admission 260003, at the window's
        // own size.
        GridCase{"ConsolidationLines",
                 [](std::shared_ptr<QWidget>& keep) {
                     ui::ScriptedResponder picking;
                     // The pick is scripted before Search, so the first visit, 000460B, is taken.
                     picking.onModal([](QDialog& list) { return testkit::pickFirstRow(list); });
                     auto window = shown<accounts::frmConsolidation>(
                         keep, [](accounts::frmConsolidation& w) {
                             w.setAdmissionNumber(QStringLiteral("260003"));
                             w.setHospNum(QStringLiteral("H000103"));
                         });
                     window->cmdSearch->click();
                     EXPECT_EQ(window->txtOPDID->text(), QStringLiteral("000460B"));
                     return read(*window->grdList, true);
                 },
                 {"Amount"}},
        GridCase{"OverCreditLimit",
                 [](std::shared_ptr<QWidget>& keep) {
                     auto window = shown<accounts::frmCashBasisPatients>(keep);
                     return read(*window->lvwPatients);
                 },
                 {"Total Bill", "Credit Limit"}},
        GridCase{"InPatientFees",
                 [](std::shared_ptr<QWidget>& keep) {
                     return read(*statementPage(keep, "frmInPatient").grdPF, true);
                 },
                 {"Amount", "PHIC", "Excess"}},
        // A bill the size of a long confinement: its departments run to seven figures.
        GridCase{"SevenFigureSummary",
                 [](std::shared_ptr<QWidget>& keep) {
                     // A 2,480,450.00 charge makes the department totals run to seven figures.
                     testkit::addCharge(app::session(),
                                        {.idNum = QStringLiteral("260003"),
                                         .refNum = QStringLiteral("CS9999999"),
                                         .amount = base::Money::fromDouble(2480450)});
                     return read(*statementPage(keep, "frmInPatientV1").lvwCharges);
                 },
                 {"Amount", "PHIC", "Excess"}},
        GridCase{"TransferDoctors",
                 [](std::shared_ptr<QWidget>& keep) {
                     auto window = transferOf260003(keep);
                     // narrowToo counts columns narrower than the header's least width as shown,
                     // so they are checked too.
                     return read(*window->grdDoctors[0], true, true);
                 },
                 {"Amount"}},
        GridCase{"TransferDoctorsSecondGeneration",
                 [](std::shared_ptr<QWidget>& keep) {
                     auto window = transferOf260003<accounts::frmTransferAccountV2>(keep);
                     return read(*window->grdDoctors[0], true, true);
                 },
                 {"Amount"}},
        GridCase{"PartitionHospitalCharges",
                 [](std::shared_ptr<QWidget>& keep) {
                     auto dialog = partitionOf260003<partition::frmSOABreakDownPartitionVer2>(keep);
                     return read(*dialog->grdHospCharges->grid(), true);
                 },
                 {"Amount", "Discount", "PHIC", "Primary HMO", "Secondary HMO", "Excess"}},
        GridCase{"PartitionProfessionalFees",
                 [](std::shared_ptr<QWidget>& keep) {
                     auto dialog = partitionOf260003<partition::frmSOABreakDownPartitionVer1>(keep);
                     return read(*dialog->grdProfFee->grid(), true);
                 },
                 {"Amount", "Payment", "Discount", "PHIC", "HMO/Comp", "Excess"}},
        GridCase{"PartitionProfessionalFeesSecondGeneration",
                 [](std::shared_ptr<QWidget>& keep) {
                     auto dialog = partitionOf260003<partition::frmSOABreakDownPartitionVer2>(keep);
                     return read(*dialog->grdProfFee->grid(), true);
                 },
                 {"Amount", "Payment", "Discount", "PHIC", "Primary HMO", "Secondary HMO",
                  "Excess"}},
        GridCase{"PartitionProfessionalFeeTyped",
                 partitionFeeTyped,
                 {"Amount", "Payment", "Discount", "PHIC", "HMO/Comp", "Excess"}},
        GridCase{"EntryGridSevenFigures", entryGridOf260003, {"Price", "Amount"}},
        GridCase{"VisitFeesAfterAChange", visitFeesAfterAChange, {"Amount", "PHIC", "Excess"}},
        GridCase{"PhicEstimate",
                 [](std::shared_ptr<QWidget>& keep) { return phicEstimateOf260001(keep, false); },
                 {"Actual ", "Medicare ", "Patient"}},
        GridCase{"PhicEstimateDoctors",
                 [](std::shared_ptr<QWidget>& keep) { return phicEstimateOf260001(keep, true); },
                 {"Actual ", "Medicare "}},
        GridCase{"SpecialProcedures",
                 [](std::shared_ptr<QWidget>& keep) {
                     auto window = shown<discounts::frmSpecialProcedures>(
                         keep, [](discounts::frmSpecialProcedures& w) {
                             w.setProperty("AdmissionNumber", QStringLiteral("260002"));
                         });
                     return read(*window->mshList, true);
                 },
                 {" Amount "}},
        GridCase{"DiscountComputationOpened",
                 [](std::shared_ptr<QWidget>& keep) { return discountsOf260007(keep, false); },
                 {"GROSS AMOUNT", "PHILHEALTH", "DISCOUNT"}},
        GridCase{"DiscountComputation",
                 [](std::shared_ptr<QWidget>& keep) { return discountsOf260007(keep, true); },
                 {"GROSS AMOUNT", "PHILHEALTH", "DISCOUNT"}},
        GridCase{"PackagePostedLines",
                 [](std::shared_ptr<QWidget>& keep) { return packageOf000461B(keep, true); },
                 {}},
        GridCase{"PackageItems",
                 [](std::shared_ptr<QWidget>& keep) { return packageOf000461B(keep, false); },
                 {}},
        GridCase{"RoomUpgradeCharges",
                 [](std::shared_ptr<QWidget>& keep) {
                     return read(*roomUpgradeOf260050(keep)->grdCharges->grid(), true);
                 },
                 {"Amount", "New Amount", "Difference"}},
        GridCase{"RoomUpgradeTrail",
                 [](std::shared_ptr<QWidget>& keep) {
                     auto window = roomUpgradeOf260050(keep);
                     window->cmdSave->click();
                     return read(*window->grdTrail, true);
                 },
                 {"Amount"}},
        GridCase{"RoomUpgradeRates",
                 [](std::shared_ptr<QWidget>& keep) {
                     auto window = shown<accounts::frmSplitCharges>(
                         keep, [](accounts::frmSplitCharges& w) { w.setIDNum("260001"); });
                     return read(*window->mshPatientCharges, true);
                 },
                 {"Amount", "RateB", "RateC", "RateD", "RateE", "RateF", "RateG", "RateH"}},
        GridCase{"RoomUpgradeRepriced",
                 [](std::shared_ptr<QWidget>& keep) {
                     auto window = shown<accounts::frmSplitCharges>(
                         keep, [](accounts::frmSplitCharges& w) { w.setIDNum("260001"); });
                     // Choosing Rate H reprices the charges before the grid is read.
                     window->cboRate_Click(QStringLiteral("Rate H"));
                     return read(*window->mshPatientCharges, true);
                 },
                 {"Amount", "RateB", "RateC", "RateD", "RateE", "RateF", "RateG", "RateH"}}),
    [](const testing::TestParamInfo<GridCase>& info) { return info.param.name; });

// Amount boxes as the clerk reads them: each named box of the window.
struct BoxCase {
    // Each case names the boxes that must hold amounts, and otherBoxes lists boxes of other values
    // that must only show whole.
    const char* name;
    // Opens the window and returns it; the window lives in `keep`.
    std::function<QWidget*(std::shared_ptr<QWidget>& keep)> open;
    QStringList amountBoxes;
    // Boxes of other values, each to show whole.
    QStringList otherBoxes = {};
};

class BoxValues : public DemoAccountsTest, public testing::WithParamInterface<BoxCase> {};

// An amount box shows "#,##0.00", whole, and an editable one reads back as the amount it shows;
// a box of another value shows it whole.
TEST_P(BoxValues, ShowWholeAmountsInTheSystemsForm) {
    std::shared_ptr<QWidget> keep;
    QWidget* window = GetParam().open(keep);
    ASSERT_TRUE(window);
    for (const QString& name : GetParam().amountBoxes) {
        const auto* box = window->findChild<QLineEdit*>(name);
        ASSERT_TRUE(box) << name.toStdString();
        const QString text = box->text();
        // The text must be in amount form and the box at least as wide as ui::boxWidthFor gives
        // for that text.
        EXPECT_TRUE(inAmountForm(text)) << name.toStdString() << ": " << text.toStdString();
        EXPECT_GE(box->width(), ui::boxWidthFor(*box, text))
            << name.toStdString() << ": " << text.toStdString();
        // A box the clerk can edit must also parse back as an amount, so what it shows can be
        // saved as it is.
        if (!box->isReadOnly()) {
            EXPECT_TRUE(base::parseAmount(text))
                << name.toStdString() << ": " << text.toStdString();
        }
    }
    for (const QString& name : GetParam().otherBoxes) {
        const auto* box = window->findChild<QLineEdit*>(name);
        ASSERT_TRUE(box) << name.toStdString();
        // An empty box would pass the width check, so each other box must hold text.
        EXPECT_FALSE(box->text().isEmpty()) << name.toStdString();
        EXPECT_GE(box->width(), ui::boxWidthFor(*box, box->text()))
            << name.toStdString() << ": " << box->text().toStdString();
    }
}

// The workspace `window` on demo admission 260003.
QWidget* workspaceOf260003(std::shared_ptr<QWidget>& keep, const char* window) {
    QPointer<inpatient::InPatientShell> shell = testkit::openInPatientShell(
        QString::fromLatin1(window), QStringLiteral("260003"), QStringLiteral("H000103"));
    EXPECT_TRUE(shell);
    keep = std::shared_ptr<QWidget>(shell.data(), [](QWidget* w) { testkit::closeWindow(w); });
    return shell.data();
}

// The partition editor of demo admission 260003 after the clerk types a share for its first
// partition and leaves the box.
template <typename Window> QWidget* transferAfterAShare(std::shared_ptr<QWidget>& keep) {
    // The first partition's share is cleared and 4500 typed. HospitalShareLeft(0) then runs the
    // box's leave handling directly and must accept the share.
    auto window = shown<Window>(keep, [](Window& w) {
        w.setAdmissionNumber(QStringLiteral("260003"));
        w.setHospNum(QStringLiteral("H000103"));
    });
    QLineEdit* share = window->txtHospital[0];
    share->clear();
    QTest::keyClicks(share, "4500");
    EXPECT_TRUE(window->HospitalShareLeft(0));
    return window.get();
}

// The Close/Open Account page of demo admission 260003 after a check is typed and saved.
QWidget* accountPageAfterASave(std::shared_ptr<QWidget>& keep, const char* window) {
    QWidget* shell = workspaceOf260003(keep, window);
    auto* page = shell->findChild<inpatient::CloseOpenAccountPage*>();
    // 1500 is typed as the check amount and saved, so the boxes show what the page wrote back.
    page->txtCheck->clear();
    QTest::keyClicks(page->txtCheck, "1500");
    page->cmdSave->click();
    return page;
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxValues,
    testing::Values(
        BoxCase{"InPatientHeaderFirstGeneration",
                [](std::shared_ptr<QWidget>& keep) {
                    return workspaceOf260003(keep, "frmInPatientV1");
                },
                {"txtRoomRate"}},
        BoxCase{
            "InPatientHeader",
            [](std::shared_ptr<QWidget>& keep) { return workspaceOf260003(keep, "frmInPatient"); },
            {"txtRoomRate"}},
        BoxCase{
            "TransferBill",
            [](std::shared_ptr<QWidget>& keep) -> QWidget* { return transferOf260003(keep).get(); },
            {"txtHospBill", "txtProfFee", "txtTotal_3", "txtHospital_3", "txtPF_3"}},
        // A share typed and left: the share, its partition's total and the primary's boxes
        // keep the one form.
        BoxCase{"TransferAfterAShare",
                [](std::shared_ptr<QWidget>& keep) -> QWidget* {
                    return transferAfterAShare<accounts::frmTransferAccount>(keep);
                },
                {"txtHospital_0", "txtTotal_0", "txtTotal_3", "txtHospital_3", "txtPF_3"}},
        BoxCase{"TransferAfterAShareSecondGeneration",
                [](std::shared_ptr<QWidget>& keep) -> QWidget* {
                    return transferAfterAShare<accounts::frmTransferAccountV2>(keep);
                },
                {"txtHospital_0", "txtTotal_0", "txtTotal_13", "txtHospital_13", "txtPF_13"}},
        BoxCase{"CloseOpenAccountAfterASave",
                [](std::shared_ptr<QWidget>& keep) {
                    return accountPageAfterASave(keep, "frmInPatient");
                },
                {"txtCheck", "txtCard", "txtLOA", "txtCreditLimit"}},
        BoxCase{"CloseOpenAccountAfterASaveFirstGeneration",
                [](std::shared_ptr<QWidget>& keep) {
                    return accountPageAfterASave(keep, "frmInPatientV1");
                },
                {"txtCheck", "txtCard", "txtLOA", "txtCreditLimit"}},
        BoxCase{"PromissoryNoteAfterADeduction",
                [](std::shared_ptr<QWidget>& keep) -> QWidget* {
                    // Typing alone does not run the LOA handling, so editingFinished is emitted
                    // directly to compute the deduction without moving focus.
                    auto window = shown<accounts::frmPromisory>(keep, [](accounts::frmPromisory& w) {
                        w.setAdmissionNumber("260001");
                        w.setHospNum("H000101");
                    });
                    QTest::keyClicks(window->txtLOA, "1500");
                    emit window->txtLOA->editingFinished();
                    return window.get();
                },
                {"txtARBalance", "txtLOA", "txtDeduction", "txtTotal", "txtPF", "txtAmount"}},
        // A kept split with incremental costs: the second generation's partition window.
        BoxCase{"PartitionIncrementalCosts",
                [](std::shared_ptr<QWidget>& keep) -> QWidget* {
                    // A kept split for 260003 with a primary incremental cost of 12,500.00 and a
                    // secondary of 250.50, which the incremental boxes and their total must show
                    // as amounts.
                    app::session().execute(
                        "INSERT INTO Billing..tbBillHMOCharges (IDNum, RevenueID, AccountNum, "
                        "PrimaryInCost, SecondaryInCost) VALUES (?, ?, ?, ?, ?)",
                        {QStringLiteral("260003"), QStringLiteral("ZZ"), QStringLiteral("C0002"),
                         12500, 250.5});
                    return partitionOf260003<partition::frmSOABreakDownPartitionVer2>(keep).get();
                },
                {"txtPrimaryIncremental", "txtSecondIncremental", "txtTotalIncremental",
                 "txtTotalExcess", "txtHBExcess", "txtPFExcess"}},
        // A deposit allocated to demo admission 260001, its admission date and time as the list
        // of patients shows them.
        BoxCase{"AllocationOfDeposit",
                [](std::shared_ptr<QWidget>& keep) -> QWidget* {
                    // The admission date is given in the form the patient list shows it. The date,
                    // name, hospital number and admission number boxes must each show whole.
                    return shown<accounts::frmAllocationPayment>(
                               keep,
                               [](accounts::frmAllocationPayment& w) {
                                   w.setProperty("AdmissionNumber", QStringLiteral("260001"));
                                   w.setProperty("HospNum", QStringLiteral("H000101"));
                                   w.setProperty("PxName", QStringLiteral("BAUTISTA, ROSA M"));
                                   w.setProperty("AdmDate",
                                                 QStringLiteral("12/11/2026 2:00:00 PM"));
                                   w.setProperty("Remittance", QStringLiteral("5000"));
                               })
                        .get();
                },
                {"txtRemittance", "txtHospBill", "txtProfFee"},
                {"txtAdmDate", "txtPatientName", "txtHospNum", "txtIDNum"}}),
    [](const testing::TestParamInfo<BoxCase>& info) { return info.param.name; });

} // namespace
