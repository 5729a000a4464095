// Every way out of the four patient workspaces, Close Bill, and a new entry begun after the page
// was left, ask before typed lines go. This binary is the one that links both kinds of
// workspace.
#include "app/program_state.h"
#include "app/window_registry.h"
#include "inpatient/frmInPatient.h"
#include "inpatient/frmInPatientV1.h"
#include "outpatient/frmOutPatient.h"
#include "outpatient/frmOutPatientV1.h"
#include "session_fixture.h"
#include "ui/scripted_responder.h"
#include "workspace/entry_page.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

using server::demo::DemoGeneration;

// A line the demo's price list takes.
struct Line {
    // Department code, item code and amount text, each typed into its own column of the entry
    // grid.
    const char* department;
    const char* item;
    const char* amount;
};
const Line kExam{"LB", "CBC", "450.00"};
const Line kXRay{"XR", "CHEST PA", "780.00"};

// One workspace under test: the demo data it runs on, whether it is an admission or a visit, the
// patient's id, the line to type, and the action-bar button indexes for next patient, exit and
// Close Bill.
struct Workspace {
    const char* name;
    DemoGeneration data;
    bool inPatient;
    const char* idNum;
    Line line;
    // The action bar's buttons.
    int nextPatient;
    int exit;
    int closeBill;
};

// Prints only the name, so failing parameterised cases are labelled by workspace rather than by
// raw bytes.
void PrintTo(const Workspace& w, std::ostream* out) {
    *out << w.name;
}

// The two admission workspaces share one id and use action buttons 6, 7 and 3; the two visit
// workspaces share another and use 3, 4 and 2.
const Workspace kWorkspaces[] = {
    {"frmInPatientV1", DemoGeneration::First, true, "260001", kExam, 6, 7, 3},
    {"frmInPatient", DemoGeneration::Second, true, "260001", kExam, 6, 7, 3},
    {"frmOutPatientV1", DemoGeneration::First, false, "000460B", kXRay, 3, 4, 2},
    {"frmOutPatient", DemoGeneration::Second, false, "000460B", kXRay, 3, 4, 2},
};

enum class Way { Exit, NextPatient, CloseBox, Escape };
// Indexed by the enum's value in the test names, so the order here must match the order of Way.
const char* const kWayNames[] = {"Exit", "NextPatient", "CloseBox", "Escape"};

// The one question every exit path must ask while typed lines are still unsaved.
const QString kQuestion = QStringLiteral("Discard the lines not yet saved?");

// A workspace of the demo in a window area, as the patient list opens it.
class OpenWorkspace : public SessionTest {
protected:
    // Starts the demo session, registers all four workspace factories, then creates the chosen one
    // by name inside a shown MDI area with its admission and hospital numbers set. The open flag
    // is raised before the widget is placed in a sub-window.
    void open(const Workspace& w) {
        m_workspace = &w;
        ASSERT_NO_FATAL_FAILURE(startDemoSession(w.data));
        app::windows().addWorkspace("frmInPatientV1",
                                    [](QWidget* p) { return new inpatient::frmInPatientV1(p); });
        app::windows().addWorkspace("frmInPatient",
                                    [](QWidget* p) { return new inpatient::frmInPatient(p); });
        app::windows().addWorkspace("frmOutPatientV1",
                                    [](QWidget* p) { return new outpatient::frmOutPatientV1(p); });
        app::windows().addWorkspace("frmOutPatient",
                                    [](QWidget* p) { return new outpatient::frmOutPatient(p); });
        // In a window area, as the patient list opens it: the frame's close box closes both.
        area = std::make_unique<QMdiArea>();
        area->resize(1400, 900);
        area->show();
        app::PatientWorkspace* opened =
            app::windows().createWorkspace(QString::fromLatin1(w.name), nullptr);
        opened->setAdmissionNumber(idNum());
        // The hospital number is read from the admission or the visit table, depending on the
        // workspace kind.
        opened->setHospNum(
            db.scalar(w.inPatient ? "SELECT HospNum FROM Patient_Data..tbPatient WHERE IDNum = ?"
                                  : "SELECT HospNum FROM Patient_Data..tbOutPatient WHERE "
                                    "IDNum = ?",
                      {idNum()})
                .toString());
        openFlag() = true;
        window = opened->widget();
        frame = area->addSubWindow(window);
        // The frame deletes itself when closed, so closing it through any path leaves both
        // QPointers null once pending deletes run.
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->show();
        ASSERT_TRUE(window && window->isVisible());
        entry = window->findChild<workspace::EntryPage*>();
        ASSERT_TRUE(entry);
        // Prompts raised while opening are dropped, so each test sees only those raised by its own
        // actions.
        responder.clear();
    }

