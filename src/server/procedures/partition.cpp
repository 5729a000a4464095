#include "base/numbers.h"
#include "db/connection.h"
#include "db/procedure_registry.h"
#include "server/procedures/allocation_rows.h"
#include "server/procedures/bill_figures.h"
#include "server/procedures/phic_categories.h"
#include "server/procedures/procedures.h"

#include <algorithm>
#include <functional>

namespace server {

namespace {

// The account's share of a line from its latest allocation row; 0 when it has none.
QVariant accountShare(db::Connection& c, const QVariantList& a, const QString& revenueId,
                      const QVariant& itemId) {
    QString sql = QStringLiteral("SELECT HMO FROM Billing..tbBillHMOCharges_Ver1 "
                                 "WHERE IDNum = ? AND RevenueID = ? "
                                 "AND UPPER(RTRIM(Accountnum)) = UPPER(RTRIM(?))");
    QVariantList values{a.value(0), revenueId, a.value(1).toString()};
    if (itemId.isValid()) {
        sql += QStringLiteral(" AND ItemID = ?");
        values << itemId;
    }
    sql += QStringLiteral(" ORDER BY TransDate DESC, LineID DESC LIMIT 1");
    const QVariant share = c.scalar(sql, values);
    return share.isNull() ? QVariant(0) : share;
}

struct Shares {
    QVariant hmo;
    QVariant hmo2; // invalid: the loader has no secondary share
};
using ShareOf = std::function<Shares(const QString& revenueId, const QVariant& itemId)>;

// The PHIC of the categories "1" to "4" from the saved estimate; empty when none was saved.
QHash<QString, QVariant> estimatedPhic(db::Connection& c, const QString& idNum) {
    db::Recordset r = c.query("SELECT MedRoomBoard, MedDrugs, MedOthers, MedOR "
                              "FROM Billing..tbBillEstimatedPHIC WHERE IDNum = ?",
                              {idNum});
    if (r.eof())
        return {};
    return {{"1", r.field("MedRoomBoard")},
            {"2", r.field("MedDrugs")},
            {"3", r.field("MedOthers")},
            {"4", r.field("MedOR")}};
}

db::Recordset hospitalChargeColumns(db::Connection& c, const QString& idNum, const ShareOf& share,
                                    bool estimated) {
    const QHash<QString, base::Money> discounts = bill::discountsByDepartment(c, idNum);
    struct Line {
        QString type;
        QVector<QVariant> values;
    };
    QVector<Line> sorted;
    for (db::Recordset lines = bill::hospitalCharges(c, idNum); !lines.eof(); lines.next()) {
        const QString revenueId = lines.text("RevenueID");
        if (lines.money("Amount").isZero() && !discounts.contains(revenueId))
            continue;
        const Shares s = share(revenueId, QString());
        sorted.push_back({phicCategory(lines.text("LGRP")),
                          {revenueId, lines.field("Description"), lines.field("Amount"),
                           lines.field("PHIC"), s.hmo, lines.field("CodeDrCr"), lines.field("LGRP"),
                           QVariant::fromValue(discounts.value(revenueId)), s.hmo2}});
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Line& x, const Line& y) { return x.type < y.type; });
    const bool withSecondary = !sorted.isEmpty() && sorted[0].values[8].isValid();
    QStringList columns{"MedicareType", "TransType", "PHIC", "RevenueID", "Description", "Amount",
                        "Discount",     "hmo",       "ItemID", "DrCr",    "LGRP"};
    if (withSecondary)
        columns << "hmo2";
    const QHash<QString, QVariant> estimate =
        estimated ? estimatedPhic(c, idNum) : QHash<QString, QVariant>();
    db::Recordset result(columns, {});
    for (int i = 0; i < sorted.size(); ++i) {
        const Line& line = sorted[i];
        if (i == 0 || sorted[i - 1].type != line.type) {
            double phic = 0;
            for (const Line& other : sorted)
                if (other.type == line.type)
                    phic += other.values[3].toDouble();
            if (estimate.contains(line.type))
                phic = estimate.value(line.type).toDouble();
            QVariantList head{line.type, "1", phic, "", "", 0, 0, 0, "", "", ""};
            if (withSecondary)
                head << 0;
            result.addRow(head);
        }
        const auto& v = line.values;
        QVariantList row{line.type, "0", v[3], v[0], v[1], v[2], v[7], v[4], "", v[5], v[6]};
        if (withSecondary)
            row << v[8];
        result.addRow(row);
    }
    return result;
}

db::Recordset feeColumns(db::Connection& c, const QString& idNum, const ShareOf& share) {
    db::Recordset fees = bill::doctorFees(c, idNum);
    QStringList columns{"RevenueID", "Description", "Payment", "Amount", "Discount",
                        "PHIC",      "hmo",         "ItemID",  "DrCr",   "LGRP"};
    QVector<QVariantList> rows;
    bool withSecondary = false;
    for (; !fees.eof(); fees.next()) {
        if (fees.money("Amount").isZero())
            continue; // nothing billed: a payment or discount alone is no fee to split
        const QString revenueId = fees.text("RevenueID");
        const Shares s = share(revenueId, fees.field("ItemID"));
        withSecondary = s.hmo2.isValid();
        QVariantList row{revenueId,        fees.field("Description"), fees.field("Payment"),
                         fees.field("Amount"), fees.field("Discount"), fees.field("PHIC"),
                         s.hmo,            fees.field("ItemID"),      fees.field("DrCr"),
                         fees.field("LGRP")};
        if (withSecondary)
            row << s.hmo2;
        rows << row;
    }
    if (withSecondary)
        columns << "hmo2";
    db::Recordset result(columns, {});
    for (const QVariantList& row : rows)
        result.addRow(row);
    return result;
}

// The stored primary and secondary shares of a line in the whole-bill allocation.
Shares storedShares(db::Connection& c, const QString& idNum, const QString& revenueId,
                    const QVariant& itemId) {
    db::Recordset r = c.query("SELECT COALESCE(HMO, 0) AS HMO, COALESCE(HMO2, 0) AS HMO2 "
                              "FROM Billing..tbBillHMOCharges WHERE IDNum = ? AND RevenueID = ? "
                              "AND COALESCE(ItemID, '') = ? ORDER BY LineID DESC LIMIT 1",
                              {idNum, revenueId, itemId.toString()});
    if (r.eof())
        return {0, 0};
    return {r.field("HMO"), r.field("HMO2")};
}

void registerWholeBillPartition(db::ProcedureRegistry& registry) {
    // (IDNum) the hospital charges as the account loader gives them, with hmo and hmo2 the
    // stored primary and secondary shares of the whole-bill allocation.
    registry.add(QStringLiteral("Billing..sp_BILLING_LoadHospCharges_Columns"),
                 [](db::Connection& c, const QVariantList& a) {
                     const QString idNum = a.value(0).toString();
                     return hospitalChargeColumns(
                         c, idNum,
                         [&](const QString& r, const QVariant& i) {
                             return storedShares(c, idNum, r, i);
                         },
                         false);
                 });
    // The same with each category's PHIC from the saved estimate, when there is one.
    registry.add(QStringLiteral("Billing..sp_BILLING_LoadHospCharges_Columns_WithEstimatedPHIC"),
                 [](db::Connection& c, const QVariantList& a) {
                     const QString idNum = a.value(0).toString();
                     return hospitalChargeColumns(
                         c, idNum,
                         [&](const QString& r, const QVariant& i) {
                             return storedShares(c, idNum, r, i);
                         },
                         true);
                 });
    registry.add(QStringLiteral("Billing..sp_BILLING_LoadProfessionalFees"),
                 [](db::Connection& c, const QVariantList& a) {
                     const QString idNum = a.value(0).toString();
                     return feeColumns(c, idNum, [&](const QString& r, const QVariant& i) {
                         return storedShares(c, idNum, r, i);
                     });
                 });
    registry.add(QStringLiteral("Billing..sp_BILLING_ClearPxHMO"),
                 [](db::Connection& c, const QVariantList& a) {
                     c.execute("DELETE FROM Billing..tbBillHMOCharges WHERE IDNum = ?",
                               {a.value(0)});
                     return db::Recordset();
                 });
    // (IDNum, RevenueID, ItemID, Description, amount, PHIC, primary share, excess, discount,
    // DrCr, LGRP, payment, category[, secondary share, primary account, secondary account,
    // primary and secondary incremental costs]) one line of the whole-bill allocation; Amount
    // is what the payers cover of it, both shares.
    registry.add(QStringLiteral("BILLING..sp_BILLING_SaveHMO"), [](db::Connection& c,
                                                                   const QVariantList& a) {
        auto number = [&](int i) { return base::toNumber(a.value(i).toString()); };
        auto text = [&](int i) { return a.size() > i ? a.value(i).toString() : QString(); };
        auto optionalText = [&](int i) { return a.size() > i ? a.value(i) : QVariant(); };
        c.execute("INSERT INTO Billing..tbBillHMOCharges (IDNum, RevenueID, ItemID, Description, "
                  "LineAmount, PHIC, HMO, Excess, Discount, DrCr, LGRP, Payment, MedicareType, "
                  "HMO2, AccountNum, SecondaryAccount, PrimaryInCost, SecondaryInCost, Amount) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  {text(0), text(1), text(2), text(3), number(4), number(5), number(6), number(7),
                   number(8), text(9), text(10), number(11), text(12), number(13),
                   optionalText(14), optionalText(15), number(16), number(17),
                   number(6) + number(13)});
        return db::Recordset();
    });
    // 26 values: IDNum, primary account, accounts 1-5, primary and account 1-5 amounts,
    // employee code, hospital-bill shares (primary, 1-5), fee shares (primary, 1-5).
    registry.add(QStringLiteral("Billing..sp_PARS_MultipleCompany"), [](db::Connection& c,
                                                                        const QVariantList& a) {
        auto n = [&](int i) { return base::toNumber(a.value(i).toString()); };
        // A new partition replaces the slot rows and fee shares; its fee calls send them again.
        c.execute("DELETE FROM Billing..tbParsAccountSlots WHERE IDNum = ?", {a.value(0).toString()});
        c.execute("DELETE FROM Billing..tbParsAccountProfFees WHERE IDNum = ?",
                  {a.value(0).toString()});
        QVariantList v{a.value(0).toString(), a.value(1).toString()};
        QString accounts;
        for (int k = 1; k <= 5; ++k)
            accounts += QStringLiteral(", Account%1, Account%1Amount, HospBill%1, ProfFee%1").arg(k);
        v << n(7) << n(14) << n(20);
        for (int k = 1; k <= 5; ++k)
            v << a.value(1 + k).toString() << n(7 + k) << n(14 + k) << n(20 + k);
        c.execute("INSERT OR REPLACE INTO Billing..tbParsMultipleCompanyMaster (IDNum, "
                  "PrimaryAccount, PrimaryAccountAmount, HospBillPrimary, ProfFeePrimary" +
                      accounts + ") VALUES (?, ?, ?, ?, ?" + QString(", ?, ?, ?, ?").repeated(5) +
                      ")",
                  v);
        return db::Recordset();
    });
    // (IDNum, doctor, account, primary account, amount, employee code): the account's share of
    // that doctor's fee, replacing an earlier one.
    registry.add(QStringLiteral("Billing..sp_PARS_UpdateAccountProfessionalFees"),
                 [](db::Connection& c, const QVariantList& a) {
                     c.execute("INSERT OR REPLACE INTO Billing..tbParsAccountProfFees (IDNum, "
                               "DoctorID, AccountNum, PrimaryAccount, Amount, EmployeeCode) "
                               "VALUES (?, ?, ?, ?, ?, ?)",
                               {a.value(0).toString(), a.value(1).toString(),
                                a.value(2).toString(), a.value(3).toString(),
                                base::toNumber(a.value(4).toString()), a.value(5).toString()});
                     return db::Recordset();
                 });
}

} // namespace

