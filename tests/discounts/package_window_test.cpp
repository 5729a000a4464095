/*
 * Drives the package entry window as a user would, against the demo session. The fixture registers
 * the window and opens it modeless through the registry for a visit, then finds it among the
 * top-level widgets. A scripted responder records every message and answers modal dialogs. The
 * tests type a package code, click the Load All, save, search and breakdown buttons and
 * double-click rows, then read the grids and labels or the billing tables. A later opening reuses
 * the open window, so open() is called again to reload it.
 */
#include "app/program_state.h"
#include "app/session.h"
#include "app/window_opener.h"
#include "app/window_registry.h"
#include "discounts/frmPackageEntry.h"
#include "discounts/window_registration.h"
#include "lookup/frmHelpSearch.h"
#include "session_fixture.h"
#include "ui/bound_grid.h"
#include "ui/scripted_responder.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using discounts::frmPackageEntry;

namespace {

// The demo visit 000461B, whose charges are mostly of the demo check-up PKG02.
class PackageWindow : public DemoSessionTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DemoSessionTest::SetUp());
        // Unused items go into a lump, as in the save tests.
        app::gChargeUnusedPackageItems = false;
        app::gActivateBIRPrintSequence = 0;
        discounts::registerPackageAndLoyaltyWindows(app::windows());
    }
    void TearDown() override {
        // A QPointer is null once the window is destroyed, and deleting null does nothing.
        delete window.data();
        DemoSessionTest::TearDown();
    }

    void open(const QString& visit) {
        app::openWindow(QStringLiteral("frmPackageEntry"), nullptr,
                        {{"IDNum", visit},
                         {"Gender", ""},
                         {"Room", ""},
                         {"HospNum", "H000103"},
                         {"AccountNum", "H000103"}},
                        app::Showing::Modeless);
        // The opened window is found among the visible top-level widgets; a hidden one does not
        // count.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* w = qobject_cast<frmPackageEntry*>(top); w && w->isVisible())
                window = w;
        ASSERT_TRUE(window);
    }
    void search(const QString& code) {
        window->txtPackageCode->setText(code);
        // Return in the code box starts the exact search.
        QTest::keyClick(window->txtPackageCode, Qt::Key_Return);
    }
    double posted(const QString& revenue) {
        return db
            .scalar("SELECT COALESCE(SUM(Amount), 0) FROM Billing..tbBillOPDailyOut WHERE "
                    "IDNum = '000461B' AND RevenueID = ?",
                    {revenue})
            .toDouble();
    }

    QPointer<frmPackageEntry> window;
    ui::ScriptedResponder responder;
};

TEST_F(PackageWindow, ASearchMarksTheItemsAndMovesFollowTheDifference) {
    open("000461B");
    // Before a search the package grid holds only its header and blank row, and the income label
    // is hidden.
    EXPECT_EQ(window->windowTitle(), " All ");
    EXPECT_EQ(window->grdPackage->rows(), 2);
    EXPECT_FALSE(window->LblPackage->isVisible());
    // The search trims and uppercases the typed code.
    search("pkg02 ");
    EXPECT_TRUE(responder.prompts().isEmpty());
    EXPECT_EQ(window->txtPackageCode->text(), "PKG02");
    EXPECT_EQ(window->txtPackageName->text(), "EXECUTIVE CHECK-UP");
    ASSERT_EQ(window->grdDetails->rows(), 7);
    // The details header keeps a trailing space that the package grid's header lacks.
    EXPECT_EQ(window->grdDetails->text(0, 1), "RevID ");
    EXPECT_EQ(window->grdDetails->text(1, 0), "*");
    EXPECT_EQ(window->grdDetails->text(6, 0), "");
    EXPECT_EQ(window->grdPackage->rows(), 4);
    EXPECT_EQ(window->grdPackage->text(0, 1), "RevID");
    EXPECT_EQ(window->lblActualPackage->text(), "1550.00");
    EXPECT_EQ(window->lblPackageDeal->text(), "3000.00");
    EXPECT_EQ(window->txtDiscount->text(), "50.00");
    EXPECT_TRUE(window->LblPackage->isVisible());
    EXPECT_EQ(window->LblPackageDiff->text(), "PK P1450.00");

    window->Command1->click();
    ASSERT_EQ(window->MSHFlexGrid1->rows(), 2);
    EXPECT_EQ(window->MSHFlexGrid1->text(1, 2), "PARACETAMOL");
    // The double-click moves paracetamol into the package. Charges rise from 1550 to 1710, so it
    // is worth 160, and the discount becomes 1710 + 1500 - 3000 = 210.
    window->MSHFlexGrid1_DblClick(1);
    EXPECT_EQ(window->grdPackage->rows(), 5);
    EXPECT_EQ(window->lblActualPackage->text(), "1710.00");
    EXPECT_EQ(window->txtDiscount->text(), "210.00");
    // Double-clicking row 4 of the package grid sends it back to Load All, and the figures return.
    window->grdPackage_DblClick(4);
    EXPECT_EQ(window->txtDiscount->text(), "50.00");
    EXPECT_EQ(window->MSHFlexGrid1->text(1, 2), "PARACETAMOL");

    window->Command2->click();
    EXPECT_EQ(responder.texts().last(), "Data successfully saved!");
    EXPECT_EQ(posted("EP"), -50.0);
    EXPECT_EQ(posted("PK"), 1500.0);
    // Events are processed so a deferred close can happen; the pointer may then be null.
    QApplication::processEvents();
    EXPECT_TRUE(!window || !window->isVisible());
}

