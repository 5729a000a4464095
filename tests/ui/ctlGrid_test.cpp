/*
 * Tests ui::ctlGrid's static key filter and commit formatter, then its in-cell editing. Enter
 * commits through ValidateEntry and AfterEntry, then raises BeforeCellEnter and CellEnter at the
 * next unlocked cell, appending a row past the last one. The GridTest fixture logs every signal
 * into events and lets a test cancel a row or every cell, refuse an entry, or steer the next
 * column. A new grid refuses its first commit, so most tests spend it first. Further tests cover
 * row numbering in column 0, insert and remove, colours, growing, batched dataChanged notices,
 * clicks, scrolling, Esc, and deleting a window while the editor holds focus.
 */
#include "ui/ctlGrid.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

using ui::ctlGrid;

// before is the editor's text when the key arrives; kept is the character that reaches it, or
// nullopt when the filter drops it.
struct KeyCase {
    int filter;
    QString before;
    QChar typed;
    std::optional<QChar> kept;
};

TEST(CtlGridKeys, FiltersDropOrChangeTypedCharacters) {
    // Filter 1 upper-cases letters; 2 allows one point, a sign and a space but no letters; 3 drops
    // the minus; 4 keeps '/' but drops '-' and letters; 0 passes everything.
    const QList<KeyCase> cases{
        {1, "", 'a', 'A'},   {2, "1.5", '.', std::nullopt}, {2, "", '.', '.'},
        {2, "12", '-', '-'}, {2, "12", '+', '+'},           {2, "", 'x', std::nullopt},
        {2, "1", ' ', ' '},  {3, "", '-', std::nullopt},    {3, "", '+', '+'},
        {4, "1", '/', '/'},  {4, "1", '-', std::nullopt},   {4, "1", 'a', std::nullopt},
        {0, "", 'a', 'a'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ctlGrid::filterKey(c.filter, c.typed, c.before), c.kept)
            << c.filter << " " << c.before.toStdString() << " " << QString(c.typed).toStdString();
}

TEST(CtlGridKeys, CommitWritesNumbersAndDatesInTheirFormatsAndRefusesWhatIsNoAmount) {
    // Filter 2 writes grouped two-decimal numbers (1234.5 gives 1,234.50) and refuses a lone sign,
    // letters, "1,2,3" and 0.005, while an empty entry is written empty. Filter 3 refuses a
    // negative. Filter 4 pads "1/2/2026" to 01/02/2026 but leaves 13/45/2026 as typed. Filters 0
    // and 1 write the text unchanged.
    const QList<std::tuple<int, QString, std::optional<QString>>> cases{
        {2, "1234.5", "1,234.50"},     {2, "+", std::nullopt},
        {2, "-12", "-12.00"},          {3, "-12", std::nullopt},
        {2, "abc", std::nullopt},      {2, "1,2,3", std::nullopt},
        {2, "0.005", std::nullopt},    {2, "", ""},
        {4, "1/2/2026", "01/02/2026"}, {4, "13/45/2026", "13/45/2026"},
        {0, "1234.5", "1234.5"},       {1, "abc", "abc"},
    };
    for (const auto& [filter, typed, written] : cases)
        EXPECT_EQ(ctlGrid::committedText(filter, typed), written) << typed.toStdString();
}

// Six columns (one fixed), only 3 and 5 open, with every event recorded.
class GridTest : public ::testing::Test {
protected:
    // Column 0 gets no lock call and stays the fixed one; of columns 1 to 5, only 3 and 5 are
    // open.
    void SetUp() override {
        grid.setCols(6);
        grid.setRows(3);
        for (int c = 1; c < 6; ++c)
            grid.SetColumnLock(c, c != 3 && c != 5);
        // The log records the cell the grid is on when the signal fires, so each arrival attempt
        // can be traced.
        QObject::connect(&grid, &ctlGrid::BeforeCellEnter, [this](bool& cancel) {
            events << QStringLiteral("BeforeCellEnter %1,%2").arg(grid.Row()).arg(grid.Col());
            cancel = cancelAll || cancelRow == grid.Row();
        });
        QObject::connect(&grid, &ctlGrid::CellEnter, [this] { events << "CellEnter"; });
        QObject::connect(&grid, &ctlGrid::ValidateEntry, [this](bool& cancel) {
            events << "ValidateEntry";
            cancel = refuse;
        });
        // A column set from inside AfterEntry is what the advance after this commit starts from.
        QObject::connect(&grid, &ctlGrid::AfterEntry, [this] {
            events << "AfterEntry";
            if (nextColumn >= 0)
                grid.SetNextColumn(nextColumn);
        });
        QObject::connect(&grid, &ctlGrid::EntryHelp, [this] { events << "EntryHelp"; });
        grid.resize(600, 300);
    }

    void openAt(int row, int col) {
        grid.setRow(row);
        grid.setCol(col);
        grid.ShowEntry();
    }
    void type(const QString& text) {
        // Cleared first because a refused entry keeps its text in the editor.
        grid.entry()->clear();
        QTest::keyClicks(grid.entry(), text);
    }
    void enter() { QTest::keyClick(grid.entry(), Qt::Key_Return); }
    // The first commit after creation is refused; spend it.
    void spendFirstCommit() {
        openAt(1, 3);
        enter();
        events.clear();
    }

    ctlGrid grid;
    QStringList events;
    int cancelRow = -1;
    bool cancelAll = false;
    bool refuse = false;
    int nextColumn = -1;
};

TEST_F(GridTest, FirstCommitWritesNothingAndTheSecondWrites) {
    // No spend here: this test observes the refused first commit itself.
    openAt(1, 3);
    type("7");
    enter();
    EXPECT_EQ(grid.GetText(1, 3), "");
    EXPECT_TRUE(events.filter("ValidateEntry").isEmpty());
    type("8");
    enter();
    EXPECT_EQ(grid.GetText(1, 3), "8");
}

// Backspace takes back the last character typed, as in any box; it is no character itself.
TEST_F(GridTest, BackspaceTakesBackTheLastCharacter) {
    spendFirstCommit();
    openAt(1, 3);
    type("AB");
    QTest::keyClick(grid.entry(), Qt::Key_Backspace);
    EXPECT_EQ(grid.entry()->text(), "A");
    enter();
    EXPECT_EQ(grid.GetText(1, 3), "A");
}

TEST_F(GridTest, EnterCommitsThenAdvancesToTheNextOpenColumn) {
    spendFirstCommit();
    openAt(1, 3);
    events.clear();
    type("x");
    enter();
    EXPECT_EQ(grid.GetText(1, 3), "x");
    // Column 4 is locked and is passed over without any event; the arrival at 1,5 is heard twice
    // before CellEnter.
    EXPECT_EQ(events, QStringList({"ValidateEntry", "AfterEntry", "BeforeCellEnter 1,5",
                                   "BeforeCellEnter 1,5", "CellEnter"}));
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 5);
    EXPECT_TRUE(grid.isEditorVisible());

    enter(); // an empty entry is written without ValidateEntry
    // Nothing open lies right of column 5, so the advance wraps to the next row's first open
    // column, 3.
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 3);
    EXPECT_TRUE(events.filter("ValidateEntry").size() == 1);
}

