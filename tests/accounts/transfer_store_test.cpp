/*
 * Database tests of saving and resetting a transfer partition for demo admission 260003.
 * Partitions are saved with savePartition and reset with the reset procedure, and the result is
 * read back as per-account fee lists and the multiple-company flags. FailingCall swaps a
 * registered procedure for a wrapper that throws on a chosen call. This shows that a save failing
 * partway leaves the partition stored before it intact.
 */
#include "accounts/transfer_rules.h"

#include "app/session.h"
#include "data_folder.h"
#include "db/connection.h"
#include "db/procedure_registry.h"
#include "maintenance_fixture.h"

#include <gtest/gtest.h>

using namespace accounts;

namespace {

class TransferStore : public DemoAccountsTest {
protected:
    // "code amount" of each fee row of the account, in the procedure's order.
    QStringList fees(const QString& account) {
        QStringList rows;
        for (db::Recordset r = app::session().call("Billing..sp_PARS_LoadProfessionalFees",
                                                   {QStringLiteral("260003"), account});
             !r.eof(); r.next())
            rows << r.text("Code") + " " + r.text("Amount");
        // Sorted so the comparisons below do not depend on the order the procedure returns.
        rows.sort();
        return rows;
    }
    // A first-generation partition that puts 600 of D003's fee on C0001, with H000103 as primary
    // and the primary's amounts left empty.
    TransferState acmeOnD003() {
        TransferState s;
        s.kind = transferKind(workspace::Generation::First);
        s.idNum = "260003";
        s.slot(3) = {"H000103", "", "", "", "", {}};
        s.slot(0) = {"C0001", "", "600", "0", "600", {{"D003", "MENDOZA", "600", "MD"}}};
        return s;
    }
};

class FailingCall {
public:
    // Keeps the registered procedure and installs a wrapper in its place. The wrapper counts calls
    // and throws DbError on call number failOn, passing every other call to the kept one. The name
    // must already be registered, since the result of find is dereferenced.
    FailingCall(QString name, int failOn) : m_name(std::move(name)) {
        auto& registry = db::ProcedureRegistry::instance();
        m_saved = *registry.find(m_name);
        // The wrapper captures this for the call count, so the object must outlive any call made
        // while it is installed.
        registry.add(m_name, [this, failOn, saved = m_saved](db::Connection& c,
                                                             const QVariantList& a) {
            if (++m_calls == failOn)
                throw db::DbError(QStringLiteral("failed"));
            return saved(c, a);
        });
    }
    // Puts the kept procedure back, so the failure only affects calls made inside the object's
    // scope.
    ~FailingCall() { db::ProcedureRegistry::instance().add(m_name, m_saved); }

private:
    QString m_name;
    db::Procedure m_saved;
    int m_calls = 0;
};

TEST_F(TransferStore, FeeListsFollowTheSavedPartitionAndTheReset) {
    // Before any save, the demo data gives D003's fee to C0002 and D001's to C0001, while the
    // primary's list holds both. An account with trailing spaces still finds its rows, and an
    // empty account finds none.
    EXPECT_EQ(fees("C0002"), QStringList({"D003 8000"}));
    EXPECT_EQ(fees("C0001"), QStringList({"D001 2000"}));
    EXPECT_EQ(fees("H000103  "), QStringList({"D001 2000", "D003 7000"}));
    EXPECT_TRUE(fees("").isEmpty());

    // After the save, C0001 holds only the 600 moved from D003 and C0002 holds nothing. The
    // patient and master flags are both set to 1.
    savePartition(acmeOnD003(), "1001");
    EXPECT_EQ(fees("C0001"), QStringList({"D003 600"}));
    EXPECT_TRUE(fees("C0002").isEmpty());
    EXPECT_EQ(fees("H000103"), QStringList({"D001 4000", "D003 14400"}));
    EXPECT_EQ(scalar("SELECT isMultiple FROM Patient_Data..tbPatient WHERE IDNum = '260003'"), "1");
    EXPECT_EQ(scalar("SELECT isMultiple FROM Billing..tbparsmaster WHERE IDNum = '260003'"), "1");

    // The same partition saved by the second generation, with the primary moved to slot 13, leaves
    // the same lists and stores C0001 at account index 0.
    TransferState v2 = acmeOnD003();
    v2.kind = transferKind(workspace::Generation::Second);
    v2.slot(13) = v2.slotAt(3);
    v2.slotBoxes.remove(3);
    v2.slot(13).fees = {{"D003", "MENDOZA", "14400", "MD"}};
    savePartition(v2, "1001");
    EXPECT_EQ(fees("C0001"), QStringList({"D003 600"}));
    EXPECT_EQ(fees("H000103"), QStringList({"D001 4000", "D003 14400"}));
    EXPECT_EQ(scalar("SELECT AccountIndex FROM Billing..tbParsAccountSlots WHERE IDNum = '260003'"),
              "0");

    // The reset also clears the patient's flag and removes the master row, as checked below.
    app::session().call("Billing..sp_pars_ResetPartation", {QStringLiteral("260003"), "1001"});
    // Without a saved partition the admission's own paying account holds every fee.
    EXPECT_EQ(fees("H000103"), QStringList({"D001 4000", "D003 15000"}));
    EXPECT_TRUE(fees("C0001").isEmpty());
    EXPECT_TRUE(fees("C0002").isEmpty());
    EXPECT_EQ(scalar("SELECT isMultiple FROM Patient_Data..tbPatient WHERE IDNum = '260003'"), "0");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Billing..tbParsMultipleCompanyMaster "
                     "WHERE IDNum = '260003'"),
              "0");
}

