/*
 * Exercises the shared admission-certificate window and its search dialog against the
 * CertificateTest data: admissions 812 and 813 in the house, with room rates of 3500 and 1200.5.
 * Each test gets the window from sharedInstance and holds it in a QPointer, which goes null once
 * the window is deleted. The search runs modally from cmdSearch. pick() scripts it through the
 * responder, optionally checks what it was given, then closes it or double-clicks a row, which
 * fills the window from that row. With chkSearch ticked the search lists admitted patients; with
 * it unticked it lists saved certificates. Saving prints through capturePrint, and stored() reads
 * the saved row back.
 */
#include "certificate_fixture.h"
#include "grid_driving.h"
#include "notices/frmAdmCertificate.h"
#include "notices/frmSearchPCSOCert.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using notices::frmAdmCertificate;
using notices::frmSearchPCSOCert;

namespace {

class AdmissionCertificateWindow : public CertificateTest {
protected:
    void SetUp() override {
        CertificateTest::SetUp();
        // The same shared window is returned on every call, so TearDown must delete it for the
        // next test to start fresh.
        w = frmAdmCertificate::sharedInstance(nullptr);
    }
    void TearDown() override {
        // Deleting a null pointer does nothing, so this line also holds once the close test has
        // let the window delete itself.
        delete w.data();
        CertificateTest::TearDown();
    }

    // Scripts the search: checks what it was handed, then picks the row (0: the close box).
    void pick(int row, const std::function<void(frmSearchPCSOCert&)>& check = {}) {
        // Answers the next modal dialog. The search is shown so that its visibility checks mean
        // something. It is then closed for row 0 or has a row double-clicked, and its result
        // becomes the result of exec.
        responder.onModal([row, check](QDialog& dialog) {
            // A reference dynamic_cast throws std::bad_cast if some other dialog comes up, which
            // fails the test.
            auto& search = dynamic_cast<frmSearchPCSOCert&>(dialog);
            search.show();
            if (check)
                check(search);
            if (row == 0)
                search.close();
            else
                doubleClickRow(search.grdCertificate, row);
            return search.result();
        });
        w->cmdSearch->click();
    }

    // Ten fields in a fixed order, compared as one list. lblRC reads NEW until a saved certificate
    // is recalled.
    QStringList fields() const {
        return {w->lblRC->text(),         w->txtIDNum->text(),
                w->txtPxName->text(),     w->txtConfinementDate->text(),
                w->txtRoomNumber->text(), w->txtRate->text(),
                w->txtRoomType->text(),   w->txtUnRoom->text(),
                w->txtDrug->text(),       w->txtCompany->text()};
    }

    // The SQL expression is pasted into the text from the test's own literals, while the record
    // number is bound. Joining columns with | lets one scalar check several of them.
    QString stored(const char* expression, int number) {
        return db
            .scalar(QStringLiteral("SELECT %1 FROM Billing..tbBillProcCert WHERE "
                                   "RecordCount = ?")
                        .arg(QLatin1String(expression)),
                    {number})
            .toString();
    }

