/*
 * Drives the update-account-number window on the demo data. A test opens an admission by hospital
 * and admission number and checks the shown fields. It then validates an account code and saves it
 * to the patient's AccountNum, or closes after a confirmation. The fixture's responder answers the
 * window's prompts and keeps their texts. remarks() reads the user-login log that each save and
 * close writes to.
 */
#include "accounts/frmUpDateAccountNum.h"
#include "db/connection.h"
#include "db/recordset.h"
#include "maintenance_fixture.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace accounts;

namespace {

class AccountWindow : public DemoAccountsTest {
protected:
    // Every test opens the window this way: hospital number, then admission number, then show.
    void open(const QString& hospNum, const QString& number) {
        window.setHospNum(hospNum);
        window.setAdmissionNumber(number);
        window.show();
    }
    // The remarks are joined in log order, so two consecutive entries can be matched as one
    // substring.
    QString remarks() {
        QString all;
        for (db::Recordset rs = db.query("SELECT Remarks FROM Billing..tbBilling_UserLogin "
                                         "ORDER BY LogSequence");
             !rs.eof(); rs.next())
            all += rs.text("Remarks");
        return all;
    }
    frmUpDateAccountNum window;
};

TEST_F(AccountWindow, AdmissionShownThenACompanySaved) {
    open("H000101", "260001");
    EXPECT_EQ(window.txtPatientName[0]->text(), "BAUTISTA");
    EXPECT_EQ(window.txtGuarantor[0]->text(), "PEDRO BAUTISTA");
    EXPECT_EQ(window.txtAdmDate->displayText(), "12/08/2026");
    // A NULL discharge date shows only the date mask.
    EXPECT_EQ(window.txtDcrDate->displayText(), "  /  /    ");
    EXPECT_EQ(window.txtRoom->text(), "201");
    EXPECT_EQ(window.txtAddress[3]->text(), "SAN ISIDRO, LAGUNA");
    EXPECT_EQ(window.txtCompany->text(), "PERSONAL");
    // Save stays disabled until a code has been validated.
    EXPECT_FALSE(window.optOptions[0]->isEnabled());

    window.txtAccount[0]->setText(" C0002 ");
    // The button trims " C0002 " and fills the company's name, which enables Save.
    window.cmdBuild2->click();
    EXPECT_EQ(window.txtAccount[0]->text(), "C0002");
    EXPECT_EQ(window.txtAccount[1]->text(), "LAGUNA MUTUAL HEALTH PLAN");
    ASSERT_TRUE(window.optOptions[0]->isEnabled());
    window.optOptions[0]->click();
    EXPECT_EQ(responder.texts().last(), "Data successfully saved!");
    EXPECT_EQ(scalar("SELECT AccountNum FROM Patient_Data..tbPatient WHERE IDNum = '260001'"),
              "C0002");
    // The save and the window's closing are logged one after the other.
    EXPECT_TRUE(remarks().contains("Click Save (Update Account Number Form) C0002;Close Update "
                                   "Account Number H000101;"));
}

// The patient's own hospital number is accepted as PERSONAL. For an unknown code the modal is
// rejected, both boxes are emptied, the message is shown and Save is disabled again.
TEST_F(AccountWindow, HospitalNumberIsPersonalAndAnUnknownCodeIsRefused) {
    open("H000101", "260001");
    window.txtAccount[0]->setText("H000101");
    EXPECT_TRUE(window.validateAccount());
    EXPECT_EQ(window.txtAccount[1]->text(), "PERSONAL");

    responder.onModal([](QDialog&) { return int(QDialog::Rejected); });
    window.txtAccount[0]->setText("NOPE");
    EXPECT_FALSE(window.validateAccount());
    EXPECT_EQ(window.txtAccount[0]->text(), "");
    EXPECT_EQ(window.txtAccount[1]->text(), "");
    EXPECT_EQ(responder.texts().last(), "Account Code does not exist...");
    EXPECT_FALSE(window.optOptions[0]->isEnabled());
}

TEST_F(AccountWindow, AnUncheckedCodeIsCheckedBeforeItIsSaved) {
    open("H000101", "260001");
    window.cmdPersonal->click();
    responder.onModal([](QDialog&) { return int(QDialog::Rejected); });
    window.txtAccount[0]->setText("NOPE");
    // Saving checks the typed code first. "NOPE" is refused, so AccountNum stays H000101, while
    // the log keeps the PERSONAL update remark.
    window.optOptions[0]->click();
    EXPECT_EQ(responder.texts().last(), "Account Code does not exist...");
    EXPECT_EQ(scalar("SELECT AccountNum FROM Patient_Data..tbPatient WHERE IDNum = '260001'"),
              "H000101");
    EXPECT_TRUE(remarks().contains("Patient Account Update to PERSONAL.# 260001;"));
}

// For the admission number "NEW" no patient is loaded. The save fails with its error message and
// the window stays open.
TEST_F(AccountWindow, NewIsRefusedByTheSave) {
    open("H000101", "NEW");
    EXPECT_EQ(window.txtIDNum->text(), "NEW");
    EXPECT_EQ(window.txtPatientName[0]->text(), "");
    window.cmdPersonal->click();
    window.optOptions[0]->click();
    EXPECT_EQ(responder.texts().last(), "There was an error in saving the data!");
    EXPECT_TRUE(window.isVisible());
}

// Close asks first: No keeps the window open and Yes closes it. The cancel and the close are both
// logged.
TEST_F(AccountWindow, CloseAsksAndWritesBothRemarks) {
    open("H000101", "000454B");
    EXPECT_EQ(window.txtAdmDate->displayText(), "12/07/2026");
    responder.answer(ui::Answer::No);
    window.optOptions[1]->click();
    EXPECT_TRUE(window.isVisible());
    responder.answer(ui::Answer::Yes);
    window.optOptions[1]->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(remarks().contains("Click Cancel (Update Account Number Form);Close Update "
                                   "Account Number H000101;"));
}

} // namespace
