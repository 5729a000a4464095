/*
 * Exercises the discount computation window, which lists an admission's charges by group, computes
 * a discount by type and rate, and saves it onto the bill. Tests either open it directly with
 * open(), which sets the bill's properties and shows it, or through app::openWindow by the name
 * registered in SetUp, with the responder's onModal callback driving the modal dialog. Helpers
 * find controls by object name, so a test chooses a discount code, clicks cmdGo to load the type,
 * cmdCompute to fill the grid and totals, and cmdSaveDiscount to write. Global switches set before
 * opening change which controls and grid columns appear.
 */
#include "app/window_opener.h"
#include "app/window_registry.h"
#include "discount_bill.h"
#include "discounts/frmDiscountComputation.h"
#include "ui/scripted_responder.h"
#include "ui/tally_grid.h"
#include "staging.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using discounts::frmDiscountComputation;

namespace {

class DiscountWindow : public DiscountBill {
protected:
    void SetUp() override {
        DiscountBill::SetUp();
        // Registering the factory lets app::openWindow build the window by name, the way the modal
        // test opens it.
        app::windows().addWindow(QStringLiteral("frmDiscountComputation"), [](QWidget* parent) {
            return new frmDiscountComputation(parent);
        });
    }

    // The properties passed when the window is opened for admission 100001.
    static app::WindowProperties bill() {
        return {{"IDNum", "100001"},  {"HospNum", "H0001"},      {"RoomNo", "101"},
                {"Account", "H0001"}, {"LastName", "DELA CRUZ"}, {"FirstName", "JUAN"},
                {"MiddleName", "S"}};
    }

    std::unique_ptr<frmDiscountComputation> open() {
        auto window = std::make_unique<frmDiscountComputation>();
        // Each property is set before show(), so the window loads with the bill already known.
        for (const auto& [name, value] : bill())
            window->setProperty(name.constData(), value);
        window->show();
        QApplication::setActiveWindow(window.get());
        return window;
    }

