/*
 * Builds, as text, a derived table over an account's posted lines, with each line's ledger group
 * taken from its revenue code.
 */
#include "workspace/others_soa.h"

namespace workspace {

QString othersSOA(const QString& patientType) {
    // Only "I" reads the admissions' ledger; any other value, an empty one included, reads the
    // visits' ledger.
    const QString ledger = patientType == QLatin1String("I")
                               ? QStringLiteral("Billing..tbBillDailyBill")
                               : QStringLiteral("Billing..tbBillOPDailyOut");
    return QStringLiteral("(SELECT L.IDNum AS IDNUM, L.RevenueID AS RevenueID, L.DrCr AS DrCr, "
                          "L.ItemID AS ItemID, C.LGRP AS Lgrp, L.Amount AS Amount, "
                          "L.RefNum AS RefNum FROM %1 L LEFT JOIN Build_File..tbCoRevenueCode C "
                          "ON C.RevenueID = L.RevenueID)")
        .arg(ledger);
}

} // namespace workspace
