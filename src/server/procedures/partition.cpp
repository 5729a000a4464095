#include "base/numbers.h"
#include "db/connection.h"
#include "db/procedure_registry.h"
#include "server/procedures/bill_figures.h"
#include "server/procedures/phic_categories.h"
#include "server/procedures/procedures.h"

#include <algorithm>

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

} // namespace

void registerPartition(db::ProcedureRegistry& registry) {
    // (IDNum, account) rows MedicareType, TransType, PHIC, RevenueID, Description, Amount,
    // Discount, hmo, ItemID, DrCr, LGRP: the bill's hospital charges per revenue line, by PHIC
    // category ("1" to "4"), each category led by a TransType "1" row carrying its PHIC; hmo is
    // the account's saved share of the line.
    registry.add(
        QStringLiteral("Billing..sp_BILLING_LoadHospCharges_Columns_Ver1"),
        [](db::Connection& c, const QVariantList& a) {
            const QString idNum = a.value(0).toString();
            const QHash<QString, base::Money> discounts = bill::discountsByDepartment(c, idNum);
            struct Line {
                QString type;
                QVector<QVariant> values;
            };
            QVector<Line> sorted;
            for (db::Recordset lines = bill::hospitalCharges(c, idNum); !lines.eof();
                 lines.next()) {
                const QString revenueId = lines.text("RevenueID");
                if (lines.money("Amount").isZero() && !discounts.contains(revenueId))
                    continue;
                sorted.push_back({phicCategory(lines.text("LGRP")),
                                  {revenueId, lines.field("Description"), lines.field("Amount"),
                                   lines.field("PHIC"), accountShare(c, a, revenueId, {}),
                                   lines.field("CodeDrCr"), lines.field("LGRP"),
                                   QVariant::fromValue(discounts.value(revenueId))}});
            }
            std::stable_sort(sorted.begin(), sorted.end(),
                             [](const Line& x, const Line& y) { return x.type < y.type; });
            db::Recordset result({"MedicareType", "TransType", "PHIC", "RevenueID", "Description",
                                  "Amount", "Discount", "hmo", "ItemID", "DrCr", "LGRP"},
                                 {});
            for (int i = 0; i < sorted.size(); ++i) {
                const Line& line = sorted[i];
                if (i == 0 || sorted[i - 1].type != line.type) {
                    double phic = 0;
                    for (const Line& other : sorted)
                        if (other.type == line.type)
                            phic += other.values[3].toDouble();
                    result.addRow({line.type, "1", phic, "", "", 0, 0, 0, "", "", ""});
                }
                const auto& v = line.values;
                result.addRow({line.type, "0", v[3], v[0], v[1], v[2], v[7], v[4], "", v[5], v[6]});
            }
            return result;
        });
    // (IDNum, account) rows RevenueID, Description (doctor), Payment, Amount, Discount, PHIC,
    // hmo, ItemID (doctor code), DrCr, LGRP: one per doctor's fee, with what was paid to the
    // doctor and PHIC's share; hmo is the account's saved share of the fee.
    registry.add(
        QStringLiteral("Billing..sp_BILLING_LoadProfessionalFees_Ver1"),
        [](db::Connection& c, const QVariantList& a) {
            db::Recordset fees = bill::doctorFees(c, a.value(0).toString());
            db::Recordset result({"RevenueID", "Description", "Payment", "Amount", "Discount",
                                  "PHIC", "hmo", "ItemID", "DrCr", "LGRP"},
                                 {});
            for (; !fees.eof(); fees.next()) {
                if (fees.money("Amount").isZero())
                    continue; // nothing billed: a payment or discount alone is no fee to split
                const QString revenueId = fees.text("RevenueID");
                result.addRow({revenueId, fees.field("Description"), fees.field("Payment"),
                               fees.field("Amount"), fees.field("Discount"), fees.field("PHIC"),
                               accountShare(c, a, revenueId, fees.field("ItemID")),
                               fees.field("ItemID"), fees.field("DrCr"), fees.field("LGRP")});
            }
            return result;
        });
    // (IDNum, RevenueID, ItemID, Description, Amount, PHIC, HMO, Excess, Discount, DrCr, LGRP,
    // payment or "0", PHIC category, account, ExcessHMO, TransDate) stores one allocation row.
    registry.add(QStringLiteral("Billing..sp_BILLING_SaveHMO_Ver1"), [](db::Connection& c,
                                                                        const QVariantList& a) {
        auto number = [&](int i) { return base::toNumber(a.value(i).toString()); };
        const QString excessHmo = a.value(14).toString().trimmed();
        c.execute(
            "INSERT INTO Billing..tbBillHMOCharges_Ver1 (IDNum, RevenueID, ItemID, "
            "Description, Amount, PHIC, HMO, Excess, Discount, DrCr, LGRP, Payment, "
            "MedicareType, Accountnum, ExcessHMO, TransDate) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {a.value(0), a.value(1), a.value(2), a.value(3), number(4), number(5), number(6),
             number(7), number(8), a.value(9), a.value(10), number(11), a.value(12), a.value(13),
             excessHmo.isEmpty() ? QVariant() : QVariant(base::toNumber(excessHmo)), a.value(15)});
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
