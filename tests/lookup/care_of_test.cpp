/*
 * Tests the care-of dialog and the amount helpers it uses. `leadingNumber` reads the number at the
 * front of a text, and `isAmountKey` filters what the amount box accepts. The dialog's account
 * check and its OK, Cancel and ellipsis buttons run against two seeded companies. The fixture
 * installs a global code search on the test connection and a scripted responder that plays the
 * company list. Its destructor resets the search and `gAccountSearched`, so no test sees another's
 * state.
 */
#include "app/program_state.h"
#include "base/numbers.h"
#include "components/code_search.h"
#include "data_folder.h"
#include "lookup/frmCareOf.h"
#include "ui/scripted_responder.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

TEST(CareOfAmount, IsTheLeadingNumber) {
    EXPECT_EQ(base::leadingNumber("1234.50"), 1234.5);
    // Reading stops at the second point, so "12.3.4" gives 12.3.
    EXPECT_EQ(base::leadingNumber("12.3.4"), 12.3);
    EXPECT_EQ(base::leadingNumber(".5"), 0.5);
    // Nothing to read, either empty or a lone point, gives 0 rather than failing.
    EXPECT_EQ(base::leadingNumber(""), 0);
    EXPECT_EQ(base::leadingNumber("."), 0);
}

TEST(CareOfAmount, KeysAreDigitsThePointAndControlKeys) {
    // Backspace and the empty key pass with digits and the point; minus and apostrophe do not, so
    // a negative amount cannot be typed.
    for (const QString key : {"7", ".", "\b", ""})
        EXPECT_TRUE(lookup::isAmountKey(key)) << key.toStdString();
    for (const QString key : {"a", "-", "'"})
        EXPECT_FALSE(lookup::isAmountKey(key)) << key.toStdString();
}

// Two companies in the code search's company list.
class CareOf : public testkit::DatabaseTest {
protected:
    CareOf() {
        db.execute("INSERT INTO Build_File..tbcoCompany (AccountNum, Company) VALUES "
                   "('A01', 'ACME CORP'), ('B02', 'BAYVIEW HMO')");
        // The dialog reaches the company list through this global; the destructor resets it.
        app::gCodeSearch = std::make_unique<components::clsCodeSearch>();
        app::gCodeSearch->setConnection(db);
        dialog.show();
    }
    ~CareOf() override {
        app::gCodeSearch.reset();
        app::gAccountSearched = false;
    }

    // The company list picks its entry for `account`, or is cancelled when empty; records the
    // text it was asked with.
    void listAnswers(const QString& account) {
        // Records what the list was opened with, then clicks OK on the row whose first column
        // equals `account`. An empty `account` never matches, so the list returns its unaccepted
        // result, which the validation tests treat as a cancel.
        responder.onModal([this, account](QDialog& list) {
            asked << list.findChild<QLineEdit*>("txtSearch")->text();
            auto* items = list.findChild<QTreeWidget*>("lvwList");
            for (int i = 0; i < items->topLevelItemCount(); ++i)
                if (!account.isEmpty() && items->topLevelItem(i)->text(0) == account) {
                    items->setCurrentItem(items->topLevelItem(i));
                    QTest::mouseClick(list.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
                }
            return list.result();
        });
    }

    ui::ScriptedResponder responder;
    lookup::frmCareOf dialog;
    QStringList asked;
};

struct AskCase {
    const char* name;
    bool searched;
    QString box;
    QString asked;
};

class CareOfValidation : public CareOf, public ::testing::WithParamInterface<AskCase> {};

TEST_P(CareOfValidation, AsksForTheBoxOrTheWholeList) {
    const AskCase& c = GetParam();
    // With `gAccountSearched` set, the list is opened on "" (every company) even though the box
    // holds A01. Unset, it is opened on the box text. Every case cancels, so the check fails,
    // clears the flag and shows the message.
    app::gAccountSearched = c.searched;
    dialog.txtAccount[0]->setText(c.box);
    listAnswers("");
    dialog.txtAccount[0]->setFocus();
    EXPECT_FALSE(dialog.ValidateAccount());
    EXPECT_EQ(asked, QStringList{c.asked});
    EXPECT_FALSE(app::gAccountSearched);
    EXPECT_EQ(responder.texts().last(), "Account Code does not exist...");
}

INSTANTIATE_TEST_SUITE_P(Cases, CareOfValidation,
                         ::testing::Values(AskCase{"Searched", true, "A01", ""},
                                           AskCase{"Typed", false, "A01", "A01"},
                                           AskCase{"Empty", false, "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CareOf, TheEllipsisListsEveryCompanyAndOKHandsBackCompanyAndAmount) {
    listAnswers("B02");
    dialog.Form_Load();
    dialog.cmdA->click();
    EXPECT_EQ(asked, QStringList{""});
    EXPECT_EQ(dialog.txtAccount[0]->text(), "B02");
    EXPECT_EQ(dialog.txtAccount[1]->text(), "BAYVIEW HMO");
    // Two points, an exponent and "1,2,3" are each refused with the same message, while "1,500.50"
    // below is taken as 1500.5.
    for (const char* refused : {"1500.50.7", "1e20", "1,2,3"}) {
        dialog.txtAmount->setText(refused);
        dialog.cmdOptions[0]->click();
        EXPECT_FALSE(dialog.Valid) << refused;
        EXPECT_EQ(responder.texts().last(), "Please check the amount entered!") << refused;
    }
    dialog.txtAmount->setText("1,500.50");
    dialog.cmdOptions[0]->click();
    EXPECT_TRUE(dialog.Valid);
    EXPECT_EQ(dialog.Company, "BAYVIEW HMO");
    EXPECT_EQ(dialog.Amount, 1500.5);
}

// Cancel clears `Valid` but leaves `Company` and `Amount` as they were before the dialog opened.
TEST_F(CareOf, CancelKeepsTheEarlierResults) {
    dialog.Company = "EARLIER";
    dialog.Amount = 10;
    dialog.Valid = true;
    dialog.Form_Load();
    listAnswers("A01");
    dialog.cmdA->click();
    dialog.txtAmount->setText("99");
    dialog.cmdOptions[1]->click();
    EXPECT_FALSE(dialog.Valid);
    EXPECT_EQ(dialog.Company, "EARLIER");
    EXPECT_EQ(dialog.Amount, 10);
}

TEST_F(CareOf, TheAmountBoxTakesOnlyAmountKeys) {
    dialog.txtAmount->setFocus();
    // Minus, the letter and the apostrophe are dropped key by key, leaving "12.5".
    QTest::keyClicks(dialog.txtAmount, "-12a.5'");
    EXPECT_EQ(dialog.txtAmount->text(), "12.5");
}

} // namespace
