/*
 * Reads and writes an admission's HMO allocation through one shared connection. Two calls return
 * the charge and fee recordsets. Two more read back a summary of the saved allocation and the
 * multiple-company partition master. replaceAllocation clears the admission's allocation and runs
 * the given procedure calls inside one transaction.
 */
#include "partition/hmo_allocation_store.h"

#include "db/connection.h"

namespace partition {

// The estimatedPhic flag picks which of the two hospital-charge procedures is called; the
// admission ID is the only argument.
db::Recordset HmoAllocationStore::hospitalCharges(const QString& idNum, bool estimatedPhic) {
    return m_c.call(estimatedPhic
                        ? QStringLiteral("Billing..sp_BILLING_LoadHospCharges_Columns_WithEstimatedPHIC")
                        : QStringLiteral("Billing..sp_BILLING_LoadHospCharges_Columns"),
                    {idNum});
}

db::Recordset HmoAllocationStore::professionalFees(const QString& idNum) {
    return m_c.call(QStringLiteral("Billing..sp_BILLING_LoadProfessionalFees"), {idNum});
}

HmoAllocationStore::Stored HmoAllocationStore::stored(const QString& idNum) {
    // MAX over every line of the admission gives a single row, and each column takes its own
    // largest value, so the three values can come from different lines. COALESCE turns a null in a
    // line into '' or 0 before MAX compares.
    db::Recordset r = m_c.query(
        "SELECT MAX(COALESCE(SecondaryAccount, '')) AS SecondaryAccount, "
        "MAX(COALESCE(PrimaryInCost, 0)) AS PrimaryInCost, "
        "MAX(COALESCE(SecondaryInCost, 0)) AS SecondaryInCost "
        "FROM Billing..tbBillHMOCharges WHERE IDNum = ?",
        {idNum});
    Stored s;
    if (r.eof())
        return s;
    s.secondaryAccount = r.text("SecondaryAccount");
    s.primaryInCost = r.number("PrimaryInCost");
    s.secondaryInCost = r.number("SecondaryInCost");
    return s;
}

// Reads only the first matching master row. exists becomes true only when a row is found, and
// every other field stays at its default otherwise.
HmoAllocationStore::Master HmoAllocationStore::master(const QString& idNum) {
    db::Recordset r = m_c.query(
        "SELECT COALESCE(PrimaryAccountAmount, 0) AS PrimaryAmount, "
        "COALESCE(Account1, '') AS Account1, COALESCE(Account1Amount, 0) AS Account1Amount, "
        "COALESCE(HospBillPrimary, 0) AS HospitalBillPrimary, COALESCE(HospBill1, 0) AS HospBill1, "
        "COALESCE(ProfFeePrimary, 0) AS ProfFeePrimary, COALESCE(ProfFee1, 0) AS ProfFee1 "
        "FROM Billing..tbParsMultipleCompanyMaster WHERE IDNum = ?",
        {idNum});
    Master m;
    if (r.eof())
        return m;
    m.exists = true;
    m.primaryAmount = r.money("PrimaryAmount");
    m.hospitalBillPrimary = r.money("HospitalBillPrimary");
    m.profFeePrimary = r.money("ProfFeePrimary");
    m.hospBill1 = r.money("HospBill1");
    m.profFee1 = r.money("ProfFee1");
    m.account1Amount = r.money("Account1Amount");
    m.account1 = r.text("Account1");
    return m;
}

// The clear runs before the calls, and the calls then run in the vector's order. The commit
// happens only after the last call; any exception leaves before it.
void HmoAllocationStore::replaceAllocation(const QString& idNum, const QVector<Call>& calls) {
    auto tx = m_c.transaction();
    m_c.call(QStringLiteral("Billing..sp_BILLING_ClearPxHMO"), {idNum});
    for (const Call& call : calls)
        m_c.call(call.procedure, call.arguments);
    tx.commit();
}

} // namespace partition
