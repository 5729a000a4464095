#pragma once

#include "components/connected_component.h"
#include "components/revenue_code.h"

#include <QString>

namespace base {
class Money;
}

namespace components {

// Bill totals, closing and recalling bills, revenue-code and company searches, receivables.
class clsBilling : public ConnectedComponent {
public:
    // Hands the connection to the revenue-code member too.
    void InitConnection(db::Connection& connection) {
        ConnectedComponent::InitConnection(connection);
        clsRevenueCode.InitConnection(connection);
        clsSearch.InitConnection(connection);
    }

    RevenueCode clsRevenueCode;

    // The company search: an exact account number answers without a list; any other text
    // (an empty one too) opens the company pick list from it. After true CompanyCode and
    // CompanyName hold the company.
    class CompanySearch : public ConnectedComponent {
    public:
        bool SearchCompany(const QString& text);
        QString CompanyCode;
        QString CompanyName;

        // Lets the clerk pick one of the patient's unbilled visits not yet consolidated, newest
        // first; after true IDNum holds the visit.
        bool SearchOPDForConsolidation(QString hospNum);
        QString IDNum;

        // The business-class search, in the same way: after true BusinessClassCode and
        // BusinessClass hold the class.
        bool SearchBusinessClass(const QString& text);
        QString BusinessClassCode;
        QString BusinessClass;
    };
    CompanySearch clsSearch;

    // The hospital bill before payments: charges less their PHIC shares.
    double HospitalBill(const QString& idNum) const;
    // What has been paid on the bill.
    double TotalPayment(const QString& idNum) const;
    // Everything paid on the bill: the hospital's receipts and what was paid to the doctors.
    double PaymentsReceived(const QString& idNum) const;
    // The hospital's part of the balance: the hospital bill less what has been paid on it, as
    // the workspace shows it ("TOTAL HOSP. BILL"); below 0 when overpaid.
    double HospitalBalance(const QString& idNum) const;
    // The doctors' fees still owed: fees less their PHIC shares, less what was paid to the
    // doctors.
    double MedicalFee(const QString& idNum) const;
    // The bill's balance: above 0 while the patient owes, below 0 when overpaid.
    double TotalBill(const QString& idNum) const;

    // Closing and recalling the bill, and the credit approver.
    // Records the admission's (or, for a number that is not numeric, the visit's) billing
    // date (server now) when it has none; false when the bill is unknown or already closed.
    // The dates are the header's texts.
    bool CloseBill(const QString& idNum, const QString& dcrDate, const QString& billingDate,
                   const QString& hospNum, const QString& employeeCode);
    // Clears the billing date of a closed bill whose patient is not discharged (of a closed
    // visit); false otherwise.
    bool RecallBill(const QString& idNum, const QString& dcrDate, const QString& billingDate,
                    const QString& serverDate, const QString& employeeCode);
    // Finds the approver for a user code, or lets the clerk pick among the users whose code or
    // name starts with the text; after true ApprovedBy and ApproveByName hold the choice.
    bool SearchApprovedBy(const QString& text);
    QString ApprovedBy;
    QString ApproveByName;

private:
    base::Money hospitalBill(const QString& idNum) const;
    base::Money totalPayment(const QString& idNum) const;
    base::Money hospitalBalance(const QString& idNum) const;
    base::Money medicalFee(const QString& idNum) const;
};

} // namespace components