    void TearDown() override {
        // Destroying the area takes any remaining workspace with it; pending deletes are run and
        // both open flags cleared before the session fixture ends.
        area.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app::gInPatientOpen = app::gOutPatientOpen = false;
        SessionTest::TearDown();
    }

    const Workspace& workspace() const { return *m_workspace; }
    QString idNum() const { return QString::fromLatin1(workspace().idNum); }
    // Returns a reference, so tests can read the flag and open() can set it.
    bool& openFlag() const {
        return workspace().inPatient ? app::gInPatientOpen : app::gOutPatientOpen;
    }

    void click(int actionButton) {
        // Any of the four workspaces exposes its action bar through this interface; a missing
        // interface or button fails the assertion and ends only this helper.
        auto* controls = dynamic_cast<app::PatientWorkspaceControls*>(window.data());
        ASSERT_TRUE(controls);
        auto* button = qobject_cast<QAbstractButton*>(controls->cmdOption(actionButton));
        ASSERT_TRUE(button);
        button->click();
    }

    // Update Bill, with a line typed when `typed`.
    void startEntry(bool typed) {
        // Button 0 is Update Bill and starts an entry. With `typed`, one complete line is written
        // into grid row 1 without being saved.
        ASSERT_NO_FATAL_FAILURE(click(0));
        if (!typed)
            return;
        const Workspace& w = workspace();
        workspace::ChargeEntryGrid* grid = entry->grid;
        grid->setCell(1, workspace::colDeptCode, QString::fromLatin1(w.line.department));
        grid->setCell(1, workspace::colItemCode, QString::fromLatin1(w.line.item));
        grid->setCell(1, workspace::colDocNum, QStringLiteral("CS9"));
        grid->setCell(1, workspace::colQuantity, QStringLiteral("1"));
        grid->setCell(1, workspace::colAmount, QString::fromLatin1(w.line.amount));
        responder.clear();
    }

    // Counts posted rows for the item on this admission or visit, from the table that matches the
    // workspace kind.
    int postedLines() {
        return db
            .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IDNum = ? AND ItemID = ?")
                        .arg(workspace().inPatient ? "Billing..tbBillDailyBill"
                                                   : "Billing..tbBillOPDailyOut"),
                    {idNum(), QString::fromLatin1(workspace().line.item)})
            .toInt();
    }

    ui::ScriptedResponder responder;
    std::unique_ptr<QMdiArea> area;
    // Guarded pointers turn null when their widgets are deleted, which is how the tests see that a
    // path closed the workspace.
    QPointer<QWidget> window;
    QPointer<QMdiSubWindow> frame;
    // A plain pointer to a child of `window`; it is only used while the window is still alive.
    workspace::EntryPage* entry = nullptr;

private:
    const Workspace* m_workspace = nullptr;
};