    template <typename T> static T* control(QWidget* window, const char* name) {
        // A missing control records a non-fatal failure naming it, and the helper returns the null
        // pointer it found.
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    static void choose(QWidget* window, const QString& code) {
        auto* types = control<QComboBox>(window, "cmbDiscount");
        // Selects an item whose text begins with the code; the loop does not stop, so if several
        // match the last one stays selected.
        for (int i = 0; i < types->count(); ++i)
            if (types->itemText(i).startsWith(code))
                types->setCurrentIndex(i);
    }

    static void click(QWidget* window, const char* name) {
        control<QAbstractButton>(window, name)->click();
    }

    static QString text(QWidget* window, const char* name) {
        return control<QLineEdit>(window, name)->text();
    }

    ui::ScriptedResponder responder;
};

// The senior citizen's discount computed, saved and posted through the workspace's opening
// contract; a second round replaces it instead of doubling it.
TEST_F(DiscountWindow, SeniorDiscountSavedTwiceStaysOnce) {
    for (int round = 0; round < 2; ++round) {
        // Runs when the window is shown modally: it performs the whole compute-and-save through
        // the dialog and returns its result as the modal outcome.
        responder.onModal([&](QDialog& dialog) {
            dialog.show();
            choose(&dialog, "CF");
            click(&dialog, "cmdGo");
            EXPECT_TRUE(control<QCheckBox>(&dialog, "chkSeniorCitizen")->isChecked());
            EXPECT_EQ(text(&dialog, "txtSeniorCitizenID"), "SC-001");
            // The first round finds no senior total; the second finds the 660.00 saved by the
            // first round.
            EXPECT_EQ(text(&dialog, "txtTotalSenior"), round == 0 ? "" : "660.00");
            click(&dialog, "cmdCompute");
            EXPECT_EQ(text(&dialog, "txtDiscount"), "660.00");
            EXPECT_EQ(text(&dialog, "txtProfDiscount"), "400.00");
            click(&dialog, "cmdSaveDiscount");
            return dialog.result();
        });
        // With Showing::Modal the call returns only after the callback has finished with the
        // dialog.
        EXPECT_TRUE(app::openWindow(QStringLiteral("frmDiscountComputation"), nullptr, bill(),
                                    app::Showing::Modal));
        // Flushes deferred deletions, so this round's dialog is destroyed before the next round
        // opens a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(responder.texts().last(), "Discount Successfully Saved!");
        // Both rounds leave 660 on the bill, so the second save replaces the first instead of
        // adding to it.
        EXPECT_EQ(discountOnBill(), base::Money::fromString("660")) << round;
    }
}

TEST_F(DiscountWindow, LoadListsTheTypesAndTheCallersPerItemChoiceWins) {
    // The global allows per-item discounts, yet PerItemVisible set to false keeps chkPerItem
    // hidden, so the caller's property decides.
    app::gAllowDiscountPerItem = -1;
    auto window = std::make_unique<frmDiscountComputation>();
    window->setProperty("IDNum", "100001");
    window->setProperty("PerItemVisible", false);
    window->show();
    auto* types = control<QComboBox>(window.get(), "cmbDiscount");
    // A blank first entry followed by three discount types.
    ASSERT_EQ(types->count(), 4);
    EXPECT_EQ(types->itemText(0), "");
    EXPECT_EQ(types->itemText(1), "CF- SENIOR CITIZEN");
    EXPECT_EQ(text(window.get(), "txtIDNum"), "100001");
    // Compute stays off until a type is loaded with cmdGo.
    EXPECT_FALSE(control<QPushButton>(window.get(), "cmdCompute")->isEnabled());
    EXPECT_TRUE(control<QCheckBox>(window.get(), "chkPerItem")->isHidden());
    EXPECT_EQ(control<ui::TallyGrid>(window.get(), "grdSeniorDiscount")->cols(), 14);
}

TEST_F(DiscountWindow, ComputeWithoutATypeAsksForOneAndDoesNotEnableSave) {
    auto window = open();
    choose(window.get(), "EM");
    click(window.get(), "cmdGo");
    // The type is cleared after loading, so compute finds none selected.
    control<QComboBox>(window.get(), "cmbDiscount")->setCurrentIndex(0);
    click(window.get(), "cmdCompute");
    ASSERT_FALSE(responder.prompts().isEmpty());
    EXPECT_EQ(responder.prompts().last().title, "Important");
    EXPECT_EQ(responder.prompts().last().text, "Please select discount type.");
    EXPECT_FALSE(control<QPushButton>(window.get(), "cmdSaveDiscount")->isEnabled());
    EXPECT_TRUE(control<QComboBox>(window.get(), "cmbDiscount")->isEnabled());
}

TEST_F(DiscountWindow, SeniorTypeRefusesAPatientUnderSixty) {
    // A birth date that makes the patient younger than sixty.
    db.execute("UPDATE Patient_Data..tbMaster SET BirthDate = '2000-01-01'");
    auto window = open();
    choose(window.get(), "CF");
    click(window.get(), "cmdGo");
    EXPECT_EQ(responder.texts().last(),
              "This patient is not valid for senior citizen discount please check the age..!");
    // After the refusal the senior tick is not offered.
    EXPECT_TRUE(control<QCheckBox>(window.get(), "chkSeniorCitizen")->isHidden());
}

TEST_F(DiscountWindow, ATypeWithoutRatesTakesTheRateBoxWithinZeroToHundred) {
    // GD becomes a revenue code with no rows in the rates table, so the window offers the rate box
    // instead.
    db.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, LGRP, "
               "billingactive, ItemName) VALUES ('GD', 'GSIS', 'C', 'D', 'Y', 'GSIS')");
    auto window = open();
    choose(window.get(), "GD");
    click(window.get(), "cmdGo");
    EXPECT_FALSE(control<QGroupBox>(window.get(), "fmeRate")->isHidden());
    click(window.get(), "cmdCompute");
    EXPECT_EQ(text(window.get(), "txtDiscount"), "175.00"); // 5% of 3,500.00
    auto* rate = control<QLineEdit>(window.get(), "txtRate");
    rate->setText("99");
    // Stepping up from 99 gives 100, and the discount is recomputed from the box at once.
    click(window.get(), "cmdRate_Up");
    EXPECT_EQ(rate->text(), "100");
    EXPECT_EQ(text(window.get(), "txtDiscount"), "3,300.00"); // net of PHIC
    // At 100 a further step up warns and leaves 100; at 0 a step down warns in the same way.
    click(window.get(), "cmdRate_Up");
    EXPECT_EQ(responder.texts().last(), "Discount rate cannot be greater than 100 Percent.");
    EXPECT_EQ(rate->text(), "100");
    rate->setText("0");
    click(window.get(), "cmdRate_Down");
    EXPECT_EQ(responder.texts().last(), "Discount rate cannot be lesser than Zero(0).");
}

TEST_F(DiscountWindow, EditedLineDiscountsStayWithinTheCharges) {
    auto window = open();
    choose(window.get(), "EM");
    click(window.get(), "cmdGo");
    click(window.get(), "cmdCompute");
    auto* grid = control<ui::TallyGrid>(window.get(), "grdSeniorDiscount");
    EXPECT_EQ(text(window.get(), "txtDiscount"), "180.00");
    grid->setCurrentCell(1, 6); // the laboratory line, charges 1,000.00
    auto* entry = control<QLineEdit>(window.get(), "txtEntry");
    // Selecting a discount cell shows the txtEntry editor over it.
    ASSERT_FALSE(entry->isHidden());
    // Each refused entry (more than the 1,000.00 charge, negative, or not a number) puts the
    // cell's 80.00 back into both the editor and the grid.
    for (const char* refused : {"1000.01", "-5", "12abc"}) {
        entry->setText(refused);
        QTest::keyClick(entry, Qt::Key_Return);
        EXPECT_EQ(entry->text(), "80.00") << refused;
        EXPECT_EQ(grid->text(1, 6), "80.00") << refused;
    }
    EXPECT_EQ(responder.prompts().last().title, "Message");
    // The full 1,000.00 is allowed; the total goes from 180.00 to 1,100.00, so the other lines
    // together stay at 100.00.
    entry->setText("1000");
    QTest::keyClick(entry, Qt::Key_Return);
    EXPECT_EQ(grid->text(1, 6), "1,000.00");
    EXPECT_EQ(text(window.get(), "txtDiscount"), "1,100.00");
    // The editor moved on to the doctor's line.
    EXPECT_EQ(grid->currentRow(), 2);
    // The 150 replaces the doctor's line of 100.00, giving a professional discount of 150.00 and a
    // total of 1,000.00 + 150.00 = 1,150.00.
    entry->setText("150");
    QTest::keyClick(entry, Qt::Key_Return);
    EXPECT_EQ(text(window.get(), "txtProfDiscount"), "150.00");
    EXPECT_EQ(text(window.get(), "txtDiscount"), "1,150.00");
}

TEST_F(DiscountWindow, TheSeniorRecordsAreWrittenAtOnce) {
    // Starts with neither the senior flag nor a senior ID.
    db.execute("UPDATE Patient_Data..tbPatient2 SET SeniorCitizen = '0'");
    db.execute("UPDATE Patient_Data..tbMaster SET SeniorCitizenID = NULL");
    auto window = open();
    choose(window.get(), "CF");
    click(window.get(), "cmdGo");
    // Compute waits for the senior tick.
    EXPECT_FALSE(control<QPushButton>(window.get(), "cmdCompute")->isEnabled());
    // The tick writes the flag at once, before any save, and enables compute.
    click(window.get(), "chkSeniorCitizen");
    EXPECT_EQ(db.scalar("SELECT SeniorCitizen FROM Patient_Data..tbPatient2").toString(), "1");
    EXPECT_TRUE(control<QPushButton>(window.get(), "cmdCompute")->isEnabled());
    auto* id = control<QLineEdit>(window.get(), "txtSeniorCitizenID");
    id->setFocus();
    id->setText(" SC'77 ");
    // Moving the focus off the ID box stores the ID exactly as typed, spaces and quote included.
    control<QPushButton>(window.get(), "cmdClear")->setFocus();
    EXPECT_EQ(db.scalar("SELECT SeniorCitizenID FROM Patient_Data..tbMaster").toString(),
              " SC'77 ");
    // Cancelling does not undo the flag already written.
    click(window.get(), "cmdCancelDiscount");
    EXPECT_EQ(db.scalar("SELECT SeniorCitizen FROM Patient_Data..tbPatient2").toString(), "1");
}

// An admission without its second record: the tick makes the record, so that it is stored and
// shows next time; a tick the database refuses is taken back and told.
TEST_F(DiscountWindow, TheSeniorTickIsStoredWithoutASecondRecordOrTakenBack) {
    // With no second records the tick finds no row to update.
    db.execute("DELETE FROM Patient_Data..tbPatient2");
    // Lists every stored IDNum and flag pair, so both a missing row and a duplicated row show in
    // the comparison.
    const auto storedFlags = [this] {
        QStringList flags;
        for (db::Recordset rs =
                 db.query("SELECT IDNum, SeniorCitizen FROM Patient_Data..tbPatient2");
             !rs.eof(); rs.next())
            flags << rs.text("IDNum") + "=" + rs.text("SeniorCitizen");
        return flags;
    };
    {
        // Inserts into the second record fail with "disk full" until the refusal is unstaged.
        testkit::refuseWrites(db, "refuseSenior", "Patient_Data..tbPatient2", "INSERT",
                              "disk full");
        auto window = open();
        choose(window.get(), "CF");
        click(window.get(), "cmdGo");
        auto* tick = control<QCheckBox>(window.get(), "chkSeniorCitizen");
        ASSERT_FALSE(tick->isChecked());
        click(window.get(), "chkSeniorCitizen");
        // The refused write unticks the box, reports the error in a prompt and leaves no row
        // behind.
        EXPECT_FALSE(tick->isChecked());
        EXPECT_FALSE(responder.texts().filter("disk full").isEmpty())
            << responder.texts().join(" / ").toStdString();
        EXPECT_EQ(storedFlags(), QStringList());
        // Removes the refusal so the later windows write normally.
        testkit::unstage(db, "refuseSenior", "Patient_Data..tbPatient2");
    }
    {
        auto window = open();
        choose(window.get(), "CF");
        click(window.get(), "cmdGo");
        click(window.get(), "chkSeniorCitizen");
        EXPECT_TRUE(control<QCheckBox>(window.get(), "chkSeniorCitizen")->isChecked());
        // With writes allowed, the tick creates exactly one row for the admission with the flag
        // set.
        EXPECT_EQ(storedFlags(), QStringList{"100001=1"});
    }
    auto window = open();
    choose(window.get(), "CF");
    click(window.get(), "cmdGo");
    // A fresh window reads the stored flag and shows the tick already set, with the senior ID.
    EXPECT_TRUE(control<QCheckBox>(window.get(), "chkSeniorCitizen")->isChecked());
    EXPECT_EQ(text(window.get(), "txtSeniorCitizenID"), "SC-001");
}

} // namespace

