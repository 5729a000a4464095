/*
 * Tests the patient lookup window against a seeded session database. The LookUp fixture registers
 * a FakeWorkspace factory under "frmInPatientV1", logs in and adds three patients with one
 * admission each, one of them billed. It then resets the shared static switches and open flags and
 * shows a fresh list. Tests drive the list through search(), which replaces the top box's text and
 * presses Return, and read its rows back through listed(). FakeWorkspace's statics count the
 * workspaces made, record the admissions unloaded and can make a workspace refuse to show or
 * ignore a close, so the tests can see how the list opens and replaces workspaces. The
 * ScriptedResponder collects every message the list shows.
 */
#include "app/program_state.h"
#include "app/window_registry.h"
#include "components/current_user.h"
#include "lookup/found_patients.h"
#include "lookup/frmLookUp.h"
#include "session_fixture.h"
#include "ui/scripted_responder.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// A workspace that records what it was opened with and clears its flag when it unloads.
class FakeWorkspace : public QWidget, public app::PatientWorkspace {
public:
    // Each construction bumps the shared count. openFlag points at an app-wide open flag that only
    // closeEvent clears, so a workspace destroyed without a close leaves the flag as it was.
    explicit FakeWorkspace(bool* openFlag) : m_openFlag(openFlag) { ++made; }
    void setAdmissionNumber(const QString& n) override { m_admissionNumber = n; }
    QString AdmissionNumber() const override { return m_admissionNumber; }
    void setHospNum(const QString& n) override { m_hospNum = n; }
    QString HospNum() const override { return m_hospNum; }
    QWidget* widget() override { return this; }

    // With refuse set, a show request schedules deletion and returns before QWidget::setVisible,
    // so the widget is never displayed. This lets a test see whether the list still marks the
    // workspace open.
    void setVisible(bool visible) override {
        // A workspace that cannot load its admission goes without showing.
        if (visible && refuse) {
            deleteLater();
            return;
        }
        QWidget::setVisible(visible);
    }

    // These statics are shared by every instance and persist across tests, which is why SetUp
    // resets all four. unloaded keeps the admission numbers of closed workspaces in close order.
    static inline int made = 0;
    static inline QStringList unloaded;
    static inline bool refuse = false;
    // Stays open when asked to close, as a workspace whose clerk keeps the typed lines.
    static inline bool keepsLines = false;

protected:
    // An ignored event makes the close fail, so the list sees a workspace that will not go away.
    // Only an accepted close records its admission number and clears the open flag.
    void closeEvent(QCloseEvent* event) override {
        if (keepsLines) {
            event->ignore();
            return;
        }
        unloaded << m_admissionNumber;
        *m_openFlag = false;
    }

private:
    // This is not owned: it points at an app global that outlives every workspace.
    bool* m_openFlag;
    QString m_admissionNumber;
    QString m_hospNum;
};

class LookUp : public SessionTest {
protected:
    // The factory is registered before the list exists so the list can open in-patient workspaces.
    // Flags and statics are reset after seeding and just before the list is built, so the list
    // starts from a clean state.
    void SetUp() override {
        app::windows().addWorkspace(
            "frmInPatientV1", [](QWidget*) { return new FakeWorkspace(&app::gInPatientOpen); });
        logIn();
        // Only H2 gets a billing date, which makes 906 the one billed row. The "B" suffix on 907B
        // makes it the row the visit tests search for.
        patient("H1", "DELA CRUZ", "905", "");
        patient("H2", "DELOS SANTOS", "906", "2023-03-01 10:00:00");
        patient("H3", "REYES", "907B", "");
        app::gInPatientOpen = app::gOutPatientOpen = false;
        FakeWorkspace::made = 0;
        FakeWorkspace::unloaded.clear();
        FakeWorkspace::refuse = false;
        FakeWorkspace::keepsLines = false;
        list = std::make_unique<lookup::frmLookUp>();
        list->show();
    }
    // Destroys the list before the base fixture tears down the session, the reverse of the order
    // in SetUp.
    void TearDown() override {
        list.reset();
        SessionTest::TearDown();
    }