TEST_F(GridTest, EnterInTheLastOpenCellAppendsARow) {
    // Row 2 is the last row, so Enter in its last open column appends row 3 and lands on its
    // column 3.
    spendFirstCommit();
    openAt(2, 5);
    type("1");
    enter();
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.Col(), 3);
}

TEST_F(GridTest, NextColumnSetAfterEntrySteersTheAdvance) {
    spendFirstCommit();
    nextColumn = 2; // locked: the next open column after it
    openAt(1, 5);
    type("1");
    enter();
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 3);
}

TEST_F(GridTest, CancelledRowIsSkippedAndRefusedEntryStaysOpen) {
    spendFirstCommit();
    cancelRow = 2;
    // From 1,5 the advance wraps to row 2, which the host cancels, so a fourth row is appended and
    // the editor lands at 3,3.
    openAt(1, 5);
    type("1");
    enter();
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.Col(), 3);

    // ValidateEntry cancels: the cell stays empty and the editor keeps "9" open.
    refuse = true;
    type("9");
    enter();
    EXPECT_EQ(grid.GetText(3, 3), "");
    EXPECT_EQ(grid.TextEntry(), "9");
    EXPECT_TRUE(grid.isEditorVisible());
}

TEST_F(GridTest, AdvanceEndsWhenNothingCanBeEntered) {
    spendFirstCommit();
    openAt(1, 3);
    // With both open columns locked, the advance from 1,3 appends one row, finds nothing it can
    // enter and closes the editor.
    grid.SetColumnLock(3, true);
    grid.SetColumnLock(5, true);
    type("1");
    enter();
    EXPECT_EQ(grid.Rows(), 4); // at most one row appended
    EXPECT_FALSE(grid.isEditorVisible());
}