TEST_F(PackageWindow, ASaveWithoutAFoundPackageIsRefused) {
    open("000461B");
    window->Command2->click();
    EXPECT_EQ(responder.texts(), QStringList{"Please select a package."});
    search("PKG02");
    // After the search, changing the code makes the save refuse, since it no longer names the
    // found package.
    window->txtPackageCode->setText("PKG99");
    window->Command2->click();
    EXPECT_EQ(responder.texts().last(), "Please select a package.");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbBillOPDailyOut WHERE PackageFlag = "
                        "'PK'")
                  .toInt(),
              0);
    EXPECT_TRUE(window->isVisible());
}

// Opening the window again for another visit hands the open window that visit, fresh.
TEST_F(PackageWindow, ReopeningForAnotherVisitStartsOver) {
    open("000461B");
    search("PKG02");
    // The breakdown panel is opened so the reopening can be seen to hide it.
    window->cmdBreakdown->click();
    QPointer<frmPackageEntry> first = window;
    open("000455B");
    EXPECT_EQ(window.data(), first.data());
    EXPECT_EQ(window->IDNum(), "000455B");
    EXPECT_TRUE(window->txtPackageCode->text().isEmpty());
    EXPECT_EQ(window->grdDetails->rows(), 2);
    EXPECT_EQ(window->grdPackage->rows(), 2);
    EXPECT_EQ(window->grdPackage->text(1, 2), "");
    EXPECT_EQ(window->lblActualPackage->text(), "0.00");
    EXPECT_EQ(window->txtDiscount->text(), "0.00");
    EXPECT_FALSE(window->LblPackage->isVisible());
    EXPECT_FALSE(window->picBreakdown->isVisible());
    window->Command2->click();
    EXPECT_EQ(responder.texts().last(), "Please select a package.");
}

TEST_F(PackageWindow, AmountsEditInPlaceOnlyWhenUnlockedAndTheFiguresFollow) {
    open("000461B");
    search("PKG02");
    // Editing needs the unlock flag. It is program-wide, so it is reset at the end.
    app::gPasswordOK = true;
    window->grdPackage->setRow(0);
    window->grdPackage->setCol(3);
    window->ShowCellEditor();
    // Column 3 does not open the editor; column 4, the amount, does.
    EXPECT_FALSE(window->txtEntry->isVisible());
    window->grdPackage->setCol(4);
    window->ShowCellEditor();
    EXPECT_TRUE(window->txtEntry->isVisible());
    // Opening the editor on the header row moves it to the first data row.
    EXPECT_EQ(window->grdPackage->row(), 1);
    window->txtEntry->setText("650.00");
    QTest::keyClick(window->txtEntry, Qt::Key_Return);
    // Raising 450.00 to 650.00 adds 200, giving charges of 1750.00 and a discount of 250.00.
    EXPECT_EQ(window->grdPackage->text(1, 4), "650.00");
    EXPECT_EQ(window->lblActualPackage->text(), "1750.00");
    EXPECT_EQ(window->txtDiscount->text(), "250.00");
    app::gPasswordOK = false;
}

} // namespace

namespace {

// The saved package comes back: its registration and its stored lines.
TEST_F(PackageWindow, TheSavedPackageIsFoundAgain) {
    open("000461B");
    search("PKG02");
    window->Command2->click();
    QApplication::processEvents();
    open("000461B");
    // Reads the package registered for the visit back into the code and name boxes.
    window->Fill_Packages("000461B");
    EXPECT_EQ(window->txtPackageCode->text(), "PKG02");
    EXPECT_EQ(window->txtPackageName->text(), "EXECUTIVE CHECK-UP");
    QString patient = "X";
    // The visit of the stored lines is written into the out-parameter, replacing X.
    window->Load_SavedActualPackage(patient);
    EXPECT_EQ(patient, "000461B");
    ASSERT_EQ(window->grdPackage->rows(), 4);
    EXPECT_EQ(window->grdPackage->text(1, 2), "CBC");
    EXPECT_EQ(window->lblActualPackage->text(), "1550.00");
    // Posting 450.5 at quantity 2 stores a prebilling line whose amount times quantity is 901.0.
    window->SavePackage_ToBillingandMaster("H000103", "000461B", "", "CBC", 450.5, "", "1001", "R1",
                                           "H000103", "LB", "PKG02", 2);
    EXPECT_EQ(db.scalar("SELECT Amount * Qty FROM Prepaid..tbPreBillingCharges").toDouble(), 901.0);
    EXPECT_FALSE(window->Valid_PreviewsRow());
}

} // namespace

namespace {

// A code the exact search does not know opens the pick list; cancelled, the package stays.
TEST_F(PackageWindow, ACancelledPickListKeepsThePackage) {
    open("000461B");
    search("PKG02");
    // NOPE is unknown to the exact search, so the search button opens the pick list.
    window->txtPackageCode->setText("NOPE");
    QString caption, searched;
    // The responder answers the modal pick list by recording its caption and search text, then
    // rejecting it.
    responder.onModal([&](QDialog& dialog) {
        auto& list = dynamic_cast<lookup::frmHelpSearch&>(dialog);
        caption = list.GetCaption;
        searched = list.SearchString;
        return int(QDialog::Rejected);
    });
    window->cmdSearch->click();
    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_EQ(caption, "List Of Packages ");
    EXPECT_EQ(searched, "NOPE");
    EXPECT_EQ(window->txtPackageCode->text(), "NOPE");
    EXPECT_EQ(window->txtPackageName->text(), "EXECUTIVE CHECK-UP");
    EXPECT_EQ(window->grdDetails->rows(), 7);
    // The charges follow the code as typed: none are of it; the price stays.
    EXPECT_EQ(window->grdPackage->rows(), 2);
    EXPECT_EQ(window->lblPackageDeal->text(), "3000.00");
    window->Command2->click();
    EXPECT_EQ(responder.texts().last(), "Please select a package.");
}

} // namespace
