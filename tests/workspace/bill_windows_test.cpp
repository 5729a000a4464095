#include "app/window_registry.h"
#include "ui/scripted_responder.h"
#include "workspace/bill_windows.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A workspace that counts how often it was asked to show the stored bill, with a page that
// opens the windows as the workspaces' pages do.
class CountingWorkspace : public QWidget, public app::BillView {
public:
    CountingWorkspace() : page(new QWidget(this)) { new QVBoxLayout(page); }
    void showStoredBill() override { ++shown; }
    QWidget* page;
    int shown = 0;
};

QPointer<QDialog> lastMade;

class BillWindows : public ::testing::Test {
protected:
    void SetUp() override {
        app::windows().addWindow("frmPosting", [](QWidget* parent) {
            lastMade = new QDialog(parent);
            return lastMade.data();
        });
    }
    void TearDown() override {
        delete lastMade.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ui::ScriptedResponder responder;
};

TEST_F(BillWindows, AModalWindowRefreshesTheWorkspaceOnceItReturns) {
    CountingWorkspace ws;
    responder.onModal([&ws](QDialog&) {
        EXPECT_EQ(ws.shown, 0); // not while it is open
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(workspace::openBillWindow("frmPosting", ws.page, {}, app::Showing::Modal));
    EXPECT_EQ(ws.shown, 1);
}

TEST_F(BillWindows, AModelessWindowRefreshesTheWorkspaceWhenItClosesAndOnlyThen) {
    CountingWorkspace ws;
    ASSERT_TRUE(workspace::openBillWindow("frmPosting", ws.page, {{"objectName", "one"}},
                                          app::Showing::Modeless));
    ASSERT_TRUE(lastMade);
    EXPECT_EQ(lastMade->objectName(), "one");
    EXPECT_EQ(ws.shown, 0);
    lastMade->close();
    EXPECT_EQ(ws.shown, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(lastMade); // a modeless window goes once closed
    EXPECT_EQ(ws.shown, 1);
}

TEST_F(BillWindows, AWindowStillOpenWhenTheWorkspaceGoesRefreshesNothing) {
    auto* ws = new CountingWorkspace;
    QDialog outside; // opened by the workspace, kept by no one of it
    app::windows().addWindow("frmOutside", [&outside](QWidget*) { return &outside; });
    ASSERT_TRUE(
        workspace::openBillWindow("frmOutside", ws->page, {}, app::Showing::Modeless));
    delete ws;
    outside.setAttribute(Qt::WA_DeleteOnClose, false);
    outside.close(); // would reach the gone workspace
    app::windows().addWindow("frmOutside", [](QWidget*) { return nullptr; });
}

TEST_F(BillWindows, AWindowThatIsNotAvailableSaysSoAndRefreshesNothing) {
    CountingWorkspace ws;
    EXPECT_FALSE(workspace::openBillWindow("frmNoSuchWindow", ws.page, {}, app::Showing::Modal));
    EXPECT_EQ(responder.prompts().size(), 1);
    EXPECT_EQ(ws.shown, 0);
}

} // namespace
