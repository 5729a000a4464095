#include "db/connection.h"
#include "db/procedure_registry.h"
#include "server/procedures/procedures.h"

namespace server {

void registerAccountLookups(db::ProcedureRegistry& registry) {
    // (IDNum) one row SeniorCitizen, true when the account is flagged "1" as a senior citizen's.
    registry.add(QStringLiteral("billing.dbo.fn_CheckIfSeniorCitizen"),
                 [](db::Connection& c, const QVariantList& a) {
                     return c.query("SELECT EXISTS (SELECT 1 FROM Patient_Data..tbPatient2 "
                                    "WHERE IDNum = ? AND SeniorCitizen = '1') AS SeniorCitizen",
                                    {a.value(0)});
                 });
    // (IDNum, discount code) one row EmployeeAccount: the account's paying account is an
    // employee account that may use this discount code.
    registry.add(QStringLiteral("Billing..spBilling_GetPatientAccountClass"),
                 [](db::Connection& c, const QVariantList& a) {
                     return c.query(
                         "SELECT EXISTS (SELECT 1 FROM Build_File..tbcoEmployeeAccountDiscount d "
                         "WHERE d.DiscountCode = ? AND d.AccountNum IN "
                         "(SELECT AccountNum FROM Patient_Data..tbPatient WHERE IDNum = ? "
                         "UNION SELECT AccountNum FROM Patient_Data..tbOutPatient "
                         "WHERE IDNum = ?)) AS EmployeeAccount",
                         {a.value(1), a.value(0), a.value(0)});
                 });
    // (employee code) row employeename: the user's display name.
    registry.add(QStringLiteral("Patient_Data..sp_Adm_GetClerkName"),
                 [](db::Connection& c, const QVariantList& a) {
                     return c.query("SELECT EmployeeName AS employeename "
                                    "FROM Billing..tbBilling_Users WHERE EmployeeID = ?",
                                    {a.value(0)});
                 });
    // (IDNum) the account's requests that no department has charged or cancelled yet.
    registry.add(QStringLiteral("Billing..sp_BILLING_RepListOfPendingRequest"),
                 [](db::Connection& c, const QVariantList& a) {
                     return c.query("SELECT RequestID, IDNum, RevenueID, ItemID, Quantity, "
                                    "RequestDate FROM Station..tbNurseCommunicationFile "
                                    "WHERE IDNum = ? AND COALESCE(Status, '') NOT IN ('C', 'X') "
                                    "ORDER BY RequestDate",
                                    {a.value(0)});
                 });
    // (account number) Company, Address and Status ('A' active) of a guarantor company, or of
    // the patient whose hospital number it is; no row when unknown.
    registry.add(QStringLiteral("Billing..sp_Pars_GetAccountName"), [](db::Connection& c,
                                                                       const QVariantList& a) {
        db::Recordset company =
            c.query("SELECT Company, Address, Status FROM Build_File..tbcoCompany "
                    "WHERE AccountNum = ?",
                    {a.value(0)});
        if (!company.eof())
            return company;
        return c.query("SELECT LastName || ', ' || COALESCE(FirstName, '') || ' ' || "
                       "COALESCE(MiddleName, '') AS Company, TRIM(COALESCE(HouseStreet, '') "
                       "|| ' ' || COALESCE(Barangay, '')) AS Address, 'A' AS Status "
                       "FROM Patient_Data..tbMaster WHERE HospNum = ?",
                       {a.value(0)});
    });
    // () row Auditor: the auditor's password.
    registry.add(QStringLiteral("Billing..sp_Billing_GetPasswords"),
                 [](db::Connection& c, const QVariantList&) {
                     return c.query("SELECT Auditor FROM Billing..tbBillPasswords LIMIT 1");
                 });
}

} // namespace server
