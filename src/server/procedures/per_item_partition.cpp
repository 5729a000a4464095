#include "base/dates.h"
#include "base/numbers.h"
#include "db/connection.h"
#include "db/counter.h"
#include "db/db_error.h"
#include "db/procedure_registry.h"
#include "db/row_insert.h"
#include "db/row_lock.h"
#include "server/procedures/allocation_rows.h"
#include "server/procedures/bill_figures.h"
#include "server/procedures/procedures.h"

#include <QHash>

namespace server {

namespace {

using base::Money;

const QString kDetailed = QStringLiteral("Billing..tbBillHMOChargesDetailed_TEMP");
const QString kPersonal = QStringLiteral("Billing..tbBillPersonalDetailed");

QString key(const QString& revenueId, const QString& itemId) {
    return revenueId.trimmed().toUpper() + QLatin1Char('|') + itemId.trimmed().toUpper();
}

// An amount argument as typed or formatted ("1,500.00"); blank or non-numeric counts as 0.
double amountArg(const QVariantList& a, int i) {
    return base::toNumber(a.value(i).toString());
}

// An amount argument that must be a number: a blank counts as 0, anything else not numeric
// fails the call.
double strictAmountArg(const QVariantList& a, int i) {
    const QString text = a.value(i).toString().trimmed();
    if (text.isEmpty())
        return 0;
    const auto value = base::parseNumber(text);
    if (!value)
        throw db::DbError(QStringLiteral("'%1' is not an amount.").arg(text));
    return *value;
}

// The account's share of each item from its latest row.
QHash<QString, QVariant> accountShares(db::Connection& c, const QString& idNum,
                                       const QString& account) {
    QHash<QString, QVariant> shares;
    for (db::Recordset r =
             c.query("SELECT RevenueID, ItemID, HMO FROM " + kDetailed +
                         " WHERE IDNum = ? AND UPPER(RTRIM(Accountnum)) = UPPER(RTRIM(?)) "
                         "ORDER BY TransDate, LineID",
                     {idNum, account});
         !r.eof(); r.next())
        shares.insert(key(r.text("RevenueID"), r.text("ItemID")),
                      r.isNull("HMO") ? QVariant(0) : r.field("HMO"));
    return shares;
}

QHash<QString, QVariant> personalShares(db::Connection& c, const QString& idNum) {
    QHash<QString, QVariant> shares;
    for (db::Recordset r = c.query(
             "SELECT RevenueID, ItemID, Personal FROM " + kPersonal + " WHERE IDNum = ?", {idNum});
         !r.eof(); r.next())
        shares.insert(key(r.text("RevenueID"), r.text("ItemID")),
                      r.isNull("Personal") ? QVariant(0) : r.field("Personal"));
    return shares;
}

// The bill's charge items, one row each, by department; the department's PHIC and discounts
// go to its items in order, each item taking at most what is left of its amount, so that the
// items add up to the department as the bill shows it.
db::Recordset chargeItems(db::Connection& c, const QString& idNum,
                          const QHash<QString, QVariant>& shares) {
    const QHash<QString, Money> discounts = bill::discountsByDepartment(c, idNum);
    QHash<QString, Money> phic;
    for (db::Recordset r = c.query("SELECT RevenueID, SUM(Amount) AS Amount FROM "
                                   "Medicare..tbMedicareCharges WHERE IDNum = ? GROUP BY RevenueID",
                                   {idNum.trimmed()});
         !r.eof(); r.next())
        phic.insert(r.text("RevenueID"), r.money("Amount"));

    db::Recordset items = c.query(
        QStringLiteral(
            "SELECT B.RevenueID AS RevenueID, COALESCE(B.ItemID, '') AS ItemID, "
            "MAX(COALESCE(R.Description, B.RevenueID)) AS Department, "
            "MAX(COALESCE(X.Description, O.Description, R.ItemName, B.ItemID, '')) AS ItemDesc, "
            "SUM(B.Amount) AS Amount, MAX(COALESCE(R.DrCr, 'D')) AS DrCr, "
            "MAX(COALESCE(R.LGRP, '')) AS LGRP FROM %1 B "
            "LEFT JOIN Build_File..tbCoRevenueCode R ON R.RevenueID = B.RevenueID "
            "LEFT JOIN Build_File..tbcoExamination X ON X.SectionID = B.RevenueID "
            "AND X.ExamID = B.ItemID "
            "LEFT JOIN Build_File..tbcoOtherRevenue O ON O.RevenueID = B.RevenueID "
            "AND O.ItemID = B.ItemID "
            "WHERE B.IDNum = ? AND %2 GROUP BY B.RevenueID, COALESCE(B.ItemID, '') "
            "HAVING SUM(B.Amount) <> 0 ORDER BY Department, B.RevenueID, ItemDesc, ItemID")
            .arg(bill::ledgerTable(idNum), bill::hospitalChargeLine()),
        {idNum.trimmed()});

    struct Item {
        QVector<QVariant> values;
        Money amount, phic, discount;
    };
    QVector<Item> rows;
    QHash<QString, int> lastOfDepartment;
    QHash<QString, Money> phicLeft = phic, discountLeft = discounts;
    for (; !items.eof(); items.next()) {
        const QString revenueId = items.text("RevenueID");
        Item item;
        item.amount = items.money("Amount");
        const Money room = item.amount > Money() ? item.amount : Money();
        Money& p = phicLeft[revenueId];
        item.phic = p < room ? p : room;
        p -= item.phic;
        Money& d = discountLeft[revenueId];
        const Money rest = room - item.phic;
        item.discount = d < rest ? d : rest;
        d -= item.discount;
        item.values = {revenueId,
                       items.field("Department"),
                       items.field("ItemID"),
                       items.field("ItemDesc"),
                       shares.value(key(revenueId, items.text("ItemID")), 0),
                       items.field("DrCr"),
                       items.field("LGRP")};
        lastOfDepartment.insert(revenueId, int(rows.size()));
        rows.push_back(item);
    }
    // What the items could not take stays with the department's last item.
    for (auto it = lastOfDepartment.cbegin(); it != lastOfDepartment.cend(); ++it) {
        rows[it.value()].phic += phicLeft.value(it.key());
        rows[it.value()].discount += discountLeft.value(it.key());
    }

    db::Recordset result({"RevenueID", "Description", "ItemID", "ItemDesc", "Amount", "Discount",
                          "PHIC", "hmo", "DrCr", "LGRP"},
                         {});
    for (const Item& item : rows) {
        const auto& v = item.values;
        result.addRow({v[0], v[1], v[2], v[3], QVariant::fromValue(item.amount),
                       QVariant::fromValue(item.discount), QVariant::fromValue(item.phic), v[4],
                       v[5], v[6]});
    }
    return result;
}

db::Recordset feeItems(db::Connection& c, const QString& idNum,
                       const QHash<QString, QVariant>& shares) {
    db::Recordset result({"RevenueID", "Description", "Amount", "Payment", "Discount", "PHIC",
                          "hmo", "ItemID", "DrCr", "LGRP"},
                         {});
    for (db::Recordset fees = bill::doctorFees(c, idNum); !fees.eof(); fees.next()) {
        if (fees.money("Amount").isZero())
            continue; // a payment or discount alone is no fee to split
        const QString revenueId = fees.text("RevenueID");
        result.addRow({revenueId, fees.field("Description"), fees.field("Amount"),
                       fees.field("Payment"), fees.field("Discount"), fees.field("PHIC"),
                       shares.value(key(revenueId, fees.text("ItemID")), 0), fees.field("ItemID"),
                       fees.field("DrCr"), fees.field("LGRP")});
    }
    return result;
}

void saveSummary(db::Connection& c, const QString& idNum) {
    c.execute("DELETE FROM Billing..tbBillHMOChargesDetailedSummary WHERE IDNum = ?", {idNum});
    struct Sums {
        QString account;
        Money hospital, fees;
    };
    // Each item's latest row per account counts.
    QHash<QString, QVariant> latest;
    QHash<QString, bool> isFee;
    QHash<QString, QString> accountOf;
    for (db::Recordset r = c.query("SELECT RevenueID, ItemID, Accountnum, HMO, DrCr FROM " +
                                       kDetailed + " WHERE IDNum = ? ORDER BY TransDate, LineID",
                                   {idNum});
         !r.eof(); r.next()) {
        const QString account = r.text("Accountnum").trimmed().toUpper();
        const QString k = account + QLatin1Char('#') + key(r.text("RevenueID"), r.text("ItemID"));
        latest.insert(k, r.field("HMO"));
        isFee.insert(k, r.text("DrCr") == QLatin1String("P"));
        accountOf.insert(k, r.text("Accountnum").trimmed());
    }
    QHash<QString, Sums> sums;
    for (auto it = latest.cbegin(); it != latest.cend(); ++it) {
        const QString account = accountOf.value(it.key());
        Sums& s = sums[account.toUpper()];
        s.account = account;
        (isFee.value(it.key()) ? s.fees : s.hospital) += Money::fromVariant(it.value());
    }
    QVector<QVariantList> rows;
    for (const Sums& s : sums)
        rows << QVariantList{idNum, s.account, QVariant::fromValue(s.hospital),
                             QVariant::fromValue(s.fees), QVariant::fromValue(s.hospital + s.fees)};
    db::insertRows(c,
                   QStringLiteral("INSERT INTO Billing..tbBillHMOChargesDetailedSummary (IDNum, "
                                  "Accountnum, HospitalBill, ProfFee, Total)"),
                   QStringLiteral("(?, ?, ?, ?, ?)"), rows);
}

void registerLetterOfAuthority(db::ProcedureRegistry& registry) {
    // (IDNum, account) the account's letter of authority for the bill, if any.
    registry.add(QStringLiteral("Billing..Billing_LoadLOAInfo"), [](db::Connection& c,
                                                                    const QVariantList& a) {
        return c.query("SELECT ApprovalNo, LOAAmount, LOADateInformed, LOAReceiver, "
                       "LOADateReceived, LOAStatus, LOARemarks, AccountNum, ControlNum "
                       "FROM Billing..tbBillLOAInfo WHERE TRIM(IDNum) = TRIM(?) "
                       "AND UPPER(TRIM(AccountNum)) = UPPER(TRIM(?)) ORDER BY DateSaved DESC",
                       {a.value(0).toString(), a.value(1).toString()});
    });
    // (IDNum, approval number, amount, informed, receiver, received, status, remarks, employee,
    // account, control number or "NEW") keeps the account's one letter. A control number that
    // is not this account's letter counts as "NEW", so another account's letter is never
    // touched; a new letter draws its number here, inside the caller's transaction.
    registry.add(QStringLiteral("Billing..Billing_SaveLOAInfo"), [](db::Connection& c,
                                                                    const QVariantList& a) {
        auto tx = c.transaction();
        const QString idNum = a.value(0).toString().trimmed();
        const QString account = a.value(9).toString().trimmed();
        // The bill locked first: two saves of one account's letter never both find it new.
        db::lockBill(c, idNum);
        const QString sent = a.value(10).toString().trimmed();
        db::Recordset own =
            c.query("SELECT ControlNum FROM Billing..tbBillLOAInfo WHERE TRIM(IDNum) = ? "
                    "AND UPPER(TRIM(AccountNum)) = UPPER(?) ORDER BY DateSaved DESC",
                    {idNum, account});
        QString control;
        for (; !own.eof(); own.next())
            if (control.isEmpty() || own.text("ControlNum").trimmed() == sent)
                control = own.text("ControlNum").trimmed();
        if (control.isEmpty())
            control = QString::number(
                db::drawCounter(c, QStringLiteral("Billing..tbBillLOAControl"), "ControlNum"));
        c.execute("DELETE FROM Billing..tbBillLOAInfo WHERE TRIM(IDNum) = ? "
                  "AND UPPER(TRIM(AccountNum)) = UPPER(?)",
                  {idNum, account});
        c.execute("INSERT INTO Billing..tbBillLOAInfo (ControlNum, IDNum, AccountNum, ApprovalNo, "
                  "LOAAmount, LOADateInformed, LOAReceiver, LOADateReceived, LOAStatus, "
                  "LOARemarks, UserID, DateSaved) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  {control, idNum, account, a.value(1).toString(), amountArg(a, 2),
                   base::dateOrNull(a.value(3).toString()), a.value(4).toString(),
                   base::dateOrNull(a.value(5).toString()),
                   a.value(6).toString(), a.value(7).toString(), a.value(8).toString(),
                   base::sqlDateTime(c.serverNow())});
        tx.commit();
        return db::Recordset();
    });
}

} // namespace

