/*
 * Drives the PHIC automatic computation window over the EstimateBill data. Each test opens
 * frmMedComputation for an admission, reads its two grids cell by cell and acts on its controls
 * through QTest. It then checks the shares, the prompts and the row written to the estimated PHIC
 * table. Prompts go through the fixture's ScriptedResponder, so a test queues an answer before any
 * action that asks. geCompute has a header row, one row per bill category and a total row, with
 * actual, PHIC and patient columns; geDoctor lists the doctors.
 */
#include "estimate_bill.h"
#include "phic/frmMedComputation.h"
#include "staging.h"
#include "ui/GridEntry.h"
#include "ui/scripted_responder.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using phic::frmMedComputation;

namespace {

class EstimateWindow : public EstimateBill {
protected:
    // The window is shown and made active so that keys sent through QTest land in it.
    std::unique_ptr<frmMedComputation> open(const QString& idNum = QStringLiteral("100001")) {
        auto window = std::make_unique<frmMedComputation>();
        window->setIDNum(idNum);
        window->setHospNum(QStringLiteral("H0001"));
        window->show();
        QApplication::setActiveWindow(window.get());
        return window;
    }

    // A missing child is reported as a test failure, and null is returned.
    template <typename T> static T* control(QWidget* window, const char* name) {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    static ui::GridEntry* grid(QWidget* window, const char* name) {
        return control<ui::GridEntry>(window, name);
    }

    // Row 0 is the header, so reading starts at row 1. The last value read is the total row.
    static QStringList column(QWidget* window, int col, const char* name = "geCompute") {
        ui::GridEntry* g = grid(window, name);
        QStringList texts;
        for (int row = 1; row < g->Rows(); ++row)
            texts << g->TextMatrix(row, col);
        return texts;
    }

    static QStringList row(QWidget* window, int r, const char* name = "geDoctor") {
        ui::GridEntry* g = grid(window, name);
        QStringList texts;
        for (int col = 0; col < g->Cols(); ++col)
            texts << g->TextMatrix(r, col);
        return texts;
    }

    ui::ScriptedResponder responder;
};

TEST_F(EstimateWindow, OpensWithTheBillsChargesLimitsAndDoctors) {
    auto window = open();
    EXPECT_EQ(window->windowTitle(), "Automatic Computation ");
    // The rows are the four categories and the total. The laboratory's actual is 1,230 − 230 =
    // 1,000.00.
    EXPECT_EQ(column(window.get(), 0),
              QStringList({"Room and Board", "Drugs", "Xray/Lab/Others", "O.R.", "TOTAL:"}));
    EXPECT_EQ(column(window.get(), 1),
              QStringList({"5,000.00", "5,250.50", "1,000.00", "9,000.00", "20,250.50"}));
    // PHIC takes one day of category A type 1 room, 1,100, and the 4,000 drug limit because drugs
    // exceed it. It also takes the laboratory's 1,000 less the 500 discount, and the 5,000 OR
    // limit.
    EXPECT_EQ(column(window.get(), 2),
              QStringList({"1,100.00", "4,000.00", "500.00", "5,000.00", "10,600.00"}))
        << "the laboratory's 500.00 discount is not PHIC's to carry";
    // The patient pays 5,000 − 1,100 = 3,900.00 and 9,000 − 5,000 = 4,000.00. The laboratory line
    // comes to 0.00, so the total 9,150.50 is 20,250.50 less 10,600 and the 500 discount.
    EXPECT_EQ(column(window.get(), 3),
              QStringList({"3,900.00", "1,250.50", "0.00", "4,000.00", "9,150.50"}));
    // With no case type on file, the ordinary case and the first medicare type are chosen.
    EXPECT_TRUE(control<QRadioButton>(window.get(), "optOrdinary")->isChecked());
    EXPECT_EQ(control<QComboBox>(window.get(), "cmbType")->currentText(), "EMPLOYED");
    // The doctors as the database gives them, untouched by the pools.
    EXPECT_EQ(grid(window.get(), "geDoctor")->Rows(), 3);
    EXPECT_EQ(row(window.get(), 1),
              QStringList({"D1", "REYES, ANA B", "3,000.00", "1,200.00", "P"}));
    EXPECT_EQ(row(window.get(), 2),
              QStringList({"S1", "CRUZ, JOSE M", "10,000.00", "9,000.00", "S"}));
    EXPECT_EQ(grid(window.get(), "geDoctor")->ColWidth(4), 500);
    EXPECT_TRUE(responder.prompts().isEmpty());
}

TEST_F(EstimateWindow, TheCaseTypeComesFromTheMemberRecordElseTheBills) {
    struct Case {
        const char* member;
        const char* bill;
        const char* checked;
    };
    // A member record decides whenever it exists, even with a code that has no option, which falls
    // back to ordinary. Only without one does the bill's case type choose.
    const Case cases[] = {{"I", "C", "optIntensive"},
                          {nullptr, "C", "optCatastrophic"},
                          {"X", "C", "optOrdinary"},
                          {nullptr, nullptr, "optOrdinary"},
                          {nullptr, "D", "optD"}};
    for (const Case& c : cases) {
        db.execute("DELETE FROM Medicare..tbMedicareMemberCaseType");
        db.execute("DELETE FROM Medicare..tbMedicareBillCaseType");
        if (c.member)
            db.execute("INSERT INTO Medicare..tbMedicareMemberCaseType VALUES ('100001', ?)",
                       {c.member});
        if (c.bill)
            db.execute("INSERT INTO Medicare..tbMedicareBillCaseType VALUES ('100001', ?)",
                       {c.bill});
        auto window = open();
        EXPECT_TRUE(control<QRadioButton>(window.get(), c.checked)->isChecked()) << c.checked;
        // Closing asks for confirmation, so a Yes is queued before each close.
        responder.answer(ui::Answer::Yes);
        window->close();
    }
    // The bill's case D stays on file, so the next opening uses case D's type 1 room rate of
    // 2,000.00 for the single day.
    db.execute("DELETE FROM Medicare..tbMedicareMemberCaseType");
    auto window = open();
    EXPECT_EQ(column(window.get(), 2)[0], "2,000.00") << "case D's type 1 rate, one day";
    EXPECT_EQ(window->GetCase(), "D");
    EXPECT_EQ(window->CaseType("100001"), "D");
    // An admission with no case type on file gives empty text.
    EXPECT_EQ(window->CaseType("999999"), "");
}

TEST_F(EstimateWindow, CaseTypeMedicareTypeAndDaysRecompute) {
    auto window = open();
    // Intensive uses category B of type 1. Room is 1,500, drugs are fully inside the 8,000 limit,
    // and the OR is capped at 8,000.
    control<QRadioButton>(window.get(), "optIntensive")->click();
    EXPECT_EQ(column(window.get(), 2),
              QStringList({"1,500.00", "5,250.50", "500.00", "8,000.00", "15,250.50"}));
    // Index 1 selects SPONSORED, type 2.
    control<QComboBox>(window.get(), "cmbType")->setCurrentIndex(1);
    EXPECT_EQ(column(window.get(), 2),
              QStringList({"0.00", "0.00", "0.00", "8,000.00", "8,000.00"}))
        << "type 2 has no case B rates and no OR limit for it";
    // Ordinary type 2 uses category A: 700 a day, the 2,000 drug limit and the 3,000 OR limit.
    control<QRadioButton>(window.get(), "optOrdinary")->click();
    EXPECT_EQ(column(window.get(), 2),
              QStringList({"700.00", "2,000.00", "500.00", "3,000.00", "6,200.00"}));

    auto* days = control<QLineEdit>(window.get(), "txtDays");
    days->setFocus();
    // The box keeps only digits, so the letters, minus and point are dropped and the 3 joins the 1
    // already shown.
    QTest::keyClicks(days, "a-.3");
    EXPECT_EQ(days->text(), "13");
    // 13 × 700 = 9,100 exceeds the 5,000 actual, so the actual is taken.
    EXPECT_EQ(column(window.get(), 2)[0], "5,000.00") << "13 days of 700 exceed the actual";
    // Four days give 2,800.00 PHIC and 5,000 − 2,800 = 2,200.00 for the patient. The PHIC total
    // becomes 2,800 + 2,000 + 500 + 3,000 = 8,300.00.
    days->setText("4");
    EXPECT_EQ(column(window.get(), 2),
              QStringList({"2,800.00", "2,000.00", "500.00", "3,000.00", "8,300.00"}));
    EXPECT_EQ(column(window.get(), 3)[0], "2,200.00");
    // The up button adds one day, giving 5 × 700 = 3,500.00.
    control<QToolButton>(window.get(), "UpDownUp")->click();
    EXPECT_EQ(days->text(), "5");
    EXPECT_EQ(column(window.get(), 2)[0], "3,500.00");
    days->setText("1");
    // The down button stops at one day.
    control<QToolButton>(window.get(), "UpDownDown")->click();
    EXPECT_EQ(days->text(), "1");
}

// Neither the arrow key nor a typed letter moves the medicare type off its first entry.
TEST_F(EstimateWindow, TheTypeListTakesNoKeys) {
    auto window = open();
    auto* types = control<QComboBox>(window.get(), "cmbType");
    types->setFocus();
    QTest::keyClick(types, Qt::Key_Down);
    QTest::keyClicks(types, "S");
    EXPECT_EQ(types->currentIndex(), 0);
}

TEST_F(EstimateWindow, ATypedShareIsTakenWithinItsCategoryOrRefusedAndThePatientsPartFollows) {
    auto window = open();
    ui::GridEntry* compute = grid(window.get(), "geCompute");
    struct Case {
        int row;
        const char* typed;
        const char* refusal; // nullptr: taken
        const char* medicare;
        const char* patient;
        const char* total;
    };
    // Drugs' limit is 4,000.00; the laboratory's charges less its discount 500.00.
    const Case cases[] = {
        {2, "2500.5x", nullptr, "2,500.50", "2,750.00", "9,100.50"},
        {2, "-5", "Please check the amount entered!", "2,500.50", "2,750.00", "9,100.50"},
        {2, "25-00", "Please check the amount entered!", "2,500.50", "2,750.00", "9,100.50"},
        // Keys the cell drops leave it blank: the share stays.
        {2, "abc", "Please check the amount entered!", "2,500.50", "2,750.00", "9,100.50"},
        {2, "19330", "The PHIC share of Drugs cannot exceed 4,000.00.", "2,500.50", "2,750.00",
         "9,100.50"},
        {3, "900", "The PHIC share of Xray/Lab/Others cannot exceed 500.00.", "500.00", "0.00",
         "9,100.50"},
        {3, "250", nullptr, "250.00", "250.00", "8,850.50"},
    };
    // Each case types into the PHIC column and commits with Return. "2500.5x" is taken as
    // 2,500.50, which leaves 5,250.50 − 2,500.50 = 2,750.00 to the patient and a total of 1,100 +
    // 2,500.50 + 500 + 5,000 = 9,100.50. Each refusal keeps the earlier share. Taking 250 on the
    // laboratory leaves 1,000 − 500 − 250 = 250.00 to the patient and lowers the total to
    // 8,850.50.
    for (const Case& c : cases) {
        // Cleared so that each case sees only its own messages.
        responder.clear();
        compute->setRow(c.row);
        compute->setCol(2);
        compute->view()->setFocus();
        QTest::keyClicks(compute->view(), QString::fromLatin1(c.typed));
        QTest::keyClick(compute->editor(), Qt::Key_Return);
        EXPECT_EQ(responder.texts(),
                  c.refusal ? QStringList{QString::fromLatin1(c.refusal)} : QStringList())
            << c.typed;
        EXPECT_EQ(compute->TextMatrix(c.row, 2), c.medicare) << c.typed;
        EXPECT_EQ(compute->TextMatrix(c.row, 3), c.patient) << c.typed;
        EXPECT_EQ(compute->TextMatrix(5, 2), c.total) << c.typed;
    }
    // The Actual column ignores typing.
    compute->setRow(2);
    compute->setCol(1);
    QTest::keyClicks(compute->view(), "7");
    EXPECT_EQ(compute->TextMatrix(2, 1), "5,250.50") << "the Actual column takes no typing";
}

TEST_F(EstimateWindow, SaveStoresTheEstimateAndTheNextOpeningShowsIt) {
    auto window = open();
    control<QRadioButton>(window.get(), "optIntensive")->click();
    // Saving with intensive stores room 1,500 and OR 8,000 as PHIC, and 9,000 − 8,000 = 1,000 as
    // the patient's OR.
    control<QPushButton>(window.get(), "cmdSave")->click();
    EXPECT_TRUE(responder.prompts().isEmpty()) << "no question after a save";
    // A successful save hides the window without asking and marks the entry as saved.
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->SavedEntry());
    const db::Recordset saved = db.query("SELECT * FROM Billing..tbBillEstimatedPHIC");
    ASSERT_EQ(saved.recordCount(), 1);
    EXPECT_EQ(saved.text("IDNum"), "100001");
    EXPECT_EQ(saved.text("HospNum"), "H0001");
    EXPECT_EQ(saved.money("ActualDrugs"), base::Money::fromString("5250.5"));
    EXPECT_EQ(saved.money("MedRoomBoard"), base::Money::fromString("1500"));
    EXPECT_EQ(saved.money("MedOR"), base::Money::fromString("8000"));
    EXPECT_EQ(saved.money("PatOR"), base::Money::fromString("1000"));
    EXPECT_EQ(saved.text("UserID"), "1001");
    EXPECT_EQ(saved.integer("InOrOut"), 1);

