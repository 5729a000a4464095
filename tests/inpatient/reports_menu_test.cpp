/*
 * Checks which viewers the workspace's Reports menu opens, the menu's visible order, the rights
 * check on old accounts, and the history the close/open account procedure keeps. SetUp points the
 * report service at the session, a temporary client folder and the shipped templates; TearDown
 * undoes this and deletes leftover viewer windows. run() gathers captions two ways: modal viewers
 * through the responder handlers queued in SetUp, and non-modal viewers as top-level viewer
 * widgets that were not open before the trigger.
 */
#include "app/session.h"
#include "app/user_rights.h"
#include "app/window_registry.h"
#include "checkout_paths.h"
#include "open_workspace.h"
#include "report/report_service.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTemporaryDir>

namespace {

// The workspace's Reports menu over the shipped templates; viewers are recorded by caption.
class ReportsMenuTest : public testkit::OpenWorkspaceTest {
protected:
    void SetUp() override {
        OpenWorkspaceTest::SetUp();
        auto& settings = report::service().settings();
        settings.connection = &app::session();
        settings.reportFolder = clientFolder.path();
        settings.shippedFolder = testkit::reportsDir();
        app::gReportPath = clientFolder.path();
        // Thirty handlers are queued, more than any test here triggers; each records the viewer's
        // caption into captions and rejects the dialog so the trigger returns.
        for (int i = 0; i < 30; ++i)
            responder.onModal([this](QDialog& viewer) {
                captions << viewer.windowTitle();
                return int(QDialog::Rejected);
            });
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("report::frmReportViewer"))
                delete w;
        // Resetting to default settings keeps this test's session pointer and temporary folder,
        // which QTemporaryDir removes with the fixture, out of a later test.
        report::service().settings() = {};
        app::gReportPath.clear();
        OpenWorkspaceTest::TearDown();
    }

    // Triggers the entry; returns the captions of the viewers it opened.
    QStringList run(const char* entry) {
        // Modal captions are appended during the trigger, so clearing first keeps an earlier
        // entry's viewers out of this result.
        captions.clear();
        const QWidgetList open = QApplication::topLevelWidgets();
        // The snapshot lets the scan below skip viewers already open, so a viewer left by an
        // earlier entry is not counted again.
        const QSet<QWidget*> before(open.begin(), open.end());
        auto* action = window->findChild<QAction*>(QString::fromLatin1(entry));
        // A missing action fails with its name but still returns an empty list, which the caller's
        // comparison reports too.
        EXPECT_TRUE(action) << entry;
        if (action)
            action->trigger();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!before.contains(w) && w->inherits("report::frmReportViewer"))
                captions << w->windowTitle();
        return captions;
    }

    QTemporaryDir clientFolder;
    QStringList captions;
};

TEST_F(ReportsMenuTest, EveryReportEntryOpensItsViewer) {
    open();
    const std::pair<const char*, const char*> entries[] = {
        {"mnuSC", "Senior Citizen Discount Details"},
        {"mnuHistory", "History Of Room Accomodation"},
        {"mnuConfinementBalances", "Confinement Balances"},
        {"mnuPendingRequest", "List Of Pending Requests"},
        {"mnuListofMedicines", "Patient's List of Medicines"},
        {"mnuListofRequestsOrders", "List of Requests / Orders"},
        {"mnuCloseOpenAccountHistory", "Close / Open Account History"},
        {"mnuCashBasisHistory", "Cash Basis History"},
        {"mnuListOfAdmission", "List of Admissions With Closed Bills"},
        {"mnuCashBasisNotice", "CASH BASIS NOTICE"},
        {"mnuWelcomeLetter", "WELCOME LETTER"},
    };
    // Each entry must open exactly one viewer with its own caption. A second viewer or none fails
    // with the entry's name.
    for (const auto& [entry, caption] : entries)
        EXPECT_EQ(run(entry), QStringList{QString::fromLatin1(caption)}) << entry;
    // The cash-basis notice asked for the date (cancelled: printed without one).
    bool asked = false;
    for (const auto& p : responder.prompts())
        asked |= p.kind == ui::Prompt::Kind::Input && p.title == u"Date";
    EXPECT_TRUE(asked);
}

TEST_F(ReportsMenuTest, OldAccountsNeedOneOfTheirRights) {
    open();
    // With rights XYZ the entry opens nothing and shows only the not-allowed message. Rights K are
    // enough to open the viewer.
    logInWithRights(QStringLiteral("XYZ"));
    EXPECT_TRUE(run("mnuPatients").isEmpty());
    EXPECT_EQ(responder.texts(), QStringList{app::notAllowedMessage()});
    responder.clear();
    logInWithRights(QStringLiteral("K"));
    EXPECT_EQ(run("mnuPatients"), QStringList{QStringLiteral("Patient's Old Accounts")});
}

TEST_F(ReportsMenuTest, ReportsMenuInTheSpecifiedOrder) {
    open();
    auto* menu = window->findChild<QMenu*>(QStringLiteral("mnuReports"));
    ASSERT_TRUE(menu);
    QStringList captions;
    // Hidden actions are skipped and separators become "-", so the list matches what a user sees,
    // in menu order.
    for (const QAction* a : menu->actions())
        if (a->isVisible())
            captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(
        captions,
        (QStringList{"Senior Citizen Discount Form", "SOA Footer", "OR Approval Slip",
                     "Promissory Note", "Refund Voucher", "-", "History Of Room Accomodation",
                     "Confinement Balances", "List of Pending Requests", "List of Medicines",
                     "List of Orders/Requests", "Patient's Old Accounts", "Close/Open History",
                     "Cash Basis History", "List Of Admissions With Closed Bills",
                     "List of Discharges for the Day", "Cash Basis Notice", "Welcome Letter"}));
}

TEST_F(ReportsMenuTest, AccountStatusSavesKeepTheirHistory) {
    // Sets only positions 0, 7, 8, 12 and 23 of the 46 arguments and leaves the rest invalid
    // QVariants. A throwing call never reaches the commit.
    const auto save = [this](const QString& idNum, int cashBasis) {
        QVariantList args(46);
        args[0] = idNum;
        args[7] = QStringLiteral("OPEN");
        args[8] = 5000;
        args[12] = cashBasis;
        args[23] = QStringLiteral("1001");
        auto tx = db.transaction();
        db.call(QStringLiteral("Billing..sp_BILLING_CloseOpenAccount"), args);
        tx.commit();
    };
    const auto history = [this](const char* id) {
        return db
            .scalar("SELECT COUNT(*) FROM Billing..tbBillAccountStatusHistory "
                    "WHERE IDNum = ?",
                    {QString::fromLatin1(id)})
            .toInt();
    };
    save(QStringLiteral("100001"), 0);
    save(QStringLiteral("100001"), 1);
    // Two saves leave two rows. The newest by LineID reads CLOSED/1/1001 although position 7
    // passed OPEN, so the stored status is not copied from that argument.
    EXPECT_EQ(history("100001"), 2);
    EXPECT_EQ(db.scalar("SELECT AccountStatus || '/' || CashBasis || '/' || UserID FROM "
                        "Billing..tbBillAccountStatusHistory WHERE IDNum = '100001' "
                        "ORDER BY LineID DESC")
                  .toString(),
              QStringLiteral("CLOSED/1/1001"));
    // An admission the procedure rejects must throw and leave no history row.
    EXPECT_ANY_THROW(save(QStringLiteral("999999"), 0));
    EXPECT_EQ(history("999999"), 0);
}

} // namespace
