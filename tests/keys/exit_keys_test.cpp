// A line typed by keys in a workspace framed in the main window's area, as the program shows
// it, then every way out of the workspace, or Close Bill (F2): the question is answered No, and
// the workspace stays in front with the line and its bill open, and Save then posts the line.
#include "app/program_state.h"
#include "app/window_registry.h"
#include "code_search_kit.h"
#include "inpatient/frmInPatient.h"
#include "inpatient/frmInPatientV1.h"
#include "keyboard.h"
#include "lookup/revenue_pick_lists.h"
#include "outpatient/frmOutPatient.h"
#include "outpatient/frmOutPatientV1.h"
#include "session_fixture.h"
#include "workspace/entry_page.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>

#include <memory>

namespace {

using server::demo::DemoGeneration;

// One workspace class with the demo generation it runs on, the admission or visit it opens, and
// the line typed into it.
struct Workspace {
    const char* name;
    DemoGeneration data;
    const char* idNum;
    const char* hospNumQuery;
    // F3 starts Update Bill; an exam from its list, its document number, quantity and amount.
    const char* line;
    const char* posted; // RevenueID|ItemID|Amount
    // Indexes given to cmdOption by clickAction for Way::NextPatient and Way::Exit; an admission's
    // workspace uses 6 and 7, a visit's 3 and 4.
    int nextPatient;
    int exit;
};

// SetUp runs one of these queries to fill the workspace's hospital number: an admission is found
// in tbPatient, a visit in tbOutPatient.
const char* const kAdmission = "SELECT HospNum FROM Patient_Data..tbPatient WHERE IDNum = ?";
const char* const kVisit = "SELECT HospNum FROM Patient_Data..tbOutPatient WHERE IDNum = ?";
// Both generations take the same keys; only the revenue code and its item differ between admission
// and visit.
const char* const kAdmissionLine = "F3 LB Enter Enter Enter Esc CS9 Enter Enter Enter Esc";
const char* const kVisitLine = "F3 XR Enter Enter Enter Esc CS9 Enter Enter Enter Esc";

// Each V1 class runs on the first generation's data and each other class on the second's; each row
// is crossed with all four ways, giving sixteen cases.
const Workspace kWorkspaces[] = {
    {"frmInPatientV1", DemoGeneration::First, "260001", kAdmission, kAdmissionLine, "LB|CBC|450.00",
     6, 7},
    {"frmInPatient", DemoGeneration::Second, "260001", kAdmission, kAdmissionLine, "LB|CBC|450.00",
     6, 7},
    {"frmOutPatientV1", DemoGeneration::First, "000460B", kVisit, kVisitLine, "XR|CHEST PA|780.00",
     3, 4},
    {"frmOutPatient", DemoGeneration::Second, "000460B", kVisit, kVisitLine, "XR|CHEST PA|780.00",
     3, 4},
};

// kWayNames must keep this order, since the suite's name is taken from it by int(way).
enum class Way { Exit, NextPatient, CloseBox, CloseBill };
const char* const kWayNames[] = {"Exit", "NextPatient", "CloseBox", "CloseBill"};

// Where the frame's title bar draws its close box.
QPoint closeBoxOf(QMdiSubWindow& frame) {
    QStyleOptionTitleBar option;
    option.initFrom(&frame);
    // The frame's own flags and state are copied so the style places the close box where the frame
    // draws it, for example without a box it does not show.
    option.titleBarFlags = frame.windowFlags();
    option.titleBarState = int(frame.windowState());
    option.subControls = QStyle::SC_All;
    // The rect starts at (0, 0), so the point returned is in the frame's coordinates, as
    // QTest::mouseMove and mouseClick on m_frame expect.
    option.rect = QRect(0, 0, frame.width(),
                        frame.style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, &frame));
    return frame.style()
        ->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, &frame)
        .center();
}

