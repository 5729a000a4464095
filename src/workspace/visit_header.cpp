/*
 * Reads an opened out-patient visit into the header texts and the workspace's VisitState, and runs
 * single-row lookups on the visit's own records. readVisitHeader puts the dates into the header
 * and the times into the state. It then calls visitCreditLimit, visitRateClass and
 * consolidatedNumber with state.AdmissionNumber, so that number must already be set; the package
 * name uses the number box's text instead. The other functions query the out-patient table, the
 * billing functions or the nurse-request file, each keyed by IDNum.
 */
#include "workspace/visit_header.h"

#include "app/session.h"
#include "base/numbers.h"
#include "base/typed_amount.h"
#include "db/connection.h"
#include "workspace/admission_header.h"
#include "workspace/header_lookups.h"

namespace workspace {

namespace {

// Calls the named function and reads one column of its first row; no row gives an empty string.
// That makes consolidatedNumber return "" and visitRateClass fall to "A".
QString scalarFunction(const char* name, const char* column, const QString& idNum) {
    const db::Recordset row = app::session().call(QString::fromLatin1(name), {idNum});
    return row.eof() ? QString() : row.text(QString::fromLatin1(column));
}

} // namespace

VisitHeader readVisitHeader(const VisitRecord& v, const QString& idNumText, VisitState& state) {
    VisitHeader h;
    h.billingDate = headerDate(v.BillingDate);
    h.admissionDate = headerDate(v.AdmissionDate);
    h.dischargeDate = headerDate(v.DischargeDate);
    state.AdmissionTimeText = headerTime(v.AdmissionDate);
    state.DischargeTimeText = headerTime(v.DischargeDate);
    state.BillingTimeText = headerTime(v.BillingDate);
    h.attendingDoctor = state.AttendingDoctorName = v.DoctorName;
    h.account = v.AccountNumber + QStringLiteral(" - ") + v.Company;
    h.accountTag = v.AccountNumber;
    state.AccountCompany = v.Company;
    state.ServiceDescription = v.ServiceDescription;
    state.Room.clear();
    state.PatientClass = QStringLiteral(" ");
    state.PackageName = GetPackageName(idNumText);
    h.creditLimit = state.CreditLimitText = visitCreditLimit(state.AdmissionNumber);
    state.RoomClassID = visitRateClass(state.AdmissionNumber);
    h.consolidatedWith = consolidatedNumber(state.AdmissionNumber);
    // Slot index 3 of the state's arrays takes the visit's own account and company. loadSlotArrays
    // clears it again only if its company is non-empty.
    state.SlotCompany[3] = v.Company;
    state.SlotAccountNum[3] = v.AccountNumber;
    return h;
}

QString visitCreditLimit(const QString& idNum) {
    // COALESCE turns a NULL credit line into 0, and a missing row also formats as "0.00".
    const db::Recordset row = app::session().query(
        "SELECT COALESCE(CreditLine, 0) AS CreditLimit FROM Patient_Data..tbOutPatient "
        "WHERE IDNum = ?",
        {idNum});
    return base::formatNumber(row.eof() ? 0.0 : row.money("CreditLimit").toDouble(),
                              QStringLiteral("#,##0.00"));
}

std::optional<QString> saveVisitCreditLimit(const QString& idNum, const QString& boxText) {
    // A negative or non-numeric text is refused. An accepted amount is stored through its toString
    // form, and nullopt comes back even when no row matches the number.
    const auto amount = base::parseAmount(boxText, {.negative = false});
    if (!amount)
        return QStringLiteral("Please enter a valid amount in Credit Limit.");
    app::session().execute("UPDATE Patient_Data..tbOutPatient SET CreditLine = ? WHERE IDNum = ?",
                           {amount->toString(), idNum});
    return std::nullopt;
}

QString visitRateClass(const QString& idNum) {
    return scalarFunction("Billing.dbo.fn_IsHMO", "IsHMO", idNum) == QLatin1String("Y")
               ? QStringLiteral("C")
               : QStringLiteral("A");
}

QString consolidatedNumber(const QString& idNum) {
    return scalarFunction("Billing.dbo.fn_GetConsolidatedNumber", "IDNUM", idNum);
}

bool LoadPHIC(const QString& idNum) {
    const db::Recordset row = app::session().query(
        "SELECT isPHIC FROM Patient_Data..tbOutPatient WHERE IDNum = ?", {idNum});
    // Only "1" after trimming counts; NULL, blank or any other text reads false.
    return !row.eof() && row.text("isPHIC").trimmed() == QLatin1String("1");
}

bool CheckOPDRequests(const QString& idNum) {
    // Any row whose status is neither 'C' nor 'X' counts, and a NULL status counts too because
    // COALESCE turns it into ''.
    return !app::session()
                .query("SELECT 1 FROM Station..tbNurseCommunicationFile WHERE IDNum = ? "
                       "AND COALESCE(Status, '') NOT IN ('C', 'X')",
                       {idNum})
                .eof();
}

} // namespace workspace