void registerPartition(db::ProcedureRegistry& registry) {
    // (IDNum, account) rows MedicareType, TransType, PHIC, RevenueID, Description, Amount,
    // Discount, hmo, ItemID, DrCr, LGRP: the bill's hospital charges per revenue line, by PHIC
    // category ("1" to "4"), each category led by a TransType "1" row carrying its PHIC; hmo is
    // the account's saved share of the line.
    registry.add(QStringLiteral("Billing..sp_BILLING_LoadHospCharges_Columns_Ver1"),
                 [](db::Connection& c, const QVariantList& a) {
                     return hospitalChargeColumns(c, a.value(0).toString(),
                                                  [&](const QString& revenueId, const QVariant&) {
                                                      return Shares{
                                                          accountShare(c, a, revenueId, {}), {}};
                                                  },
                                                  false);
                 });
    // (IDNum, account) rows RevenueID, Description (doctor), Payment, Amount, Discount, PHIC,
    // hmo, ItemID (doctor code), DrCr, LGRP: one per doctor's fee, with what was paid to the
    // doctor and PHIC's share; hmo is the account's saved share of the fee.
    registry.add(QStringLiteral("Billing..sp_BILLING_LoadProfessionalFees_Ver1"),
                 [](db::Connection& c, const QVariantList& a) {
                     return feeColumns(c, a.value(0).toString(),
                                       [&](const QString& revenueId, const QVariant& itemId) {
                                           return Shares{accountShare(c, a, revenueId, itemId),
                                                         {}};
                                       });
                 });
    registerWholeBillPartition(registry);
    // (lines, each IDNum, RevenueID, ItemID, Description, Amount, PHIC, HMO, Excess, Discount,
    // DrCr, LGRP, payment or "0", PHIC category, account, ExcessHMO, TransDate) stores an
    // allocation row for each line.
    registry.add(QStringLiteral("Billing..sp_BILLING_SaveHMO_Ver1_Lines"),
                 [](db::Connection& c, const QVariantList& lines) {
                     insertAllocationRows(c, QStringLiteral("Billing..tbBillHMOCharges_Ver1"),
                                          lines, StoredKeys::AsSent);
                     return db::Recordset();
                 });
    // (IDNum, employee code) removes the allocation rows of every account of the bill.
    registry.add(QStringLiteral("Billing..sp_Pars_ResetHMOAllocation_Ver1"),
                 [](db::Connection& c, const QVariantList& a) {
                     c.execute("DELETE FROM Billing..tbBillHMOCharges_Ver1 WHERE IDNum = ?",
                               {a.value(0)});
                     return db::Recordset();
                 });
}

} // namespace server