    // Adds a master record and one admission. An empty billingDate leaves BillingDate unset, so
    // that row reads as not billed.
    void patient(const QString& hospNum, const QString& lastName, const QString& idNum,
                 const QString& billingDate) {
        testkit::addPatient(db, {hospNum, lastName, "ANA", "L", "F", "1980-01-01"});
        testkit::AdmissionSpec spec;
        spec.idNum = idNum;
        spec.hospNum = hospNum;
        testkit::addAdmission(db, spec);
        if (!billingDate.isEmpty())
            db.execute("UPDATE Patient_Data..tbPatient SET BillingDate = ? WHERE IDNum = ?",
                       {billingDate, idNum});
    }

    // Clearing first makes the typed text replace the old search. Keys are typed one at a time as
    // a clerk would, and Return runs the search.
    void search(const QString& text) {
        list->txtSearch->clear();
        QTest::keyClicks(list->txtSearch, text);
        QTest::keyClick(list->txtSearch, Qt::Key_Return);
    }

    // Returns column 0 of each top-level row in display order, which is the admission or ID
    // number.
    QStringList listed() const {
        QStringList ids;
        for (int i = 0; i < list->lvwLookUp->topLevelItemCount(); ++i)
            ids << list->lvwLookUp->topLevelItem(i)->text(0);
        return ids;
    }

    ui::ScriptedResponder responder;
    std::unique_ptr<lookup::frmLookUp> list;
};

// Covers the state before any search has run.
TEST_F(LookUp, LoadsDisabledWithTheUserInTheStatusBar) {
    EXPECT_FALSE(list->lvwLookUp->isEnabled());
    EXPECT_EQ(list->cboSearch->currentText(), "Advanced");
    EXPECT_TRUE(list->optPatientType[2]->isChecked());
    EXPECT_EQ(list->lvwLookUp->headerItem()->text(7), "Hosp #");
    EXPECT_EQ(list->statusPanel(1),
              "User: TEST CLERK           SERVER NAME: " + app::gCurrentUser->ServerName());
}

