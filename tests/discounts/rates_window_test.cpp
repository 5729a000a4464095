/*
 * Exercises the discount rates window against the fixture database. Choosing a discount type fills
 * a list, picking a row fills the inputs, and Add, Update, Remove and Print write, delete and
 * report rows of tbCoDiscountRates. SetUp adds a company and one company-specific EM rate for
 * X-RAY on top of the DiscountBill data, then builds and shows the window, so every test starts
 * with the window open and no type chosen. The ScriptedResponder stands in for message boxes and
 * modal dialogs: it records prompts, gives scripted answers and lets a test inspect or reject a
 * dialog.
 */
#include "checkout_paths.h"
#include "components/current_user.h"
#include "discount_bill.h"
#include "discounts/frmDiscountRates.h"
#include "report/frmReportViewervbModal.h"
#include "report/rendered_report.h"
#include "report/report_service.h"
#include "report/report_view.h"
#include "ui/bound_grid.h"
#include "ui/scripted_responder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using discounts::frmDiscountRates;

namespace {

class DiscountRatesWindow : public DiscountBill {
protected:
    // The base SetUp runs first so the database exists before the extra rows go in; the other EM
    // rates seen below (MD and LB) come from the base fixture's data.
    void SetUp() override {
        DiscountBill::SetUp();
        db.execute("INSERT INTO Build_File..tbcoCompany (AccountNum, Company) "
                   "VALUES ('C001', 'ACME FOODS')");
        db.execute("INSERT INTO Build_File..tbCoDiscountRates (DiscountType, RevenueID, "
                   "AccountNum, Rate, NetOfPHIC) VALUES ('EM', 'XR', 'C001', 7.5, 0)");
        window = std::make_unique<frmDiscountRates>();
        window->show();
        QApplication::setActiveWindow(window.get());
    }
    void TearDown() override {
        window.reset();
        // The Print test changes the shared report service settings, so they are reset here to
        // keep them from reaching later tests.
        report::service().settings() = {};
        DiscountBill::TearDown();
    }

    // Selects the entry whose text starts with code; for example, "EM" matches "EM- EMPLOYEE
    // DISCOUNT". With no match the choice is left alone, and if several match the last one wins.
    void choose(const QString& code) {
        for (int i = 0; i < window->cboDiscountType->count(); ++i)
            if (window->cboDiscountType->itemText(i).startsWith(code))
                window->cboDiscountType->setCurrentIndex(i);
    }
    QStringList row(int r) const {
        QStringList texts;
        for (int c = 0; c < 8; ++c)
            texts << window->Grid1->text(r, c);
        return texts;
    }
    // Column 7 holds the revenue ID; the search starts at row 1 because row 0 is the header, and
    // it returns -1 when nothing matches.
    int rowOf(const QString& revenue) const {
        for (int r = 1; r < window->Grid1->rows(); ++r)
            if (window->Grid1->text(r, 7) == revenue)
                return r;
        return -1;
    }
    // With the default empty account, COALESCE matches rows whose AccountNum is null, so the rates
    // not tied to a company can be told apart from the C001 row. The column name is spliced into
    // the SQL text.
    QVariant stored(const char* column, const char* revenue, const char* account = "") {
        return db.scalar(QStringLiteral("SELECT %1 FROM Build_File..tbCoDiscountRates WHERE "
                                        "DiscountType = 'EM' AND RevenueID = ? AND "
                                        "COALESCE(AccountNum, '') = ?")
                             .arg(QLatin1String(column)),
                         {revenue, account});
    }
    // Counts every row of the table, whatever its type or account.
    int rateRows() {
        return db.scalar("SELECT COUNT(*) FROM Build_File..tbCoDiscountRates").toInt();
    }

