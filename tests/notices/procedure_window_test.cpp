/*
 * Drives the procedure-certificate window (frmCertificate) and its search dialog (frmSearchCert)
 * against the fixture's database, prompt responder and print capture. The first fixture writes the
 * window's boxes with type(), reads them back in one fixed order with boxes(), and counts stored
 * rows with certificates(). Tests click Save or Search, then check the prompts, the captured
 * caption and print lines, and what the window shows afterwards. A modal dialog is answered by a
 * callback handed to responder.onModal before the click that opens it. The second fixture stores
 * four certificates and opens a kind-1 search over them.
 */
#include "certificate_fixture.h"
#include "grid_driving.h"
#include "notices/frmCertificate.h"
#include "notices/frmSearchCert.h"
#include "report/report_service.h"

#include <QDateTimeEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using notices::frmCertificate;
using notices::frmSearchCert;

namespace {

// The helpers write and read the same seven fields, so one QStringList comparison can check a
// whole window.
class ProcedureCertificateWindow : public CertificateTest {
protected:
    // Only last name, amount and company vary between tests; the fixed first name, middle name and
    // procedure let the expected box lists spell them out, e.g. {"NEW", "TYPED", "JUAN", "P", "MRI
    // BRAIN", "7", "PCSO"}.
    void type(frmCertificate& w, const QString& lastName, const QString& amount,
              const QString& company = QStringLiteral("PCSO")) {
        w.txtLname->setText(lastName);
        w.txtFname->setText("JUAN");
        w.txtMname->setText("P");
        w.txtPackageName->setText("MRI BRAIN");
        w.txtAmount->setText(amount);
        w.txtCompany->setText(company);
    }

    // The record label comes first, then the six boxes in the order type() fills them; an unsaved
    // window shows "NEW" in the label.
    static QStringList boxes(const frmCertificate& w) {
        return {w.lblRC->text(),     w.txtLname->text(),       w.txtFname->text(),
                w.txtMname->text(),  w.txtPackageName->text(), w.txtAmount->text(),
                w.txtCompany->text()};
    }