namespace {

TEST_F(DiscountWindow, SubPerItemShowsTheSumOfTheItemGroups) {
    // The client code is set before opening; together with per-item shown and ticked, the
    // sub-per-item tick and the frmSpecial panel appear.
    app::gClientCode = QStringLiteral("ZELTA");
    charge("PH", "AMLO", 300);
    // A 10% EM rate on pharmacy gives 10% of the 300.00 charge, 30.00, in the pharmacy group.
    db.execute("INSERT INTO Build_File..tbCoDiscountRates (DiscountType, RevenueID, AccountNum, "
               "Rate, NetOfPHIC, SpecialRate) VALUES ('EM', 'PH', '', 10, 0, 10)");
    auto window = open();
    window->setPerItemVisible(true);
    click(window.get(), "chkPerItem");
    EXPECT_FALSE(control<QCheckBox>(window.get(), "chkSubPerItem")->isHidden());
    EXPECT_FALSE(control<QGroupBox>(window.get(), "frmSpecial")->isHidden());
    choose(window.get(), "EM");
    click(window.get(), "cmdGo");
    click(window.get(), "chkSubPerItem");
    EXPECT_EQ(text(window.get(), "txtDiscountCS"), "0.00");
    EXPECT_EQ(text(window.get(), "txtDiscountPH"), "30.00");
    EXPECT_EQ(text(window.get(), "txtDiscountProc"), "180.00");
    // The total is the sum of the groups: 0.00 + 30.00 + 180.00 = 210.00.
    EXPECT_EQ(text(window.get(), "txtDiscount"), "210.00");
    EXPECT_EQ(control<ui::TallyGrid>(window.get(), "grdSeniorDiscountPH")->text(1, 6), "30.00");
    // No prompt comes up along the way.
    EXPECT_TRUE(responder.prompts().isEmpty());
}

TEST_F(DiscountWindow, SwitchesShapeTheGridAndTheVatBox) {
    // With the PHIC switch on, the main grid has 15 columns, one more than the 14 in the load
    // test, and the CS grid has 13.
    app::gActivatePHICSOA = 1;
    app::gActivateAutoVatPharmacy = 1;
    auto window = open();
    EXPECT_EQ(control<ui::TallyGrid>(window.get(), "grdSeniorDiscount")->cols(), 15);
    EXPECT_EQ(control<ui::TallyGrid>(window.get(), "grdSeniorDiscountCS")->cols(), 13);
    // With the pharmacy VAT switch on, the PW type shows chkVat.
    choose(window.get(), "PW");
    click(window.get(), "cmdGo");
    auto* vat = control<QCheckBox>(window.get(), "chkVat");
    EXPECT_FALSE(vat->isHidden());
    EXPECT_FALSE(vat->isChecked()); // an admission takes no VAT exemption here
    EXPECT_FALSE(vat->isEnabled());
}

} // namespace

namespace {

TEST_F(DiscountWindow, AFailedSaveSaysSoAndKeepsTheWindowOpen) {
    // Only inserts of CF lines into the daily bill are refused.
    testkit::refuseWrites(db, "refuseDiscount", "Billing..tbBillDailyBill", "INSERT",
                          "disk full", "NEW.RevenueID = 'CF'");
    auto window = open();
    choose(window.get(), "CF");
    click(window.get(), "cmdGo");
    click(window.get(), "cmdCompute");
    click(window.get(), "cmdSaveDiscount");
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(responder.texts().last().contains("disk full"));
    // Nothing stays on the bill and no senior discount row is written, so the failing insert takes
    // the other writes with it.
    EXPECT_EQ(discountOnBill(), base::Money());
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbBillSeniorDiscount").toInt(), 0);
    // The computed 660.00 is still shown after the failure.
    EXPECT_EQ(text(window.get(), "txtDiscount"), "660.00");
}

} // namespace