TEST_F(GridTest, AdvanceEndsWhenTheHostCancelsEveryCell) {
    spendFirstCommit();
    openAt(1, 3);
    type("1");
    // Set after typing so only the arrivals after this commit are cancelled; the committed "1"
    // still stands.
    cancelAll = true;
    enter();
    EXPECT_EQ(grid.GetText(1, 3), "1");
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_FALSE(grid.isEditorVisible());
}

TEST_F(GridTest, LockedCellRaisesBothEventsAndOpensNoEditor) {
    // A locked cell still raises both arrival events but opens no editor.
    openAt(1, 2);
    EXPECT_EQ(events, QStringList({"BeforeCellEnter 1,2", "CellEnter"}));
    EXPECT_FALSE(grid.isEditorVisible());
}

TEST_F(GridTest, FilterTwoCommitsGroupedNumberAndF1AsksForHelp) {
    grid.SetColumnFilter(3, ctlGrid::SignedNumber);
    spendFirstCommit();
    openAt(1, 3);
    // The 'a' and the second point are dropped as typed, leaving 1234.5.
    type("12a34.5.");
    EXPECT_EQ(grid.TextEntry(), "1234.5");
    // F1 raises EntryHelp without disturbing the entry, and the commit still groups it as
    // 1,234.50.
    QTest::keyClick(grid.entry(), Qt::Key_F1);
    enter();
    EXPECT_EQ(grid.GetText(1, 3), "1,234.50");
    EXPECT_TRUE(events.contains("EntryHelp"));
}

TEST(CtlGridEscape, EscCancelsTheCellEditAndTheDialogKeepsItsRows) {
    QDialog dialog;
    auto* grid = new ctlGrid(&dialog);
    grid->setCols(3);
    grid->setRows(3);
    grid->resize(400, 200);
    dialog.show();
    grid->setRow(1);
    grid->setCol(1);
    grid->ShowEntry();
    QTest::keyClick(grid->entry(), Qt::Key_Return); // the first commit is refused
    QTest::keyClicks(grid->entry(), "KEPT");
    QTest::keyClick(grid->entry(), Qt::Key_Return);
    ASSERT_EQ(grid->GetText(1, 1), "KEPT");

    grid->setRow(1);
    grid->setCol(2);
    grid->ShowEntry();
    QTest::keyClicks(grid->entry(), "HALF TYPED");
    // Esc drops the half-typed text and closes the editor, but the dialog stays open and the
    // committed KEPT stays.
    QTest::keyClick(grid->entry(), Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_FALSE(grid->isEditorVisible());
    EXPECT_EQ(grid->GetText(1, 2), "");
    EXPECT_EQ(grid->GetText(1, 1), "KEPT");
}

TEST(CtlGridRows, RemoveInsertNumberAndColour) {
    ctlGrid grid;
    grid.setCols(3);
    grid.setRows(4);
    grid.SetText(0, 0, "#");
    for (int r = 1; r < 4; ++r)
        grid.SetText(r, 1, QStringLiteral("r%1").arg(r));
    // Column 0 numbers a row once text is written in it.
    EXPECT_EQ(grid.GetText(3, 0), "3");

    // Inserting at 2 pushes r2 and r3 down; the new row 2 shows 2, but the moved r3 row at 4 shows
    // no number until text is written in it.
    grid.InsertRow(2);
    EXPECT_EQ(grid.Rows(), 5);
    EXPECT_EQ(grid.GetText(2, 1), "");
    EXPECT_EQ(grid.GetText(3, 1), "r2");
    EXPECT_EQ(grid.GetText(4, 1), "r3");
    EXPECT_EQ(grid.GetText(2, 0), "2");
    EXPECT_EQ(grid.GetText(4, 0), "");

    grid.SetText(4, 2, "x");
    EXPECT_EQ(grid.GetText(4, 0), "4");

    grid.RemoveRow(4); // the last: cleared, kept
    EXPECT_EQ(grid.Rows(), 5);
    EXPECT_EQ(grid.GetText(4, 1), "");
    EXPECT_EQ(grid.GetText(4, 0), "4");

    // Removing row 2 pulls r2 back up to row 2 and renumbers the row below as 3.
    grid.RemoveRow(2);
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.GetText(2, 1), "r2");
    EXPECT_EQ(grid.GetText(3, 0), "3");

    grid.setRow(1);
    grid.setCol(1);
    // Colouring the heading row leaves the current cell where it was.
    grid.SetRowBackColor(0, 0x0000FF);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 1);
    grid.SetRowBackColor(2, 0xFF0000); // OLE blue
    // Colours are given in blue-green-red order, so 0xFF0000 shows as blue.
    EXPECT_EQ(grid.grid()->item(2, 1)->background().color(), QColor(0, 0, 255));
    // Colouring a body row moves the current cell onto that row, at column 2.
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 2);
}