// One case per workspace and way: a line is typed, the clerk tries to leave, and the check is that
// the workspace and its line outlast the question.
class ExitKeys : public SessionTest,
                 public ::testing::WithParamInterface<std::tuple<Workspace, Way>> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(testkit::requireRealDisplay());
        // requireRealDisplay may skip the case; returning here leaves nothing set up for TearDown
        // to undo.
        if (IsSkipped())
            return;
        const Workspace& w = workspace();
        ASSERT_NO_FATAL_FAILURE(startDemoSession(w.data));
        // An admission's bill closes once its discharge notice is printed.
        if (!isVisit())
            db.execute("INSERT INTO Station..tbNurseDischargeNotice (IDNum, Status, RecordStatus) "
                       "VALUES (?, 'N', 'P')",
                       {QString::fromLatin1(w.idNum)});
        // The code search is started with the pick lists before the workspace opens, since typing
        // LB or XR goes through their lists.
        testkit::startCodeSearch(m_pickLists);
        // All four classes are registered by name whatever the case, so createWorkspace can build
        // whichever w.name asks for.
        app::windows().addWorkspace("frmInPatientV1",
                                    [](QWidget* p) { return new inpatient::frmInPatientV1(p); });
        app::windows().addWorkspace("frmInPatient",
                                    [](QWidget* p) { return new inpatient::frmInPatient(p); });
        app::windows().addWorkspace("frmOutPatientV1",
                                    [](QWidget* p) { return new outpatient::frmOutPatientV1(p); });
        app::windows().addWorkspace("frmOutPatient",
                                    [](QWidget* p) { return new outpatient::frmOutPatient(p); });

        // The main window, with its MDI area, is shown and active before the workspace is added,
        // so the workspace is framed as the program frames it.
        m_main = std::make_unique<QMainWindow>();
        m_area = new QMdiArea(m_main.get());
        m_main->setCentralWidget(m_area);
        m_main->resize(1400, 960);
        ASSERT_TRUE(testkit::showActive(*m_main));
        const QString idNum = QString::fromLatin1(w.idNum);
        app::PatientWorkspace* opened =
            app::windows().createWorkspace(QString::fromLatin1(w.name), nullptr);
        opened->setAdmissionNumber(idNum);
        opened->setHospNum(db.scalar(w.hospNumQuery, {idNum}).toString());
        (isVisit() ? app::gOutPatientOpen : app::gInPatientOpen) = true;
        m_window = opened->widget();
        m_frame = m_area->addSubWindow(m_window);
        // A close box that closes the frame deletes it, and m_frame, a QPointer, would then be
        // null; the test checks that it is not.
        m_frame->setAttribute(Qt::WA_DeleteOnClose);
        m_frame->resize(1360, 860);
        m_frame->show();
        ASSERT_TRUE(m_window && m_window->isVisible());
        m_area->setActiveSubWindow(m_frame);
        // The wait lets the activation settle before any key is pressed.
        QTest::qWait(200);
    }

    void TearDown() override {
        // Deleting the main window deletes the area, the frame and the workspace with it; posted
        // deletes are then flushed so none outlives the case.
        m_main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app::gInPatientOpen = app::gOutPatientOpen = false;
        SessionTest::TearDown();
    }

    const Workspace& workspace() const { return std::get<0>(GetParam()); }
    // A visit's number ends in 'B' ("000460B"); an admission's ("260001") does not.
    bool isVisit() const { return QString::fromLatin1(workspace().idNum).endsWith('B'); }

    // The workspace must offer PatientWorkspaceControls and an enabled button at this index, or
    // the case fails here instead of clicking nothing.
    void clickAction(int index) {
        auto* controls = dynamic_cast<app::PatientWorkspaceControls*>(m_window.data());
        ASSERT_TRUE(controls);
        QWidget* button = controls->cmdOption(index);
        ASSERT_TRUE(button && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // After each way the posted deletes are flushed, so a workspace that did close is gone and
    // m_window or m_frame reads as null.
    void leave() {
        switch (std::get<1>(GetParam())) {
        case Way::Exit:
            clickAction(workspace().exit);
            break;
        case Way::NextPatient:
            clickAction(workspace().nextPatient);
            break;
        case Way::CloseBox:
            // The frame takes a click only on the box the pointer moved onto first; the pointer
            // moves by the server, which reports no move to where it already is.
            QTest::mouseMove(m_frame, closeBoxOf(*m_frame) - QPoint(40, 0));
            QTest::qWait(100);
            QTest::mouseMove(m_frame, closeBoxOf(*m_frame));
            QTest::qWait(200);
            QTest::mouseClick(m_frame, Qt::LeftButton, {}, closeBoxOf(*m_frame));
            break;
        case Way::CloseBill:
            // F2 is Close Bill; the discharge notice inserted in SetUp lets an admission's bill be
            // closed.
            testkit::press(QStringLiteral("F2"));
            break;
        }
        QTest::qWait(200);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A bill is open while its BillingDate is null; closing the bill would set it.
    bool billOpen() {
        return db
            .scalar(QStringLiteral("SELECT BillingDate FROM Patient_Data..%1 WHERE IDNum = ?")
                        .arg(isVisit() ? "tbOutPatient" : "tbPatient"),
                    {QString::fromLatin1(workspace().idNum)})
            .isNull();
    }

    // Only this idNum's lines, in LineID order; an amount reads as "450.00", the form kept in
    // Workspace::posted.
    QStringList postedLines() {
        QStringList out;
        for (db::Recordset r = db.query(
                 QStringLiteral("SELECT RevenueID, ItemID, Amount FROM %1 WHERE IDNum = ? "
                                "ORDER BY LineID")
                     .arg(isVisit() ? "Billing..tbBillOPDailyOut" : "Billing..tbBillDailyBill"),
                 {QString::fromLatin1(workspace().idNum)});
             !r.eof(); r.next())
            out << r.text("RevenueID") + '|' + r.text("ItemID") + '|' +
                       r.money("Amount").toString();
        return out;
    }

    testkit::LiveDialogs m_responder;
    lookup::RevenuePickLists m_pickLists;
    std::unique_ptr<QMainWindow> m_main;
    QMdiArea* m_area = nullptr;
    QPointer<QMdiSubWindow> m_frame;
    QPointer<QWidget> m_window;
};

TEST_P(ExitKeys, NoKeepsTheWorkspaceInFrontWithTheLineThatSaveThenPosts) {
    ASSERT_TRUE(m_window);
    // Lines already posted are taken first so that only the ones this case adds are compared.
    const QStringList before = postedLines();
    ASSERT_TRUE(testkit::press(QString::fromLatin1(workspace().line)));
    auto* entry = m_window->findChild<workspace::EntryPage*>();
    ASSERT_TRUE(entry);
    // Without an unsaved line the leaving would ask nothing, and the case would test nothing.
    ASSERT_TRUE(entry->grid->hasTypedLines()) << testkit::focusName().toStdString();
    // Prompts from typing the line are dropped, so only what leaving asks is counted.
    m_responder.clear();

    ASSERT_NO_FATAL_FAILURE(leave());
    // Exactly one prompt, the discard question; a second box or any other text fails.
    EXPECT_EQ(m_responder.texts(), QStringList{"Discard the lines not yet saved?"});
    ASSERT_TRUE(m_window);
    ASSERT_TRUE(m_frame);
    EXPECT_TRUE(m_frame->isVisible());
    EXPECT_TRUE(entry->grid->hasTypedLines());
    EXPECT_TRUE(billOpen());
    // In front means the main window active, this frame the active one in the area, and the
    // keyboard inside the workspace.
    EXPECT_EQ(QApplication::activeWindow(), m_main.get());
    EXPECT_EQ(m_area->activeSubWindow(), m_frame.data());
    EXPECT_TRUE(m_window->isAncestorOf(QApplication::focusWidget()))
        << testkit::focusName().toStdString();

    // "&Save" shares its letter with "&Special Procedure": Alt+S moves between the two.
    m_responder.clear();
    bool saved = true;
    // No press is made if cmdUpdateBill already has the keys; saved stays true only if every press
    // finished.
    for (int i = 0; i < 2 && testkit::focusName() != QLatin1String("cmdUpdateBill"); ++i)
        saved = testkit::press(QStringLiteral("Alt+S")) && saved;
    saved = testkit::press(QStringLiteral("Space")) && saved;
    EXPECT_TRUE(saved) << testkit::focusName().toStdString();
    QStringList after = postedLines();
    // The first before.size() lines are dropped, and min keeps erase within the list: with 3
    // before and 4 after, only the fourth is compared.
    after.erase(after.begin(), after.begin() + std::min(before.size(), after.size()));
    EXPECT_EQ(after.join(", ").toStdString(), workspace().posted);
    // Save shows only its saved message; a question or refusal here fails.
    EXPECT_EQ(m_responder.texts(), QStringList{"Data has been successfully saved!"});
}

INSTANTIATE_TEST_SUITE_P(FourWorkspaces, ExitKeys,
                         ::testing::Combine(::testing::ValuesIn(kWorkspaces),
                                            ::testing::Values(Way::Exit, Way::NextPatient,
                                                              Way::CloseBox, Way::CloseBill)),
                         [](const auto& info) {
                             // Names read as, for example, "frmInPatient_CloseBox".
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    kWayNames[int(std::get<1>(info.param))];
                         });

} // namespace