class WorkspaceExits : public OpenWorkspace,
                       public ::testing::WithParamInterface<std::tuple<Workspace, Way>> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(open(std::get<0>(GetParam()))); }

    // Takes the exit path chosen by the parameter, then runs pending deletes so a closed workspace
    // is really gone before the checks.
    void leave() {
        switch (std::get<1>(GetParam())) {
        case Way::Exit:
            click(workspace().exit);
            break;
        case Way::NextPatient:
            click(workspace().nextPatient);
            break;
        case Way::CloseBox:
            frame->close();
            break;
        case Way::Escape:
            // The key is sent to the window itself, not to whichever child has focus.
            QTest::keyClick(window, Qt::Key_Escape);
            break;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_P(WorkspaceExits, NoKeepsTheWorkspaceWithItsLinesAndSavePostsThem) {
    ASSERT_NO_FATAL_FAILURE(startEntry(true));
    const int before = postedLines();
    responder.answer(ui::Answer::No);
    leave();
    // Answering No keeps the window, its frame, the open flag and the typed line; a later Update
    // Bill then posts exactly one more line.
    EXPECT_EQ(responder.texts(), QStringList{kQuestion});
    ASSERT_TRUE(window);
    EXPECT_TRUE(frame && frame->isVisible() && window->isVisible());
    EXPECT_EQ(area->activeSubWindow(), frame.data());
    EXPECT_TRUE(openFlag());
    EXPECT_EQ(entry->grid->cell(1, workspace::colDeptCode), workspace().line.department);
    EXPECT_EQ(postedLines(), before);

    responder.clear();
    entry->cmdUpdateBill_Click();
    EXPECT_EQ(responder.texts(), QStringList{"Data has been successfully saved!"});
    EXPECT_EQ(postedLines(), before + 1);
}

TEST_P(WorkspaceExits, YesClosesTheWorkspaceAndSavesNothing) {
    ASSERT_NO_FATAL_FAILURE(startEntry(true));
    const int before = postedLines();
    responder.answer(ui::Answer::Yes);
    leave();
    EXPECT_EQ(responder.texts(), QStringList{kQuestion});
    // Answering Yes closes the frame and window and clears the open flag, without posting the
    // typed line.
    EXPECT_FALSE(window);
    EXPECT_FALSE(frame);
    EXPECT_FALSE(openFlag());
    EXPECT_EQ(postedLines(), before);
}

TEST_P(WorkspaceExits, WithoutTypedLinesNothingIsAsked) {
    ASSERT_NO_FATAL_FAILURE(startEntry(false));
    leave();
    EXPECT_TRUE(responder.texts().isEmpty()) << responder.texts().join(" / ").toStdString();
    EXPECT_FALSE(window);
    EXPECT_FALSE(openFlag());
}

// Sixteen cases, each workspace with each exit path; names read like "frmOutPatient_CloseBox".
INSTANTIATE_TEST_SUITE_P(FourWorkspaces, WorkspaceExits,
                         ::testing::Combine(::testing::ValuesIn(kWorkspaces),
                                            ::testing::Values(Way::Exit, Way::NextPatient,
                                                              Way::CloseBox, Way::Escape)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    kWayNames[int(std::get<1>(info.param))];
                         });

// Close Bill (Discharge) with a line typed on Transaction Entry.
class CloseBillWithTypedLines : public OpenWorkspace,
                                public ::testing::WithParamInterface<Workspace> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(open(GetParam())); }

    // An admission closes once its discharge notice is printed.
    void allowClose() {
        // Only admissions need the nurse's discharge notice; visits close without an extra row.
        if (workspace().inPatient)
            db.execute("INSERT INTO Station..tbNurseDischargeNotice (IDNum, Status, RecordStatus) "
                       "VALUES (?, 'N', 'P')",
                       {idNum()});
    }

    // Without a notice for an admission, with a deposit tag for a visit.
    void refuseClose() {
        // Only visits are refused, here through an expiration date; an admission is refused by
        // simply having no discharge notice.
        if (!workspace().inPatient)
            db.execute("UPDATE Patient_Data..tbOutPatient SET ExpirationDate = "
                       "'2099-12-31 00:00:00' WHERE IDNum = ?",
                       {idNum()});
    }

    void closeBill() {
        ASSERT_NO_FATAL_FAILURE(click(workspace().closeBill));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The bill counts as closed once the patient's row carries a billing date.
    bool billClosed() {
        return !db.scalar(QStringLiteral("SELECT BillingDate FROM Patient_Data..%1 WHERE IDNum = ?")
                              .arg(workspace().inPatient ? "tbPatient" : "tbOutPatient"),
                          {idNum()})
                    .isNull();
    }
};

TEST_P(CloseBillWithTypedLines, NoKeepsTheBillOpenWithItsLinesAndSavePostsThem) {
    allowClose();
    ASSERT_NO_FATAL_FAILURE(startEntry(true));
    const int before = postedLines();
    responder.answer(ui::Answer::No);
    ASSERT_NO_FATAL_FAILURE(closeBill());
    EXPECT_EQ(responder.texts(), QStringList{kQuestion});
    EXPECT_FALSE(billClosed());
    ASSERT_TRUE(window);
    EXPECT_EQ(entry->grid->cell(1, workspace::colDeptCode), workspace().line.department);

    responder.clear();
    entry->cmdUpdateBill_Click();
    EXPECT_EQ(responder.texts(), QStringList{"Data has been successfully saved!"});
    EXPECT_EQ(postedLines(), before + 1);
}

TEST_P(CloseBillWithTypedLines, YesClosesTheBillWithoutThem) {
    allowClose();
    ASSERT_NO_FATAL_FAILURE(startEntry(true));
    const int before = postedLines();
    responder.answer(ui::Answer::Yes);
    ASSERT_NO_FATAL_FAILURE(closeBill());
    // Yes closes the bill: the question comes first, then the closing notice, and the grid is
    // emptied with nothing posted.
    ASSERT_FALSE(responder.texts().isEmpty());
    EXPECT_EQ(responder.texts().first(), kQuestion);
    EXPECT_TRUE(responder.texts().contains("The patient's financial account has been closed."))
        << responder.texts().join(" / ").toStdString();
    EXPECT_TRUE(billClosed());
    EXPECT_FALSE(entry->grid->hasTypedLines());
    EXPECT_EQ(postedLines(), before);
}

// The refusal comes first; the lines stay without a question.
TEST_P(CloseBillWithTypedLines, ARefusedCloseAsksNothingAndKeepsTheLines) {
    refuseClose();
    ASSERT_NO_FATAL_FAILURE(startEntry(true));
    ASSERT_NO_FATAL_FAILURE(closeBill());
    // The refusal is the one message shown and the question is never asked, so the typed line is
    // still in the grid.
    EXPECT_EQ(responder.texts().size(), 1) << responder.texts().join(" / ").toStdString();
    EXPECT_FALSE(responder.texts().contains(kQuestion));
    EXPECT_FALSE(billClosed());
    EXPECT_TRUE(entry->grid->hasTypedLines());
}

INSTANTIATE_TEST_SUITE_P(FourWorkspaces, CloseBillWithTypedLines, ::testing::ValuesIn(kWorkspaces),
                         [](const auto& info) { return std::string(info.param.name); });

// A line typed on Transaction Entry, the S.O.A. tab clicked (which leaves the bill's mode
// without a word: the line stays), then Update Bill, which begins a new entry.
class UpdateBillAfterTheStatementTab : public OpenWorkspace,
                                       public ::testing::WithParamInterface<Workspace> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(open(GetParam())); }

    void statementTabThenUpdateBill() {
        // Tab 0 is the statement tab; leaving the entry page this way asks nothing, and the
        // question comes only when Update Bill starts a new entry.
        window->findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(0);
        ASSERT_NO_FATAL_FAILURE(click(0));
    }
};

