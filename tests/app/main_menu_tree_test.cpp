/*
 * Checks the order of the main window's menu bar and the Window menu, which is rebuilt from the
 * MDI area's child windows each time it is about to show. SetUp registers FakePatientList before
 * frmMain is built, because the window opens with one patient list child. SetUp also clears the
 * client code and printer setting. windowMenu emits aboutToShow itself, because no real menu opens
 * in a test, and reads separators as "-".
 */
#include "app/frmMain.h"
#include "app/program_state.h"
#include "fake_patient_list.h"
#include "session_fixture.h"
#include "ui/scripted_responder.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

class MainMenuTree : public SessionTest {
protected:
    void SetUp() override {
        FakePatientList::registerIt();
        logIn();
        app::gClientCode.clear();
        app::gPrinterName = "False";
        w = std::make_unique<app::frmMain>();
    }

    QStringList windowMenu() {
        QMenu* menu = w->menu("mnuWindow")->menu();
        emit menu->aboutToShow();
        QStringList entries;
        for (QAction* entry : menu->actions())
            entries << (entry->isSeparator() ? QStringLiteral("-") : entry->text());
        return entries;
    }

    // The child is shown at once so that it appears in the next rebuild. The MDI area takes the
    // new QWidget as the subwindow's content.
    QMdiSubWindow* addChild(const QString& title) {
        QMdiSubWindow* child = w->mdiArea->addSubWindow(new QWidget);
        child->setWindowTitle(title);
        child->show();
        return child;
    }

    // Records the prompts the window would show, so none of them blocks the test.
    ui::ScriptedResponder responder;
    std::unique_ptr<app::frmMain> w;
};

TEST_F(MainMenuTree, TheMenuBarEndsWithTheWindowMenu) {
    QStringList bar;
    for (QAction* entry : w->menuBar()->actions())
        bar << entry->objectName();
    EXPECT_EQ(bar, QStringList({"mnuFile", "mnuVerification", "mnuAllocationOfPayment",
                                "mnuReports", "mnuBuildFile", "mnuWindow"}));
}

TEST_F(MainMenuTree, UserLogsStandsAboveTheOpenWindowsAndStaysThere) {
    // The patient list is the child window the main window opens with.
    const QList<QMdiSubWindow*> children = w->mdiArea->subWindowList();
    ASSERT_EQ(children.size(), 1);
    // The title is set here so the expected list can name the window.
    children[0]->setWindowTitle("Patient List");
    EXPECT_EQ(windowMenu(), QStringList({"User Logs", "-", "Patient List"}));
    QMdiSubWindow* second = addChild("Statement");
    w->mdiArea->setActiveSubWindow(second);
    EXPECT_EQ(windowMenu(), QStringList({"User Logs", "-", "Patient List", "Statement"}));
    // Rebuilt at every opening, the list does not grow.
    EXPECT_EQ(windowMenu(), QStringList({"User Logs", "-", "Patient List", "Statement"}));
    QMenu* menu = w->menu("mnuWindow")->menu();
    EXPECT_EQ(menu->actions()[0], w->menu("mnuUserLogs"));
    // The active child is checked. It is index 3, after User Logs, the separator and Patient List.
    EXPECT_TRUE(menu->actions()[3]->isChecked());
    EXPECT_FALSE(menu->actions()[2]->isChecked());
    // Deleting the subwindow drops it from the next rebuild.
    delete second;
    EXPECT_EQ(windowMenu(), QStringList({"User Logs", "-", "Patient List"}));
}

TEST_F(MainMenuTree, UserLogsStillAsksForThePassword) {
    // Building the menu first puts mnuUserLogs into it. Triggering the entry must still show
    // exactly one modal prompt.
    windowMenu();
    w->menu("mnuUserLogs")->trigger();
    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_EQ(responder.prompts()[0].kind, ui::Prompt::Kind::Modal);
}

} // namespace