// The second fee call throws, so the master row's accounts and fee, the fee lists and the flag
// must all match the state before the save. None of the save's writes may remain.
TEST_F(TransferStore, AFailedFeeCallLeavesTheEarlierPartitionWhole) {
    TransferState s = acmeOnD003();
    s.slot(0).fees.push_back({"D001", "RAMOS", "100", "MD"});
    const QString before = scalar("SELECT Account1 || Account2 || ProfFee1 FROM "
                                  "Billing..tbParsMultipleCompanyMaster WHERE IDNum = '260003'");
    {
        FailingCall failing("Billing..sp_PARS_UpdateAccountProfessionalFees", 2);
        EXPECT_THROW(savePartition(s, "1001"), db::DbError);
    }
    EXPECT_EQ(scalar("SELECT Account1 || Account2 || ProfFee1 FROM "
                     "Billing..tbParsMultipleCompanyMaster WHERE IDNum = '260003'"),
              before);
    EXPECT_EQ(fees("C0002"), QStringList({"D003 8000"}));
    EXPECT_EQ(fees("C0001"), QStringList({"D001 2000"}));
    EXPECT_EQ(scalar("SELECT isMultiple FROM Patient_Data..tbPatient WHERE IDNum = '260003'"), "1");
}

// mayResetPartition is true for a settings value of 1 or 'True', and false for no row, NULL, 0 or
// empty text.
TEST_F(TransferStore, ResetGuard) {
    const std::pair<const char*, bool> settings[] = {
        {nullptr, false}, {"NULL", false}, {"0", false}, {"''", false}, {"1", true}, {"'True'", true}};
    for (const auto& [value, shown] : settings) {
        // Text in the number column is what only a data folder can hold.
        if (testkit::onServer() && value && value[0] == '\'')
            continue;
        app::session().execute("DELETE FROM Billing..tbFinancialUserSettings WHERE UserID = '1001'");
        if (value)
            app::session().execute(
                QStringLiteral("INSERT INTO Billing..tbFinancialUserSettings (UserID, FormType, "
                               "ResetPartation) VALUES ('1001', '2', %1)")
                    .arg(QLatin1String(value)));
        EXPECT_EQ(mayResetPartition("1001"), shown) << (value ? value : "no row");
    }
    const std::pair<const char*, bool> invoices[] = {
        {"NULL", false}, {"''", false}, {"'  '", false}, {"'INV-1'", true}};
    for (const auto& [value, invoiced] : invoices) {
        // Clearing the ledger leaves exactly one row per case. CheckIfHasInvoiceNum is true only
        // when the invoice number has text other than spaces.
        app::session().execute("DELETE FROM Billing..tbparsledger");
        app::session().execute(
            QStringLiteral("INSERT INTO Billing..tbparsledger (IDNum, InvoiceNum) VALUES "
                           "('260003', %1)")
                .arg(QLatin1String(value)));
        EXPECT_EQ(CheckIfHasInvoiceNum("260003"), invoiced) << value;
    }
}

} // namespace