TEST_P(UpdateBillAfterTheStatementTab, NoKeepsTheLinesAndSavePostsThem) {
    ASSERT_NO_FATAL_FAILURE(startEntry(true));
    const int before = postedLines();
    responder.answer(ui::Answer::No);
    ASSERT_NO_FATAL_FAILURE(statementTabThenUpdateBill());
    EXPECT_EQ(responder.texts(), QStringList{kQuestion});
    EXPECT_EQ(entry->grid->cell(1, workspace::colDeptCode), workspace().line.department);
    EXPECT_EQ(entry->grid->cell(1, workspace::colAmount), workspace().line.amount);

    responder.clear();
    entry->cmdUpdateBill_Click();
    EXPECT_EQ(responder.texts(), QStringList{"Data has been successfully saved!"});
    EXPECT_EQ(postedLines(), before + 1);
}

TEST_P(UpdateBillAfterTheStatementTab, YesEmptiesTheGridForTheNewEntry) {
    ASSERT_NO_FATAL_FAILURE(startEntry(true));
    const int before = postedLines();
    responder.answer(ui::Answer::Yes);
    ASSERT_NO_FATAL_FAILURE(statementTabThenUpdateBill());
    EXPECT_EQ(responder.texts(), QStringList{kQuestion});
    // Yes empties the grid for the new entry without posting the old line.
    EXPECT_FALSE(entry->grid->hasTypedLines());
    EXPECT_EQ(postedLines(), before);
}

TEST_P(UpdateBillAfterTheStatementTab, WithoutTypedLinesNothingIsAsked) {
    ASSERT_NO_FATAL_FAILURE(startEntry(false));
    ASSERT_NO_FATAL_FAILURE(statementTabThenUpdateBill());
    EXPECT_TRUE(responder.texts().isEmpty()) << responder.texts().join(" / ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(FourWorkspaces, UpdateBillAfterTheStatementTab,
                         ::testing::ValuesIn(kWorkspaces),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
