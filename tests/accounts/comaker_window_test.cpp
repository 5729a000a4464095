/*
 * Tests the co-maker entry window on the demo data. Its grid lists the co-makers, and typing in
 * the first box narrows the list. The numbered buttons make a new record, save it and delete it,
 * with the confirmation answers scripted in advance by responder.answer. Results are checked in
 * tbParsCoMaker and in the last message shown. Further tests cover a save while the database
 * refuses writes, the name check that comes before the save, and the zip search that fills the
 * town.
 */
#include "accounts/frmCoMakerEntry.h"
#include "app/session.h"
#include "data_folder.h"
#include "db/connection.h"
#include "maintenance_fixture.h"
#include "pick_list.h"
#include "ui/bound_grid.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace accounts;

namespace {

// The window is a member, so it is built with the fixture, and SetUp shows it only after the demo
// base has prepared the data.
class CoMakerWindow : public DemoAccountsTest {
protected:
    void SetUp() override {
        DemoAccountsTest::SetUp();
        window.show();
    }
    frmCoMakerEntry window;
};

TEST_F(CoMakerWindow, ListsNarrowsAddsChangesAndDeletes) {
    // Four rows: the heading row " LAST NAME " and the three demo co-makers, as the final count of
    // 3 confirms. Save (button 4) and Delete (button 3) start disabled.
    EXPECT_EQ(window.mshFileValue->rows(), 4);
    EXPECT_EQ(window.mshFileValue->text(0, 1), " LAST NAME ");
    EXPECT_FALSE(window.cmdFileValue[4]->isEnabled());
    EXPECT_FALSE(window.cmdFileValue[3]->isEnabled());
    // Typing "dela" leaves the heading row and one match, code 000002.
    QTest::keyClicks(window.txtFileValue[0], "dela");
    EXPECT_EQ(window.mshFileValue->rows(), 2);
    EXPECT_EQ(window.mshFileValue->text(1, 0), "000002");

    // Loads grid row 1 into the boxes and enables Delete.
    window.ShowSelectedCoMaker(1);
    EXPECT_EQ(window.txtFileValue[3]->text(), "DELA CRUZ");
    EXPECT_EQ(window.txtFileValue[1]->text(), "QUEZON CITY, METRO MANILA");
    EXPECT_TRUE(window.cmdFileValue[3]->isEnabled());

    // New puts "NEW" in the code box and disables itself until the record is saved or dropped.
    window.cmdFileValue[2]->click();
    EXPECT_EQ(window.txtFileValue[2]->text(), "NEW");
    EXPECT_FALSE(window.cmdFileValue[2]->isEnabled());
    // Typed text is upper-cased and the apostrophe is replaced with a backquote, so "o'hara" shows
    // as "O`HARA".
    QTest::keyClicks(window.txtFileValue[3], "o'hara");
    EXPECT_EQ(window.txtFileValue[3]->text(), "O`HARA");
    window.txtFileValue[4]->setText("LIZA");
    // With names but no street and barangay, Save refuses and asks for them.
    window.cmdFileValue[4]->click();
    EXPECT_EQ(responder.texts().last(), "Please Enter Street and Barangay.");
    window.txtFileValue[6]->setText("BRGY 3");
    window.txtFileValue[7]->setText("4000");
    // The answer is scripted before the click because Save asks for confirmation before writing.
    responder.answer(ui::Answer::Yes);
    window.cmdFileValue[4]->click();
    EXPECT_EQ(responder.texts().last(), "Data succesfully saved.");
    // The new record takes the next code, 000004, and the logged-in user 1001.
    EXPECT_EQ(scalar("SELECT code || ' ' || LastName || ' ' || UserID FROM Billing..tbParsCoMaker "
                     "WHERE FirstName = 'LIZA'"),
              "000004 O`HARA 1001");
    EXPECT_FALSE(window.cmdFileValue[4]->isEnabled());

    // To edit a record, its code is typed to narrow the grid to it, and row 1 is loaded. Saving
    // then updates the record in place.
    window.txtFileValue[0]->setText("000004");
    window.ShowSelectedCoMaker(1);
    window.txtFileValue[8]->setText("555");
    responder.answer(ui::Answer::Yes);
    window.cmdFileValue[4]->click();
    EXPECT_EQ(scalar("SELECT TelNo FROM Billing..tbParsCoMaker WHERE code = '000004'"), "555");

    // Deleting 000004 returns the window to a new record with Delete disabled, and the table is
    // back to three co-makers.
    window.txtFileValue[0]->setText("000004");
    window.ShowSelectedCoMaker(1);
    responder.answer(ui::Answer::Yes);
    window.cmdFileValue[3]->click();
    EXPECT_EQ(responder.texts().last(), "Co-Maker was successfully deleted");
    EXPECT_EQ(window.txtFileValue[2]->text(), "NEW");
    EXPECT_FALSE(window.cmdFileValue[3]->isEnabled());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Billing..tbParsCoMaker"), "3");
}

// The folder turns read-only while the clerk types: the save names the folder and what was
// typed stays for the next try.
TEST_F(CoMakerWindow, ASaveToAFolderTurnedReadOnlyKeepsWhatWasTyped) {
    SKIP_ON_SERVER();
    window.cmdFileValue[2]->click();
    const QList<QPair<int, QString>> typed{
        {3, "REYES"}, {4, "LIZA"}, {6, "BRGY 3"}, {7, "4000"}, {8, "555"}};
    for (const auto& [box, text] : typed)
        window.txtFileValue[box]->setText(text);
    // What the database answers once it may no longer write the folder's files.
    app::session().execute("PRAGMA query_only = 1");
    responder.answer(ui::Answer::Yes);
    window.cmdFileValue[4]->click();
    const QString said = responder.texts().last();
    // The message must name the data folder in the platform's separators, not show the database's
    // raw "attempt to write" text.
    EXPECT_TRUE(said.contains("The data folder " +
                              QDir::toNativeSeparators(app::session().dataFolder()) +
                              " cannot be written"))
        << said.toStdString();
    EXPECT_FALSE(said.startsWith("attempt to write")) << said.toStdString();
    // Every typed box keeps its text and Save stays enabled, so the clerk can try again.
    for (const auto& [box, text] : typed)
        EXPECT_EQ(window.txtFileValue[box]->text(), text) << box;
    EXPECT_TRUE(window.cmdFileValue[4]->isEnabled());

    // Writes are allowed again, and the same typed record now saves once.
    app::session().execute("PRAGMA query_only = 0");
    responder.answer(ui::Answer::Yes);
    window.cmdFileValue[4]->click();
    EXPECT_EQ(responder.texts().last(), "Data succesfully saved.");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Billing..tbParsCoMaker WHERE LastName = 'REYES'"), "1");
}

TEST_F(CoMakerWindow, TheListShowsEveryCoMakerOfTheDemo) {
    // Lets the layout settle so the row positions and the viewport height are final.
    QCoreApplication::processEvents();
    QTableWidget* list = window.mshFileValue;
    ASSERT_EQ(list->rowCount(), 4);
    // The bottom of the fourth row must fit inside the viewport, so all four rows show without
    // scrolling.
    const int lastRowBottom = list->rowViewportPosition(3) + list->rowHeight(3);
    EXPECT_LE(lastRowBottom, list->viewport()->height());
}

// Only a last name and a street are given, so the name check refuses first. Once a first name is
// added, answering No to the confirmation writes nothing, and the count stays 3.
TEST_F(CoMakerWindow, NamesAreCheckedFirstAndNoWritesNothing) {
    window.cmdFileValue[2]->click();
    window.txtFileValue[3]->setText("REYES");
    window.txtFileValue[6]->setText("S");
    window.cmdFileValue[4]->click();
    EXPECT_EQ(responder.texts().last(), "Please Enter Last Name and First Name.");
    window.txtFileValue[4]->setText("ANA");
    responder.answer(ui::Answer::No);
    window.cmdFileValue[4]->click();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Billing..tbParsCoMaker"), "3");
}

// Zip 4000 with the first row of the pick list chosen fills the town box, and searchAddress
// reports success.
TEST_F(CoMakerWindow, AZipPickFillsTheTown) {
    responder.onModal([](QDialog& dialog) { return testkit::pickFirstRow(dialog); });
    window.txtFileValue[7]->setText("4000");
    EXPECT_TRUE(window.searchAddress());
    EXPECT_EQ(window.txtFileValue[1]->text(), "SAN ISIDRO, LAGUNA");
}

} // namespace
