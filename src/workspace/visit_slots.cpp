/*
 * Spreads an out-patient visit's paying accounts over the first-generation layout's slots in
 * VisitState, and loads and keeps the partition master's accounts. loadSlotArrays keeps in
 * LaterPayersAmount what the non-primary payers without a slot carry. It must run before
 * primaryRemainder, which subtracts both that figure and the slot amounts from the amount due.
 * Amounts pass through amountText and readTwoDecimals so they agree with the displayed figures to
 * the cent.
 */
#include "workspace/visit_slots.h"

#include "app/session.h"
#include "base/convert.h"
#include "db/connection.h"
#include "workspace/summary_totals.h"

namespace workspace {

void loadSlotArrays(const QVector<GuarantorRow>& rows, VisitState& state) {
    // Only slots with a company are reset; the others keep their account and amount as they were.
    for (int slot = 0; slot < 6; ++slot) {
        if (state.SlotCompany[slot].isEmpty())
            continue;
        state.SlotCompany[slot].clear();
        state.SlotAccountNum[slot].clear();
        state.SlotAmount[slot] = 0;
    }
    const SlotLayout layout = slotLayout({Generation::First, PatientKind::OutPatient});
    const auto shown = [](const GuarantorRow& row) {
        // A NULL amount counts as 0; others round as shown, e.g. 1234.567 becomes "1,234.57" and
        // reads 1234.57.
        return row.amount.isNull() ? 0 : readTwoDecimals(amountText(base::toDouble(row.amount)));
    };
    // Every payer's amount, less those the slots take.
    state.LaterPayersAmount = 0;
    // Example: non-primary payers of 500, 300 and 200, with slots taking the 500 and 300, give
    // 1000 here and 200 after the loop below.
    for (const GuarantorRow& row : rows)
        if (!row.isPrimary)
            state.LaterPayersAmount += shown(row);
    for (const SlotAssignment& a : allocateSlots(rows, layout)) {
        state.SlotAccountNum[a.slot] = a.row.accountNum;
        // A NULL amount leaves the slot's amount as the reset left it.
        if (!a.row.amount.isNull())
            state.SlotAmount[a.slot] = shown(a.row);
        state.SlotCompany[a.slot] = a.row.company;
        if (!a.row.isPrimary)
            state.LaterPayersAmount -= shown(a.row);
    }
}

double primaryRemainder(const QString& totalDueText, const VisitState& state) {
    double remainder = readTwoDecimals(totalDueText) - state.LaterPayersAmount;
    // Slot 3 is left out. Example: a due of "5,000.00", 200 for later payers and 800 in slot 1
    // leave 4000.
    for (int slot : {1, 0, 2, 4, 5})
        remainder -= state.SlotAmount[slot];
    return remainder;
}

QStringList AccountMaster::names() const {
    // The primary company comes first, then all five names in order, blanks included, so index n
    // here matches index n of accounts().
    QStringList list{PrimaryCompany};
    for (const QString& name : AccountName)
        list << name;
    return list;
}

QStringList AccountMaster::accounts() const {
    QStringList list{PrimaryAccount};
    for (const QString& account : Account)
        list << account;
    return list;
}

// One query joins the company table once for the primary account and once for each of Account1 to
// Account5. The LEFT JOINs keep accounts without a company row, reading "PERSONAL" for the primary
// and "" for the rest. No master row for the number gives nullopt.
std::optional<AccountMaster> LoadMultipleCompanyMaster(const QString& idNum) {
    QString sql = QStringLiteral("SELECT COALESCE(y.Company, 'PERSONAL') AS PrimaryCompany, "
                                 "z.PrimaryAccount AS PrimaryAccount");
    QString joins = QStringLiteral(" FROM Billing..tbParsMultipleCompanyMaster z "
                                   "LEFT JOIN Build_File..tbcoCompany y "
                                   "ON z.PrimaryAccount = y.AccountNum");
    for (int n = 1; n <= 5; ++n) {
        sql += QStringLiteral(", COALESCE(c%1.Company, '') AS sAccount%1, z.Account%1 AS Account%1")
                   .arg(n);
        joins += QStringLiteral(" LEFT JOIN Build_File..tbcoCompany c%1 "
                                "ON z.Account%1 = c%1.AccountNum")
                     .arg(n);
    }
    const db::Recordset row =
        app::session().query(sql + joins + QStringLiteral(" WHERE z.IDNum = ?"), {idNum});
    if (row.eof())
        return std::nullopt;
    AccountMaster master;
    master.PrimaryAccount = row.text("PrimaryAccount");
    master.PrimaryCompany = row.text("PrimaryCompany");
    for (int n = 1; n <= 5; ++n) {
        master.Account[n - 1] = row.text(QStringLiteral("Account%1").arg(n));
        master.AccountName[n - 1] = row.text(QStringLiteral("sAccount%1").arg(n));
    }
    return master;
}

void keepAccountMaster(const AccountMaster& master, VisitState& state) {
    state.PrimaryAccount = master.PrimaryAccount;
    state.PrimaryCompany = master.PrimaryCompany;
    // The account and name arrays are copied whole, all five entries, blanks included.
    state.Account = master.Account;
    state.AccountName = master.AccountName;
}

} // namespace workspace
