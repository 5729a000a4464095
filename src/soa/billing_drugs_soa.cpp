/*
 * Builds, as text, a parenthesised subquery of IDNum and LocationID for ledger lines whose revenue
 * code is in group 'D'; outPatient reads tbBillOPDailyOut, else tbBillDailyBill.
 */
#include "soa/billing_drugs_soa.h"

namespace soa {

QString billingDrugsSOA(bool outPatient) {
    // COALESCE keeps codes with a NULL DrCr, so only 'C' codes drop out.
    return QStringLiteral("(SELECT B.IDNum, R.LocationID FROM %1 B "
                          "JOIN Build_File..TbCoRevenueCode R ON R.RevenueID = B.RevenueID "
                          "WHERE R.LGRP = 'D' AND COALESCE(R.DrCr, '') <> 'C')")
        .arg(outPatient ? QStringLiteral("Billing..tbBillOPDailyOut")
                        : QStringLiteral("Billing..tbBillDailyBill"));
}

} // namespace soa