void registerPerItemPartition(db::ProcedureRegistry& registry) {
    // (IDNum, account) RevenueID, Description (department), ItemID, ItemDesc, Amount,
    // Discount, PHIC, hmo, DrCr, LGRP: one row per charge item; hmo is the account's share
    // from its latest allocation row.
    registry.add(QStringLiteral("Billing..sp_BILLING_LoadHospCharges_Columns_PerItem_TEMP"),
                 [](db::Connection& c, const QVariantList& a) {
                     const QString idNum = a.value(0).toString();
                     return chargeItems(c, idNum, accountShares(c, idNum, a.value(1).toString()));
                 });
    // (IDNum) the same with hmo the PERSONAL share.
    registry.add(QStringLiteral("Billing..sp_BILLING_LoadHospCharges_Columns_PerItem"),
                 [](db::Connection& c, const QVariantList& a) {
                     const QString idNum = a.value(0).toString();
                     return chargeItems(c, idNum, personalShares(c, idNum));
                 });
    // (IDNum[, account]) one row per doctor's fee: with an account hmo is its share, without
    // one the PERSONAL share.
    registry.add(QStringLiteral("Billing..sp_BILLING_LoadProfessionalFees_PerItem"),
                 [](db::Connection& c, const QVariantList& a) {
                     const QString idNum = a.value(0).toString();
                     return feeItems(c, idNum,
                                     a.size() > 1 ? accountShares(c, idNum, a.value(1).toString())
                                                  : personalShares(c, idNum));
                 });
    // (IDNum, employee code) removes every account's per-item allocation and the summary.
    registry.add(QStringLiteral("Billing..sp_Pars_ResetHMOAllocation"),
                 [](db::Connection& c, const QVariantList& a) {
                     c.execute("DELETE FROM " + kDetailed + " WHERE IDNum = ?", {a.value(0)});
                     c.execute("DELETE FROM Billing..tbBillHMOChargesDetailedSummary "
                               "WHERE IDNum = ?",
                               {a.value(0)});
                     return db::Recordset();
                 });
    // (lines, each IDNum, RevenueID, ItemID, Description, Amount, PHIC, HMO, Excess, Discount,
    // DrCr, LGRP, payment, group key, account, ExcessHMO, TransDate) stores a per-item
    // allocation row for each line.
    registry.add(QStringLiteral("BILLING..sp_BILLING_SaveHMO_Detailed_Lines"),
                 [](db::Connection& c, const QVariantList& lines) {
                     insertAllocationRows(c, kDetailed, lines, StoredKeys::TrimmedEnd);
                     return db::Recordset();
                 });
    // (IDNum) what each account's latest per-item rows give it.
    registry.add(QStringLiteral("Billing..sp_BILLING_SaveHMO_Summary"),
                 [](db::Connection& c, const QVariantList& a) {
                     saveSummary(c, a.value(0).toString());
                     return db::Recordset();
                 });
    // (IDNum, RevenueID, ItemID, Description, Amount, PHIC, PERSONAL, Excess, Discount, DrCr,
    // LGRP, payment, group key) the line's PERSONAL share, replacing an earlier one. The fee
    // save (12 values) refuses a PERSONAL amount that is not a number.
    auto savePersonal = [](bool strict) {
        return [strict](db::Connection& c, const QVariantList& a) {
            const double personal = strict ? strictAmountArg(a, 6) : amountArg(a, 6);
            c.execute("INSERT OR REPLACE INTO " + kPersonal +
                          " (IDNum, RevenueID, ItemID, Description, Amount, PHIC, Personal, "
                          "Excess, Discount, DrCr, LGRP, Payment, GroupKey) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      {a.value(0).toString(), a.value(1).toString().trimmed(),
                       a.value(2).toString().trimmed(), a.value(3), amountArg(a, 4),
                       amountArg(a, 5), personal, amountArg(a, 7), amountArg(a, 8), a.value(9),
                       a.value(10), amountArg(a, 11), a.value(12).toString()});
            return db::Recordset();
        };
    };
    registry.add(QStringLiteral("BILLING..sp_BILLING_SavePersonal_Detailed"), savePersonal(false));
    registry.add(QStringLiteral("BILLING..sp_BILLING_SaveHMO_Detailed"), savePersonal(true));
    registerLetterOfAuthority(registry);
}

} // namespace server
