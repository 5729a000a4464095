#include "base/numbers.h"
#include "db/connection.h"
#include "db/procedure_registry.h"
#include "server/procedures/phic_categories.h"
#include "server/procedures/procedures.h"

#include <algorithm>

namespace server {

namespace {

QString ledger(const QVariant& idNum) {
    return base::isNumeric(idNum.toString()) ? QStringLiteral("Billing..tbBillDailyBill")
                                             : QStringLiteral("Billing..tbBillOPDailyOut");
}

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
            db::Recordset lines = c.query(
                QStringLiteral(
                    "SELECT B.RevenueID, COALESCE(R.Description, B.RevenueID) AS Description, "
                    "SUM(B.Amount) AS Amount, COALESCE(MAX(M.Amount), 0) AS PHIC, "
                    "COALESCE(R.DrCr, 'D') AS DrCr, COALESCE(R.LGRP, '') AS LGRP "
                    "FROM %1 B LEFT JOIN Build_File..tbCoRevenueCode R ON R.RevenueID = "
                    "B.RevenueID "
                    "LEFT JOIN Medicare..tbMedicareCharges M "
                    "ON M.IDNum = B.IDNum AND M.RevenueID = B.RevenueID "
                    "WHERE B.IDNum = ? AND COALESCE(B.DrCr, '') <> 'P' "
                    "AND COALESCE(R.LGRP, '') NOT IN ('F', 'S', 'P', 'C') "
                    "GROUP BY B.RevenueID HAVING SUM(B.Amount) <> 0 ORDER BY Description")
                    .arg(ledger(a.value(0))),
                {a.value(0)});
            struct Line {
                QString type;
                QVector<QVariant> values;
            };
            QVector<Line> sorted;
            for (; !lines.eof(); lines.next()) {
                const QString revenueId = lines.text("RevenueID");
                sorted.push_back({phicCategory(lines.text("LGRP")),
                                  {revenueId, lines.field("Description"), lines.field("Amount"),
                                   lines.field("PHIC"), accountShare(c, a, revenueId, {}),
                                   lines.field("DrCr"), lines.field("LGRP")}});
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
                result.addRow({line.type, "0", v[3], v[0], v[1], v[2], 0, v[4], "", v[5], v[6]});
            }
            return result;
        });
    // (IDNum, account) rows RevenueID, Description (doctor), Payment, Amount, Discount, PHIC,
    // hmo, ItemID (doctor code), DrCr, LGRP: one per doctor's fee, with what was paid to the
    // doctor and PHIC's share; hmo is the account's saved share of the fee.
    registry.add(
        QStringLiteral("Billing..sp_BILLING_LoadProfessionalFees_Ver1"),
        [](db::Connection& c, const QVariantList& a) {
            const QString table = ledger(a.value(0));
            db::Recordset fees = c.query(
                QStringLiteral(
                    "SELECT B.RevenueID, COALESCE('DR. ' || D.FirstName || ' ' || D.LastName, "
                    "B.ItemID) AS Description, SUM(B.Amount) AS Amount, "
                    "COALESCE(MAX(M.Amount), 0) AS PHIC, B.ItemID, R.DrCr, R.LGRP "
                    "FROM %1 B JOIN Build_File..tbCoRevenueCode R ON R.RevenueID = B.RevenueID "
                    "LEFT JOIN Build_File..tbCoDoctor D ON D.DoctorID = B.ItemID "
                    "LEFT JOIN Medicare..tbMedicarePF M "
                    "ON M.IDNum = B.IDNum AND M.DoctorCode = B.ItemID "
                    "WHERE B.IDNum = ? AND B.DrCr = 'P' AND R.LGRP = 'F' "
                    "GROUP BY B.RevenueID, B.ItemID HAVING SUM(B.Amount) <> 0 ORDER BY Description")
                    .arg(table),
                {a.value(0)});
            db::Recordset result({"RevenueID", "Description", "Payment", "Amount", "Discount",
                                  "PHIC", "hmo", "ItemID", "DrCr", "LGRP"},
                                 {});
            for (; !fees.eof(); fees.next()) {
                // Payments to a doctor are posted as negative lines.
                const QVariant paid =
                    c.scalar(QStringLiteral(
                                 "SELECT COALESCE(-SUM(B.Amount), 0) FROM %1 B "
                                 "JOIN Build_File..tbCoRevenueCode R ON R.RevenueID = B.RevenueID "
                                 "WHERE B.IDNum = ? AND B.ItemID = ? AND B.DrCr = 'P' "
                                 "AND R.LGRP = 'S'")
                                 .arg(table),
                             {a.value(0), fees.field("ItemID")});
                result.addRow({fees.field("RevenueID"), fees.field("Description"), paid,
                               fees.field("Amount"), 0, fees.field("PHIC"),
                               accountShare(c, a, fees.text("RevenueID"), fees.field("ItemID")),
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
