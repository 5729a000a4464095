/*
 * Tests `clsDoctorBill` and the `frmLookupDocBill` pick window. The fixture seeds two bills for
 * S001, one for D001, and bill 9, which has only its ID and doctor. `pick` stands in for the modal
 * window: it records the caption and row count, then either rejects or puts an ID in
 * `gSelectedDocBillID` and accepts, after which `SearchDocBill` loads that ID. `DocBillWindow`
 * opens the real window with a choice of 77 and `blnExactMatch` preset, so tests can see that
 * opening clears both.
 */
#include "app/program_state.h"
#include "builders.h"
#include "data_folder.h"
#include "db/db_error.h"
#include "db/procedure_registry.h"
#include "lookup/doctor_bill.h"
#include "lookup/frmLookupDocBill.h"
#include "ui/scripted_responder.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

class DoctorBill : public testkit::DatabaseTest {
protected:
    DoctorBill() {
        // Arguments are the bill ID that `LoadDoctorBill` takes, the doctor, the description and
        // the amount.
        testkit::addDoctorBill(db, 12, "S001", "APPENDECTOMY", base::Money::fromString("25000"));
        testkit::addDoctorBill(db, 40000, "S001", "MINOR SURGERY", base::Money::fromString("8000"));
        testkit::addDoctorBill(db, 7, "D001", "CONSULTATION", base::Money::fromString("1200"));
        // No description or amount, so both columns are null; the null test reads them as "" and
        // zero.
        db.execute("INSERT INTO Build_File..tbCoDoctorBill (DoctorBillID, DoctorID) "
                   "VALUES (9, 'D001')");
    }

    // Makes the pick window choose `chosen` (or cancel when nullopt) and records its opening.
    void pick(std::optional<QString> chosen) {
        responder.onModal([this, chosen](QDialog& dialog) {
            auto& window = static_cast<lookup::frmLookupDocBill&>(dialog);
            caption = window.windowTitle();
            shown = window.grdLookup->rowCount();
            if (!chosen)
                return int(QDialog::Rejected);
            app::gSelectedDocBillID = *chosen;
            return int(QDialog::Accepted);
        });
    }

    lookup::clsDoctorBill bill{db};
    ui::ScriptedResponder responder;
    QString caption;
    int shown = -1;
};

TEST_F(DoctorBill, LoadKeepsIdDescriptionAndAmount) {
    // Loading sets `DocCode` to the ID asked for and leaves `DocBillID` alone, as the preset 5
    // shows.
    bill.DocBillID = 5;
    EXPECT_TRUE(bill.LoadDoctorBill(40000));
    EXPECT_EQ(bill.DocCode, 40000);
    EXPECT_EQ(bill.Description, "MINOR SURGERY");
    EXPECT_EQ(bill.Amount, base::Money::fromString("8000"));
    EXPECT_EQ(bill.DocBillID, 5);
}

// The change made between the two loads is not seen: asking again for the ID already held returns
// the held values.
TEST_F(DoctorBill, TheHeldIdLoadsWithoutAQuery) {
    ASSERT_TRUE(bill.LoadDoctorBill(12));
    db.execute("UPDATE Build_File..tbCoDoctorBill SET Description = 'CHANGED'");
    EXPECT_TRUE(bill.LoadDoctorBill(12));
    EXPECT_EQ(bill.Description, "APPENDECTOMY");
}

// Zero clears every field, `DocBillID` included, and still succeeds. An unknown ID (99) clears
// code, description and amount and returns false.
TEST_F(DoctorBill, ZeroResetsAndUnknownResetsAndFails) {
    ASSERT_TRUE(bill.LoadDoctorBill(12));
    bill.DocBillID = 3;
    EXPECT_TRUE(bill.LoadDoctorBill(0));
    EXPECT_EQ(bill.DocCode, 0);
    EXPECT_EQ(bill.DocBillID, 0);
    EXPECT_EQ(bill.Description, "");
    EXPECT_TRUE(bill.Amount.isZero());
    ASSERT_TRUE(bill.LoadDoctorBill(12));
    EXPECT_FALSE(bill.LoadDoctorBill(99));
    EXPECT_EQ(bill.DocCode, 0);
    EXPECT_EQ(bill.Description, "");
    EXPECT_TRUE(bill.Amount.isZero());
}

