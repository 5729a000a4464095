/*
 * Drives frmOutPatient windows on the second-generation demo data through three flows: closing and
 * recalling a visit's bill, printing and revoking a discharge-notice sheet with a numbered
 * clearance slip, and the multiple-company statement. The fixture starts the demo session and
 * fixes app::gServerDate. Its open helper closes any earlier window and flushes deferred deletes
 * before it opens the next visit, with the HospNum read from tbOutPatient. It then clears the
 * scripted responder, so each check sees only that visit's messages. TearDown undoes the report
 * connection, the out-patient flag and the server date before the base teardown runs.
 */
#include "app/session.h"
#include "db/connection.h"
#include "open_visit.h"
#include "report/report_service.h"
#include "session_fixture.h"
#include "statement_recorder.h"

#include <QPushButton>
#include <QTabWidget>

namespace {

// The demo hospital with its second generation on, its visits opened in frmOutPatient.
class DemoSecondGeneration : public SessionTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startDemoSession(server::demo::DemoGeneration::Second));
        // The start-up date, which a close shows as the billing date.
        app::gServerDate = QStringLiteral("2026-12-12 10:00:00");
    }
    void TearDown() override {
        if (window)
            window->close();
        // Processing deferred deletes now destroys a window that deletes itself on close, before
        // the next step runs.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        report::service().settings().connection = nullptr;
        app::gOutPatientOpen = false;
        app::gServerDate.clear();
        SessionTest::TearDown();
    }
    void open(const char* idNum) {
        if (window)
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QString id = QString::fromLatin1(idNum);
        window = testkit::openWorkspaceWindow<outpatient::frmOutPatient>(
            QStringLiteral("frmOutPatient"), id,
            db.scalar("SELECT HospNum FROM Patient_Data..tbOutPatient WHERE IDNum = ?", {id})
                .toString());
        ASSERT_TRUE(window);
        responder.clear();
    }
    // The column name is spliced into the SQL text, so callers pass only fixed column names.
    QVariant visitColumn(const char* idNum, const char* column) {
        return db.scalar(QStringLiteral("SELECT %1 FROM Patient_Data..tbOutPatient WHERE IDNum = ?")
                             .arg(QString::fromLatin1(column)),
                         {QString::fromLatin1(idNum)});
    }
    // Status of the notice for visit 000452B, the visit whose sheet is printed and revoked.
    QVariant noticeStatus() {
        return db.scalar("SELECT RecordStatus FROM Station..tbNurseDischargeNotice WHERE IDNum = "
                         "'000452B'");
    }
    // The named button must exist in the open window.
    void click(const char* name) {
        window->findChild<QPushButton*>(QString::fromLatin1(name))->click();
    }

    ui::ScriptedResponder responder;
    QPointer<outpatient::frmOutPatient> window;
};

TEST_F(DemoSecondGeneration, ANursesRequestKeepsAVisitOpenAnotherClosesAndIsRecalled) {
    open("000531B");
    // Option 2 toggles the bill: a visit with pending requests is refused and keeps a null
    // BillingDate, while another closes on the first click and is recalled on the second.
    window->cmdOption_Click(2);
    EXPECT_TRUE(responder.texts().last().contains("still have pending requests"));
    EXPECT_TRUE(visitColumn("000531B", "BillingDate").isNull());

    open("000460B");
    window->cmdOption_Click(2);
    EXPECT_EQ(responder.texts().last(), "The patient's financial account has been closed.");
    EXPECT_FALSE(visitColumn("000460B", "BillingDate").isNull());
    responder.clear();
    window->cmdOption_Click(2);
    EXPECT_EQ(responder.texts(), QStringList{"The patient's financial account has been opened."});
    EXPECT_TRUE(visitColumn("000460B", "BillingDate").isNull());
}

TEST_F(DemoSecondGeneration, TheCtVisitsSheetIsPrintedAndRevokedAndItsSlipNumbered) {
    // The highest certificate number before printing, or 0 on an empty table; the clearance slip
    // must raise it by exactly one.
    const int certificate =
        db.scalar("SELECT COALESCE(MAX(CertNum), 0) FROM Billing..tbParsLastCertNum").toInt();
    open("000452B");
    window->SSTab1()->setCurrentIndex(1);
    click("cmdPrint");
    EXPECT_EQ(responder.prompts().last().title, "Hospital Bill Processing Sheet");
    EXPECT_EQ(noticeStatus().toString(), "P");
    // Yes answers the revoke's confirmation, after which the notice's status reads null.
    responder.answer(ui::Answer::Yes);
    click("cmdRevoke");
    EXPECT_TRUE(noticeStatus().isNull());

    window->SSTab1()->setCurrentIndex(5);
    responder.clear();
    click("cmdClearanceSlip");
    EXPECT_EQ(responder.prompts().last().title, "Clearance Slip");
    EXPECT_EQ(db.scalar("SELECT CertNum FROM Billing..tbParsLastCertNum").toInt(), certificate + 1);
}

TEST_F(DemoSecondGeneration, TheMultipleCompanyStatementPrintsEachMasterAccountsOwnAmount) {
    // One statement member is printed from both windows, with a shared state object.
    const testkit::StatementMember multiple = [](soa::Statements& s) {
        s.PrintSOAMultipleCompany();
    };
    soa::StatementState state;
    // The ten-account visit: its accounts' boxes sit in the editor's slots 0, 10 and 7.
    open("000462B");
    QVector<testkit::SentStatement> sent = testkit::printFrom(*window, multiple, state);
    ASSERT_EQ(sent.size(), 1);
    // Amounts of the five account boxes the statement sends: 500, 600 and 130, then two zeros.
    EXPECT_EQ(testkit::multipleCompanyAccountAmounts(sent[0]),
              (QVector<double>{500, 600, 130, 0, 0}));

    // The visit split between two companies and the patient prints as in the first generation.
    open("000455B");
    sent = testkit::printFrom(*window, multiple, state);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The same visit opened in the first-generation window must send identical statement values.
    const auto first = testkit::openWorkspaceWindow<outpatient::frmOutPatientV1>(
        QStringLiteral("frmOutPatientV1"), QStringLiteral("000455B"),
        db.scalar("SELECT HospNum FROM Patient_Data..tbOutPatient WHERE IDNum = '000455B'")
            .toString());
    ASSERT_TRUE(first);
    const QVector<testkit::SentStatement> firstSent = testkit::printFrom(*first, multiple, state);
    first->close();
    ASSERT_EQ(sent.size(), 1);
    ASSERT_EQ(firstSent.size(), 1);
    EXPECT_EQ(sent[0].values, firstSent[0].values);
    // QVector<double>(5) is five zeros, so this requires at least one non-zero account amount.
    EXPECT_NE(testkit::multipleCompanyAccountAmounts(sent[0]), QVector<double>(5));
}

} // namespace