    // A second window opens on the saved figures. Its changes to case or days leave the total at
    // 15,250.50, and its own save still leaves a single row.
    auto again = open();
    EXPECT_FALSE(again->SavedEntry());
    EXPECT_EQ(column(again.get(), 2),
              QStringList({"1,500.00", "5,250.50", "500.00", "8,000.00", "15,250.50"}));
    control<QRadioButton>(again.get(), "optOrdinary")->click();
    control<QLineEdit>(again.get(), "txtDays")->setText("9");
    EXPECT_EQ(column(again.get(), 2)[4], "15,250.50") << "the saved estimate stands";
    control<QPushButton>(again.get(), "cmdSave")->click();
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbBillEstimatedPHIC").toInt(), 1);
}

TEST_F(EstimateWindow, AFailedSaveIsShownAndTheWindowStays) {
    // A trigger makes every insert into the estimate table fail with the given text.
    testkit::refuseWrites(db, "refuseEstimate", "Billing..tbBillEstimatedPHIC", "INSERT",
                          "estimate refused");
    auto window = open();
    // The error is acknowledged with Ok; the window stays open and is not marked saved.
    responder.answer(ui::Answer::Ok);
    control<QPushButton>(window.get(), "cmdSave")->click();
    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_TRUE(responder.prompts()[0].text.contains("estimate refused"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->SavedEntry());
    // Closing still asks, and a No keeps the window.
    responder.answer(ui::Answer::No);
    window->close();
    EXPECT_TRUE(window->isVisible()) << "the closing question still applies";
    EXPECT_EQ(responder.prompts().last().text, "Are you sure to exit this window?");
}

TEST_F(EstimateWindow, ClosingWithoutASaveAsksAndNoKeepsTheWindow) {
    auto window = open();
    // Escape, Cancel and close each ask the same question. No keeps the window and Yes closes it,
    // making three prompts in all, the first defaulting to No. Nothing is written.
    responder.answer(ui::Answer::No);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    responder.answer(ui::Answer::No);
    control<QPushButton>(window.get(), "cmdCancel")->click();
    EXPECT_TRUE(window->isVisible());
    responder.answer(ui::Answer::Yes);
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(responder.prompts().size(), 3);
    EXPECT_EQ(responder.prompts()[0].defaultButton, ui::Answer::No);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbBillEstimatedPHIC").toInt(), 0);
}

TEST_F(EstimateWindow, AVisitHasNoRoomAndBoardAndNoDays) {
    // A second admission, 000451B, gets a drug line, a laboratory line and a fee line of its own.
    testkit::AdmissionSpec visit;
    visit.idNum = QStringLiteral("000451B");
    testkit::addAdmission(db, visit);
    charge("PH", "MED", "CS9", 2500, "D", "000451B");
    charge("LB", "CBC", "CS10", 400, "D", "000451B");
    charge("MD", "D1", "CS11", 800, "P", "000451B");
    auto window = open(QStringLiteral("000451B"));
    // It has no room and board row and its days frame is disabled. Each PHIC amount equals the
    // actual.
    EXPECT_EQ(column(window.get(), 0), QStringList({"Drugs", "Xray/Lab/Others", "O.R.", "TOTAL:"}));
    EXPECT_EQ(column(window.get(), 1), QStringList({"2,500.00", "400.00", "0.00", "2,900.00"}));
    EXPECT_EQ(column(window.get(), 2), QStringList({"2,500.00", "400.00", "0.00", "2,900.00"}));
    EXPECT_FALSE(control<QGroupBox>(window.get(), "fraCompute_1")->isEnabled());
    // The visit's doctor is listed with the fee posted on the visit's own lines.
    EXPECT_EQ(row(window.get(), 1), QStringList({"D1", "REYES, ANA B", "800.00", "0.00", ""}))
        << "a visit's fee is read from the visit's lines";

    // The saved row marks it with InOrOut 2 and an empty room and board.
    control<QPushButton>(window.get(), "cmdSave")->click();
    const db::Recordset saved = db.query("SELECT * FROM Billing..tbBillEstimatedPHIC");
    EXPECT_EQ(saved.integer("InOrOut"), 2);
    EXPECT_EQ(saved.money("ActualRoomBoard"), base::Money());
    EXPECT_EQ(saved.money("MedDrugs"), base::Money::fromString("2500"));
}

TEST_F(EstimateWindow, DoctorEntryLooksUpClearsAndAppliesThePools) {
    auto window = open();
    ui::GridEntry* doctors = grid(window.get(), "geDoctor");
    // A new row for the anesthesiologist, typed in and committed with Tab.
    window->AddDoctorRow();
    EXPECT_EQ(doctors->Rows(), 4);
    EXPECT_EQ(doctors->Row(), 3);
    // The code is typed in lower case and found as A1. Committing with Tab also applies the pools,
    // which raise the surgeon's PHIC share to 10,000.00, S1's full fee.
    QTest::keyClicks(doctors->view(), "a1");
    QTest::keyClick(doctors->editor(), Qt::Key_Tab);
    EXPECT_EQ(row(window.get(), 3), QStringList({"A1", "LIM, ROSA", "0.00", "0.00", ""}));
    EXPECT_EQ(row(window.get(), 2)[3], "10,000.00") << "the surgeon's pools applied on entry";

    // Unknown code: nothing changes.
    doctors->setRow(1);
    doctors->setCol(0);
    // An unknown code leaves the row as it was.
    QTest::keyClicks(doctors->view(), "zz");
    QTest::keyClick(doctors->editor(), Qt::Key_Tab);
    EXPECT_EQ(row(window.get(), 1),
              QStringList({"D1", "REYES, ANA B", "3,000.00", "1,200.00", "P"}));

    // Enter with an empty entry on a filled row empties it but keeps the code; no pools.
    doctors->setRow(2);
    doctors->setCol(0);
    // Return with an empty entry on row 2 clears the name, amounts and kind but keeps S1. The 7
    // placed on row 1 survives, so no pools ran, and the cursor moves to column 1.
    doctors->setEditText(QString());
    doctors->setTextMatrix(1, 3, "7");
    QTest::keyClick(doctors->view(), Qt::Key_Return);
    EXPECT_EQ(row(window.get(), 2), QStringList({"S1", "", "", "", ""}));
    EXPECT_EQ(doctors->Col(), 1);

    // Enter on a code looks it up without the pools.
    doctors->setCol(0);
    // Return on a typed code looks it up again, bringing back the fee and the 9,000 PHIC amount on
    // file. The kind stays empty and row 1 still holds the 7.
    QTest::keyClicks(doctors->view(), "s1");
    QTest::keyClick(doctors->editor(), Qt::Key_Return);
    EXPECT_EQ(row(window.get(), 2),
              QStringList({"S1", "CRUZ, JOSE M", "10,000.00", "9,000.00", ""}));
    EXPECT_EQ(doctors->TextMatrix(1, 3), "7");
}

TEST_F(EstimateWindow, TheKindMenuWritesTheKindAndAppliesThePools) {
    auto window = open();
    ui::GridEntry* doctors = grid(window.get(), "geDoctor");
    QStringList checkedSeen;
    QString choose = QStringLiteral("mnuAnes");
    // The popup runner takes the place of showing the menu. It records which actions are checked
    // and triggers the one named in choose, or none when choose is empty.
    window->setPopupRunner([&](QMenu& menu) {
        for (QAction* action : menu.actions())
            if (action->isChecked())
                checkedSeen << action->objectName();
        if (QAction* chosen = choose.isEmpty() ? nullptr : menu.findChild<QAction*>(choose))
            chosen->trigger();
    });
    // Right-clicks the centre of row r's name cell.
    const auto rightClick = [&](int r) {
        const QRect cell = doctors->view()->visualRect(doctors->model().index(r, 1));
        QTest::mouseClick(doctors->view()->viewport(), Qt::RightButton, {}, cell.center());
    };
    // Row 2's share is set to 2,000 first, so the 3,600.00 that follows comes from the pools.
    doctors->setTextMatrix(2, 3, "2000");
    rightClick(2);
    EXPECT_EQ(checkedSeen, QStringList({"mnuSurgeon"}));
    // Choosing the anesthesiologist writes A into the kind column, and the pooled share replaces
    // the 2,000.
    EXPECT_EQ(doctors->TextMatrix(2, 4), "A");
    EXPECT_EQ(doctors->TextMatrix(2, 3), "3,600.00") << "0.3 of the surgeon's 12000";

    choose.clear();
    checkedSeen.clear();
    // Row 1 gets a kind the menu does not know. The menu shows the checks as they were, and
    // closing it without a choice changes nothing.
    doctors->setTextMatrix(1, 4, "X");
    rightClick(1);
    EXPECT_EQ(checkedSeen, QStringList({"mnuSurgeon"})) << "an unknown kind keeps the marks";
    EXPECT_EQ(doctors->TextMatrix(1, 4), "X");
    EXPECT_EQ(doctors->TextMatrix(2, 3), "3,600.00");

    // With its name cleared, the row opens no menu on a right-click.
    doctors->setTextMatrix(1, 1, "");
    checkedSeen.clear();
    rightClick(1);
    EXPECT_TRUE(checkedSeen.isEmpty()) << "no menu on a row without a name";
}

} // namespace