// Many patients by a few letters: the first screens show at once, the rest come as the clerk
// moves down the list, and End, page after page, a row down or the scroll bar reach every one
// in the search's order.
TEST_F(LookUp, AListOfManyPatientsShowsTheFirstAtOnceAndReachesEveryRow) {
    // This total needs two further batches after the first; if kBatch were 100 it would be 207
    // rows, the last 7 in a third extra batch.
    const int total = 2 * lookup::FoundPatients::kBatch + 7;
    // A recursive CTE inserts patients M1 to Mtotal, all with the last name MANY and a first name
    // of 10000 + i.
    db.execute("INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName) WITH RECURSIVE "
               "n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) SELECT "
               "'M' || CAST(i AS TEXT), 'MANY', CAST(10000 + i AS TEXT) FROM n",
               {total});
    // IDNum is 500000 + the first name, so patient 1 gets "510001". Every ID has six digits, so
    // the text order the test checks matches numeric order.
    db.execute("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum) SELECT "
               "CAST(500000 + CAST(FirstName AS INTEGER) AS TEXT), HospNum FROM "
               "Patient_Data..tbMaster WHERE LastName = 'MANY'");
    const QString last = QString::number(500000 + 10000 + total);
    // Gives an empty string when no row is current, so a move that selects nothing fails the
    // comparison.
    const auto lastRow = [this] {
        return list->lvwLookUp->currentItem() ? list->lvwLookUp->currentItem()->text(0) : QString();
    };
    // Each way of moving runs against its own fresh search, so rows loaded by one way cannot help
    // the next.
    const struct {
        const char* way;
        std::function<void()> move;
    } ways[] = {
        {"End", [this] { QTest::keyClick(list->lvwLookUp, Qt::Key_End); }},
        {"page after page",
         [this] {
             // Relies on 200 PageDown presses being enough to cross every batch.
             for (int page = 0; page < 200; ++page)
                 QTest::keyClick(list->lvwLookUp, Qt::Key_PageDown);
         }},
        {"row after row",
         [this] {
             // 2·kBatch + 10 presses cover the 2·kBatch + 7 rows even when the first press only
             // selects row 0. Any extra presses stay on the last row.
             for (int row = 0; row < 2 * lookup::FoundPatients::kBatch + 10; ++row)
                 QTest::keyClick(list->lvwLookUp, Qt::Key_Down);
         }},
        {"scroll bar",
         [this] {
             // Each turn drags the bar to its current maximum and lets events run. Once a further
             // batch loads, the maximum grows and the next turn goes deeper. Afterwards the last
             // row is made current so lastRow can read it.
             QScrollBar* bar = list->lvwLookUp->verticalScrollBar();
             for (int turn = 0; turn < 10; ++turn) {
                 bar->setValue(bar->maximum());
                 QApplication::processEvents();
             }
             list->lvwLookUp->setCurrentItem(
                 list->lvwLookUp->topLevelItem(list->lvwLookUp->topLevelItemCount() - 1));
         }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        search("MANY");
        // Right after a search, only the first batch is in the list.
        EXPECT_EQ(list->lvwLookUp->topLevelItemCount(), lookup::FoundPatients::kBatch);
        EXPECT_EQ(list->lvwLookUp->topLevelItem(0)->text(0), "510001");
        w.move();
        EXPECT_EQ(lastRow(), last);
        EXPECT_EQ(list->lvwLookUp->topLevelItemCount(), total);
        const QStringList ids = listed();
        EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    }
}

// Runs of one name across the first batch's end, admissions and visits together: End finds
// the rows of the whole search in its order, none twice and none left out.
TEST_F(LookUp, EndReachesTheRowsOfTheWholeSearchInItsOrder) {
    // Last names alternate between MANY and MANYA, and every fourth first name is NULL, so runs of
    // one name and empty names straddle the first batch's end.
    const int patients = lookup::FoundPatients::kBatch + 40;
    db.execute("INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName) WITH RECURSIVE "
               "n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) SELECT "
               "'M' || CAST(i AS TEXT), CASE WHEN i % 3 = 0 THEN 'MANY' ELSE 'MANYA' END, "
               "CASE WHEN i % 4 = 0 THEN NULL ELSE 'ANA' END FROM n",
               {patients});
    // IDNum is 700000 − i, so IDs fall as patients are added. Each patient whose ID begins 699
    // gets a visit whose ID carries a "B" suffix.
    db.execute("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum) SELECT CAST(700000 - "
               "CAST(substr(HospNum, 2) AS INTEGER) AS TEXT), HospNum FROM Patient_Data..tbMaster "
               "WHERE LastName LIKE 'MANY%'");
    db.execute("INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum) SELECT IDNum || 'B', "
               "HospNum FROM Patient_Data..tbPatient WHERE IDNum LIKE '699%'");
    // The expected rows come straight from the procedure with the criteria an Advanced name search
    // builds. The ASSERT confirms that every patient got a visit, giving two rows each.
    const db::Recordset whole =
        db.call("Billing..sp_Billing_LoadMasterPatients", {"MANY", "", "", ""});
    ASSERT_EQ(whole.recordCount(), 2 * patients);
    QStringList expected;
    for (db::Recordset r = whole; !r.eof(); r.next())
        expected << r.text("IDNum");
    search("MANY");
    EXPECT_EQ(list->lvwLookUp->topLevelItemCount(), lookup::FoundPatients::kBatch);
    QTest::keyClick(list->lvwLookUp, Qt::Key_End);
    EXPECT_EQ(listed(), expected);
}

TEST_F(LookUp, TypingNarrowsTheListSortedByLastNameWithBilledRowsMarked) {
    // "de" matches two last names, so the list fills but no workspace opens.
    search("de");
    EXPECT_EQ(listed(), (QStringList{"905", "906"}));
    EXPECT_TRUE(list->lvwLookUp->isEnabled());
    const QTreeWidgetItem* billed = list->lvwLookUp->topLevelItem(1);
    // The billed row carries "Billed" as its role data, its billing date in column 4 in
    // month/day/year form, and bold dark-blue text in all nine columns.
    EXPECT_EQ(billed->data(0, Qt::UserRole).toString(), "Billed");
    EXPECT_EQ(billed->text(4), "03/01/2023");
    for (int column = 0; column < 9; ++column) {
        EXPECT_TRUE(billed->font(column).bold());
        EXPECT_EQ(billed->foreground(column).color(), QColor(0, 0, 192));
    }
    EXPECT_FALSE(list->lvwLookUp->topLevelItem(0)->font(3).bold());
    EXPECT_EQ(FakeWorkspace::made, 0);

    // The click takes a 1-based position, so position 2 marks header column 1. The header column 0
    // shows Blank.
    list->lvwLookUp_ColumnClick(2); // "Last Name" was left ascending: now descending
    EXPECT_EQ(listed(), (QStringList{"906", "905"}));
    EXPECT_EQ(list->lvwLookUp->headerItem()->data(1, Qt::UserRole).toString(), "ArrowDown");
    EXPECT_EQ(list->lvwLookUp->headerItem()->data(0, Qt::UserRole).toString(), "Blank");
}

TEST_F(LookUp, ASearchWithOneRowOpensItsWorkspaceAtOnce) {
    // A single row opens its workspace without a further key. The box comes back upper-cased with
    // the apostrophe gone.
    search("dela'");
    ASSERT_EQ(FakeWorkspace::made, 1);
    EXPECT_TRUE(app::gInPatientOpen);
    EXPECT_EQ(list->txtSearch->text(), "DELA");
}

TEST_F(LookUp, OpeningAnotherInPatientUnloadsTheFirst) {
    // The second search opens H2's workspace. The first one gets a close, whose closeEvent records
    // 905.
    search("905");
    search("h2");
    EXPECT_EQ(FakeWorkspace::made, 2);
    EXPECT_EQ(FakeWorkspace::unloaded, QStringList{"905"});
    EXPECT_TRUE(app::gInPatientOpen);
}

TEST_F(LookUp, AWorkspaceThatKeepsItsTypedLinesStaysAndNoOtherOpens) {
    search("905");
    QPointer<QWidget> first;
    // QPointer lets the later ASSERT detect whether the first workspace was deleted.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* open = dynamic_cast<FakeWorkspace*>(top))
            first = open;
    ASSERT_TRUE(first);
    // From here the open workspace ignores its close. The list then makes no second workspace, the
    // first stays visible and the flag stays set.
    FakeWorkspace::keepsLines = true;
    search("h2");
    EXPECT_EQ(FakeWorkspace::made, 1);
    EXPECT_TRUE(FakeWorkspace::unloaded.isEmpty());
    EXPECT_TRUE(app::gInPatientOpen);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
}

TEST_F(LookUp, AWorkspaceThatCannotOpenLeavesNoneMarkedOpen) {
    // The refused workspace is still constructed, yet the flag must end up false.
    FakeWorkspace::refuse = true;
    search("905");
    ASSERT_EQ(FakeWorkspace::made, 1);
    EXPECT_FALSE(app::gInPatientOpen);
    // Runs the pending deleteLater so the refused workspace is gone before the next search.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    FakeWorkspace::refuse = false;
    search("906");
    EXPECT_TRUE(app::gInPatientOpen);
    // The refused workspace never received a close, so nothing was recorded as unloaded.
    EXPECT_TRUE(FakeWorkspace::unloaded.isEmpty());
}

TEST_F(LookUp, TheCategoryBoxesCanBeTypedIntoAsSoonAsTheListOpens) {
    // As in the main window: made inside a parent that is still small, shown large.
    QWidget frame;
    auto* inner = new lookup::frmLookUp(&frame);
    frame.resize(1200, 800);
    inner->resize(1200, 800);
    frame.show();
    QCoreApplication::processEvents();
    for (QLineEdit* box : inner->txtSearchCategory) {
        EXPECT_TRUE(box->isVisible());
        EXPECT_GE(box->width(), 100) << box->objectName().toStdString();
    }
    // Dragging the splitter to the left edge still narrows them to nothing.
    inner->SizeControls(0);
    EXPECT_EQ(inner->txtSearchCategory[0]->maximumWidth(), 0);
}

// A dialog of the workspace closes and the main window is active again: the workspace in
// front keeps the keyboard; the list behind it does not take it.
TEST_F(LookUp, TheWindowInFrontKeepsTheFocusWhenTheMainWindowComesBack) {
    // The list sits behind a second subwindow whose line edit holds the focus before a dialog
    // takes activation and gives it back.
    QMainWindow main;
    auto* area = new QMdiArea;
    main.setCentralWidget(area);
    area->addSubWindow(new lookup::frmLookUp)->show();
    auto* workspace = new QWidget;
    auto* entry = new QLineEdit(workspace);
    QMdiSubWindow* front = area->addSubWindow(workspace);
    front->show();
    main.show();
    QApplication::setActiveWindow(&main);
    area->setActiveSubWindow(front);
    entry->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), entry);

    QDialog dialog(&main);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    dialog.close();
    QApplication::setActiveWindow(&main);
    EXPECT_EQ(QApplication::focusWidget(), entry);
    EXPECT_EQ(area->activeSubWindow(), front);
}

