#include "inpatient/admission_checks.h"

#include "db/connection.h"
#include "discounts/room_discount_lookups.h"

namespace inpatient {

// The session's connection may be replaced by a new login while the window is open, so the
// look-ups are made per check and the limit is kept here.
bool AdmissionChecks::IsDiscountRevenue(db::Connection& connection, const QString& RevenueID) {
    discounts::RoomDiscountLookups lookups(connection);
    lookups.mAllowDiscountPerDay = dblAllowDiscountPerDay;
    const bool found = lookups.IsDiscountRevenue(RevenueID);
    dblAllowDiscountPerDay = lookups.mAllowDiscountPerDay;
    return found;
}

bool AdmissionChecks::IsDiscountRange(db::Connection& connection, const QString& IDNum) {
    discounts::RoomDiscountLookups lookups(connection);
    lookups.mAllowDiscountPerDay = dblAllowDiscountPerDay;
    return lookups.IsDiscountRange(IDNum);
}

bool AdmissionChecks::CheckIfVatExemptChargesExists(db::Connection& connection,
                                                    const QString& IDNum) {
    return !connection
                .call(QStringLiteral("Billing..Billing_CheckVatExemptCharge"), {IDNum.trimmed()})
                .eof();
}

} // namespace inpatient
