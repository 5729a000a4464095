/*
 * Checks the saving of a package deal against the demo database. A fixture fills a PackageSheet
 * the way the package search does, PostPackage writes it for visit 000461B, and the tests read the
 * billing tables back. The pure rules for line dates and the difference text are tested first,
 * without a session. Each posting test calls search() before PostPackage, because the save reads
 * the sheet's marks, totals and difference as the search leaves them.
 */
#include "app/program_state.h"
#include "app/session.h"
#include "db/connection.h"
#include "discounts/package_save.h"
#include "discounts/package_sheet.h"
#include "server/procedures/bill_figures.h"
#include "session_fixture.h"

#include <gtest/gtest.h>

using base::Money;
using namespace discounts;

namespace {

TEST(PackageSaveRules, DatesAndTheDifference) {
    // Stored charge dates turn from year-first to month/day/year with the time kept; an empty date
    // stays empty.
    EXPECT_EQ(packageLineDate("2024-03-05 14:07:09"), "03/05/2024 14:07:09");
    EXPECT_EQ(packageLineDate(""), "");
    // The difference is the first amount less the second: 1000.00 - 1150.00 gives -150.00, and
    // 1000.00 - 800.00 gives 200.00.
    EXPECT_EQ(packageDifferenceText("1000.00", "1150.00"), "-150.00");
    EXPECT_EQ(packageDifferenceText("1000.00", "800.00"), "200.00");
}

// The demo visit 000461B and the demo check-up package PKG02 (price 3,000.00).
class PackageSave : public DemoSessionTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DemoSessionTest::SetUp());
        // The client code and the print-sequence switch are program-wide state, set here so the
        // postings run under the same settings in every test.
        app::gClientCode = QStringLiteral("DEMO");
        app::gActivateBIRPrintSequence = 0;
    }

    // The sheet as the package search leaves it.
    void search(const QString& code = QStringLiteral("PKG02")) {
        db::Connection& c = app::session();
        // The steps follow the search's order. Items and the visit's charges are filled first,
        // LoadGridPack totals the charges, then the price is set and the marks and colours
        // applied. Only after that are the not-charged sum and the difference computed from them.
        sheet.details.fill(packageItems(c, code));
        sheet.actual.fill(packageCharges(c, posting.idNum, code));
        sheet.LoadGridPack();
        sheet.setPackagePrice(packagePrice(c, code));
        sheet.ColorMyGrid();
        sheet.ColorGeneic();
        sheet.SumNotCharged();
        sheet.ShowPackageDifference();
    }
    QVariant scalar(const QString& sql) { return db.scalar(sql); }
    // Sums every posted amount of one revenue for the demo visit; COALESCE turns no rows into 0.
    double posted(const QString& revenue) {
        return scalar("SELECT COALESCE(SUM(Amount), 0) FROM Billing..tbBillOPDailyOut WHERE "
                      "IDNum = '000461B' AND RevenueID = '" +
                      revenue + "'")
            .toDouble();
    }
    int count(const QString& sql) { return scalar(sql).toInt(); }
    QVariant lastSlip() {
        return scalar("SELECT LastChargeSlipNumber FROM Billing..tbBillChargeSlip");
    }

    PackageSheet sheet;
    PackagePosting posting{"000461B", "H000103", "", "H000103", "PKG02", "EXECUTIVE CHECK-UP",
                           "1001"};
};

TEST_F(PackageSave, TheSearchMarksTheItemsTheVisitsChargesCover) {
    search();
    ASSERT_EQ(sheet.actual.rows(), 4);
    EXPECT_EQ(sheet.actual.text(3, 2), "FBS");
    EXPECT_EQ(sheet.actual.text(3, 9), "G1");
    EXPECT_EQ(sheet.actual.text(1, 4), "450.00");
    EXPECT_EQ(sheet.actual.text(1, 8), "2026-12-12 07:05:00");
    EXPECT_EQ(sheet.actual.colour(3), groupChargeColour());
    QStringList marks;
    for (int r = 1; r < sheet.details.rows(); ++r)
        marks << sheet.details.text(r, 0);
    EXPECT_EQ(marks, (QStringList{"*", "*", "*", "*", "*", ""}));
    // The price 3000.00 less the charges 1550.00 gives the income 1450.00. The discount box is
    // charges plus not-charged less price: 1550 + 1500 - 3000 = 50.
    EXPECT_EQ(sheet.lblActualPackage, "1550.00");
    EXPECT_EQ(sheet.lblPackageDeal, "3000.00");
    EXPECT_EQ(sheet.txtNotCharged, "1,500.00");
    EXPECT_EQ(sheet.txtDiscount, "50.00");
    EXPECT_EQ(sheet.lblPackage, "Package Deal Income");
    EXPECT_EQ(sheet.lblPackageDiff, "PK P1450.00");

    // "Load All ": the paracetamol is the one charge outside the package.
    sheet.other.fill(allCharges(app::session(), " 000461B "));
    // Drops from the Load All list the charges already in the package grid, leaving the header and
    // the paracetamol row.
    sheet.removePackagedFromOther();
    ASSERT_EQ(sheet.other.rows(), 2);
    EXPECT_EQ(sheet.other.text(1, 2), "PARACETAMOL");
}

