/*
 * Builds SQL text for two derived tables over one bill ledger, the out-patient or in-patient
 * table, each joined to the revenue codes on RevenueID.
 */
#include "soa/billing_others_soa.h"

namespace soa {

namespace {

QString ledger(bool outPatient) {
    return outPatient ? QStringLiteral("Billing..tbBillOPDailyOut")
                      : QStringLiteral("Billing..tbBillDailyBill");
}

} // namespace

QString billingOthersSOA(bool outPatient) {
    return QStringLiteral("SELECT B.IDNum, B.RevenueID, R.LGRP, B.DrCr, B.ItemID, B.RefNum, "
                          "B.Amount FROM %1 B LEFT JOIN Build_File..TbCoRevenueCode R "
                          "ON R.RevenueID = B.RevenueID")
        .arg(ledger(outPatient));
}

QString billingDrugsSOA(bool outPatient) {
    // An inner join, so lines whose RevenueID has no revenue code are dropped, unlike the left
    // join above; a null DrCr counts as not 'C'.
    return QStringLiteral("SELECT B.IDNum, R.LocationID FROM %1 B "
                          "JOIN Build_File..TbCoRevenueCode R ON R.RevenueID = B.RevenueID "
                          "WHERE R.LGRP = 'D' AND COALESCE(R.DrCr, '') <> 'C'")
        .arg(ledger(outPatient));
}

} // namespace soa