TEST_F(DoctorBill, NullDescriptionAndAmountReadAsEmptyAndZero) {
    ASSERT_TRUE(bill.LoadDoctorBill(12));
    EXPECT_TRUE(bill.LoadDoctorBill(9));
    EXPECT_EQ(bill.DocCode, 9);
    EXPECT_EQ(bill.Description, "");
    EXPECT_TRUE(bill.Amount.isZero());
}

// S001 has two bills, so the window lists 2 rows; the chosen text "40000" loads as that ID.
TEST_F(DoctorBill, ASurgeonsCodeSearchesAsTextAndTheChosenIdLoads) {
    pick(QStringLiteral("40000"));
    EXPECT_TRUE(bill.SearchDocBill("S001", ""));
    EXPECT_EQ(caption, "Professional Fee");
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(bill.DocCode, 40000);
    EXPECT_EQ(bill.Amount, base::Money::fromString("8000"));
}

// "12abc" loads bill 12. "abc" reads as 0, which resets the fields like `LoadDoctorBill(0)` and
// still returns true.
TEST_F(DoctorBill, AChosenTextTakesItsLeadingNumber) {
    pick(QStringLiteral("12abc"));
    EXPECT_TRUE(bill.SearchDocBill("S001", ""));
    EXPECT_EQ(bill.DocCode, 12);
    ASSERT_TRUE(bill.LoadDoctorBill(7));
    pick(QStringLiteral("abc"));
    EXPECT_TRUE(bill.SearchDocBill("S001", ""));
    EXPECT_EQ(bill.DocCode, 0);
    EXPECT_EQ(bill.Description, "");
    EXPECT_TRUE(bill.Amount.isZero());
}

// A cancelled search returns false and keeps the bill loaded by the earlier pick.
TEST_F(DoctorBill, CancelGivesFalseEvenAfterAnEarlierPick) {
    pick(QStringLiteral("12"));
    ASSERT_TRUE(bill.SearchDocBill("S001", ""));
    pick(std::nullopt);
    EXPECT_FALSE(bill.SearchDocBill("S001", ""));
    EXPECT_EQ(bill.DocCode, 12);
}