// What a grid shows of each cell: its text, whether the clerk can reach it, and its colours.
QStringList shown(const ctlGrid& grid) {
    // One entry per cell in row-major order: text, flags and both colour names, or "no cell" where
    // the table holds no item.
    QStringList cells;
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols(); ++c) {
            const QTableWidgetItem* item = grid.grid()->item(r, c);
            cells << (item ? QStringLiteral("%1,%2 %3 %4 %5 %6")
                                 .arg(r)
                                 .arg(c)
                                 .arg(item->text())
                                 .arg(int(item->flags()))
                                 .arg(item->background().color().name())
                                 .arg(item->foreground().color().name())
                           : QStringLiteral("%1,%2 no cell").arg(r).arg(c));
        }
    return cells;
}

TEST(CtlGridRows, GrowingKeepsEveryCellAndItsContentAndMakesTheNewOnes) {
    ctlGrid grid;
    grid.setCols(3);
    grid.setRows(3);
    grid.SetText(0, 1, "Item");
    grid.SetText(1, 1, "CBC");
    grid.SetText(2, 2, "1,230.00");
    grid.SetRowBackColor(2, 0x00FFFF);
    const QTableWidgetItem* kept = grid.grid()->item(1, 1);
    const QStringList before = shown(grid);

    grid.setRows(5);
    grid.setCols(4);
    // The same item object survives the resize, not a copy of it.
    EXPECT_EQ(grid.grid()->item(1, 1), kept);
    const QStringList after = shown(grid);
    // The row width goes from 3 to 4, so cell r,c sits at r*3+c before and r*4+c after; for
    // example 2,2 moves from index 8 to 10.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(after[r * 4 + c], before[r * 3 + c]);
    // The new rows and column are what a grid made at that size has: the heading row and the
    // first column fixed, the rest open.
    ctlGrid made;
    made.setCols(4);
    made.setRows(5);
    const QStringList fresh = shown(made);
    // Only the three new rows and the new column 3 are compared with a grid made at 5 by 4.
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c)
            if (r >= 3 || c == 3) {
                EXPECT_EQ(after[r * 4 + c], fresh[r * 4 + c]);
            }
}

