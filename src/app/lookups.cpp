/*
 * Runs small queries and stored-procedure calls on session() and turns each result into a yes/no,
 * a text, an amount or a global setting. Most answers come from whether any row came back, so an
 * empty result reads as false or "". Only GetServerDate, UnconsolidateAccount and GetClerkName
 * catch std::exception.
 */
#include "app/lookups.h"

#include "app/program_state.h"
#include "app/session.h"
#include "base/dates.h"
#include "components/current_user.h"
#include "db/connection.h"

#include <QDate>

namespace app {

namespace {

// True when the procedure returns at least one row; its columns are never read.
bool anyRow(const QString& procedure, const QVariantList& args) {
    return !session().call(procedure, args).eof();
}

} // namespace

void GetServerDate() {
    // A failed query, no row or an unparseable CurDate all fall through to the workstation date
    // below.
    try {
        const db::Recordset row = session().query(
            "SELECT GetDate() AS CurDate FROM Patient_Data..tbHospitalInfo LIMIT 1");
        if (!row.eof()) {
            if (const auto now = base::parseDateTime(row.text("CurDate"))) {
                gServerDate = base::formatDateTime(*now, QStringLiteral("General Date"));
                return;
            }
        }
    } catch (const std::exception&) {
        // The workstation's date stands in for the server's.
    }
    gServerDate = base::formatDateTime(QDate::currentDate(), QStringLiteral("General Date"));
}

bool CheckConsolidations(const QString& idNum) {
    return anyRow("Billing..sp_BILLING_CheckConsolidations", {idNum});
}

bool UnconsolidateAccount(const QString& idNum, const QString& hospNum) {
    try {
        // Runs under the current user's employee code; any std::exception becomes false.
        session().call("Billing..sp_BILLING_UnConsolidate",
                       {idNum, hospNum, gCurrentUser->employeecode()});
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool CheckIfSeniorCitizen(const QString& idNum) {
    const db::Recordset row = session().call("billing.dbo.fn_CheckIfSeniorCitizen", {idNum});
    // No row means false; otherwise the SeniorCitizen flag decides.
    return !row.eof() && row.flag("SeniorCitizen");
}

bool CheckEmployeeAccount(const QString& idNum, const QString& discountCode) {
    const db::Recordset row =
        session().call("Billing..spBilling_GetPatientAccountClass", {idNum, discountCode});
    return !row.eof() && row.flag("EmployeeAccount");
}

QString GetClerkName(const QString& employeeId) {
    try {
        const db::Recordset row = session().call("Patient_Data..sp_Adm_GetClerkName", {employeeId});
        return row.eof() ? QString() : row.text("employeename");
    } catch (const std::exception&) {
        return QString();
    }
}

bool CheckPendingRequest(const QString& idNum) {
    return anyRow("Billing..sp_BILLING_RepListOfPendingRequest", {idNum});
}

bool CheckOPDCharges(const QString& idNum) {
    // Selects the constant '1', so only whether a row exists matters. The LEFT JOINs still count a
    // line whose revenue code or out-patient row is missing, as long as its RevenueID is 'SS'.
    return !session()
                .query("SELECT '1' FROM Billing..tbBillOPDailyOut A "
                       "LEFT JOIN Build_File..tbCoRevenueCode B ON B.RevenueID = A.RevenueID "
                       "LEFT JOIN Patient_Data..tbOutPatient C ON C.IDNum = A.IDNum "
                       "WHERE A.IDNum = ? AND (B.LGRP = 'D' OR C.isMultiple = 1 OR "
                       "A.RevenueID = 'SS') LIMIT 1",
                       {idNum})
                .eof();
}

QString GetSeniorCitizenID(const QString& hospNum) {
    return session()
        .scalar("SELECT COALESCE(SeniorCitizenID, '') FROM Patient_Data..tbMaster "
                "WHERE HospNum = ?",
                {hospNum})
        .toString();
}

bool CheckAccountStatus(const QString& accountNum) {
    const db::Recordset row = session().call("Billing..sp_Pars_GetAccountName", {accountNum});
    return !row.eof() && row.text("Status") == QLatin1String("A");
}

QString GetZipCodeDesc(const QString& zipCode) {
    // Each part falls back to "" separately, so a NULL Town gives ", Province" and both NULL give
    // ", ".
    return session()
        .scalar("SELECT COALESCE(Town, '') || ', ' || COALESCE(Province, '') "
                "FROM Build_File..tbcoAddress WHERE ZipCode = ?",
                {zipCode})
        .toString();
}

base::Money GetMedicarePF(const QString& idNum, const QString& doctorCode, int kind) {
    // Kind 1 calls Medic_GetPF, and every other value calls Medic_GetMedicarePF.
    const QString procedure = kind == 1 ? QStringLiteral("Medicare..Medic_GetPF")
                                        : QStringLiteral("Medicare..Medic_GetMedicarePF");
    const db::Recordset row = session().call(procedure, {idNum, doctorCode});
    // No row gives a default-constructed Money.
    return row.eof() ? base::Money() : row.money("Amount");
}

void GetAuditorPassword() {
    // No row leaves gAuditorPassword empty.
    const db::Recordset row = session().call("Billing..sp_Billing_GetPasswords");
    gAuditorPassword = row.eof() ? QString() : row.text("Auditor");
}

} // namespace app