    ui::ScriptedResponder responder;
    std::unique_ptr<frmDiscountRates> window;
};

TEST_F(DiscountRatesWindow, OpensWithTheTypesAndNothingChosen) {
    EXPECT_EQ(window->windowTitle(), "Discount Rates");
    ASSERT_EQ(window->cboDiscountType->count(), 3);
    EXPECT_EQ(window->cboDiscountType->itemText(0), "CF- SENIOR CITIZEN");
    // Index -1 means no type is chosen yet, so the grid holds only its header row.
    EXPECT_EQ(window->cboDiscountType->currentIndex(), -1);
    EXPECT_TRUE(window->chkNetPHIC->isChecked());
    EXPECT_EQ(window->Grid1->rows(), 1);
}

// The list shows the type's rates of every account by department, the grid's columns in the
// procedure's order, and a picked row fills the inputs.
TEST_F(DiscountRatesWindow, ChoosingATypeListsItsRatesAndARowFillsTheInputs) {
    choose("EM");
    // The header plus the MD, LB and XR rates of type EM.
    ASSERT_EQ(window->Grid1->rows(), 4);
    // The company caption carries trailing spaces, and the check on column widths below expects
    // column 1 to come out wider than column 0.
    EXPECT_EQ(window->Grid1->text(0, 1), QStringLiteral("Company                          "));
    EXPECT_EQ(window->Grid1->text(0, 6), "Sub Type");
    EXPECT_EQ(window->Grid1->text(0, 7), "");
    // Column 4 shows NetOfPHIC as False or True, column 6 the account and column 7 the revenue ID.
    EXPECT_EQ(row(1), (QStringList{"EM", "", "DOCTOR'S FEE", "5.00", "False", "", "", "MD"}));
    EXPECT_EQ(row(2), (QStringList{"EM", "", "LABORATORY", "10.00", "True", "", "", "LB"}));
    EXPECT_EQ(row(3),
              (QStringList{"EM", "ACME FOODS", "X-RAY", "7.50", "False", "", "C001", "XR"}));
    EXPECT_GT(window->Grid1->columnWidth(1), window->Grid1->columnWidth(0));
    // Selecting any column of a row fills the inputs from that row; row 2 is LB, whose NetOfPHIC
    // of True checks the box.
    window->Grid1->setCurrentCell(2, 1);
    EXPECT_EQ(window->txtRevenueID->text(), "LB");
    EXPECT_EQ(window->txtRevenue->text(), "LABORATORY");
    EXPECT_EQ(window->txtRate->text(), "10.00");
    EXPECT_TRUE(window->chkNetPHIC->isChecked());
    window->Grid1->setCurrentCell(1, 2);
    EXPECT_EQ(window->txtRevenueID->text(), "MD");
    EXPECT_FALSE(window->chkNetPHIC->isChecked());
    // Picking rows leaves the chosen type as it was.
    EXPECT_EQ(window->cboDiscountType->currentText(), "EM- EMPLOYEE DISCOUNT");
}

// A department found by its code and a typed rate: the row is added, then replaced with its
// other columns kept; a rate that is no amount writes nothing.
TEST_F(DiscountRatesWindow, UpdateAddsOrReplacesTheRowOfTheDepartment) {
    choose("EM");
    window->cmdAdd->click();
    // The padded lowercase code is trimmed and uppercased on Enter, and its department name is
    // looked up. Focus then moves to the rate, and Enter there moves it to Update.
    window->txtRevenueID->setText(" xr ");
    QTest::keyClick(window->txtRevenueID, Qt::Key_Return);
    EXPECT_EQ(window->txtRevenueID->text(), "XR");
    EXPECT_EQ(window->txtRevenue->text(), "X-RAY");
    EXPECT_TRUE(window->txtRate->hasFocus());
    window->txtRate->setText("12.5");
    QTest::keyClick(window->txtRate, Qt::Key_Return);
    EXPECT_TRUE(window->cmdUpdate->hasFocus());
    window->cmdUpdate->click();
    // The default empty account reads the new row that has no company, while the C001 row keeps
    // 7.5; that is why the grid grows from 4 rows to 5.
    EXPECT_EQ(stored("Rate", "XR").toDouble(), 12.5);
    // NetOfPHIC is 1 because the check box starts checked.
    EXPECT_EQ(stored("NetOfPHIC", "XR").toInt(), 1);
    EXPECT_EQ(stored("DiscountCode", "XR").toString(), "EM");
    EXPECT_EQ(stored("Rate", "XR", "C001").toDouble(), 7.5); // the company's row is another
    EXPECT_EQ(window->Grid1->rows(), 5);

    window->Grid1->setCurrentCell(rowOf("LB"), 1);
    const QVariant rateBefore = stored("Rate", "LB");
    // "abc" is no amount, so the update shows one message and leaves the stored rate as it was.
    window->txtRate->setText("abc");
    window->cmdUpdate->click();
    EXPECT_EQ(responder.texts(), QStringList{"Please check the amount entered!"});
    EXPECT_EQ(stored("Rate", "LB"), rateBefore);
    responder.clear();
    // Zero counts as an amount and is written.
    window->txtRate->setText("0");
    window->chkNetPHIC->setChecked(false);
    window->cmdUpdate->click();
    EXPECT_EQ(stored("Rate", "LB").toDouble(), 0.0);
    EXPECT_EQ(stored("NetOfPHIC", "LB").toInt(), 0);
    // SpecialRate keeps the LB row's earlier 15, since replacing the row keeps the columns the
    // window does not edit.
    EXPECT_EQ(stored("SpecialRate", "LB").toDouble(), 15.0);
    EXPECT_TRUE(responder.prompts().isEmpty());
}

// No department code is entered, so Update writes nothing and shows nothing.
TEST_F(DiscountRatesWindow, UpdateWithoutADepartmentWritesNothing) {
    choose("EM");
    const int before = rateRows();
    window->cmdAdd->click();
    window->txtRate->setText("15");
    window->cmdUpdate->click();
    EXPECT_EQ(rateRows(), before);
    EXPECT_TRUE(responder.prompts().isEmpty());
}

TEST_F(DiscountRatesWindow, AFailingUpdateSaysWhy) {
    choose("EM");
    window->txtRevenueID->setText("LB");
    window->txtRate->setText("15");
    // With the table dropped the write fails, and the failure shows as one "Message" prompt
    // starting with "error : ".
    db.execute("DROP TABLE Build_File..tbCoDiscountRates");
    window->cmdUpdate->click();
    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_EQ(responder.prompts()[0].title, "Message");
    EXPECT_TRUE(responder.texts()[0].startsWith("error : "));
}

// Remove asks first, No being the safe answer, and deletes the row the list points at.
TEST_F(DiscountRatesWindow, RemoveDeletesTheCurrentRowAfterYes) {
    choose("EM");
    // The current row is the company's XR row, while the inputs are pointed at LB.
    window->Grid1->setCurrentCell(rowOf("XR"), 1);
    window->txtRevenueID->setText("LB"); // the inputs do not choose the row
    // The first click is answered No, and the grid keeps its 4 rows.
    responder.answer(ui::Answer::No);
    window->cmdRemove->click();
    EXPECT_EQ(responder.prompts().last().text, "Do you want to remove?");
    EXPECT_EQ(responder.prompts().last().defaultButton, ui::Answer::No);
    EXPECT_EQ(window->Grid1->rows(), 4);
    responder.answer(ui::Answer::Yes);
    window->cmdRemove->click();
    // The deleted row is the one the grid points at (XR for C001), not the LB typed into the
    // inputs; the grid drops to 3 rows and focus returns to the department code.
    EXPECT_TRUE(stored("Rate", "XR", "C001").isNull());
    EXPECT_FALSE(stored("Rate", "LB").isNull());
    EXPECT_EQ(window->Grid1->rows(), 3);
    EXPECT_TRUE(window->txtRevenueID->hasFocus());
}

// A code the exact look-up does not find offers the pick list; cancelling it changes nothing.
TEST_F(DiscountRatesWindow, CancelledPickListChangesNothing) {
    choose("EM");
    window->txtRevenueID->setText("ZZ");
    window->txtRevenue->setText("KEPT");
    bool offered = false;
    // Returning Rejected from the modal hook plays the part of a user cancelling the pick list.
    responder.onModal([&](QDialog&) {
        offered = true;
        return int(QDialog::Rejected);
    });
    QTest::keyClick(window->txtRevenueID, Qt::Key_Return);
    EXPECT_TRUE(offered);
    EXPECT_EQ(window->txtRevenueID->text(), "ZZ");
    EXPECT_EQ(window->txtRevenue->text(), "KEPT");
}

TEST_F(DiscountRatesWindow, PrintListsTheRatesOfTheChosenType) {
    // The print settings point at the shipped report files and the current user's connection, and
    // the company address is set for the report.
    report::service().settings().shippedFolder = testkit::reportsDir();
    report::service().settings().connection = &app::gCurrentUser->SQLConnection();
    app::gCompanyAddress = QStringLiteral("SAN ISIDRO, LAGUNA");
    choose("EM");
    std::optional<report::RenderedReport> shown;
    QString caption;
    responder.onModal([&](QDialog& dialog) {
        // If the modal is not the report viewer, the dynamic_cast throws std::bad_cast and the
        // test fails.
        auto& viewer = dynamic_cast<report::frmReportViewervbModal&>(dialog);
        shown = viewer.CRViewer1->report();
        caption = viewer.windowTitle();
        return int(QDialog::Accepted);
    });
    window->cmdPrint->click();
    ASSERT_TRUE(shown);
    EXPECT_EQ(caption, "List of Discount Rates");
    EXPECT_EQ(shown->sections[0].subtitle, "Discount Type: EM");
    QStringList codes;
    // Cell 0 of each report line is the revenue code and cell 3 the rate; the order MD, LB, XR
    // matches the grid's.
    for (const auto& line : shown->sections[0].lines)
        codes << line.cells[0].text + "/" + line.cells[3].text;
    EXPECT_EQ(codes, (QStringList{"MD/5.00", "LB/10.00", "XR/7.50"}));
}

} // namespace