TEST(CtlGridRows, SizingOnceShowsWhatGrowingRowByRowShows) {
    const auto fill = [](ctlGrid& grid) {
        grid.SetText(0, 0, "#");
        for (int r = 1; r < grid.Rows(); ++r)
            grid.SetText(r, 1 + r % 2, QStringLiteral("line %1").arg(r));
    };
    ctlGrid once;
    once.setCols(3);
    once.setRows(9);
    fill(once);

    // Each way reaches 9 rows by a different path before filling; all must show what sizing once
    // to 9 shows.
    const QList<std::pair<const char*, std::function<void(ctlGrid&)>>> ways{
        {"a row at a time",
         [](ctlGrid& g) {
             for (int r = 3; r <= 9; ++r)
                 g.setRows(r);
         }},
        {"at least, in steps",
         [](ctlGrid& g) {
             for (int r = 1; r <= 9; ++r)
                 g.ensureRows(r);
         }},
        {"shrunk first",
         [](ctlGrid& g) {
             g.setRows(1);
             g.setRows(9);
         }},
        {"columns last",
         [](ctlGrid& g) {
             g.setCols(1);
             g.setRows(9);
             g.setCols(3);
         }},
    };
    for (const auto& [way, size] : ways) {
        ctlGrid grown;
        grown.setCols(3);
        size(grown);
        fill(grown);
        EXPECT_EQ(shown(grown), shown(once)) << way;
    }
}

// What a listener of the grid's model hears of a fill: nothing per cell, then one change over the
// cells written (rows removed meanwhile left out), and nothing for a text written again unchanged.
TEST(CtlGridRows, AFillIsAnnouncedOnceOverTheCellsItWrote) {
    // Writes the heading cell and 200 rows of two columns, with ensureRows making the 201 rows
    // first.
    const auto lines = [](ctlGrid& g) {
        g.SetText(0, 0, "#");
        g.ensureRows(201);
        for (int r = 1; r <= 200; ++r) {
            g.SetText(r, 1, QStringLiteral("line %1").arg(r));
            g.SetText(r, 2, "1,230.00");
        }
    };
    const auto nothing = [](ctlGrid&) {};
    struct Case {
        const char* name;
        std::function<void(ctlGrid&)> before;
        std::function<void(ctlGrid&)> fill;
        int notices;
        int lastRow;
    };
    // A fresh fill gives one notice from 0,0 to 200,2. Cutting to 51 rows before the notice ends
    // it at row 50. Writing the same texts again gives none.
    const QList<Case> cases{
        {"a loader's fill", nothing, lines, 1, 200},
        {"rows removed before the notice", nothing,
         [&](ctlGrid& g) {
             lines(g);
             g.setRows(51);
         },
         1, 50},
        {"the same text again", lines, lines, 0, 0},
    };
    for (const auto& c : cases) {
        ctlGrid grid;
        grid.setCols(3);
        grid.show();
        c.before(grid);
        // Lets the before step's notice pass ahead of connecting, so only the fill's notice is
        // counted.
        QApplication::processEvents();
        QList<std::pair<QModelIndex, QModelIndex>> heard;
        QObject::connect(grid.grid()->model(), &QAbstractItemModel::dataChanged,
                         [&](const QModelIndex& from, const QModelIndex& to) {
                             heard.append({from, to});
                         });
        c.fill(grid);
        // Nothing is heard while the fill runs; the notice comes only once the event loop turns.
        EXPECT_TRUE(heard.isEmpty()) << c.name;
        QApplication::processEvents();
        ASSERT_EQ(heard.size(), c.notices) << c.name;
        if (c.notices) {
            EXPECT_EQ(heard[0].first, grid.grid()->model()->index(0, 0)) << c.name;
            EXPECT_EQ(heard[0].second, grid.grid()->model()->index(c.lastRow, 2)) << c.name;
        }
        // Row 50 exists in every case, the cut grid included, and keeps its number and texts.
        EXPECT_EQ(grid.GetText(50, 0), "50") << c.name;
        EXPECT_EQ(grid.GetText(50, 1), "line 50") << c.name;
        EXPECT_EQ(grid.GetText(50, 2), "1,230.00") << c.name;
    }
}

TEST(CtlGridRows, EnsuringRowsNeverShrinksTheGrid) {
    ctlGrid grid;
    grid.setCols(3);
    grid.setRows(6);
    grid.SetText(5, 1, "kept");
    // Asking for fewer rows than the grid has neither drops rows nor clears them.
    grid.ensureRows(2);
    EXPECT_EQ(grid.Rows(), 6);
    EXPECT_EQ(grid.GetText(5, 1), "kept");
    grid.ensureRows(7);
    EXPECT_EQ(grid.Rows(), 7);
}

} // namespace

