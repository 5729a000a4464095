/*
 * Tests the senior-citizen discount page of an outpatient visit against a session database seeded
 * with one visit, two charged departments and their discount rates. StandIn swaps a stored
 * procedure for a scripted one while it lives, and the scripted responder answers and records the
 * page's prompts. Each test calls the page's methods directly (compute, enter a discount, check
 * the rate, save) and reads back the grid cells, the posted CF lines and the saved detail rows.
 * The fixture builds a fresh page after the seed rows and destroys it before the session is torn
 * down.
 */
#include "db/db_error.h"
#include "db/procedure_registry.h"
#include "outpatient/visit_discount.h"
#include "session_fixture.h"
#include "shown_boxes.h"
#include "ui/scripted_responder.h"
#include "ui/tally_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using base::Money;
using outpatient::VisitDiscountPage;

namespace {

// Swaps a stored procedure for the test's own while it lives.
class StandIn {
public:
    // Keeps the registered procedure before replacing it, so the destructor can put it back. The
    // name must already be registered, because find's result is dereferenced.
    StandIn(const QString& name, db::Procedure procedure) : m_name(name) {
        auto& registry = db::ProcedureRegistry::instance();
        m_saved = *registry.find(name);
        registry.add(name, std::move(procedure));
    }
    // Restores the kept procedure whenever the scope is left, even by an exception, so later tests
    // see the real procedure again.
    ~StandIn() { db::ProcedureRegistry::instance().add(m_name, m_saved); }

private:
    QString m_name;
    // Copy of the procedure that was registered before the swap.
    db::Procedure m_saved;
};

// Captures the rows by value, so the procedure stays valid after the caller's vector is gone. It
// ignores the connection and the arguments. Empty rows give a recordset with the four columns and
// no rows.
db::Procedure departments(QVector<QVector<QVariant>> rows) {
    return [rows](db::Connection&, const QVariantList&) {
        return db::Recordset({"RevenueID", "Department", "Gross", "Discount"}, rows);
    };
}

QVariant amount(double value) {
    return QVariant::fromValue(Money::fromDouble(value));
}

// Visit OP5 of H01: laboratory 1,000.00 and X-ray 333.33, senior-citizen rates of 20 %.
class VisitDiscount : public SessionTest {
protected:
    // Seeds the rows before the page is created, because setVisit is given this visit and hospital
    // number. The SeniorCitizen flag '1' on OP5 lets compute go ahead, and one test deletes it. CF
    // is a credit code with billingactive 'Y' and DC a credit code with 'N'. The rates of 20 on LB
    // and XR yield the 200.00 and 66.67 the tests expect. The first charge takes the helper's
    // default revenue and item.
    void SetUp() override {
        SessionTest::SetUp();
        logIn();
        testkit::addPatient(db, {.hospNum = "H01"});
        testkit::addAdmission(db, {.idNum = "OP5", .hospNum = "H01"});
        db.execute("INSERT INTO Patient_Data..tbPatient2 (IDNum, SeniorCitizen) "
                   "VALUES ('OP5', '1')");
        db.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, LGRP, "
                   "billingactive) VALUES ('LB', 'LABORATORY', 'D', 'L', 'Y'), "
                   "('XR', 'X-RAY', 'D', 'X', 'Y'), ('CF', 'SENIOR CITIZEN', 'C', 'D', 'Y'), "
                   "('DC', 'EMPLOYEE', 'C', 'D', 'N')");
        db.execute("INSERT INTO Build_File..tbCoDiscountRates (DiscountType, RevenueID, Rate) "
                   "VALUES ('CF', 'LB', 20), ('CF', 'XR', 20)");
        testkit::addCharge(db, {.idNum = "OP5", .amount = Money::fromDouble(1000)});
        testkit::addCharge(db, {.idNum = "OP5",
                                .revenueId = "XR",
                                .itemId = "CHEST",
                                .amount = Money::fromDouble(333.33)});
        page = std::make_unique<VisitDiscountPage>();
        page->setVisit("OP5", "H01");
        // Index 1 is CF, which has rate rows. Index 2 is CE, which has none, so a compute with CE
        // uses the typed rate.
        page->cmbDiscount->addItems({"", "CF  SENIOR CITIZEN", "CE  COURTESY"});
    }
    void TearDown() override {
        // Destroys the page before the session so it is gone while its data still exists.
        page.reset();
        SessionTest::TearDown();
    }
    // Index 0 is the combo's empty entry. The rate defaults to 5 when the caller gives none.
    void compute(int typeIndex, const QString& rate = QStringLiteral("5")) {
        page->cmbDiscount->setCurrentIndex(typeIndex);
        page->txtRate->setText(rate);
        page->cmdCompute_Click();
    }
    // Starts at row 1 because row 0 is the header, so the result includes the trailing empty row
    // the loader leaves.
    QStringList column(int c) const {
        QStringList cells;
        for (int r = 1; r < page->grdSeniorDiscount->rows(); ++r)
            cells << page->grdSeniorDiscount->text(r, c);
        return cells;
    }
    // revenue|quantity|amount of the visit's discount lines.
    QStringList lines() {
        QStringList out;
        for (db::Recordset r = db.query("SELECT RevenueID, Quantity, Amount FROM "
                                        "Billing..tbBillOPDailyOut WHERE RevenueID = 'CF' "
                                        "ORDER BY LineID");
             !r.eof(); r.next())
            out << r.text("RevenueID") + "|" + QString::number(r.field("Quantity").toDouble()) +
                       "|" + r.money("Amount").toString();
        return out;
    }
    // department|discount|gross|control number of the saved details.
    QStringList details() {
        QStringList out;
        // ORDER BY rowid keeps insertion order. RevenueID is selected last but placed first in
        // each joined string.
        for (db::Recordset r = db.query("SELECT LineRevenueID, Description, Discount, Gross, "
                                        "ControlNum, RevenueID FROM Billing..tbBillSeniorDiscount "
                                        "ORDER BY rowid");
             !r.eof(); r.next())
            out << QStringList{r.text("RevenueID"),         r.text("LineRevenueID"),
                               r.text("Description"),       r.money("Discount").toString(),
                               r.money("Gross").toString(), r.text("ControlNum")}
                       .join('|');
        return out;
    }
    // Null before any number is drawn, which is why the failing-save test accepts null or 0.
    QVariant lastControlNumber() {
        return db.scalar("SELECT ControlNum FROM Billing..tbParsLastNumber");
    }

