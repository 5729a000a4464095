#include "partition/allocation_store.h"

#include "base/dates.h"
#include "base/numbers.h"
#include "db/connection.h"

namespace partition {

namespace {

const QString kSameAccount = QStringLiteral("UPPER(RTRIM(Accountnum)) = UPPER(RTRIM(?))");
const QString kOtherAccount = QStringLiteral("UPPER(RTRIM(Accountnum)) <> UPPER(RTRIM(?))");

} // namespace

db::Recordset AllocationStore::hospitalCharges(const QString& idNum, const QString& account) {
    return m_c.call("Billing..sp_BILLING_LoadHospCharges_Columns_Ver1", {idNum, account});
}

db::Recordset AllocationStore::professionalFees(const QString& idNum, const QString& account) {
    return m_c.call("Billing..sp_BILLING_LoadProfessionalFees_Ver1", {idNum, account});
}

bool AllocationStore::hasMultipleCompanyRow(const QString& idNum) {
    return !m_c.query("SELECT IDNum FROM Billing..tbParsMultipleCompanyMaster WHERE IDNum = ?",
                      {idNum})
                .eof();
}

bool AllocationStore::isCompanyMultiple(const QString& idNum) {
    const QString table = base::isNumeric(idNum) ? QStringLiteral("Patient_Data..tbPatient")
                                                 : QStringLiteral("Patient_Data..tbOutPatient");
    db::Recordset rs = m_c.query(
        QStringLiteral("SELECT COALESCE(isMultiple, 0) AS isMultiple FROM %1 WHERE IDNum = ?")
            .arg(table),
        {idNum});
    return !rs.eof() && rs.flag("isMultiple");
}

bool AllocationStore::accountHasAllocation(const QString& idNum, const QString& account) {
    return !m_c.query("SELECT 1 FROM Billing..tbBillHMOCharges_Ver1 WHERE IDNum = ? AND " +
                          kSameAccount,
                      {idNum, account})
                .eof();
}

bool AllocationStore::admissionHasAllocation(const QString& idNum) {
    return !m_c.query("SELECT 1 FROM Billing..tbBillHMOCharges_Ver1 WHERE IDNum = ?", {idNum})
                .eof();
}

std::optional<AllocationRules::OtherAllocation>
AllocationStore::latestOtherAllocation(const QString& idNum, const QString& revenueId,
                                       const std::optional<QString>& itemId,
                                       const QString& account) {
    QString sql = QStringLiteral("SELECT ExcessHMO, HMO FROM Billing..tbBillHMOCharges_Ver1 "
                                 "WHERE IDNum = ? AND UPPER(RTRIM(RevenueID)) = UPPER(RTRIM(?))");
    QVariantList values{idNum, revenueId};
    if (itemId) {
        sql += QStringLiteral(" AND UPPER(RTRIM(ItemID)) = UPPER(RTRIM(?))");
        values << *itemId;
    }
    sql += QStringLiteral(" AND ") + kOtherAccount +
           QStringLiteral(" ORDER BY TransDate DESC, LineID DESC");
    values << account;
    db::Recordset rs = m_c.query(sql, values);
    if (rs.eof())
        return std::nullopt;
    return AllocationRules::OtherAllocation{rs.field("ExcessHMO"), rs.number("HMO")};
}

void AllocationStore::saveLines(const QString& idNum, const QString& account,
                                const QVector<Line>& lines) {
    auto tx = m_c.transaction();
    for (const Line& line : lines) {
        const auto other =
            latestOtherAllocation(idNum, line.arguments.value(1).toString(), line.itemKey, account);
        QVariantList arguments = line.arguments;
        arguments << AllocationRules::remainingAmount(other, line.excessCell, line.shareCell)
                  << base::sqlDateTime(m_c.serverNow());
        m_c.call("BILLING..sp_BILLING_SaveHMO_Ver1", arguments);
    }
    tx.commit();
}

void AllocationStore::resetAllocation(const QString& idNum, const QString& employeeCode) {
    auto tx = m_c.transaction();
    m_c.call("Billing..sp_Pars_ResetHMOAllocation_Ver1", {idNum, employeeCode});
    tx.commit();
}

} // namespace partition
