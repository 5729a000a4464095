/*
 * Database side of account maintenance, working through the one connection m_c. Each multi-step
 * write opens m_c.transaction(), issues stored-procedure calls or SQL, and commits only when it
 * reaches its end. Reads return defaults or nullopt when no row comes back. Room transfers go from
 * postTransfer, which draws a memo number, posts the lines and writes a 'P' history row, to
 * revokeTransfer, which writes an 'R' row. latestDebitMemo reads back the newest history row.
 */
#include "accounts/maintenance_store.h"

#include "base/dates.h"
#include "base/numbers.h"
#include "db/connection.h"
#include "db/db_error.h"

namespace accounts {

using base::Money;

namespace {

QVariant money(const Money& amount) {
    // Amounts reach the connection as Money values inside a QVariant, not as doubles.
    return QVariant::fromValue(amount);
}

Money moneyOf(const QString& text) {
    // A text that is not a number posts as 0.
    return Money::fromDouble(base::parseNumber(text).value_or(0));
}

} // namespace

void MaintenanceStore::consolidate(const QString& admission, const QString& visit,
                                   const QString& hospNum, int splitSwitch,
                                   const Money& hospitalBill, const Money& medicalFee,
                                   const QString& employeeCode) {
    auto tx = m_c.transaction();
    // The procedure receives one call or two depending on the split switch. Every call gets the
    // same arguments apart from its own amount, and all of them come before the single commit.
    for (const ConsolidationCall& call : consolidationCalls(splitSwitch, hospitalBill, medicalFee))
        m_c.call(call.procedure, {admission, visit, hospNum, money(call.amount), employeeCode});
    tx.commit();
}

void MaintenanceStore::updateAccount(const QString& idNum, const QString& account,
                                     const QString& employeeCode) {
    auto tx = m_c.transaction();
    m_c.call(QStringLiteral("Billing..sp_Billing_UpdateAccountNum"),
             {idNum, account, employeeCode});
    tx.commit();
}

void MaintenanceStore::setCashBasis(const QString& idNum, bool on) {
    // The flag is sent as 1 or 0 in a single call, with no transaction opened here.
    m_c.call(QStringLiteral("Billing..sp_Billing_UpdateCreditBasis"), {idNum, on ? 1 : 0});
}

MaintenanceStore::OtherFlags MaintenanceStore::otherFlags(const QString& idNum) {
    const db::Recordset row =
        m_c.call(QStringLiteral("BILLING..sp_BILLING_LoadCashBasisInfoOthers"), {idNum});
    // Without a row, every flag stays false.
    if (row.eof())
        return {};
    // The values follow the struct's field order, so OkeyCathLab fills cathLab and OkeyRR fills
    // recoveryRoom.
    return {row.flag(QStringLiteral("OkeyNeuro")), row.flag(QStringLiteral("OkeyCathLab")),
            row.flag(QStringLiteral("OkeyRR"))};
}

void MaintenanceStore::saveOtherFlags(const QString& idNum, const OtherFlags& flags) {
    auto tx = m_c.transaction();
    // The procedure takes the flags in the order neuro, recovery room, cath lab, which differs
    // from the struct's field order.
    m_c.call(QStringLiteral("Billing..sp_BILLING_CloseOpenAccountOthers"),
             {idNum, flags.neuro ? 1 : 0, flags.recoveryRoom ? 1 : 0, flags.cathLab ? 1 : 0});
    tx.commit();
}

std::optional<MaintenanceStore::BillUpToNotice> MaintenanceStore::billUpTo(const QString& idNum) {
    const db::Recordset row = m_c.query("SELECT BillUpTo, COALESCE(HourlyRate, 0) AS HourlyRate "
                                        "FROM Station..tbNurseDischargeNotice WHERE IDNum = ?",
                                        {idNum});
    if (row.eof())
        return std::nullopt;
    BillUpToNotice notice;
    // An empty or unreadable BillUpTo leaves the date null.
    if (const auto when = base::parseDateTime(row.text(QStringLiteral("BillUpTo"))))
        notice.billUpTo = *when;
    // COALESCE turns a missing rate into 0, so the box shows a plain "0" rather than nothing.
    notice.hourlyRate = base::generalNumber(row.money(QStringLiteral("HourlyRate")).toDouble());
    return notice;
}

bool MaintenanceStore::saveBillUpTo(const QString& idNum, const QDateTime& when,
                                    const QString& rateText, const QString& employeeCode) {
    // The rate is checked before the transaction opens, so a refused rate writes nothing.
    const auto rate = hourlyRate(rateText);
    if (!rate)
        throw db::DbError(
            QStringLiteral("The hourly rate %1 is not an amount of zero or more.").arg(rateText));
    auto tx = m_c.transaction();
    const int changed = m_c.execute(
        "UPDATE Station..tbNurseDischargeNotice SET UpdBillUpToClerk = ?, HourlyRate = ?, "
        "BillUpTo = ? WHERE IDNum = ?",
        {employeeCode, money(*rate),
         base::sqlDateTime(QDateTime(when.date(), QTime(when.time().hour(), when.time().minute()))),
         idNum});
    // When no notice row matched, the function returns before the commit.
    if (changed == 0)
        return false;
    tx.commit();
    return true;
}

std::optional<MaintenanceStore::LatestTransfer>
MaintenanceStore::latestTransfer(const QString& idNum) {
    const db::Recordset row =
        m_c.query("SELECT * FROM Patient_Data..tbAdmRoomTransfer WHERE IDNum = ? "
                  "ORDER BY Transferdate DESC LIMIT 1",
                  {idNum});
    if (row.eof())
        return std::nullopt;
    LatestTransfer t;
    t.oldRoomId = row.text(QStringLiteral("OldRoomID"));
    if (const auto when = base::parseDateTime(row.text(QStringLiteral("Transferdate"))))
        t.transferDate = *when;
    return t;
}

QString MaintenanceStore::postTransfer(const TransferPosting& p) {
    auto tx = m_c.transaction();
    // The procedure advances the counter, and the new value is read back afterwards, so the order
    // of these two steps matters. An empty counter table gives memo "RU0".
    m_c.call(QStringLiteral("Billing..sp_BILLING_GetNewRUControlNum"));
    const db::Recordset counter = m_c.query("SELECT ControlNum FROM Billing..tbBillRoomUpgrade");
    const QString memo =
        debitMemo(counter.eof() ? 0 : counter.field(QStringLiteral("ControlNum")).toLongLong());
    for (const TransferLine& line : p.lines) {
        // A line posts only when all three of its texts are numbers. This is stricter than the
        // totals shown by transferTotals.
        if (!postsLine(line))
            continue;
        const Money amount = moneyOf(line.amount);
        const Money newAmount = moneyOf(line.newAmount);
        const Money difference = moneyOf(line.difference);
        m_c.call(QStringLiteral("Billing..sp_Billing_UpdateAmountRoomTransfer"),
                 {p.idNum, line.refNum, line.itemId, money(amount), money(newAmount), memo});
        // A difference row is written only for a non-zero difference, and it carries the old and
        // new amounts too.
        if (!difference.isZero())
            m_c.call(QStringLiteral("Billing..sp_Billing_InsertTransferDifference"),
                     {p.idNum, line.refNum, line.itemId, money(difference), p.employeeCode, memo,
                      money(amount), money(newAmount)});
    }
    // The 'P' history row ties the posting to its memo, and the time comes from the caller.
    m_c.execute("INSERT INTO Billing..tbBillRoomTransferHistory (IDNum, OldRoomID, NewRoomID, "
                "UserID, Status, TransDate, DebitMemo) VALUES (?, ?, ?, ?, 'P', ?, ?)",
                {p.idNum, p.oldRoom, p.newRoom, p.employeeCode, base::sqlDateTime(p.now), memo});
    tx.commit();
    return memo;
}

void MaintenanceStore::revokeTransfer(const QString& idNum, const QString& oldRoom,
                                      const QString& newRoom, const QString& employeeCode,
                                      const QDateTime& now) {
    auto tx = m_c.transaction();
    m_c.call(QStringLiteral("Billing..sp_Billing_RevokedTranferAmount"), {idNum});
    // The revoke row gets no DebitMemo, so latestDebitMemo's COALESCE yields "" once it is the
    // newest row.
    m_c.execute("INSERT INTO Billing..tbBillRoomTransferHistory (IDNum, OldRoomID, NewRoomID, "
                "UserID, Status, TransDate) VALUES (?, ?, ?, ?, 'R', ?)",
                {idNum, oldRoom, newRoom, employeeCode, base::sqlDateTime(now)});
    tx.commit();
}

QString MaintenanceStore::latestDebitMemo(const QString& idNum) {
    const db::Recordset row = m_c.query("SELECT COALESCE(DebitMemo, '') AS DebitMemo "
                                        "FROM Billing..tbBillRoomTransferHistory WHERE IDNum = ? "
                                        "ORDER BY TransDate DESC, HistoryID DESC LIMIT 1",
                                        {idNum});
    return row.eof() ? QString() : row.text(QStringLiteral("DebitMemo"));
}

} // namespace accounts