TEST_F(PackageSave, ASavePostsTheLumpAndTheIncomeAndStoresTheLines) {
    search();
    const QVariant before = lastSlip();
    PostPackage(app::session(), posting, sheet);
    // The lump under PK equals the not-charged total, 1500.00.
    EXPECT_EQ(posted("PK"), 1500.0);
    // The package's discount lowers the bill: the visit owes the package price and the
    // paracetamol outside it.
    EXPECT_EQ(posted("EP"), -50.0);
    // 3,160.00 less the 3,000.00 price leaves 160.00 as the paracetamol's share.
    EXPECT_EQ(server::bill::figures(db, "000461B").balance(), Money::fromDouble(3160));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillOPDailyOut WHERE PackageFlag = 'PK' "
                    "AND AccountNum = 'H000103' AND PackageCode = 'PKG02'"),
              2);
    // Both PK lines share one reference: C, then the charge slip number after the one read before
    // the save zero-padded to six digits, then BI. A last slip of 41 would give C000042BI.
    EXPECT_EQ(scalar("SELECT DISTINCT RefNum FROM Billing..tbBillOPDailyOut WHERE PackageFlag "
                     "= 'PK'")
                  .toString(),
              QString("C%1BI").arg(before.toInt() + 1, 6, 10, QLatin1Char('0')));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbPackage_Transaction WHERE IDNum = "
                    "'000461B'"),
              5);
    // The charge date is stored in the format packageLineDate gives, month first.
    EXPECT_EQ(scalar("SELECT ChargeDate FROM Billing..tbPackage_Transaction WHERE ItemID = "
                     "'CBC'")
                  .toString(),
              "12/12/2026 07:05:00");
    // The newest line with a blank revenue carries the package difference, 1450.00.
    EXPECT_EQ(scalar("SELECT Amount FROM Billing..tbPackage_Transaction WHERE RevenueID = '' "
                     "ORDER BY LineID DESC")
                  .toString(),
              "1450.00");
    // The one unmarked item of the package is recorded as unused.
    EXPECT_EQ(scalar("SELECT ItemID FROM Billing..tbPackage_Unused").toString(), "WHOLE ABDOMEN");
    EXPECT_EQ(
        scalar("SELECT PackageCode FROM Billing..tbBillPackage WHERE IDNum = '000461B'").toString(),
        "PKG02");

    // A second save replaces the first: its lines are withdrawn before it posts again.
    sheet = PackageSheet();
    search();
    PostPackage(app::session(), posting, sheet);
    EXPECT_EQ(posted("PK"), 1500.0);
    // The package's discount lowers the bill: the visit owes the package price and the
    // paracetamol outside it.
    EXPECT_EQ(posted("EP"), -50.0);
    EXPECT_EQ(server::bill::figures(db, "000461B").balance(), Money::fromDouble(3160));
    // The counts stay at five and one, so the first save's lines are not left beside the second's.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbPackage_Transaction"), 5);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbPackage_Unused"), 1);
}

TEST_F(PackageSave, WithUnusedItemsChargedEachIsALineOfItsOwnAndNoLump) {
    search();
    // With this flag the unused item is posted as a line of its own instead of inside a PK lump.
    posting.chargeUnusedItems = true;
    PostPackage(app::session(), posting, sheet);
    EXPECT_EQ(posted("PK"), 0.0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillOPDailyOut WHERE RevenueID = 'US' AND "
                    "ItemID = 'WHOLE ABDOMEN' AND Amount = 1500 AND Quantity = 1 AND "
                    "PackageFlag = 'PK'"),
              1);
}

TEST_F(PackageSave, AFailingStatementLeavesNothingPostedAndGivesTheNumberBack) {
    search();
    const QVariant before = lastSlip();
    // Dropping the package table makes one of the save's statements fail after others have already
    // run.
    db.execute("DROP TABLE Billing..tbBillPackage");
    EXPECT_ANY_THROW(PostPackage(app::session(), posting, sheet));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillOPDailyOut WHERE PackageFlag = 'PK'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbPackage_Transaction"), 0);
    // The charge slip counter is back at its value from before the failed save.
    EXPECT_EQ(lastSlip(), before);
}

TEST_F(PackageSave, TextsAreStoredAsTyped) {
    search();
    // Row 6 of the details grid is the unmarked item, the one stored as unused.
    sheet.details.setText(6, 3, "O'NEIL SCAN");
    posting.packageName = "CHECK-UP O'HARA";
    PostPackage(app::session(), posting, sheet);
    EXPECT_EQ(scalar("SELECT Description FROM Billing..tbPackage_Unused").toString(),
              "O'NEIL SCAN");
    // The doubled quote is SQL's escape for the apostrophe, so this matches the name exactly as
    // typed. Two stored lines carry the package name.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbPackage_Transaction WHERE Description = "
                    "'CHECK-UP O''HARA'"),
              2);
}

} // namespace