    QPointer<frmAdmCertificate> w;
};

TEST_F(AdmissionCertificateWindow, APatientPickedFillsTheRoomAndSavePrintsWithTheSubreport) {
    // Kind 3 is the room certificate; it is saved with ReportType 3 and prints the certifier in a
    // subreport.
    w->setReportType(3);
    w->show();
    w->chkSearch->setChecked(true);
    w->txtCompany->setText("PCSO");
    pick(1, [](frmSearchPCSOCert& search) {
        EXPECT_TRUE(search.PxSearch());
        EXPECT_EQ(search.windowTitle(), "");
        EXPECT_EQ(search.fraList->title(), "List of Admitted Patient");
        EXPECT_FALSE(search.cmdPrint->isVisible());
        // Column 2 holds the admission numbers and column 6 the room rates at two decimals, so
        // 1200.5 shows as 1200.50. The discharged 790 is not listed.
        EXPECT_EQ(gridColumn(search.grdCertificate, 2), QStringList({"812", "813"}));
        EXPECT_EQ(gridColumn(search.grdCertificate, 6), QStringList({"3500.00", "1200.50"}));
    });
    // The name is formatted as "LAST, FIRST M" with its apostrophe kept, the admission date as
    // MM/dd/yyyy, and the rate and type come from room 201.
    EXPECT_EQ(fields(), QStringList({"NEW", "812", "D'SOUZA, MARIA L", "03/01/2023", "201",
                                     "3500.00", "A", "", "", "PCSO"}));

    w->txtUnRoom->setText("SUITE");
    capturePrint();
    w->cmdSave->click();
    EXPECT_TRUE(responder.texts().contains("Entry Successfully Saved!"));
    EXPECT_EQ(printedCaption, "PCSO Certificate");
    // The first save gets certificate number 1. The rate is printed as 3,500.00 but stored as
    // 3500.00.
    EXPECT_TRUE(printed.contains("Certificate No.: 1"));
    EXPECT_TRUE(printed.contains("Room Rate: 3,500.00"));
    EXPECT_TRUE(printed.contains("Unavailable Room Type: SUITE"));
    EXPECT_TRUE(printedSubreport.contains("Certified by: ANA P. REYES"));
    // UserID 1001 is the logged-in user of the session fixture.
    EXPECT_EQ(stored("IDNum || '|' || printf('%.2f', RoomRate) || '|' || ReportType || '|' || UserID",
                     1),
              "812|3500.00|3|1001");
    // After a save the window empties back to NEW while the search tick stays on.
    EXPECT_EQ(fields(), QStringList({"NEW", "", "", "", "", "", "", "", "", ""}));
    EXPECT_TRUE(w->chkSearch->isChecked());
}

TEST_F(AdmissionCertificateWindow, ADrugCertificateShowsTheDrugFieldAndSavesNoRoom) {
    // Kind 4 shows the drug frame and hides the room box. Its saved row has a NULL Room, and it
    // prints no subreport, with the certifier on the main report.
    w->setReportType(4);
    w->show();
    EXPECT_TRUE(w->drugShown());
    EXPECT_TRUE(w->fraDrug->isVisible());
    EXPECT_FALSE(w->txtRoomNumber->isVisible());
    w->chkSearch->setChecked(true);
    // Row 2 is the second admitted patient, 813.
    pick(2);
    EXPECT_EQ(fields(), QStringList({"NEW", "813", "BAUTISTA, ROSARIO T", "03/02/2023", "", "", "",
                                     "", "", ""}));
    w->txtDrug->setText("ALBUMIN");
    capturePrint();
    w->cmdSave->click();
    EXPECT_EQ(printedCaption, "PCSO Certificate");
    EXPECT_TRUE(printed.contains("Unavailable Drug: ALBUMIN"));
    EXPECT_TRUE(printed.contains("Certified by: ANA P. REYES"));
    EXPECT_TRUE(printedSubreport.isEmpty());
    EXPECT_EQ(stored("Drug || '|' || COALESCE(Room, 'none') || '|' || ReportType", 1),
              "ALBUMIN|none|4");
}

TEST_F(AdmissionCertificateWindow, UntickedTheSearchListsTheKindsCertificatesAndAPickRecallsOne) {
    // Saved in this order they get numbers 1, 2 and 3.
    saveRoom("812");            // 1
    saveDrug("812", "ALBUMIN"); // 2
    saveRoom("813");            // 3
    w->setReportType(3);
    // The padded text is handed over trimmed, as "81", which matches both 812 and 813.
    w->txtIDNum->setText(" 81 ");
    pick(2, [](frmSearchPCSOCert& search) {
        EXPECT_EQ(search.SearchKey(), "81");
        EXPECT_FALSE(search.PxSearch());
        EXPECT_TRUE(search.cmdPrint->isVisible());
        EXPECT_EQ(search.txtSearch->text(), "");
        // Only the room certificates, 3 then 1, are listed; the drug certificate 2 belongs to the
        // other kind.
        EXPECT_EQ(gridColumn(search.grdCertificate, 1), QStringList({"3", "1"}));
        EXPECT_EQ(search.grdCertificate->text(0, 8), "Unavailable Room");
    });
    // Row 2 recalls certificate 1. The rate saved as "3,500" comes back as 3500.00, and the window
    // takes the stored unavailable room SUITE.
    EXPECT_EQ(fields(), QStringList({"1", "812", "D'SOUZA, MARIA L", "03/01/2023", "201", "3500.00",
                                     "A", "SUITE", "", "PCSO"}));
    // The recalled certificate brings back its issue date.
    EXPECT_EQ(w->dtpDate->dateTime(), kIssued);

    w->txtCompany->setText("PCSO LAGUNA");
    capturePrint();
    // Saving a recalled certificate updates row 1 in place: its company changes and the row count
    // stays at 3.
    w->cmdSave->click();
    EXPECT_TRUE(printed.contains("Certificate No.: 1"));
    EXPECT_EQ(stored("Company", 1), "PCSO LAGUNA");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbBillProcCert").toInt(), 3);
}

// Changing the kind after a recall empties the window to NEW, so the drug save creates certificate
// 2 and leaves room certificate 1 as it was.
TEST_F(AdmissionCertificateWindow, ARecalledRoomCertificateIsNeverSavedAsADrugCertificate) {
    saveRoom("812");
    w->setReportType(3);
    pick(1);
    ASSERT_EQ(w->lblRC->text(), "1");

    // The same kind again brings the window forward as it is.
    EXPECT_EQ(frmAdmCertificate::sharedInstance(nullptr), w.data());
    w->setReportType(3);
    EXPECT_EQ(w->lblRC->text(), "1");

    w->setReportType(4);
    EXPECT_TRUE(w->drugShown());
    EXPECT_EQ(fields(), QStringList({"NEW", "", "", "", "", "", "", "", "", ""}));
    w->txtIDNum->setText("812");
    w->txtDrug->setText("ALBUMIN");
    capturePrint();
    w->cmdSave->click();
    EXPECT_TRUE(printed.contains("Certificate No.: 2"));
    EXPECT_EQ(stored("ReportType || '|' || Room || '|' || COALESCE(Drug, '')", 1), "3|201|");
    EXPECT_EQ(stored("ReportType || '|' || Drug", 2), "4|ALBUMIN");
}

TEST_F(AdmissionCertificateWindow, ClosingTheSearchChangesNothingEvenAfterAnEarlierPick) {
    w->setReportType(3);
    w->chkSearch->setChecked(true);
    pick(2);
    const QStringList picked = fields();
    // Closing the search hands back an empty IDNum, and the window keeps the fields from the
    // earlier pick.
    pick(0, [](frmSearchPCSOCert& search) { EXPECT_EQ(search.IDNum(), ""); });
    EXPECT_EQ(fields(), picked);
    // The blank row of a search that finds nothing is no choice either.
    w->txtIDNum->setText("NOBODY");
    // With no match the grid has two rows, the heading and one blank row. Double-clicking the
    // blank row leaves the earlier patient in place.
    pick(1, [](frmSearchPCSOCert& search) { EXPECT_EQ(search.grdCertificate->rows(), 2); });
    EXPECT_EQ(w->txtPxName->text(), "BAUTISTA, ROSARIO T");
}

TEST_F(AdmissionCertificateWindow, ARateThatIsNotANumberSavesNothing) {
    w->setReportType(3);
    w->txtIDNum->setText("812");
    // The amount check refuses this text, so the save stops before anything is written, and the
    // text is left for the clerk to correct.
    w->txtRate->setText("1e20");
    w->cmdSave->click();
    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_EQ(responder.prompts()[0].text, "Please check the amount entered!");
    EXPECT_EQ(w->txtRate->text(), "1e20");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbBillProcCert").toInt(), 0);
}

TEST_F(AdmissionCertificateWindow, TickingOrUntickingSearchPatientEmptiesTheWindow) {
    w->setReportType(3);
    // Each direction of the tick empties all ten fields and leaves the tick as set.
    for (const bool tick : {true, false}) {
        w->txtIDNum->setText("812");
        w->txtCompany->setText("PCSO");
        w->chkSearch->setChecked(tick);
        EXPECT_EQ(fields(), QStringList({"NEW", "", "", "", "", "", "", "", "", ""}));
        EXPECT_EQ(w->chkSearch->isChecked(), tick);
    }
}

TEST_F(AdmissionCertificateWindow, EnterMovesOnInTheBoxesButNotInTheDrugField) {
    w->setReportType(4);
    w->show();
    QApplication::setActiveWindow(w);
    w->txtIDNum->setFocus();
    // Enter in the ID box jumps to the search button, Enter in the date box moves focus on, and
    // Enter in the drug field leaves focus there.
    QTest::keyClick(w->txtIDNum, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->cmdSearch);
    w->txtConfinementDate->setFocus();
    QTest::keyClick(w->txtConfinementDate, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), w->txtConfinementDate);
    w->txtDrug->setFocus();
    QTest::keyClick(w->txtDrug, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->txtDrug);
}

