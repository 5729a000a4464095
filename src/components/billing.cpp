/*
 * Answers bill totals from stored procedures and closes, recalls and searches through the
 * connection that ConnectedComponent hands out. The private Money helpers do the arithmetic, and
 * each public double method only converts their result, so every total is added or subtracted in
 * Money before it becomes a double. Closing and recalling pick the in-patient or the out-patient
 * table by whether the trimmed number is numeric. The searches try an exact code first, then open
 * a frmCodeSearch whose callback reruns a query for each text the clerk types, and on success copy
 * the chosen row into the public fields.
 */
#include "components/billing.h"

#include "base/dates.h"
#include "base/money.h"
#include "base/numbers.h"
#include "components/code_search.h"
#include "components/code_search_dialog.h"
#include "db/connection.h"
#include "db/like_pattern.h"
#include "ui/prompts.h"

namespace components {

// Sums the Excess column over the charge rows the procedure returns; the id is trimmed before the
// call, as in every method here, so padded text from a box finds the same bill.
base::Money clsBilling::hospitalBill(const QString& idNum) const {
    return connection()
        .call("Billing..sp_BILLING_LoadCharges", {idNum.trimmed()})
        .sum(QStringLiteral("Excess"));
}

base::Money clsBilling::totalPayment(const QString& idNum) const {
    return connection()
        .call("Billing..sp_BILLING_LoadPayments", {idNum.trimmed()})
        .sum(QStringLiteral("Amount"));
}

// The summarized fee arrives as one row; when the procedure returns none, the fee is zero instead
// of being read from an empty recordset.
base::Money clsBilling::medicalFee(const QString& idNum) const {
    const db::Recordset owed =
        connection().call("Billing..sp_PARS_ComputeMedicalFeeSummarized", {idNum.trimmed()});
    return owed.eof() ? base::Money() : owed.money(QStringLiteral("Medicalfeesummarized"));
}

double clsBilling::HospitalBill(const QString& idNum) const {
    return hospitalBill(idNum).toDouble();
}

double clsBilling::TotalPayment(const QString& idNum) const {
    return totalPayment(idNum).toDouble();
}

double clsBilling::MedicalFee(const QString& idNum) const {
    return medicalFee(idNum).toDouble();
}

// Adds the doctors' payments to the hospital receipts in Money, so 4,000.00 paid at the cashier
// and 1,500.00 paid to doctors report 5,500.00.
double clsBilling::PaymentsReceived(const QString& idNum) const {
    return (totalPayment(idNum) +
            connection()
                .call("Billing..sp_BILLING_LoadDoctorPayments", {idNum.trimmed()})
                .sum(QStringLiteral("Amount")))
        .toDouble();
}

double clsBilling::HospitalBalance(const QString& idNum) const {
    return hospitalBalance(idNum).toDouble();
}

// A bill of 10,000.00 with 4,000.00 paid and 1,500.00 in fees gives 6,000.00 + 1,500.00 =
// 7,500.00; each part queries on its own, so this makes three procedure calls.
double clsBilling::TotalBill(const QString& idNum) const {
    return (hospitalBalance(idNum) + medicalFee(idNum)).toDouble();
}

base::Money clsBilling::hospitalBalance(const QString& idNum) const {
    return hospitalBill(idNum) - totalPayment(idNum);
}

// A number that is not numeric names an out-patient visit, which gets only the date; an admission
// also records the clerk. The date is taken from the server. The IS NULL test makes a second close
// change no row, so it returns false and the first date stays.
bool clsBilling::CloseBill(const QString& idNum, const QString&, const QString&, const QString&,
                           const QString& employeeCode) {
    db::Connection& c = connection();
    if (!base::isNumeric(idNum.trimmed()))
        return c.execute("UPDATE Patient_Data..tbOutPatient SET BillingDate = ? "
                         "WHERE IDNum = ? AND BillingDate IS NULL",
                         {base::sqlDateTime(c.serverNow()), idNum.trimmed()}) > 0;
    return c.execute("UPDATE Patient_Data..tbPatient SET BillingDate = ?, BillingClerk = ? "
                     "WHERE IDNum = ? AND BillingDate IS NULL",
                     {base::sqlDateTime(c.serverNow()), employeeCode, idNum.trimmed()}) > 0;
}

// Only a closed bill reopens; an admission also needs no discharge date (DcrDate), while an
// out-patient visit has no such test. No changed row, for an unknown id or an open bill, returns
// false.
bool clsBilling::RecallBill(const QString& idNum, const QString&, const QString&, const QString&,
                            const QString&) {
    if (!base::isNumeric(idNum.trimmed()))
        return connection().execute("UPDATE Patient_Data..tbOutPatient SET BillingDate = NULL "
                                    "WHERE IDNum = ? AND BillingDate IS NOT NULL",
                                    {idNum.trimmed()}) > 0;
    return connection().execute("UPDATE Patient_Data..tbPatient SET BillingDate = NULL "
                                "WHERE IDNum = ? AND BillingDate IS NOT NULL AND "
                                "DcrDate IS NULL",
                                {idNum.trimmed()}) > 0;
}

// A code that matches a user exactly is taken at once. Otherwise, typed text opens a list of
// matching users, while empty text with no exact match returns false without showing a list.
bool clsBilling::SearchApprovedBy(const QString& text) {
    db::Connection& c = connection();
    const char* sql = "SELECT EmployeeID AS Code, COALESCE(EmployeeName, '') AS Description "
                      "FROM Billing..tbBilling_Users ";
    db::Recordset exact = c.query(QString::fromLatin1(sql) + "WHERE EmployeeID = ?", {text});
    if (exact.eof() && !text.isEmpty()) {
        frmCodeSearch dialog(
            QStringLiteral("Approved By"),
            [&c, sql](const QString& typed) {
                // The pattern is the trimmed text followed by "%", so "ab" lists every user whose
                // code or name starts with "ab".
                const QString pattern = typed.trimmed() + QLatin1Char('%');
                return c.query(QString::fromLatin1(sql) +
                                   "WHERE EmployeeID LIKE ? OR EmployeeName LIKE ? ORDER BY 2",
                               {pattern, pattern});
            },
            text);
        // Cancel, or OK with nothing to choose, returns false and leaves ApprovedBy and
        // ApproveByName as they were.
        if (ui::showModal(dialog) != QDialog::Accepted || dialog.chosen().eof())
            return false;
        exact = dialog.chosen();
    }
    if (exact.eof())
        return false;
    ApprovedBy = exact.text(QStringLiteral("Code"));
    ApproveByName = exact.text(QStringLiteral("Description"));
    return true;
}

// An exact account number fills the fields without a list; any other text, an empty one too, falls
// through to the shared company pick list.
bool clsBilling::CompanySearch::SearchCompany(const QString& text) {
    db::Connection& c = connection();
    if (!text.isEmpty()) {
        db::Recordset exact = c.query("SELECT AccountNum, COALESCE(Company, '') AS Company "
                                      "FROM Build_File..tbcoCompany WHERE AccountNum = ?",
                                      {text});
        if (!exact.eof()) {
            CompanyCode = exact.text(QStringLiteral("AccountNum"));
            CompanyName = exact.text(QStringLiteral("Company"));
            return true;
        }
    }
    // 3 is the kind under which codeLists() registers the Companies list, whose take fills
    // CompanyRecord.
    constexpr int kCompanies = 3;
    clsCodeSearch list;
    list.setConnection(c);
    // Clears every record first, so the fields copied below can only come from this choice.
    list.Initialize_Classes();
    // False covers a cancel and a company table with nothing to list; CompanyCode and CompanyName
    // then keep their old values.
    if (!list.SearchListing(kCompanies, text))
        return false;
    CompanyCode = list.CompanyRecord.AccountNumber;
    CompanyName = list.CompanyRecord.CompanyName;
    return true;
}

bool clsBilling::CompanySearch::SearchBusinessClass(const QString& text) {
    db::Connection& c = connection();
    const char* sql = "SELECT Code, COALESCE(Description, '') AS Description "
                      "FROM Build_File..tbCoBusinessClass ";
    db::Recordset exact = c.query(QString::fromLatin1(sql) + "WHERE Code = ?", {text});
    // Unlike SearchApprovedBy, empty text always opens the list, so the clerk can browse every
    // class.
    if (exact.eof() || text.isEmpty()) {
        frmCodeSearch dialog(
            QStringLiteral("Business Class"),
            [&c, sql](const QString& typed) {
                // likeLiteral escapes the typed text so that its "%" and "_" match literally, as
                // the ESCAPE '\' clauses expect.
                const QString pattern = db::likeLiteral(typed.trimmed()) + QLatin1Char('%');
                return c.query(QString::fromLatin1(sql) +
                                   "WHERE Code LIKE ? ESCAPE '\\' OR Description LIKE ? "
                                   "ESCAPE '\\' ORDER BY 2",
                               {pattern, pattern});
            },
            text);
        if (ui::showModal(dialog) != QDialog::Accepted || dialog.chosen().eof())
            return false;
        exact = dialog.chosen();
    }
    if (exact.eof())
        return false;
    BusinessClassCode = exact.text(QStringLiteral("Code"));
    BusinessClass = exact.text(QStringLiteral("Description"));
    return true;
}

bool clsBilling::CompanySearch::SearchOPDForConsolidation(QString hospNum) {
    db::Connection& c = connection();
    // hospNum is captured by value, so the callback keeps it for as long as the dialog runs.
    const auto visits = [&c, hospNum](const QString& typed) {
        // The list shows a code and a description: the visit's date, account and bill.
        db::Recordset rows({QStringLiteral("Code"), QStringLiteral("Description")}, {});
        const QString start = typed.trimmed();
        // Matches the visit number by prefix with substr and length instead of LIKE. An empty
        // start compares an empty prefix with an empty string, so every unbilled, unconsolidated
        // visit of the patient is listed.
        for (db::Recordset r = c.query(
                 "SELECT o.IDNum, o.AdmDate, COALESCE(o.AccountNum, '') AS AccountNum "
                 "FROM Patient_Data..tbOutPatient o WHERE o.HospNum = ? "
                 "AND o.BillingDate IS NULL AND substr(o.IDNum, 1, length(?)) = ? "
                 "AND NOT EXISTS (SELECT 1 FROM Billing..tbBillConsolidation k "
                 "WHERE k.OPDIDNum = o.IDNum) ORDER BY o.AdmDate DESC, o.IDNum DESC",
                 {hospNum, start, start});
             !r.eof(); r.next()) {
            const auto when = base::parseDateTime(r.text(QStringLiteral("AdmDate")));
            const QString visit = r.text(QStringLiteral("IDNum"));
            // Each listed visit costs one more procedure call; its total is hospital bill plus
            // professional fee, or zero when the procedure returns no row.
            const db::Recordset bill =
                c.call(QStringLiteral("Billing..sp_PARS_LoadConfinementBill"), {visit});
            const base::Money total = bill.eof() ? base::Money()
                                                 : bill.money(QStringLiteral("HospitalBill")) +
                                                       bill.money(QStringLiteral("ProfFee"));
            // The Description joins date, account and total with three spaces between them; a bill
            // of 1250 shows as 1,250.00.
            rows.addRow(
                {visit, QStringList{when ? base::formatDateTime(*when, QStringLiteral("MM/dd/yyyy"))
                                         : QString(),
                                    r.text(QStringLiteral("AccountNum")),
                                    base::formatNumber(total, QStringLiteral("#,##0.00"))}
                            .join(QStringLiteral("   "))});
        }
        return rows;
    };
    // Starts with no text, so the first list holds every open visit of the patient.
    frmCodeSearch dialog(QStringLiteral("Out-Patient Visits"), visits, QString());
    if (ui::showModal(dialog) != QDialog::Accepted || dialog.chosen().eof())
        return false;
    IDNum = dialog.chosen().text(QStringLiteral("Code"));
    return true;
}

} // namespace components
