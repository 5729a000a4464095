#include "app/report_service_setup.h"
#include "app/session.h"
#include "db/connection.h"
#include "open_visit.h"
#include "report/report_service.h"
#include "server/demo/demo_data.h"
#include "session_fixture.h"

#include <QPushButton>
#include <QTabWidget>

namespace {

// The demo hospital with its second generation on, its visits opened in frmOutPatient.
class DemoSecondGeneration : public SessionTest {
protected:
    void SetUp() override {
        server::demo::fillDemoData(db, server::demo::DemoGeneration::Second);
        ASSERT_NO_FATAL_FAILURE(logInAs(QStringLiteral("1001"), QStringLiteral("billing")));
        ASSERT_NO_FATAL_FAILURE(startComponents());
        app::configureReportService();
        // The start-up date, which a close shows as the billing date.
        app::gServerDate = QStringLiteral("2026-12-12 10:00:00");
    }
    void TearDown() override {
        if (window)
            window->close();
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
    QVariant visitColumn(const char* idNum, const char* column) {
        return db.scalar(QStringLiteral("SELECT %1 FROM Patient_Data..tbOutPatient WHERE IDNum = ?")
                             .arg(QString::fromLatin1(column)),
                         {QString::fromLatin1(idNum)});
    }
    QVariant noticeStatus() {
        return db.scalar("SELECT RecordStatus FROM Station..tbNurseDischargeNotice WHERE IDNum = "
                         "'000452B'");
    }
    void click(const char* name) {
        window->findChild<QPushButton*>(QString::fromLatin1(name))->click();
    }

    ui::ScriptedResponder responder;
    QPointer<outpatient::frmOutPatient> window;
};

TEST_F(DemoSecondGeneration, ANursesRequestKeepsAVisitOpenAnotherClosesAndIsRecalled) {
    open("000531B");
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
    const int certificate =
        db.scalar("SELECT COALESCE(MAX(CertNum), 0) FROM Billing..tbParsLastCertNum").toInt();
    open("000452B");
    window->SSTab1()->setCurrentIndex(1);
    click("cmdPrint");
    EXPECT_EQ(responder.prompts().last().title, "Hospital Bill Processing Sheet");
    EXPECT_EQ(noticeStatus().toString(), "P");
    responder.answer(ui::Answer::Yes);
    click("cmdRevoke");
    EXPECT_TRUE(noticeStatus().isNull());

    window->SSTab1()->setCurrentIndex(5);
    responder.clear();
    click("cmdClearanceSlip");
    EXPECT_EQ(responder.prompts().last().title, "Clearance Slip");
    EXPECT_EQ(db.scalar("SELECT CertNum FROM Billing..tbParsLastCertNum").toInt(), certificate + 1);
}

} // namespace