    // Answers the page's prompts and records them. Tests clear it before the step whose prompts
    // they count.
    ui::ScriptedResponder responder;
    std::unique_ptr<VisitDiscountPage> page;
};

// Three departments give header + 3 + one empty row = 5 rows, and the zero-valued department is
// kept. The total is 200 + 50.10 + 0 = 250.10. An empty load leaves header + empty row = 2 rows
// and a total of 0.
TEST_F(VisitDiscount, TheDepartmentsLoadWithATrailingEmptyRowAndTheirTotal) {
    {
        const StandIn load("Billing..sp_BILLING_SeniorDiscount",
                           departments({{"LB", "LAB", amount(1000), amount(200)},
                                        {"XR", "X-RAY", amount(250.5), amount(50.1)},
                                        {"US", "ULTRASOUND", amount(0), amount(0)}}));
        page->InitializeSeniorDiscountGrid();
        page->LoadSeniorDiscount("CF", 0);
    }
    EXPECT_EQ(page->grdSeniorDiscount->rows(), 5);
    EXPECT_EQ(column(2), (QStringList{"1000.00", "250.50", "0.00", ""}));
    EXPECT_EQ(column(3), (QStringList{"200.00", "50.10", "0.00", ""}));
    EXPECT_DOUBLE_EQ(page->totalDiscount(), 250.1);
    {
        const StandIn none("Billing..sp_BILLING_SeniorDiscount", departments({}));
        page->InitializeSeniorDiscountGrid();
        page->LoadSeniorDiscount("CF", 0);
    }
    EXPECT_EQ(page->grdSeniorDiscount->rows(), 2);
    EXPECT_DOUBLE_EQ(page->totalDiscount(), 0);
}

