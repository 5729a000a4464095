/*
 * Exercises PackageSheet without a database. Helpers build its grids from tab-joined rows, and the
 * tests call the sheet's totalling, marking, colouring and moving steps directly, then read the
 * cells, colours and text fields back. The price, the charges in actual, the other charges in
 * other and the Package List items in details feed each other. The marks in details decide the
 * not-charged sum, and every move between actual and other refreshes the totals and the
 * difference. A fresh grid holds a header row and one blank row, so data rows start at 1.
 */
#include "app/text_helpers.h"
#include "discounts/package_save.h"
#include "discounts/package_sheet.h"
#include "workspace/charge_posting.h"

#include <gtest/gtest.h>

using base::Money;
using namespace discounts;

namespace {

// Rows as the grids show them: a Package List item (mark, RevID, Code, description, amount,
// qty, group) and a charge (RevID, Code, amount, date, group).
void items(PackageSheet& sheet, const QList<QStringList>& rows) {
    // A new seven-column grid starts with a blank row. With no rows that blank row stays;
    // otherwise it is removed before the items are added.
    sheet.details = SheetGrid(7);
    if (rows.isEmpty())
        return;
    sheet.details.removeItem(1);
    for (const QStringList& r : rows)
        sheet.details.addItem(r.join('\t'));
}

QString charge(const QString& rev, const QString& code, const QString& amount,
               const QString& date = {}, const QString& group = {}) {
    // Charge columns run 0 blank, 1 revenue, 2 code, 3 description, 4 amount, 5 quantity, 6
    // reference (R- plus the code), 7 blank, 8 date, 9 group. These are the indexes the tests
    // read.
    return QStringList{"", rev, code, "ITEM " + code, amount, "1", "R-" + code, "", date, group}
        .join('\t');
}

void charges(SheetGrid& grid, const QStringList& rows) {
    grid = SheetGrid(10);
    if (rows.isEmpty())
        return;
    grid.removeItem(1);
    for (const QString& r : rows)
        grid.addItem(r);
}

TEST(PackageRules, AdmissionsAreTheNumericNumbers) {
    const struct {
        const char* number;
        const char* type;
    } cases[] = {{"12345", "I"}, {"OPD-0001", "O"}, {"12A", "O"}, {"", "O"}};
    for (const auto& c : cases)
        EXPECT_EQ(workspace::patientType(c.number), c.type) << c.number;
}

TEST(PackageRules, TheDifferenceNamesADiscountOnlyWhenTheChargesExceedThePrice) {
    const struct {
        double actual, deal;
        const char *caption, *amount;
    } cases[] = {{1150, 1000, "Package Deal Discount", "PO P150.00"},
                 {1000, 1000, "Package Deal Income", "PK P0.00"},
                 {800, 1000, "Package Deal Income", "PK P200.00"}};
    for (const auto& c : cases) {
        // Charges above the price give a discount labelled PO with the excess: 1150 - 1000 = 150.
        // Otherwise the result is income labelled PK with the price less the charges, 1000 - 800 =
        // 200. Equal figures still count as income.
        const PackageDifference d =
            packageDifference(Money::fromDouble(c.actual), Money::fromDouble(c.deal));
        EXPECT_EQ(d.caption, c.caption);
        EXPECT_EQ(d.amount, c.amount);
    }
}

TEST(PackageRules, IncomeOrDiscountIsChargedPlusNotChargedLessThePrice) {
    const struct {
        const char *charged, *notCharged, *price, *result;
    } cases[] = {{"1,150.00", "200.00", "1,000.00", "350.00"},
                 {"800.00", "0.00", "1,000.00", "-200.00"},
                 {"1,150.00", "1,234.50", "0.00", "2,384.50"}};
    // For the first case, 1,150.00 + 200.00 - 1,000.00 = 350.00. A result below zero keeps its
    // sign, and thousands get a separator, as in 2,384.50.
    for (const auto& c : cases) {
        PackageSheet sheet;
        sheet.txtCharged = c.charged;
        sheet.txtNotCharged = c.notCharged;
        sheet.txtActual = c.price;
        sheet.ShowPackageDifference();
        EXPECT_EQ(sheet.txtDiscount, c.result);
        EXPECT_TRUE(sheet.differenceShown);
    }
}

TEST(PackageRules, TotalsReadTheAmountsEachTheirOwnWay) {
    PackageSheet sheet;
    charges(sheet.actual, {charge("LB", "1", "1000.00"), charge("LB", "2", "150.00"),
                           charge("LB", "3", "abc")});
    // The label sums the readable amounts, 1000 + 150, skipping abc, and shows them without
    // separators. txtCharged shows the same sum with them.
    sheet.LoadGridPack();
    EXPECT_EQ(sheet.lblActualPackage, "1150.00");
    EXPECT_EQ(sheet.txtCharged, "1,150.00");
    charges(sheet.other, {charge("LB", "1", "12.50"), charge("LB", "2", "7abc"),
                          charge("LB", "3", "")});
    // Here 7abc counts as 7 and the blank as nothing, so 12.50 + 7 = 19.5, shown without fixed
    // decimals.
    sheet.flexGridLoadPack();
    EXPECT_EQ(sheet.label3, "19.5");
    items(sheet, {{"", "LB", "1", "A", "1234.5", "1", ""}});
    // The details sum comes back with a leading space, and an empty grid gives 0.00.
    EXPECT_EQ(sheet.Sum_AmountsDetails(), " 1,234.50");
    items(sheet, {});
    EXPECT_EQ(sheet.Sum_AmountsDetails(), " 0.00");

    sheet.setPackagePrice(Money::fromString("1000"));
    EXPECT_EQ(sheet.lblPackageDeal, "1000.00");
    EXPECT_EQ(sheet.txtActual, "1,000.00");
    // No price leaves the last one shown, while a zero Money sets 0.00.
    sheet.setPackagePrice(std::nullopt);
    EXPECT_EQ(sheet.lblPackageDeal, "1000.00");
    sheet.setPackagePrice(Money());
    EXPECT_EQ(sheet.lblPackageDeal, "0.00");
}

TEST(PackageRules, NotChargedCountsTheUnmarkedItems) {
    PackageSheet sheet;
    items(sheet, {{"", "LB", "1", "A", "500.00", "1", ""},
                  {"*", "LB", "2", "B", "300.00", "1", ""},
                  {"", "LB", "3", "C", "200.00", "1", ""}});
    // Only unmarked rows count, so 500 + 200 = 700 and the marked 300 is left out. Marking every
    // row gives 0.00.
    sheet.SumNotCharged();
    EXPECT_EQ(sheet.txtNotCharged, "700.00");
    for (int r = 1; r < sheet.details.rows(); ++r)
        sheet.details.setText(r, 0, "*");
    sheet.SumNotCharged();
    EXPECT_EQ(sheet.txtNotCharged, "0.00");
}

// One matching scenario: the charges and items loaded, the expected mark and colour of each item
// in order, and the colour of the first charge.
struct MatchCase {
    const char* name;
    QStringList charges;
    QList<QStringList> items;
    QStringList marks;
    QList<QColor> colours;
    QColor chargeColour;
};

TEST(PackageMatching, ItemsAreMarkedByCodeThenByGroup) {
    // A default QColor stands for no colour at all.
    const QColor none, green = matchedItemColour(), cyan = groupItemColour();
    const QList<MatchCase> cases{
        {"one charge, two equal items",
         {charge("XR", "0001", "500")},
         {{"", "XR", "0001", "A", "500", "1", ""}, {"", "XR", "0001", "A", "500", "1", ""}},
         {"*", ""},
         {green, none},
         none},
        {"two equal charges still take the first item",
         {charge("XR", "0001", "500"), charge("XR", "0001", "500")},
         {{"", "XR", "0001", "A", "500", "1", ""}, {"", "XR", "0001", "A", "500", "1", ""}},
         {"*", ""},
         {green, none},
         none},
        {"a group charge covers every item of the group",
         {charge("LB", "9", "900", "", "G1")},
         {{"", "LB", "1", "A", "100", "1", "G1"},
          {"", "LB", "2", "B", "100", "1", "G1"},
          {"", "LB", "3", "C", "100", "1", "G1"}},
         {"*", "*", "*"},
         {cyan, cyan, cyan},
         groupChargeColour()},
        {"group 0 is no group",
         {charge("LB", "9", "900", "", "0")},
         {{"", "LB", "1", "A", "100", "1", "0"}},
         {""},
         {none},
         none},
        {"a blank group is no group",
         {charge("LB", "9", "900", "", " ")},
         {{"", "LB", "1", "A", "100", "1", " "}},
         {""},
         {none},
         none},
        {"blanks around the codes do not count",
         {charge("XR", "0001", "500")},
         {{"", " XR ", "0001", "A", "500", "1", ""}},
         {"*"},
         {green},
         none},
        {"letter case counts",
         {charge("XR", "0001", "500")},
         {{"", "xr", "0001", "A", "500", "1", ""}},
         {""},
         {none},
         none},
        {"a blank charge row marks a blank item row", {}, {}, {"*"}, {green}, none},
    };
    for (const MatchCase& c : cases) {
        PackageSheet sheet;
        charges(sheet.actual, c.charges);
        items(sheet, c.items);
        // ColorMyGrid matches by revenue and code, and ColorGeneic by group. A charge marks only
        // the first equal item, and two equal charges still mark just one. Group 0 or a blank
        // group is no group. Blanks around the revenue code are ignored, but letter case is not.
        sheet.ColorMyGrid();
        sheet.ColorGeneic();
        for (int i = 0; i < c.marks.size(); ++i) {
            EXPECT_EQ(sheet.details.text(i + 1, 0), c.marks[i]) << c.name << " item " << i;
            EXPECT_EQ(sheet.details.colour(i + 1), c.colours[i]) << c.name << " item " << i;
        }
        EXPECT_EQ(sheet.actual.colour(1), c.chargeColour) << c.name;
    }
}

TEST(PackageMatching, APickListChoicePaintsTheFirstGroupItemGreenAndKeepsItsMark) {
    PackageSheet sheet;
    charges(sheet.actual, {charge("LB", "9", "900", "", "G1")});
    items(sheet, {{"", "LB", "1", "A", "100", "1", "G1"}, {"", "LB", "2", "B", "100", "1", "G1"}});
    sheet.ColorMyGrid();
    // Run after ColorMyGrid, ColorGenII repaints only the group's first item with the matched
    // colour. The mark from the group match stays.
    sheet.ColorGenII();
    EXPECT_EQ(sheet.details.colour(1), matchedItemColour());
    EXPECT_EQ(sheet.details.colour(2), groupItemColour());
    EXPECT_EQ(sheet.details.text(1, 0), "*");
}

TEST(PackageMatching, LoadAllTakesOneOtherChargePerPackagedCharge) {
    PackageSheet sheet;
    charges(sheet.actual, {charge("LB", "1", "100", "2024-03-05 10:00:00")});
    charges(sheet.other, {charge("LB", "1", "100", "2024-03-05 10:00:00"),
                          charge("LB", "1", "100", "2024-03-05 10:00:00"),
                          charge("LB", "1", "100", "2024-03-05 11:00:00")});
    // Each package charge removes one matching other charge, and the date counts. Only one of the
    // two 10:00 copies goes, and the 11:00 one stays, leaving the header plus two rows.
    sheet.removePackagedFromOther();
    EXPECT_EQ(sheet.other.rows(), 3);
    EXPECT_EQ(sheet.other.text(2, 8), "2024-03-05 11:00:00");

    charges(sheet.other, {charge("LB", "1", "100", "2024-03-05 10:00:00")});
    // Removing the last real row leaves a blank row rather than an empty grid.
    sheet.removePackagedFromOther();
    EXPECT_EQ(sheet.other.rows(), 2);
    EXPECT_TRUE(sheet.other.isBlankRow(1));
}

TEST(PackageMoves, ChargesMoveBetweenTheGridsKeepingAtLeastOneRow) {
    const QString a = charge("LB", "1", "100"), b = charge("LB", "2", "200"),
                  c = charge("LB", "3", "300"), d = charge("LB", "4", "400");
    struct Case {
        const char* name;
        QStringList actual, other;
        bool drop;
        int row;
        QStringList actualCodes, otherCodes;
    };
    const QList<Case> cases{
        {"drop into the blank row", {a, b}, {}, true, 2, {"1"}, {"2"}},
        {"drop beside a real charge", {a, b}, {c}, true, 2, {"1"}, {"3", "2"}},
        {"drop the only charge", {a}, {b, c, d}, true, 1, {""}, {"2", "3", "4", "1"}},
        {"return into the blank row", {}, {a, b, c}, false, 2, {"2"}, {"1", "3"}},
        {"return row 1 blanks it", {a, b}, {c, d, charge("LB", "5", "5")}, false, 1,
         {"1", "2", "3"}, {"", "4", "5"}},
        {"return the only charge", {}, {a}, false, 1, {"1"}, {""}},
    };
    for (const Case& k : cases) {
        PackageSheet sheet;
        charges(sheet.actual, k.actual);
        charges(sheet.other, k.other);
        sheet.lblPackageDeal = "1000.00";
        sheet.txtActual = "1,000.00";
        // dropCharge moves an actual row to other, and returnCharge moves an other row back. A
        // move into a grid holding only its blank row fills that row, and a move beside real rows
        // appends. An emptied grid keeps a blank row. Returning row 1 blanks it in place, as the
        // codes "", "4", "5" show.
        if (k.drop)
            sheet.dropCharge(k.row);
        else
            sheet.returnCharge(k.row);
        QStringList actualCodes, otherCodes;
        for (int r = 1; r < sheet.actual.rows(); ++r)
            actualCodes << sheet.actual.text(r, 2);
        for (int r = 1; r < sheet.other.rows(); ++r)
            otherCodes << sheet.other.text(r, 2);
        EXPECT_EQ(actualCodes, k.actualCodes) << k.name;
        EXPECT_EQ(otherCodes, k.otherCodes) << k.name;
        // Every move refreshes the totals and the difference.
        EXPECT_TRUE(sheet.differenceShown) << k.name;
        // txtNotCharged is never set here, so txtDiscount must equal the recomputed charged total
        // less the 1000 price.
        sheet.LoadGridPack();
        const QString charged = sheet.txtCharged;
        EXPECT_EQ(sheet.txtDiscount,
                  regionalFigure(app::ToCurrency(charged) - Money::fromString("1000")))
            << k.name;
    }
}

// The right mouse button drops the charge's group and keeps the reference to its charge.
TEST(PackageMoves, ClearingAChargesMarksKeepsItsReference) {
    PackageSheet sheet;
    charges(sheet.actual, {charge("LB", "9", "900", "", "G1")});
    sheet.ColorGeneic();
    // Clearing sets the group to 0, which matching treats as no group, keeps column 6 and paints
    // the row with the cleared colour.
    sheet.clearChargeMarks(1);
    EXPECT_EQ(sheet.actual.text(1, 9), "0");
    EXPECT_EQ(sheet.actual.text(1, 6), "R-9");
    EXPECT_EQ(sheet.actual.colour(1), clearedColour());
}

TEST(PackageMoves, AMovedRowKeepsAllTenColumns) {
    PackageSheet sheet;
    charges(sheet.actual, {charge("LB", "1", "100", "2024-03-05 10:00:00", "G1"),
                           charge("LB", "2", "200")});
    // Column 6 is set to 0 so the moved row shows the reference travelling as it stands.
    sheet.actual.setText(1, 6, "0");
    charges(sheet.other, {charge("LB", "3", "300")});
    sheet.dropCharge(1);
    // The dropped row lands after the existing other charge with every column, date and group
    // included.
    EXPECT_EQ(sheet.other.row(2), (QStringList{"", "LB", "1", "ITEM 1", "100", "1", "0", "",
                                               "2024-03-05 10:00:00", "G1"}));
    // Returning row 1 of other blanks that row and clears firstRowFilled.
    sheet.returnCharge(1);
    EXPECT_FALSE(sheet.firstRowFilled);
    EXPECT_TRUE(sheet.other.row(1).join("").isEmpty());
}

} // namespace