TEST_F(LookUp, AVisitAsksForTheOutPatientWorkspaceByName) {
    // A "B" number under the default patient type asks for "frmOutPatientV1". That name is not
    // registered here, so the registry's message is shown and the out-patient flag stays false.
    search("907B");
    EXPECT_EQ(responder.texts(),
              QStringList{app::WindowRegistry::notAvailableMessage("frmOutPatientV1")});
    EXPECT_FALSE(app::gOutPatientOpen);
}

TEST_F(LookUp, ASearchWithoutRowsClearsAndDisablesTheList) {
    // A search with results comes first, so the test can show that a failed search empties a
    // filled list and disables it.
    search("de");
    search("zzz");
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_FALSE(list->lvwLookUp->isEnabled());
    EXPECT_EQ(responder.texts(), QStringList{"No patient was found that matches that criterion."});
    EXPECT_EQ(responder.prompts()[0].title, "Notification");
}

TEST_F(LookUp, TheCategorySearchIsRefusedWhileTheTopBoxIsEmpty) {
    search("de");
    // With the top box empty, the category search shows the no-match message and leaves the
    // earlier rows in place.
    list->txtSearch->clear();
    list->txtSearchCategory[0]->setText("REYES");
    list->Command1_Click();
    EXPECT_EQ(listed(), (QStringList{"905", "906"}));
    EXPECT_EQ(responder.texts(), QStringList{"No patient was found that matches that criterion."});
}

