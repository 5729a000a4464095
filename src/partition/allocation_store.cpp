#include "partition/allocation_store.h"

#include "base/dates.h"
#include "base/numbers.h"
#include "db/connection.h"
#include "db/retry.h"
#include "db/row_lock.h"

namespace partition {

namespace {

const QString kSameAccount = QStringLiteral("UPPER(RTRIM(Accountnum)) = UPPER(RTRIM(?))");
const QString kOtherAccount = QStringLiteral("UPPER(RTRIM(Accountnum)) <> UPPER(RTRIM(?))");

} // namespace

AllocationTables AllocationTables::perItem() {
    AllocationTables t;
    t.table = QStringLiteral("Billing..tbBillHMOChargesDetailed_TEMP");
    t.hospitalLoader = QStringLiteral("Billing..sp_BILLING_LoadHospCharges_Columns_PerItem_TEMP");
    t.feeLoader = QStringLiteral("Billing..sp_BILLING_LoadProfessionalFees_PerItem");
    t.saveLine = QStringLiteral("BILLING..sp_BILLING_SaveHMO_Detailed_TEMP");
    t.reset = QStringLiteral("Billing..sp_Pars_ResetHMOAllocation");
    t.summary = QStringLiteral("Billing..sp_BILLING_SaveHMO_Summary");
    t.storedKeysTrimmed = true;
    return t;
}

db::Recordset AllocationStore::hospitalCharges(const QString& idNum, const QString& account) {
    return m_c.call(m_t.hospitalLoader, {idNum, account});
}

db::Recordset AllocationStore::professionalFees(const QString& idNum, const QString& account) {
    return m_c.call(m_t.feeLoader, {idNum, account});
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
    return !m_c.query("SELECT 1 FROM " + m_t.table + " WHERE IDNum = ? AND " + kSameAccount,
                      {idNum, account})
                .eof();
}

bool AllocationStore::admissionHasAllocation(const QString& idNum) {
    return !m_c.query("SELECT 1 FROM " + m_t.table + " WHERE IDNum = ?", {idNum}).eof();
}

std::optional<AllocationRules::OtherAllocation>
AllocationStore::latestOtherAllocation(const QString& idNum, const QString& revenueId,
                                       const std::optional<QString>& itemId,
                                       const QString& account) {
    auto same = [this](const char* column) {
        return m_t.storedKeysTrimmed ? QStringLiteral("%1 = RTRIM(?)").arg(QLatin1String(column))
                                     : QStringLiteral("UPPER(RTRIM(%1)) = UPPER(RTRIM(?))")
                                           .arg(QLatin1String(column));
    };
    QString sql = QStringLiteral("SELECT ExcessHMO, HMO FROM ") + m_t.table +
                  QStringLiteral(" WHERE IDNum = ? AND ") + same("RevenueID");
    QVariantList values{idNum, revenueId};
    if (itemId) {
        sql += QStringLiteral(" AND ") + same("ItemID");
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
    db::retrySave(m_c, [&] { saveLinesOnce(idNum, account, lines); });
}

void AllocationStore::saveLinesOnce(const QString& idNum, const QString& account,
                                    const QVector<Line>& lines) {
    auto tx = m_c.transaction();
    // What other accounts already cover is read under the bill's lock: two accounts saved at
    // once never both take the same part of an item.
    db::lockBill(m_c, idNum);
    for (const Line& line : lines) {
        const auto other =
            latestOtherAllocation(idNum, line.arguments.value(1).toString(), line.itemKey, account);
        QVariantList arguments = line.arguments;
        arguments << AllocationRules::remainingAmount(other, line.excessCell, line.shareCell)
                  << base::sqlDateTime(m_c.serverNow());
        m_c.call(m_t.saveLine, arguments);
    }
    if (!m_t.summary.isEmpty())
        m_c.call(m_t.summary, {idNum});
    tx.commit();
}

void AllocationStore::resetAllocation(const QString& idNum, const QString& employeeCode) {
    auto tx = m_c.transaction();
    m_c.call(m_t.reset, {idNum, employeeCode});
    tx.commit();
}

} // namespace partition
