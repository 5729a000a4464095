// The clerk closes the main window through the window manager while a statement of the session
// waits for the server, under a real X server with a window manager, on the demo hospital: a
// close clicked during a save is carried out once the save has told its outcome and the clerk
// has read it, and a second close of a main window whose close waits changes nothing. Every box
// stays up until the clerk answers it, and the session's log closes only when the program does.
#include "another_workstation.h"
#include "app/frmMain.h"
#include "app/program_state.h"
#include "app/session.h"
#include "app/session_log.h"
#include "app/window_opener.h"
#include "app/window_registry.h"
#include "box_reader.h"
#include "code_search_kit.h"
#include "event_loop_watch.h"
#include "fake_patient_list.h"
#include "inpatient/frmInPatientV1.h"
#include "keyboard.h"
#include "lookup/revenue_pick_lists.h"
#include "outpatient/frmOutPatientV1.h"
#include "session_fixture.h"
#include "stopped_session.h"
#include "ui/statement_wait.h"
#include "window_closes.h"
#include "workspace/entry_page.h"
#include "x_input.h"

#include <QApplication>
#include <QDateTime>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

using namespace std::chrono_literals;

// F3 starts Update Bill; an exam from its list, its document number, quantity and amount.
const char* const kAdmissionLine = "F3 LB Enter Enter Enter Esc CS9 Enter Enter Enter Esc";

class MainWindowClose : public SessionTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(testkit::requireRealDisplay());
        if (IsSkipped())
            return;
        if (!testkit::onServer())
            GTEST_SKIP() << "a statement waits for the server's answer on the server only";
        ASSERT_NO_FATAL_FAILURE(startDemoSession(server::demo::DemoGeneration::First));
        testkit::startCodeSearch(m_pickLists);
        app::windows().addWorkspace("frmInPatientV1",
                                    [](QWidget* p) { return new inpatient::frmInPatientV1(p); });
        app::windows().addWorkspace("frmOutPatientV1",
                                    [](QWidget* p) { return new outpatient::frmOutPatientV1(p); });
        FakePatientList::registerIt();
        app::gLogSequence = app::openSessionLog(app::session(), QStringLiteral("1001"),
                                                QDateTime::currentDateTime());
        ui::holdTheScreenWhileStatementsWait();

        m_main = std::make_unique<app::frmMain>();
        m_main->resize(1400, 960);
        ASSERT_TRUE(testkit::showActive(*m_main));
        m_admission = openInTheMainWindow("frmInPatientV1", "260001", "tbPatient");
        ASSERT_TRUE(m_admission);
        ASSERT_TRUE(testkit::press(QString::fromLatin1(kAdmissionLine)));
        m_entry = m_admission->findChild<workspace::EntryPage*>();
        ASSERT_TRUE(m_entry);
        ASSERT_TRUE(m_entry->grid->hasTypedLines()) << testkit::focusName().toStdString();
    }

    void TearDown() override {
        db::setAnswerWaitObserver({});
        db::setLockWaitObserver({});
        m_main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app::gInPatientOpen = app::gOutPatientOpen = false;
        SessionTest::TearDown();
    }

    // Opens the admission or visit in the main window's area, as the patient list does.
    QPointer<QWidget> openInTheMainWindow(const char* name, const char* idNum, const char* table) {
        app::PatientWorkspace* opened =
            app::windows().createWorkspace(QString::fromLatin1(name), nullptr);
        opened->setAdmissionNumber(QString::fromLatin1(idNum));
        opened->setHospNum(
            db.scalar(QStringLiteral("SELECT HospNum FROM Patient_Data..%1 WHERE IDNum = ?")
                          .arg(QString::fromLatin1(table)),
                      {QString::fromLatin1(idNum)})
                .toString());
        (qstrcmp(table, "tbPatient") == 0 ? app::gInPatientOpen : app::gOutPatientOpen) = true;
        const QPointer<QWidget> window = opened->widget();
        app::showWindow(window, app::Showing::Modeless);
        if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
            frame->showMaximized();
        QTest::qWait(200);
        return window;
    }

    // The session's log row has its last remark, and the time of the log-out.
    bool logClosed() {
        const db::Recordset row =
            db.query("SELECT Remarks, LogOutDate FROM Billing..tbBilling_UserLogin "
                     "WHERE LogSequence = ?",
                     {app::gLogSequence});
        return row.text("Remarks").endsWith(QLatin1String("Exit program;")) &&
               !row.isNull("LogOutDate");
    }

    int postedExams() {
        return db
            .scalar("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE IDNum = '260001' "
                    "AND RevenueID = 'LB' AND ItemID = 'CBC'")
            .toInt();
    }

    testkit::LiveDialogs m_responder;
    lookup::RevenuePickLists m_pickLists;
    std::unique_ptr<app::frmMain> m_main;
    QPointer<QWidget> m_admission;
    workspace::EntryPage* m_entry = nullptr;
};

