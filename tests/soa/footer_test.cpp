/*
 * Exercises the statement footer dialog for admission 100001 against the fixture's database. It
 * covers the line comparison that decides what Save sends, Save writing, deleting and reloading
 * the tbBillFooter row, and Print View drawing SOA numbers and print sequence rows. OpenBill
 * registers a first-generation in-patient workspace with a billing date for as long as the object
 * lives. So a test holding one prints as on a closed bill, and a test without one prints as on an
 * open bill. The last test draws numbers from sp_Billing_GenerateSoaNumber over several
 * connections and threads and checks that none repeats.
 */
#include "app/program_state.h"
#include "app/session.h"
#include "db/connection.h"
#include "soa/frmSOAFooter.h"
#include "statement_fixture.h"
#include "ui/column_widths.h"
#include "workspace/guarantor_slots.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <thread>

namespace {

// An open in-patient workspace as the footer sees it: only its billing date.
class OpenBill : public workspace::GuarantorSlots {
public:
    // Registration lasts the object's lifetime, so the footer finds this workspace only while the
    // object is in scope.
    explicit OpenBill(QString date) : m_date(std::move(date)) {
        workspace::registerOpenSlots(kKind, this);
    }
    // Unregistering under the same kKind keeps one test's bill from showing in the next.
    ~OpenBill() override { workspace::unregisterOpenSlots(kKind, this); }
    // Every slot query answers empty or false; only billingDate carries data.
    QVector<int> slotIndexes() const override { return {}; }
    int primarySlot() const override { return 3; }
    QString company(int) const override { return {}; }
    QString accountNumber(int) const override { return {}; }
    QString amountText(int) const override { return {}; }
    QString pfShareTag(int) const override { return {}; }
    QString totalDueText() const override { return {}; }
    QString billingDate() const override { return m_date; }
    bool accountListVisible() const override { return false; }
    void setAccountListText(const QString&) override {}

private:
    static constexpr workspace::WorkspaceKind kKind{workspace::Generation::First,
                                                    workspace::PatientKind::InPatient};
    QString m_date;
};

class FooterTest : public StatementTest {
protected:
    // Each call builds a fresh dialog for admission 100001; the third amount, "1,530.20", is what
    // Print View records as HospitalCharges 1530.20.
    std::unique_ptr<soa::frmSOAFooter> open() {
        return std::make_unique<soa::frmSOAFooter>(soa::FooterInputs{
            QStringLiteral("100001"), QStringLiteral("5,000.00"), QStringLiteral("1,530.20")});
    }
    // The column name is spliced into the query text, so callers pass a literal such as "Footer2"
    // or "UserID7".
    QVariant footer(const char* column) {
        return db.scalar(
            QStringLiteral("SELECT %1 FROM Billing..tbBillFooter WHERE IDNum = '100001'")
                .arg(QString::fromLatin1(column)));
    }
    // Counts every row of a Billing table with no admission filter, so a zero means nothing at all
    // was written.
    int rows(const char* table) {
        return db
            .scalar(
                QStringLiteral("SELECT COUNT(*) FROM Billing..%1").arg(QString::fromLatin1(table)))
            .toInt();
    }
};

TEST(FooterLines, ChangedLinesComparedTrimmedAndCaseSensitive) {
    soa::FooterTexts remembered{};
    soa::FooterTexts texts{};
    remembered[0] = QStringLiteral("Paid");
    texts[0] = QStringLiteral(" Paid ");
    EXPECT_TRUE(soa::changedLines(texts, remembered).isEmpty());
    texts[0] = QStringLiteral("paid");
    EXPECT_EQ(soa::changedLines(texts, remembered), QVector<int>{1});
    texts[0] = QStringLiteral("Paid");
    texts[1] = QStringLiteral("a");
    texts[6] = QStringLiteral("b");
    texts[14] = QStringLiteral("c");
    EXPECT_EQ(soa::changedLines(texts, remembered), QVector<int>({2, 7, 15}));
}

TEST_F(FooterTest, SaveSendsChangedLinesWithTheirUsersAndReloads) {
    auto dialog = open();
    // Print View stays hidden here because the print sequence flag is not set to 1, as the print
    // tests set it before opening.
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Footer"));
    EXPECT_TRUE(dialog->btnPrintView->isHidden());
    EXPECT_TRUE(dialog->cmdSave->isEnabled());
    // Saving with nothing changed writes no row and leaves Save disabled until a line is edited.
    dialog->cmdSave->click();
    EXPECT_EQ(rows("tbBillFooter"), 0);
    EXPECT_FALSE(dialog->cmdSave->isEnabled());

    // Padded on purpose: the stored value and the reloaded box both come back trimmed.
    dialog->txtFooter[1]->setText(QStringLiteral(" Room 101 "));
    EXPECT_TRUE(dialog->cmdSave->isEnabled());
    dialog->txtFooter[6]->setText(QStringLiteral("Checked"));
    dialog->txtFooter[14]->setText(QStringLiteral("Last"));
    dialog->cmdSave->click();
    // Footer columns count from 1, so box 1 lands in Footer2 and box 14 in Footer15.
    EXPECT_EQ(footer("Footer2"), QVariant(QStringLiteral("Room 101")));
    EXPECT_EQ(footer("Footer7"), QVariant(QStringLiteral("Checked")));
    EXPECT_EQ(footer("Footer15"), QVariant(QStringLiteral("Last")));
    // Each changed line stores the saving user's name and ID in the columns with its own number;
    // here that is the fixture's clerk, ID 1001.
    EXPECT_EQ(footer("UserName2"), QVariant(QStringLiteral("TEST CLERK")));
    EXPECT_EQ(footer("UserID7"), QVariant(QStringLiteral("1001")));
    EXPECT_EQ(dialog->lblUser[1]->text(), QStringLiteral("TEST CLERK"));
    EXPECT_EQ(dialog->lblUser[14]->text(), QString());
    EXPECT_EQ(dialog->txtFooter[1]->text(), QStringLiteral("Room 101"));
}

// The names of the users beside the lines take no width from them: after a save the lines are
// as wide as they opened, and each shows its text whole.
TEST_F(FooterTest, TheLinesKeepTheirWidthWhenTheUsersShowBesideThem) {
    // Gives user 1001 a very long name, so the user labels would crowd the lines if they took
    // width from them.
    db.execute("UPDATE Billing..tbBilling_Users SET EmployeeName = "
               "'MARIA CRISTINA DE LOS SANTOS-VILLANUEVA' WHERE EmployeeID = '1001'");
    auto dialog = open();
    dialog->show();
    QApplication::processEvents();
    // Widths are taken once the shown dialog has laid out, before any user name appears.
    QList<int> opened;
    for (QLineEdit* line : dialog->txtFooter) {
        opened << line->width();
        line->setText(QStringLiteral("HIERARCHY OF PAYMENTS APPLIES"));
    }
    dialog->cmdSave->click();
    QApplication::processEvents();
    ASSERT_EQ(dialog->lblUser[0]->text(), "MARIA CRISTINA DE LOS SANTOS-VILLANUEVA");
    for (int i = 0; i < soa::kFooterLines; ++i) {
        QLineEdit& line = *dialog->txtFooter[i];
        EXPECT_EQ(line.width(), opened[i]) << i;
        // boxWidthFor gives the width the text needs, so every line must still be at least that
        // wide.
        EXPECT_GE(line.width(), ui::boxWidthFor(line, line.text())) << i;
    }
}

// A line longer than its box shows from its first letter after the save reloads it.
TEST_F(FooterTest, ALongLineShowsItsStartAfterSave) {
    auto dialog = open();
    dialog->show();
    QApplication::processEvents();
    QLineEdit& line = *dialog->txtFooter[0];
    // One X followed by 200 W's, far wider than any footer box.
    const QString text = QStringLiteral("X") + QString(200, u'W');
    line.setText(text);
    dialog->cmdSave->click();
    QApplication::processEvents();
    ASSERT_EQ(line.text(), text);
    // The box shows the line from its start: the cursor stands before the first letter.
    EXPECT_EQ(line.cursorPosition(), 0);
}

TEST_F(FooterTest, ClearedFooterIsDeletedAndALineRetypedAsBeforeIsSentAgain) {
    db.execute("INSERT INTO Billing..tbBillFooter (IDNum, Footer1, Footer2) "
               "VALUES ('100001', 'Paid', 'Noted')");
    auto dialog = open();
    EXPECT_EQ(dialog->txtFooter[0]->text(), QStringLiteral("Paid"));
    dialog->txtFooter[0]->clear();
    dialog->txtFooter[1]->clear();
    // With every line blank, the row is deleted rather than saved empty.
    dialog->cmdSave->click();
    EXPECT_EQ(rows("tbBillFooter"), 0);
    // The reload after the delete remembers empty lines. So "Paid" counts as changed and is
    // written again, though it matches the text first loaded.
    dialog->txtFooter[0]->setText(QStringLiteral("Paid"));
    dialog->cmdSave->click();
    EXPECT_EQ(footer("Footer1"), QVariant(QStringLiteral("Paid")));
}

TEST_F(FooterTest, PrintViewOnAnOpenBillAsksNothingAndRecordsTheSequence) {
    // Shows Print View; no OpenBill is alive, so the bill has no billing date.
    app::gActivateBIRPrintSequence = 1;
    auto dialog = open();
    ASSERT_FALSE(dialog->btnPrintView->isHidden());
    dialog->txtFooter[0]->setText(QStringLiteral("Paid"));
    dialog->btnPrintView->click();
    // On an open bill nothing is asked and no SOA number is drawn. Yet one print sequence row
    // holds the charges parsed from "1,530.20", the footer is saved and the dialog is accepted.
    EXPECT_TRUE(responder.prompts().isEmpty());
    EXPECT_EQ(rows("tbBillSOANumber"), 0);
    EXPECT_EQ(rows("tbBillPrintSequence"), 1);
    EXPECT_EQ(db.scalar("SELECT HospitalCharges FROM Billing..tbBillPrintSequence").toDouble(),
              1530.20);
    EXPECT_EQ(footer("Footer1"), QVariant(QStringLiteral("Paid")));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(FooterTest, PrintViewOnAClosedBillDrawsAFinalOrTemporaryNumber) {
    app::gActivateBIRPrintSequence = 1;
    // A billing date makes the bill closed, so each Print View asks whether to print a final
    // statement.
    const OpenBill bill(QStringLiteral("12/05/2026"));
    responder.answer(ui::Answer::Yes);
    // Yes draws a number marked final; the second dialog, answered No, draws a temporary one. Each
    // adds a print sequence row and a session remark, in that order.
    open()->btnPrintView->click();
    responder.answer(ui::Answer::No);
    open()->btnPrintView->click();
    ASSERT_EQ(responder.prompts().size(), 2);
    EXPECT_EQ(responder.prompts()[0].title, QStringLiteral("Verification!"));
    const db::Recordset numbers =
        db.query("SELECT FinalSOA FROM Billing..tbBillSOANumber ORDER BY SOANumber");
    ASSERT_EQ(numbers.recordCount(), 2);
    // The recordset stands on its first row, the lowest SOANumber, which must be the final one.
    EXPECT_EQ(numbers.text("FinalSOA"), QStringLiteral("Y"));
    EXPECT_EQ(rows("tbBillPrintSequence"), 2);
    EXPECT_TRUE(sessionRemarks().endsWith(
        QStringLiteral(" Print Final SOA for Patient: 100001; Print Temporary SOA for Patient: "
                       "100001;")));
}

TEST_F(FooterTest, FailedPrintViewLeavesNoNumberAndKeepsTheDialogOpen) {
    app::gActivateBIRPrintSequence = 1;
    const OpenBill bill(QStringLiteral("12/05/2026"));
    const QString remarks = sessionRemarks();
    auto dialog = open();
    dialog->txtFooter[0]->setText(QStringLiteral("Paid"));
    // Dropping the table makes the print sequence write fail after the user has answered.
    db.execute("DROP TABLE Billing..tbBillPrintSequence");
    responder.answer(ui::Answer::Yes);
    dialog->btnPrintView->click();
    EXPECT_EQ(responder.prompts().last().title, QStringLiteral("Error"));
    // The failure undoes the whole print: no SOA number, no footer row, unchanged session remarks,
    // and the dialog is not accepted.
    EXPECT_EQ(rows("tbBillSOANumber"), 0);
    EXPECT_EQ(rows("tbBillFooter"), 0);
    EXPECT_EQ(sessionRemarks(), remarks);
    EXPECT_NE(dialog->result(), QDialog::Accepted);
}

TEST_F(FooterTest, SOANumbersAreUniqueAcrossTwoWorkstations) {
    // A second connection acts as another workstation; the two alternate, drawing with "Y" and
    // "N".
    auto other = folder.openAnother();
    QStringList numbers;
    for (int i = 0; i < 5; ++i) {
        numbers << app::session()
                       .call("BILLING..sp_Billing_GenerateSoaNumber", {"100001", "Y"})
                       .text("SOANumber");
        numbers << other->call("BILLING..sp_Billing_GenerateSoaNumber", {"100001", "N"})
                       .text("SOANumber");
    }
    numbers.removeDuplicates();
    // Five draws on each connection give 10 distinct numbers and 10 stored rows.
    EXPECT_EQ(numbers.size(), 10);
    EXPECT_EQ(rows("tbBillSOANumber"), 10);

    // Two workstations drawing at the same time.
    QStringList drawn[2];
    // Each thread appends only to its own list, and join completes both lists before they are
    // read.
    std::thread workstations[2];
    for (int w = 0; w < 2; ++w)
        workstations[w] = std::thread([this, &drawn, w] {
            // Each thread opens its own connection rather than sharing one across threads.
            auto connection = folder.openAnother();
            for (int i = 0; i < 15; ++i)
                drawn[w] << connection
                                ->call("BILLING..sp_Billing_GenerateSoaNumber", {"100001", "Y"})
                                .text("SOANumber");
        });
    for (auto& t : workstations)
        t.join();
    QStringList all = drawn[0] + drawn[1];
    all.removeDuplicates();
    EXPECT_EQ(all.size(), 30);
    // 15 draws per thread give 30 distinct numbers; with the first 10, the table holds 40.
    EXPECT_EQ(rows("tbBillSOANumber"), 40);
}

} // namespace