    // Counts stored certificates of every kind, to prove that a save wrote exactly one row or
    // none.
    int certificates() { return db.scalar("SELECT COUNT(*) FROM Billing..tbBillProcCert").toInt(); }
};

// The clerk's round: a certificate saved and printed under number 1, found again, changed and
// saved again under the same number.
TEST_F(ProcedureCertificateWindow, SavedPrintedRecalledAndSavedAgainUnderItsNumber) {
    frmCertificate w;
    // Kind 1 chooses the package/procedure report, whose caption is checked below.
    w.setReportType(1);
    w.show();
    type(w, "D'SOUZA", "12,000");
    // Called before each save so that printed and printedCaption hold only that save's output.
    capturePrint();
    w.cmdSave->click();

    ASSERT_GE(responder.prompts().size(), 1);
    EXPECT_EQ(responder.prompts()[0].title, "MESSAGE");
    EXPECT_EQ(responder.prompts()[0].text, "Entry Successfully Saved!");
    EXPECT_EQ(printedCaption, "PCSO Package/Procedure Certificate");
    EXPECT_TRUE(printed.contains("Certificate No.: 1")) << printed.join('\n').toStdString();
    EXPECT_TRUE(printed.contains("Patient: D'SOUZA, JUAN P"));
    // On the printout the typed "12,000" keeps its thousands separator and gains two decimals.
    EXPECT_TRUE(printed.contains("Amount: 12,000.00"));
    EXPECT_TRUE(printed.contains("Certified by: ANA P. REYES"));
    // A successful save clears the window: the label goes back to NEW, every box empties and the
    // date returns to the start of today.
    EXPECT_EQ(boxes(w), QStringList({"NEW", "", "", "", "", "", ""}));
    EXPECT_EQ(w.dtpDate->dateTime(), QDate::currentDate().startOfDay());

    // Runs when Search opens its dialog: it checks that the dialog got the window's kind,
    // double-clicks the only row and returns the dialog's result, so the window sees an accepted
    // pick.
    responder.onModal([&](QDialog& dialog) {
        auto& search = dynamic_cast<frmSearchCert&>(dialog);
        EXPECT_EQ(search.ReportType(), 1);
        EXPECT_EQ(search.windowTitle(), "Search");
        search.show();
        // Column 6 lists the stored 12,000 without a separator and with two decimals.
        EXPECT_EQ(gridColumn(search.grdCertificate, 6), QStringList{"12000.00"});
        doubleClickRow(search.grdCertificate, 1);
        return search.result();
    });
    w.cmdSearch->click();
    EXPECT_EQ(boxes(w),
              QStringList({"1", "D'SOUZA", "JUAN", "P", "MRI BRAIN", "12000.00", "PCSO"}));
    EXPECT_EQ(w.dtpDate->date(), QDate::currentDate());

    // The label now holds "1", so this save rewrites certificate 1 instead of creating a second
    // one, and certificates() stays 1.
    w.txtCompany->setText("PCSO REGION IV");
    capturePrint();
    w.cmdSave->click();
    EXPECT_TRUE(printed.contains("Certificate No.: 1"));
    EXPECT_TRUE(printed.contains("Company: PCSO REGION IV"));
    EXPECT_EQ(certificates(), 1);
    EXPECT_EQ(w.lblRC->text(), "NEW");
}

// Two new certificates of one user on one day, the first dated later: each prints its own.
TEST_F(ProcedureCertificateWindow, NewCertificatesPrintTheNumbersTheirSavesGave) {
    // Kind 2 prints under the MRI caption.
    frmCertificate w;
    w.setReportType(2);
    QStringList numbers;
    // The second certificate is dated five days before the first, yet the numbers follow the order
    // of the saves, 1 then 2, not the order of the dates.
    for (const QDate day : {QDate(2023, 3, 10), QDate(2023, 3, 5)}) {
        type(w, "CRUZ", "5");
        w.dtpDate->setDateTime(day.startOfDay());
        capturePrint();
        w.cmdSave->click();
        // The first printed line carries the number; value(0) yields an empty string if nothing
        // printed, so the comparison fails instead of crashing.
        numbers << printed.value(0);
        EXPECT_EQ(printedCaption, "PCSO MRI Certificate");
    }
    EXPECT_EQ(numbers, QStringList({"Certificate No.: 1", "Certificate No.: 2"}));
    EXPECT_EQ(
        db.scalar("SELECT Amount FROM Billing..tbBillProcCert WHERE RecordCount = 2").toDouble(),
        5.0);
}

// Each refused amount leaves the window as typed, with the label still NEW, and adds one prompt;
// nothing reaches the store.
TEST_F(ProcedureCertificateWindow, AnAmountThatIsNotAnAmountSavesNothingAndSaysWhy) {
    frmCertificate w;
    w.setReportType(1);
    // Empty, letters, trailing letters, exponent notation, commas outside thousands groups and a
    // negative value; rules_test checks the same inputs against sentAmount.
    const QStringList refused{"", "abc", "12abc", "1e20", "1,2,3", "-5"};
    for (const QString& amount : refused) {
        type(w, "CRUZ", amount);
        w.cmdSave->click();
        EXPECT_EQ(boxes(w), QStringList({"NEW", "CRUZ", "JUAN", "P", "MRI BRAIN", amount, "PCSO"}));
    }
    // Exactly one prompt per refused amount: no success or error prompt comes on top of them.
    ASSERT_EQ(responder.prompts().size(), refused.size());
    for (const auto& prompt : responder.prompts())
        EXPECT_EQ(prompt.text, "Please check the amount entered!");
    EXPECT_EQ(certificates(), 0);
}

// With no report files to be found the save still stores its row, but printing fails with a second
// prompt naming the missing report, and the window clears as after any save.
TEST_F(ProcedureCertificateWindow, APrintThatFailsAfterTheSaveShowsWhyAndTheCertificateStays) {
    QTemporaryDir empty;
    // Points the report service at an empty temporary directory, which is removed when empty goes
    // out of scope at the end of the test.
    report::service().settings().shippedFolder = empty.path();
    frmCertificate w;
    w.setReportType(1);
    type(w, "CRUZ", "100");
    w.cmdSave->click();
    // Prompt 0 is the save confirmation, prompt 1 the print error.
    ASSERT_EQ(responder.prompts().size(), 2);
    EXPECT_EQ(responder.prompts()[1].title, "Error");
    EXPECT_TRUE(responder.prompts()[1].text.contains("PCSOCert1.rpt"));
    EXPECT_EQ(certificates(), 1);
    EXPECT_EQ(w.lblRC->text(), "NEW");
    EXPECT_EQ(w.txtLname->text(), "");
}

// A dialog closed without a pick returns a rejected result, and the window keeps its typed values
// and its NEW label.
TEST_F(ProcedureCertificateWindow, ClosingTheSearchWithoutAChoiceLeavesEveryField) {
    saveProcedure("CRUZ");
    frmCertificate w;
    w.setReportType(1);
    type(w, "TYPED", "7");
    // The dialog is shown and closed without any row being double-clicked.
    responder.onModal([](QDialog& dialog) {
        dialog.show();
        dialog.close();
        return dialog.result();
    });
    w.cmdSearch->click();
    EXPECT_EQ(boxes(w), QStringList({"NEW", "TYPED", "JUAN", "P", "MRI BRAIN", "7", "PCSO"}));
}

// Stores certificates 1 to 3 as kind 1 and certificate 4 as kind 2; the kind filter keeps
// certificate 4 out of this window's list.
class CertificateSearchWindow : public CertificateTest {
protected:
    void SetUp() override {
        CertificateTest::SetUp();
        saveProcedure("CRUZ");    // 1
        saveProcedure("CRUZADO"); // 2
        saveProcedure("D'SOUZA"); // 3
        saveProcedure("MRI ONLY", "1", 2);
        // Moves certificate 3 back to 2023-03-04 15:20 with amount 1500, so it lists after the
        // others (newest first), and a time of day and a whole amount can be checked on the way
        // out.
        db.execute("UPDATE Billing..tbBillProcCert SET Transdate = '2023-03-04 15:20:00', "
                   "Amount = 1500 WHERE RecordCount = 3");
        w.setReportType(1);
        w.show();
    }