TEST_F(VisitDiscount, TheProcedureGivesEachDepartmentItsTypesRateOrTheTypedOne) {
    // Points redeemed on the visit are no department of it.
    db.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, LGRP) "
               "VALUES ('VR', 'LOYALTY POINTS', 'C', 'V')");
    db.execute("INSERT INTO Billing..tbBillOPDailyOut (IDNum, RevenueID, Quantity, Amount, DrCr) "
               "VALUES ('OP5', 'VR', 1, -300, 'C')");
    compute(1);
    EXPECT_EQ(column(1), (QStringList{"LABORATORY", "X-RAY", ""}));
    EXPECT_EQ(column(3), (QStringList{"200.00", "66.67", ""}));
    compute(2, "10");
    EXPECT_EQ(column(3), (QStringList{"100.00", "33.33", ""}));
}

// Each case first resets row 1's discount to 200.00 so all cases start alike. An entry is taken
// only up to the row's gross of 1000.00. So 1000 is taken and 1000.01 is not, and non-numeric or
// negative text is refused too. Each refusal raises exactly one prompt and leaves the cell at
// 200.00.
TEST_F(VisitDiscount, ATypedDiscountIsTakenUpToTheDepartmentsCharges) {
    compute(1);
    struct Case {
        const char* typed;
        bool taken;
        const char* cell;
    };
    for (const Case& c : {Case{"1000", true, "1000.00"}, Case{"1000.01", false, "200.00"},
                          Case{"abc", false, "200.00"}, Case{"-5", false, "200.00"},
                          Case{"150.5", true, "150.50"}}) {
        page->grdSeniorDiscount->setText(1, 3, "200.00");
        responder.clear();
        EXPECT_EQ(page->EnterDiscount(1, c.typed), c.taken) << c.typed;
        EXPECT_EQ(page->grdSeniorDiscount->text(1, 3), c.cell) << c.typed;
        EXPECT_EQ(responder.prompts().size(), c.taken ? 0 : 1) << c.typed;
    }
    // The trailing empty row takes an empty entry and shows nothing.
    EXPECT_TRUE(page->EnterDiscount(3, ""));
    EXPECT_EQ(page->grdSeniorDiscount->text(3, 3), "");
    EXPECT_DOUBLE_EQ(page->totalDiscount(), 266.67);
}

// A rate is kept only from 1 to 100 inclusive, and only a kept rate enables Compute. Any refused
// entry puts the box back to 5, not to the last kept rate: after 1 is kept, abc still gives 5.
TEST_F(VisitDiscount, TheRateIsCheckedOnLeavingTheBox) {
    struct Case {
        const char* typed;
        bool kept;
        const char* after;
    };
    for (const Case& c : {Case{"0.5", false, "5"}, Case{"1", true, "1"}, Case{"abc", false, "5"},
                          Case{"150", false, "5"}, Case{"100", true, "100"}}) {
        responder.clear();
        page->txtRate->setText(c.typed);
        EXPECT_EQ(page->ValidateRate(), c.kept) << c.typed;
        EXPECT_EQ(page->txtRate->text(), c.after) << c.typed;
        EXPECT_EQ(page->cmdCompute->isEnabled(), c.kept) << c.typed;
    }
    // A rate over 100 has its own message, separate from the other refusals.
    page->txtRate->setText("150");
    responder.clear();
    page->ValidateRate();
    EXPECT_EQ(responder.texts(), QStringList{"Discount rate cannot be greater than 100 Percent."});
}