class DocBillWindow : public DoctorBill {
protected:
    void open(const QString& doctor, const QString& search) {
        window = std::make_unique<lookup::frmLookupDocBill>(db);
        window->LookupType = doctor;
        window->SearchString = search;
        app::gSelectedDocBillID = QStringLiteral("77");
        window->blnExactMatch = true;
        window->Form_Load();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    std::unique_ptr<lookup::frmLookupDocBill> window;
};

// "APP" matches only APPENDECTOMY of S001's two bills. Opening leaves the focus in the search box
// with Search as the default button.
TEST_F(DocBillWindow, OpeningClearsTheChoiceAndListsTheDoctorsItems) {
    open("S001", "APP");
    EXPECT_FALSE(window->blnExactMatch);
    EXPECT_EQ(app::gSelectedDocBillID.toString(), "");
    EXPECT_EQ(window->windowTitle(), "Professional Fee");
    EXPECT_EQ(window->txtSearch->text(), "APP");
    EXPECT_EQ(window->grdLookup->rowCount(), 1);
    EXPECT_EQ(window->grdLookup->columnWidth(0), 280);
    EXPECT_TRUE(window->txtSearch->hasFocus());
    EXPECT_TRUE(window->cmdSearch->isDefault());
}

// Lowercase keys are upper-cased as typed. Enter searches with the box text ("MINOR", one row)
// while `SearchString` stays "". Focus then moves to the grid, Select becomes the default and the
// window stays open.
TEST_F(DocBillWindow, TypingUpperCasesAndEnterSearchesWithTheBoxText) {
    open("S001", "");
    ASSERT_EQ(window->grdLookup->rowCount(), 2);
    window->txtSearch->clear();
    QTest::keyClicks(window->txtSearch, "minor");
    EXPECT_EQ(window->txtSearch->text(), "MINOR");
    QTest::keyClick(window->txtSearch, Qt::Key_Return);
    EXPECT_EQ(window->grdLookup->rowCount(), 1);
    EXPECT_EQ(window->SearchString, "");
    EXPECT_TRUE(window->grdLookup->hasFocus());
    EXPECT_TRUE(window->cmdOptions[1]->isDefault());
    EXPECT_FALSE(window->cmdSearch->isDefault());
    EXPECT_TRUE(window->isVisible());
}

// An empty list disables the grid and Select; an empty search lists every bill again and
// re-enables both.
TEST_F(DocBillWindow, NoRowsDisableTheGridAndSelect) {
    open("S001", "NOTHING");
    EXPECT_FALSE(window->grdLookup->isEnabled());
    EXPECT_FALSE(window->cmdOptions[1]->isEnabled());
    window->txtSearch->setText("");
    window->cmdSearch_Click();
    EXPECT_TRUE(window->grdLookup->isEnabled());
    EXPECT_TRUE(window->cmdOptions[1]->isEnabled());
}

// Backspace on the grid turns "AB  " into "A", so the trailing blanks go along with the last
// letter. A letter key moves to the box and replaces its text, cursor at the end. Neither key
// searches: both leave 2 rows.
TEST_F(DocBillWindow, GridKeysEditTheBoxWithoutSearching) {
    open("S001", "");
    QTest::keyClick(window->txtSearch, Qt::Key_Down);
    ASSERT_TRUE(window->grdLookup->hasFocus());
    window->txtSearch->setText("AB  ");
    QTest::keyClick(window->grdLookup, Qt::Key_Backspace);
    EXPECT_EQ(window->txtSearch->text(), "A");
    EXPECT_EQ(window->grdLookup->rowCount(), 2);
    QTest::keyClick(window->grdLookup, Qt::Key_M);
    EXPECT_TRUE(window->txtSearch->hasFocus());
    EXPECT_EQ(window->txtSearch->text(), "M");
    EXPECT_EQ(window->txtSearch->cursorPosition(), 1);
    EXPECT_EQ(window->grdLookup->rowCount(), 2);
}

// Row 1 is MINOR SURGERY, so Enter stores its ID, 40000, and accepts the window.
TEST_F(DocBillWindow, EnterOnTheGridChoosesTheThirdColumn) {
    open("S001", "");
    window->grdLookup->setFocus();
    window->grdLookup->setCurrentCell(1, 0);
    QTest::keyClick(window->grdLookup, Qt::Key_Return);
    EXPECT_EQ(app::gSelectedDocBillID.toString(), "40000");
    EXPECT_EQ(window->result(), QDialog::Accepted);
}

// Opening already cleared the preset 77, and Escape hides the window without choosing, so the
// choice stays empty.
TEST_F(DocBillWindow, EscapeLeavesNoChoice) {
    open("S001", "");
    QTest::keyClick(window->txtSearch, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(app::gSelectedDocBillID.toString(), "");
}

// The apostrophe reaches the search as typed: no message, and the one matching bill is listed.
TEST_F(DocBillWindow, AnApostropheSearchesAsTyped) {
    testkit::addDoctorBill(db, 13, "S001", "O'NEIL PROCEDURE", base::Money());
    open("S001", "O'NEIL");
    EXPECT_TRUE(responder.prompts().isEmpty());
    EXPECT_EQ(window->grdLookup->rowCount(), 1);
}

TEST_F(DocBillWindow, AFailedSearchIsShownAndListsNothing) {
    auto& registry = db::ProcedureRegistry::instance();
    // The real procedure is kept so it can be put back once the window has opened and met the
    // failing one.
    const db::Procedure saved = *registry.find("Build_File..sp_Bui_SearchDoctorBill");
    registry.add("Build_File..sp_Bui_SearchDoctorBill",
                 [](db::Connection&, const QVariantList&) -> db::Recordset {
                     throw db::DbError("relation \"tbdoctorbill\" does not exist");
                 });
    open("S001", "");
    registry.add("Build_File..sp_Bui_SearchDoctorBill", saved);
    // In the clerk's words, not the engine's.
    EXPECT_EQ(responder.texts(),
              QStringList{"The list could not be read from the database. Try again; should it "
                          "fail again, call the system administrator."});
    // After the failure the grid and Select stay disabled, as for an empty list.
    EXPECT_FALSE(window->grdLookup->isEnabled());
    EXPECT_FALSE(window->cmdOptions[1]->isEnabled());
}

} // namespace
