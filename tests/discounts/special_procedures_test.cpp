/*
 * Drives the special-procedures specification window against the demo database and checks both its
 * widgets and the rows it stores. Each test builds a fresh window through the fixture's open(),
 * which sets the admission number, shows the window and waits until it is active. A row is picked
 * with mshList_Click, text goes into txtSpecification, and cmdSave writes a row to
 * tbBillSpecialProcedureSpecification for that admission and reference number. The scripted
 * responder records each prompt instead of showing it, so tests read titles and texts from it
 * afterwards.
 */
#include "app/program_state.h"
#include "app/session.h"
#include "discounts/frmSpecialProcedures.h"
#include "session_fixture.h"
#include "ui/bound_grid.h"
#include "ui/scripted_responder.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using discounts::frmSpecialProcedures;

namespace {

// The demo admission 260002 carries an ultrasound line, a special procedure in the demo.
class SpecialProcedures : public DemoSessionTest {
protected:
    void open(const QString& number) {
        window = std::make_unique<frmSpecialProcedures>();
        // The number is set before show(), so the list is already filled for that admission when
        // the window first appears.
        window->setProperty("AdmissionNumber", number);
        window->show();
        window->activateWindow();
        // Focus checks such as txtSpecification->hasFocus() only hold once the window is active,
        // so the helper waits for that first.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    std::unique_ptr<frmSpecialProcedures> window;
    ui::ScriptedResponder responder;
};

TEST_F(SpecialProcedures, ListsTheLinesAndSavesASpecificationThatShowsInTheList) {
    open("260002");
    ui::BoundGrid& list = *window->mshList;
    EXPECT_EQ(window->windowTitle(), "Special Procedures / Materials Specification");
    // Row 0 is the header row and row 1 the single ultrasound line, hence two rows.
    ASSERT_EQ(list.rows(), 2);
    EXPECT_EQ(list.text(0, 0), " Revenue ID ");
    EXPECT_EQ(list.text(0, 7), " Specification ");
    EXPECT_EQ(list.text(1, 0), "US");
    EXPECT_TRUE(list.isColumnHidden(3));
    // Before a row is picked there is no line to attach a specification to, so save and the item
    // frame stay disabled.
    EXPECT_FALSE(window->cmdSave->isEnabled());
    EXPECT_FALSE(window->frameItem->isEnabled());

    window->mshList_Click(1);
    EXPECT_TRUE(window->cmdSave->isEnabled());
    EXPECT_EQ(window->lblRevenueID->text(), "US");
    EXPECT_EQ(window->lblRefNum->text(), "CS0000007");
    EXPECT_EQ(window->lblAmount->text(), "1,850.00");
    EXPECT_TRUE(window->txtSpecification->hasFocus());
    QTest::keyClicks(window->txtSpecification, "LEFT KIDNEY O'NEIL VIEW");
    ASSERT_EQ(window->txtSpecification->text().toStdString(), "LEFT KIDNEY O'NEIL VIEW");
    // No prompt may come before the save, so the later last() reads the save's own message.
    ASSERT_TRUE(responder.prompts().isEmpty());
    window->cmdSave->click();
    EXPECT_EQ(responder.texts().last(), "Specification is successfully saved.");
    EXPECT_EQ(responder.prompts().last().title, "Message");
    EXPECT_EQ(list.text(1, 7), "LEFT KIDNEY O'NEIL VIEW");
    // After a save the pick is cleared: save turns off again and the reference label empties, so
    // another click cannot write without a new pick.
    EXPECT_FALSE(window->cmdSave->isEnabled());
    EXPECT_TRUE(window->lblRefNum->text().isEmpty());
    // The stored amount is the label's 1,850.00 read back as the number 1850.
    EXPECT_EQ(
        db.scalar("SELECT Amount FROM Billing..tbBillSpecialProcedureSpecification WHERE IDNum = "
                  "'260002' AND RefNum = 'CS0000007'")
            .toDouble(),
        1850.0);
}

TEST_F(SpecialProcedures, ABlankSpecificationKeepsTheFocusAndIsNeverSaved) {
    open("260002");
    window->mshList_Click(1);
    // Leaving the blank box with Tab raises the warning and puts the focus back in the box.
    QTest::keyClick(window->txtSpecification, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(responder.texts().last(), "Blank specification is not allowed.");
    EXPECT_EQ(responder.prompts().last().title, "Warning");
    EXPECT_TRUE(window->txtSpecification->hasFocus());
    window->cmdSave->click();
    EXPECT_EQ(
        db.scalar("SELECT COUNT(*) FROM Billing..tbBillSpecialProcedureSpecification").toInt(), 0);
}

TEST_F(SpecialProcedures, TypingStopsAtFiftyCharactersButAListedTextStaysWhole) {
    open("260002");
    window->mshList_Click(1);
    // Sixty typed keys stop at the box's limit of 50; setText below goes past that limit, and the
    // 70 characters survive the save and come back whole when the row is picked again.
    QTest::keyClicks(window->txtSpecification, QString(60, QLatin1Char('X')));
    EXPECT_EQ(window->txtSpecification->text().size(), 50);
    window->txtSpecification->setText(QString(70, QLatin1Char('Y')));
    window->cmdSave->click();
    window->mshList_Click(1);
    EXPECT_EQ(window->txtSpecification->text().size(), 70);
}

// Another bill set on the open window must not pair its number with the old list's lines.
TEST_F(SpecialProcedures, AnotherAdmissionNumberClearsTheListAndThePick) {
    open("260002");
    window->mshList_Click(1);
    window->txtSpecification->setText("ABC");
    // A new number leaves only the header and one blank row, and drops the earlier pick with its
    // reference number.
    window->setProperty("AdmissionNumber", "260001");
    EXPECT_EQ(window->mshList->rows(), 2);
    EXPECT_EQ(window->mshList->text(1, 0), "");
    EXPECT_FALSE(window->cmdSave->isEnabled());
    EXPECT_TRUE(window->lblRefNum->text().isEmpty());
    // The empty list's blank row saves nothing.
    window->mshList_Click(1);
    window->txtSpecification->setText("ABC");
    window->cmdSave->click();
    EXPECT_EQ(
        db.scalar("SELECT COUNT(*) FROM Billing..tbBillSpecialProcedureSpecification").toInt(), 0);
}

TEST_F(SpecialProcedures, TheAmountIsSentAsAPlainNumber) {
    open("260002");
    window->mshList_Click(1);
    // The thousands separator is dropped before the save, so "1,234.50" is stored as 1234.5.
    window->lblAmount->setText("1,234.50");
    window->txtSpecification->setText("SPEC");
    window->cmdSave->click();
    EXPECT_EQ(
        db.scalar("SELECT Amount FROM Billing..tbBillSpecialProcedureSpecification").toDouble(),
        1234.5);
}

} // namespace