// The senior citizen's ID is written when the clerk leaves its box, not when a box the program
// opens takes the focus from it.
TEST_F(VisitDiscount, TheSeniorCitizenIDIsWrittenOnLeavingItsBoxNotForABox) {
    const auto stored = [this] {
        return db.scalar("SELECT SeniorCitizenID FROM Patient_Data..tbMaster WHERE HospNum = "
                         "'H01'")
            .toString();
    };
    // The page must be shown and active for focus to move. qWaitFor makes sure the ID box really
    // holds focus before the text is typed.
    page->show();
    QApplication::setActiveWindow(page.get());
    page->txtSeniorCitizenID->show();
    page->txtSeniorCitizenID->setEnabled(true);
    page->txtSeniorCitizenID->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->txtSeniorCitizenID->hasFocus(); }));
    page->txtSeniorCitizenID->setText("SC-77");
    {
        // While the program's box is up, the ID box loses focus. The stored ID must still be empty
        // afterwards, so that loss does not count as leaving.
        testkit::ShownBoxes boxes;
        ui::message("Velmar", "A box of the program.");
        ASSERT_EQ(boxes.texts.size(), 1);
    }
    EXPECT_EQ(stored(), "");
    // Focus goes back to the ID box and then to the combo. That is a real leave, and it writes
    // SC-77 to the patient master.
    QApplication::setActiveWindow(page.get());
    page->txtSeniorCitizenID->setFocus();
    page->cmbDiscount->setFocus();
    EXPECT_EQ(stored(), "SC-77");
}

// Compute CE at a typed 19, then the arrow with index 1 raises the rate by one to 20 and rewrites
// every row, including 0.00 for the row that was empty. Pressing again at 100 gives the over-100
// message and leaves 100. On a freshly initialised grid, applying a rate keeps header + one row
// and leaves its discount empty.
TEST_F(VisitDiscount, TheArrowsRewriteEveryDiscountAtTheNewRate) {
    compute(2, "19");
    page->cmdRate_Click(1);
    EXPECT_EQ(page->txtRate->text(), "20");
    EXPECT_EQ(column(3), (QStringList{"200.00", "66.67", "0.00"}));
    EXPECT_DOUBLE_EQ(page->totalDiscount(), 190 + 63.33);
    page->txtRate->setText("100");
    page->cmdRate_Click(1);
    EXPECT_EQ(responder.texts().last(), "Discount rate cannot be greater than 100 Percent.");
    EXPECT_EQ(page->txtRate->text(), "100");
    page->InitializeSeniorDiscountGrid();
    page->ApplyDiscountRate(0.05);
    EXPECT_EQ(page->grdSeniorDiscount->rows(), 2);
    EXPECT_EQ(page->grdSeniorDiscount->text(1, 3), "");
}

// A CF grant of -1234.50 already posted shows as the senior total 1,234.50. The save reverses it
// with quantity -1 and amount +1234.50. It then posts the new grant: 200.00 at 20 % for LB plus
// 50.00 typed for XR = 250.00, posted as -250.00. Both detail rows take D1 from the first control
// number drawn.
TEST_F(VisitDiscount, ASavePostsExactlyWhatTheSavedDetailsGrant) {
    // A discount granted earlier is taken back by the new save.
    db.execute("INSERT INTO Billing..tbBillOPDailyOut (IDNum, RevenueID, Quantity, Amount, DrCr) "
               "VALUES ('OP5', 'CF', 1, -1234.5, 'C')");
    compute(1);
    EXPECT_EQ(page->txtTotalSenior->text(), "1,234.50");
    EXPECT_TRUE(page->EnterDiscount(2, "50"));
    page->cmdSave_Click(false);
    EXPECT_EQ(responder.texts().last(), "Discount Successfully Saved!");
    EXPECT_EQ(lastControlNumber().toInt(), 1);
    EXPECT_EQ(details(),
              (QStringList{"CF|LB|LABORATORY|200.00|1000.00|D1", "CF|XR|X-RAY|50.00|333.33|D1"}));
    EXPECT_EQ(lines(), (QStringList{"CF|1|-1234.50", "CF|-1|1234.50", "CF|1|-250.00"}));
    // A second press waits for a new Compute.
    EXPECT_FALSE(page->cmdSave->isEnabled());
    // Save is disabled after a save, so this press neither posts a line nor draws a number.
    page->cmdSave_Click(false);
    EXPECT_EQ(lines().size(), 3);
    EXPECT_EQ(lastControlNumber().toInt(), 1);
}

