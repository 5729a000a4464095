/*
 * Runs five billing and registration saves on the demo data twice: first as user 1002, who must be
 * refused, then as user 1001, who must get through. Each case pairs a function that drives one
 * window through its widgets with a query whose text changes whenever that save writes. The
 * fixture's responder collects the prompts the windows raise, and the refusal check looks there
 * for the not-allowed message. The refused run must come first, so the unchanged text can then be
 * seen to change.
 */
#include "accounts/frmAllocationPayment.h"
#include "accounts/frmCashBasisPatients.h"
#include "accounts/frmRefundVoucher.h"
#include "app/application_title.h"
#include "app/program_state.h"
#include "app/session.h"
#include "app/user_rights.h"
#include "components/billing.h"
#include "components/current_user.h"
#include "db/connection.h"
#include "lookup/frmMasterFileRegistration.h"
#include "maintenance_fixture.h"
#include "partition/frmSOABreakDown.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// One save as the clerk reaches it on the demo data, and what it writes.
struct LookOnlyCase {
    // Used only as the case's printed name and test-name suffix.
    const char* window;
    // A text that changes with every write of the save.
    const char* written;
    // Runs under whichever user saveAs has just logged in.
    void (*save)();
};

// Lets googletest print a failing case by its window name.
void PrintTo(const LookOnlyCase& c, std::ostream* out) {
    *out << c.window;
}

void refundVoucher() {
    // The overpaid admission, as F11 opens the window on it.
    QPointer<accounts::frmRefundVoucher> window =
        accounts::frmRefundVoucher::sharedInstance(nullptr);
    window->setIDNum("260041");
    window->setHospNum("H000441");
    window->setAccountNum("H000441");
    // The bill total is read through the billing component for the same admission, so the window
    // starts from the stored amount.
    window->setHospitalBill(app::gBilling->TotalBill("260041"));
    window->show();
    // New starts a voucher, the first refund type is chosen, and Issue is the save.
    window->cmdNew->click();
    window->optRefundType[0]->click();
    window->cmdIssue->click();
    // The window comes from sharedInstance rather than this function, so it is deleted explicitly
    // through the pointer.
    delete window.data();
}

void depositAllocation() {
    accounts::frmAllocationPayment window;
    const QList<QPair<const char*, QString>> properties{
        {"AdmissionNumber", "260042"}, {"HospNum", "H000442"},  {"AccountNum", "C0002"},
        {"CompanyID", "LMHP"},         {"Remittance", "25000"}, {"DocNum", "OR-700101"},
        {"CheckNum", "BPI-558201"},    {"FormType", "P"},
    };
    // All properties are set before Form_Load, which runs next and works from them.
    for (const auto& [name, value] : properties)
        window.setProperty(name, value);
    window.Form_Load();
    window.show();
    QTest::keyClicks(window.txtAmount, "500");
    // Entering an amount of 500 and pressing the first option button is this window's save.
    window.cmdOptions[0]->click();
}

void hmoBreakdown() {
    partition::frmSOABreakDown window;
    window.setProperty("AdmissionNumber", "260001");
    window.setProperty("HospNumber", "H000101");
    window.show();
    window.optOptions[0]->click();
}

void cashBasisTick() {
    accounts::frmCashBasisPatients window;
    window.show();
    for (int i = 0; i < window.lvwPatients->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = window.lvwPatients->topLevelItem(i);
        if (row->text(0) != "260001")
            continue;
        // Flipping the tick whichever way it stands means an allowed save always changes
        // CashBasis, e.g. stored 1 becomes 0.
        row->setCheckState(0, row->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        // Refused or saved, the tick shows what is stored.
        const bool stored = app::session()
                                .query("SELECT CashBasis FROM Patient_Data..tbPatient "
                                       "WHERE IDNum = '260001'")
                                .flag("CashBasis");
        // Checked inside the save itself, so it holds for both users.
        EXPECT_EQ(row->checkState(0) == Qt::Checked, stored);
    }
}

void masterFile() {
    // As F1 opens it on the admission.
    lookup::frmMasterFileRegistration window;
    window.setProperty("HospNum", "H000101");
    window.setProperty("AdmissionNumber", "260001");
    window.show();
    window.txtStreet->setText("7 MABINI STREET");
    window.cmdSave->click();
}

class LookOnlySaves : public DemoAccountsTest, public ::testing::WithParamInterface<LookOnlyCase> {
protected:
    // The same password is used for both users; clearing the responder keeps refused() to this
    // run's prompts.
    void saveAs(const QString& user) {
        ASSERT_TRUE(app::gCurrentUser->LogIn(user, "billing"));
        app::gEmployeeCode = user;
        responder.clear();
        GetParam().save();
    }

    // A prompt counts only if both its text and its title match.
    bool refused() const {
        for (const ui::Prompt& p : responder.prompts())
            if (p.text == app::notAllowedMessage() && p.title == app::applicationTitle())
                return true;
        return false;
    }
};

TEST_P(LookOnlySaves, ALookOnlyUserIsRefusedAndNothingIsWrittenAUserWithRightsSaves) {
    // The refund case joins two counts with a slash, so a write moves e.g. "3/5" to "4/6".
    const QString before = scalar(GetParam().written);
    saveAs("1002");
    EXPECT_TRUE(refused());
    // A refused save must leave the query text exactly as before.
    EXPECT_EQ(scalar(GetParam().written), before);
    saveAs("1001");
    EXPECT_FALSE(refused());
    // An allowed save must change the query text.
    EXPECT_NE(scalar(GetParam().written), before);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, LookOnlySaves,
    ::testing::Values(
        LookOnlyCase{"RefundVoucher",
                     "SELECT (SELECT COUNT(*) FROM Billing..tbBillRefundVoucher) || '/' || "
                     "(SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE IDNum = '260041')",
                     refundVoucher},
        LookOnlyCase{"DepositAllocation",
                     "SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE IDNum = '260042'",
                     depositAllocation},
        LookOnlyCase{"HmoBreakdown",
                     "SELECT COUNT(*) FROM Billing..tbBillHMOCharges WHERE IDNum = '260001'",
                     hmoBreakdown},
        LookOnlyCase{"CashBasisTick",
                     "SELECT CashBasis FROM Patient_Data..tbPatient WHERE IDNum = '260001'",
                     cashBasisTick},
        LookOnlyCase{"MasterFile",
                     "SELECT HouseStreet FROM Patient_Data..tbMaster WHERE HospNum = 'H000101'",
                     masterFile}),
    [](const ::testing::TestParamInfo<LookOnlyCase>& info) {
        // Window names are distinct, as test names must be.
        return std::string(info.param.window);
    });

} // namespace