TEST_F(AdmissionCertificateWindow, CloseUnloadsTheSharedWindow) {
    w->show();
    w->cmdClose->click();
    // The close is carried out by a deferred delete, so posted deletions are run before the
    // QPointer is tested.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    // Once the old window is gone, sharedInstance builds a new one.
    w = frmAdmCertificate::sharedInstance(nullptr);
    EXPECT_FALSE(w.isNull());
}

// Uses the search dialog on its own, without the certificate window.
class AdmissionSearchWindow : public CertificateTest {};

TEST_F(AdmissionSearchWindow, ReprintOfACertificateRowAndOfTheBlankRow) {
    saveDrug("812", "ALBUMIN");
    frmSearchPCSOCert w;
    // As a certificate list of kind 4, the dialog shows the drug in column 5 and the issue date in
    // column 10 as M/d/yyyy.
    w.setReportType(4);
    w.setPxSearch(false);
    w.show();
    EXPECT_EQ(gridColumn(w.grdCertificate, 5), QStringList{"ALBUMIN"});
    EXPECT_EQ(w.grdCertificate->text(1, 10), "3/5/2023");
    capturePrint();
    w.cmdPrint->click();
    EXPECT_EQ(printed.value(0), "Certificate No.: 1");
    // Typing X leaves only the blank row. Print still brings up a viewer, since printed is
    // replaced by an empty list, and the dialog stays open.
    QTest::keyClicks(w.txtSearch, "X");
    capturePrint();
    w.cmdPrint->click();
    EXPECT_EQ(printed, QStringList());
    EXPECT_TRUE(w.isVisible());
}

} // namespace
