#include "base/dates.h"
#include "db/connection.h"
#include "db/procedure_registry.h"
#include "server/procedures/ledger.h"
#include "server/procedures/procedures.h"

namespace server {

namespace {

// Receipts of payments on a bill carry these revenue codes.
const char* const kPaymentCodes = "('FP', 'OR', 'PY')";

} // namespace

void registerBillSummary(db::ProcedureRegistry& registry) {
    // (IDNum) rows Description (department), Amount, PHIC, Excess: the admission's posted
    // hospital lines (not doctors' fees, not payments) summed per department, with the PHIC
    // share kept for the department; ordered by Description.
    registry.add(QStringLiteral("Billing..sp_BILLING_LoadCharges"), [](db::Connection& c,
                                                                       const QVariantList& a) {
        return c.query(
            onLedger(QStringLiteral(
                         "SELECT COALESCE(R.Description, B.RevenueID) AS Description, "
                         "SUM(B.Amount) AS Amount, COALESCE(M.Amount, 0) AS PHIC, "
                         "SUM(B.Amount) - COALESCE(M.Amount, 0) AS Excess "
                         "FROM Billing..tbBillDailyBill B "
                         "LEFT JOIN Build_File..tbCoRevenueCode R ON R.RevenueID = B.RevenueID "
                         "LEFT JOIN Medicare..tbMedicareCharges M "
                         "ON M.IDNum = B.IDNum AND M.RevenueID = B.RevenueID "
                         "WHERE B.IDNum = ? AND COALESCE(B.DrCr, '') <> 'P' "
                         "AND B.RevenueID NOT IN %1 "
                         "GROUP BY B.RevenueID ORDER BY Description")
                         .arg(QLatin1String(kPaymentCodes)),
                     a.value(0)),
            {a.value(0)});
    });
    // (IDNum) rows Description (receipt number), Amount (positive), TransDate (date-time): one
    // per payment line of the admission, by date.
    registry.add(QStringLiteral("Billing..sp_BILLING_LoadPayments"), [](db::Connection& c,
                                                                        const QVariantList& a) {
        db::Recordset lines =
            c.query(onLedger(QStringLiteral("SELECT RefNum, -Amount AS Amount, TransDate "
                                            "FROM Billing..tbBillDailyBill WHERE IDNum = ? "
                                            "AND RevenueID IN %1 ORDER BY TransDate, LineID")
                                 .arg(QLatin1String(kPaymentCodes)),
                             a.value(0)),
                    {a.value(0)});
        db::Recordset payments(
            {QStringLiteral("Description"), QStringLiteral("Amount"), QStringLiteral("TransDate")},
            {});
        for (; !lines.eof(); lines.next()) {
            const auto when = base::parseDateTime(lines.text("TransDate"));
            payments.addRow({lines.field("RefNum"), lines.field("Amount"),
                             when ? QVariant(*when) : QVariant()});
        }
        return payments;
    });
    // (IDNum) rows Description (doctor), Amount, PHIC, Excess, ItemID (doctor code): the
    // admission's doctors' fee lines summed per doctor, net of cancellations, with PHIC's
    // share of each; doctors whose fees cancel out are left out.
    registry.add(QStringLiteral("Billing..sp_BILLING_LoadPF"), [](db::Connection& c,
                                                                  const QVariantList& a) {
        return c.query(
            onLedger(QStringLiteral(
                         "SELECT COALESCE('DR. ' || D.FirstName || ' ' || D.LastName, B.ItemID) "
                         "AS Description, SUM(B.Amount) AS Amount, COALESCE(M.Amount, 0) AS PHIC, "
                         "SUM(B.Amount) - COALESCE(M.Amount, 0) AS Excess, B.ItemID AS ItemID "
                         "FROM Billing..tbBillDailyBill B "
                         "JOIN Build_File..tbCoRevenueCode R ON R.RevenueID = B.RevenueID "
                         "LEFT JOIN Build_File..tbCoDoctor D ON D.DoctorID = B.ItemID "
                         "LEFT JOIN Medicare..tbMedicarePF M "
                         "ON M.IDNum = B.IDNum AND M.DoctorCode = B.ItemID "
                         "WHERE B.IDNum = ? AND B.DrCr = 'P' AND R.LGRP = 'F' "
                         "GROUP BY B.ItemID HAVING SUM(B.Amount) <> 0 ORDER BY Description"),
                     a.value(0)),
            {a.value(0)});
    });
}

} // namespace server