TEST_F(LookUp, RoomSearchIsRefusedForOutPatients) {
    // Choosing Room # for out-patients shows the refusal and puts the choice back to Last Name.
    list->optPatientType[1]->setChecked(true);
    list->cboSearch->setCurrentText("Room #");
    list->cboSearch_Click();
    EXPECT_EQ(responder.texts(), QStringList{"Sorry you can't search Out Patients by Room #"});
    EXPECT_EQ(list->cboSearch->currentText(), "Last Name");
}

TEST_F(LookUp, ADoubleClickOnTheDisabledListSaysThereIsNothing) {
    // The click lands on the viewport of a list that has never been filled.
    QTest::mouseDClick(list->lvwLookUp->viewport(), Qt::LeftButton);
    EXPECT_EQ(responder.texts(), QStringList{"No records found!\nSorry you can't proceed!"});
}

TEST_F(LookUp, EnterOnTheListOpensTheSelectedRow) {
    search("de");
    // Row 1 is 906, because rows sort by last name.
    list->lvwLookUp->setCurrentItem(list->lvwLookUp->topLevelItem(1));
    QTest::keyClick(list->lvwLookUp, Qt::Key_Return);
    ASSERT_EQ(FakeWorkspace::made, 1);
    EXPECT_EQ(list->selectedPatient()->admissionNumber, "906");
    EXPECT_EQ(list->selectedPatient()->hospNum, "H2");
}

TEST_F(LookUp, ChoosingAPatientTypeSearchesAtOnce) {
    // Clicking an option button searches with the box's current text. Under out-patients, "DE"
    // finds nothing and "RE" finds only the visit 907B.
    list->txtSearch->setText("DE");
    list->optPatientType[1]->click();
    EXPECT_EQ(responder.texts(), QStringList{"No patient was found that matches that criterion."});
    list->txtSearch->setText("RE");
    list->optPatientType[1]->click();
    EXPECT_EQ(listed(), QStringList{"907B"});
}

} // namespace