    // Built before SetUp runs; SetUp sets its kind and shows it after the rows are stored.
    frmSearchCert w;
};

TEST_F(CertificateSearchWindow, TypingNarrowsTheListAndNothingFoundLeavesOneBlankRow) {
    // Column 1 holds the record numbers and column 9, hidden, the saving user's id, which is
    // "1001" for every row here.
    EXPECT_EQ(gridColumn(w.grdCertificate, 1), QStringList({"2", "1", "3"}));
    EXPECT_EQ(gridColumn(w.grdCertificate, 9), QStringList({"1001", "1001", "1001"}));
    EXPECT_TRUE(w.grdCertificate->isColumnHidden(9));
    EXPECT_EQ(w.grdCertificate->text(0, 8), "Transaction Date");

    // When nothing matches, the grid keeps its heading row and one blank row, and that blank row
    // is current.
    QTest::keyClicks(w.txtSearch, "NOBODY");
    EXPECT_EQ(w.grdCertificate->rows(), 2);
    EXPECT_EQ(gridColumn(w.grdCertificate, 2), QStringList{""});
    EXPECT_EQ(w.grdCertificate->currentRow(), 1);
    EXPECT_EQ(w.grdCertificate->text(0, 1), "Record #");

    // The search ignores case and matches a last-name prefix, so "cruz" finds both CRUZADO and
    // CRUZ but not the name with the apostrophe.
    w.txtSearch->setText("cruz");
    EXPECT_EQ(gridColumn(w.grdCertificate, 2), QStringList({"CRUZADO", "CRUZ"}));
    w.txtSearch->clear();
    // Clearing the text brings back the heading and all three rows.
    EXPECT_EQ(w.grdCertificate->rows(), 4);
}

TEST_F(CertificateSearchWindow, AChoiceHandsBackTheRowWithItsStoredDate) {
    w.txtSearch->setText("D'SOUZA");
    // The list shows the stored date as month/day/year with a 12-hour time; TransDate hands back
    // the same instant as a QDateTime.
    EXPECT_EQ(w.grdCertificate->text(1, 8), "3/4/2023 3:20:00 PM");
    doubleClickRow(w.grdCertificate, 1);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(w.RecordCount(), "3");
    EXPECT_EQ(w.LastName(), "D'SOUZA");
    EXPECT_EQ(w.Procedure(), "MRI BRAIN");
    EXPECT_EQ(w.Amount(), "1500.00");
    EXPECT_EQ(w.Company(), "PCSO");
    EXPECT_EQ(w.TransDate(), QDateTime(QDate(2023, 3, 4), QTime(15, 20)));
}

TEST_F(CertificateSearchWindow, TheBlankRowAndTheCloseBoxHandBackNothing) {
    w.txtSearch->setText("NOBODY");
    // Double-clicking the blank row of an empty result hands back an empty record number and an
    // invalid date.
    doubleClickRow(w.grdCertificate, 1);
    EXPECT_EQ(w.RecordCount(), "");
    EXPECT_FALSE(w.TransDate().isValid());

    // A second dialog closed without any click reports Rejected and hands back nothing.
    frmSearchCert again;
    again.setReportType(1);
    again.show();
    again.close();
    EXPECT_EQ(again.RecordCount(), "");
    EXPECT_EQ(again.result(), QDialog::Rejected);
}

// Print reprints the current row's certificate each time it is clicked, without closing the dialog
// or changing its list.
TEST_F(CertificateSearchWindow, PrintReprintsTheCurrentRowAndTheWindowStays) {
    w.txtSearch->setText("D'SOUZA");
    for (int round = 0; round < 2; ++round) {
        capturePrint();
        w.cmdPrint->click();
        EXPECT_EQ(printedCaption, "PCSO Package/Procedure Certificate");
        EXPECT_EQ(printed.value(0), "Certificate No.: 3");
    }
    EXPECT_EQ(prints, 2);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(gridColumn(w.grdCertificate, 1), QStringList{"3"});
}

TEST_F(CertificateSearchWindow, AFailedSearchSaysWhyAndKeepsTheList) {
    // Dropping the table makes the next search fail.
    db.execute("DROP TABLE Billing..tbBillProcCert");
    w.txtSearch->setText("C");
    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_EQ(responder.prompts()[0].title, "Error");
    // After the failure the grid still holds the three rows of the previous search.
    EXPECT_EQ(gridColumn(w.grdCertificate, 1), QStringList({"2", "1", "3"}));
}

} // namespace