// Row 1's discount is blanked and row 2's description becomes a space, so no row grants anything.
// The save still deletes the visit's old DC detail, posts no line and says so.
TEST_F(VisitDiscount, ASaveWithNothingToGrantPostsNoLineButRewritesTheDetails) {
    db.execute("INSERT INTO Billing..tbBillSeniorDiscount (IDNum, RevenueID, Description, "
               "Discount) VALUES ('OP5', 'DC', 'OLD', 10)");
    compute(1);
    page->grdSeniorDiscount->setText(1, 3, "");
    page->grdSeniorDiscount->setText(2, 1, " ");
    page->cmdSave_Click(false);
    EXPECT_EQ(responder.texts().last(), "No computed discount was saved.");
    EXPECT_TRUE(details().isEmpty());
    EXPECT_TRUE(lines().isEmpty());
}

TEST_F(VisitDiscount, AFailingDetailLeavesNothingAndGivesTheNumberBack) {
    compute(1);
    int calls = 0;
    const StandIn failing("Billing..sp_BILLING_SaveDiscountDetails",
                          [&calls](db::Connection& c, const QVariantList& a) {
                              if (++calls == 2)
                                  throw db::DbError(QStringLiteral("The server went away."));
                              c.execute("INSERT INTO Billing..tbBillSeniorDiscount (IDNum) "
                                        "VALUES (?)",
                                        {a.value(0)});
                              return db::Recordset();
                          });
    EXPECT_THROW(page->cmdSave_Click(false), db::DbError);
    EXPECT_TRUE(details().isEmpty());
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_TRUE(lastControlNumber().isNull() || lastControlNumber().toInt() == 0);
}

// Deleting the tbPatient2 row removes the senior flag. Compute then refuses with the message,
// resets the type to the empty entry and leaves Save disabled.
TEST_F(VisitDiscount, ComputeRefusesAPatientWhoIsNoSeniorCitizen) {
    db.execute("DELETE FROM Patient_Data..tbPatient2");
    compute(1);
    EXPECT_EQ(responder.texts().last(),
              "Patient is not a senior citizen. Please refer to admitting section. ");
    EXPECT_EQ(page->cmbDiscount->currentIndex(), 0);
    EXPECT_FALSE(page->cmdSave->isEnabled());
}

// IsDiscountRange is checked against a fixed today. For an account of class Y, admission on the
// same day is out, nine days earlier late in the evening is in, and ten days earlier is out. A
// NULL class, no account or class N are in whatever the date, and an unknown visit is out.
// IsDiscountRevenue holds for CF but not for the inactive DC or the LB debit.
TEST_F(VisitDiscount, TheDiscountRangeOfAVisit) {
    db.execute("INSERT INTO Build_File..tbcoCompany (AccountNum, Class) VALUES ('Y1', 'Y'), "
               "('N1', 'N'), ('Z1', NULL)");
    const QDate today(2023, 3, 15);
    struct Case {
        const char* account;
        const char* admitted;
        bool inRange;
    };
    for (const Case& c :
         {Case{"Y1", "2023-03-15 08:00:00", false}, Case{"Y1", "2023-03-06 23:00:00", true},
          Case{"Y1", "2023-03-05 08:00:00", false}, Case{"Z1", "2023-01-01 08:00:00", true},
          Case{"", "2023-01-01 08:00:00", true}, Case{"N1", "2023-01-01 08:00:00", true}}) {
        db.execute("UPDATE Patient_Data..tbOutPatient SET AccountNum = ?, AdmDate = ? "
                   "WHERE IDNum = 'OP5'",
                   {QString::fromLatin1(c.account), QString::fromLatin1(c.admitted)});
        EXPECT_EQ(outpatient::IsDiscountRange(db, "OP5", today), c.inRange)
            << c.account << " " << c.admitted;
    }
    EXPECT_FALSE(outpatient::IsDiscountRange(db, "NOPE", today));
    EXPECT_TRUE(outpatient::IsDiscountRevenue(db, "CF"));
    EXPECT_FALSE(outpatient::IsDiscountRevenue(db, "DC"));
    EXPECT_FALSE(outpatient::IsDiscountRevenue(db, "LB"));
}

} // namespace