namespace {

TEST(CtlGridClicks, AClickOpensTheEditorAndScrollingHidesItUnwritten) {
    ctlGrid grid;
    grid.setCols(4);
    grid.setRows(40);
    grid.SetColumnLock(1, true);
    QStringList events;
    QObject::connect(&grid, &ctlGrid::BeforeCellEnter, [&](bool&) {
        events << QStringLiteral("BeforeCellEnter %1,%2").arg(grid.Row()).arg(grid.Col());
    });
    QObject::connect(&grid, &ctlGrid::CellEnter, [&] { events << "CellEnter"; });
    grid.resize(400, 200);
    grid.show();

    QTableWidget* table = grid.grid();
    // The click is placed at the centre of cell 2,2 in viewport coordinates, where the table takes
    // mouse input.
    const QRect cell = table->visualItemRect(table->item(2, 2));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(events.last(), "CellEnter");
    EXPECT_TRUE(events.contains("BeforeCellEnter 2,2"));
    EXPECT_TRUE(grid.isEditorVisible());

    grid.setTextEntry("typed");
    // Scrolling hides the editor, and the typed text is not written to the cell.
    table->verticalScrollBar()->setValue(5);
    EXPECT_FALSE(grid.isEditorVisible());
    EXPECT_EQ(grid.GetText(2, 2), "");
}

// The editor lies over its cell: a click there, single or double, reaches the cell anew, and
// what is typed then replaces the cell's text, as after any arrival.
TEST(CtlGridClicks, TypingAfterAClickOnTheOpenEditorReplacesTheText) {
    ctlGrid grid;
    grid.setCols(4);
    grid.setRows(3);
    grid.SetColumnFilter(2, ctlGrid::SignedNumber);
    grid.SetText(1, 2, "2,000.00");
    grid.resize(400, 200);
    grid.show();
    grid.ShowEntry();
    QTest::keyClick(grid.entry(), Qt::Key_Return); // the first commit is refused
    QTableWidget* table = grid.grid();
    // The cell's centre in grid coordinates is where the open editor lies, so childAt finds the
    // editor rather than the table.
    const QPoint cell =
        table->viewport()->mapTo(&grid, table->visualItemRect(table->item(1, 2)).center());
    const struct {
        bool twice;
        const char* typed;
        const char* written;
    } cases[] = {{false, "1500", "1,500.00"}, {true, "250.5", "250.50"}};
    for (const auto& c : cases) {
        grid.setRow(1);
        grid.setCol(2);
        grid.ShowEntry();
        QWidget* clicked = grid.childAt(cell);
        ASSERT_EQ(clicked, grid.entry());
        if (c.twice)
            QTest::mouseDClick(clicked, Qt::LeftButton, {}, clicked->mapFrom(&grid, cell));
        else
            QTest::mouseClick(clicked, Qt::LeftButton, {}, clicked->mapFrom(&grid, cell));
        QTest::keyClicks(grid.entry(), c.typed);
        EXPECT_EQ(grid.TextEntry(), c.typed);
        QTest::keyClick(grid.entry(), Qt::Key_Return);
        EXPECT_EQ(grid.GetText(1, 2), c.written);
    }
}

// A child window of the main window (as inside its MDI area) is deleted on close while its
// grid's cell editor still holds the focus, as it does when the editor takes the focus back.
TEST(CtlGridClosing, AChildWindowGoesWithTheEditorFocused) {
    QWidget main;
    main.resize(400, 300);
    auto* window = new QWidget(&main);
    auto* grid = new ctlGrid(window);
    grid->setCols(3);
    grid->setRows(3);
    grid->resize(300, 200);
    main.show();
    QApplication::setActiveWindow(&main);
    grid->setRow(1);
    grid->setCol(2);
    grid->ShowEntry();
    grid->entry()->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), grid->entry());
    // Deleting the window takes the focused editor with it, and afterwards no widget holds the
    // focus.
    delete window;
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
}

} // namespace