// The clerk saves the typed line while another workstation's save holds the server's write
// turn, and clicks the main window's close box meanwhile: "Data has been successfully saved!" is
// read and answered over the main window, and then the program closes, asking nothing about the
// line just stored.
TEST_F(MainWindowClose, OneClickOnTheCloseBoxDuringASaveClosesAfterItsBoxWithNothingToAsk) {
    const int posted = postedExams();
    testkit::BoxReader boxes;
    bool mainUnderTheBox = false;
    boxes.onAnswer = [&](const QString&) { mainUnderTheBox = m_main->isVisible(); };
    testkit::Held held;
    const testkit::WindowCloses requests(*m_main, [&] { return held.waitedOn && !held.lettingGo; });

    std::thread holder =
        testkit::holdFor(folder.path(), "SELECT pg_advisory_xact_lock(5801)", 1500, &held);
    std::thread clerk([&held, closeBox = testkit::closeBoxOf(*m_main)] {
        while (!held.waitedOn && !held.lettingGo)
            std::this_thread::sleep_for(20ms);
        testkit::clickThroughX(closeBox);
    });
    testkit::clickThroughX(*m_entry->cmdUpdateBill);
    EXPECT_TRUE(testkit::loopUntil([&] { return !m_main->isVisible(); }, 15000))
        << "the program stayed";
    clerk.join();
    holder.join();

    EXPECT_TRUE(held.waitedOn) << "the save did not wait";
    EXPECT_TRUE(requests.came()) << "the close came after the wait";
    EXPECT_EQ(boxes.texts().join(" | ").toStdString(), "Data has been successfully saved!");
    EXPECT_TRUE(boxes.unanswered().isEmpty()) << "gone unread";
    EXPECT_TRUE(mainUnderTheBox) << "closed inside the box";
    EXPECT_EQ(postedExams(), posted + 1);
    EXPECT_TRUE(logClosed());
}

// How the clerk closes the main window again.
enum class Again { Click, DoubleClick, AltF4 };
const char* const kAgainNames[] = {"Click", "DoubleClick", "AltF4"};

class SecondClose : public MainWindowClose, public ::testing::WithParamInterface<Again> {
protected:
    static void closeAgain(const QPoint& closeBox) {
        switch (GetParam()) {
        case Again::Click:
            testkit::clickThroughX(closeBox);
            break;
        case Again::DoubleClick:
            testkit::clickThroughX(closeBox, 2);
            break;
        case Again::AltF4:
            testkit::pressThroughX(QStringLiteral("alt+F4"));
            break;
        }
    }
};

// The typed line's admission and then a visit open, the session's server process stalled: the
// clerk clicks the main window's close box, whose close waits in the visit's unload, and closes
// the main window again a second later. The close under way goes on alone: the question about
// the typed line stays up until answered, No keeps the line and the program, and the session's
// log stays open until the clerk closes the program for real.
TEST_P(SecondClose, OfAMainWindowWhoseCloseWaitsChangesNothing) {
    ASSERT_TRUE(openInTheMainWindow("frmOutPatientV1", "000460B", "tbOutPatient"));
    QMessageBox::StandardButton discard = QMessageBox::No;
    testkit::BoxReader boxes([&](const QString&) { return discard; });
    bool mainUnderTheBox = false;
    boxes.onAnswer = [&](const QString&) { mainUnderTheBox = m_main->isVisible(); };
    std::atomic<bool> stalled = true;
    const testkit::WindowCloses closes(*m_main, [&] { return stalled.load(); });
    {
        testkit::StoppedSession stopped(
            app::session().scalar("SELECT pg_backend_pid()").toLongLong());
        std::thread clerk([&stalled, &stopped, closeBox = testkit::closeBoxOf(*m_main)] {
            testkit::clickThroughX(closeBox);
            std::this_thread::sleep_for(1000ms);
            closeAgain(closeBox);
            std::this_thread::sleep_for(500ms);
            stalled = false;
            stopped.resume();
        });
        EXPECT_TRUE(testkit::loopUntil(
            [&] { return !boxes.texts().isEmpty() && !QApplication::activeModalWidget(); }, 20000));
        clerk.join();
    }
    EXPECT_GE(closes.count(), 2) << "the second close came after the wait";
    EXPECT_EQ(boxes.texts().join(" | ").toStdString(), "Discard the lines not yet saved?");
    EXPECT_TRUE(boxes.unanswered().isEmpty()) << "gone unread";
    EXPECT_TRUE(mainUnderTheBox) << "the main window went inside the wait";
    EXPECT_TRUE(m_main->isVisible());
    ASSERT_TRUE(m_admission);
    EXPECT_TRUE(m_entry->grid->hasTypedLines());
    EXPECT_FALSE(logClosed());

    discard = QMessageBox::Yes;
    testkit::clickCloseBoxThroughX(*m_main);
    EXPECT_TRUE(testkit::loopUntil([&] { return !m_main->isVisible(); }, 10000));
    EXPECT_TRUE(logClosed());
}

INSTANTIATE_TEST_SUITE_P(ThreeWays, SecondClose,
                         ::testing::Values(Again::Click, Again::DoubleClick, Again::AltF4),
                         [](const auto& info) { return kAgainNames[int(info.param)]; });

} // namespace
