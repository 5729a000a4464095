#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace inpatient {

// The discount and VAT-exempt checks of the in-patient workspace.
class AdmissionChecks {
public:
    // True when the code is an active discount allowed for a number of days after admission;
    // that number becomes the limit of IsDiscountRange.
    bool IsDiscountRevenue(db::Connection& connection, const QString& RevenueID);
    // True when the admission's company does not limit discounts by days (or there is none),
    // or it does and fewer days than the limit have passed since admission.
    bool IsDiscountRange(db::Connection& connection, const QString& IDNum);
    // True when a VAT-exempt amount was saved for the account.
    static bool CheckIfVatExemptChargesExists(db::Connection& connection, const QString& IDNum);

    // 0 until a discount code was found.
    double dblAllowDiscountPerDay = 0;
};

} // namespace inpatient
