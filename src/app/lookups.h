#pragma once

#include "base/money.h"

#include <QString>

namespace app {

// Small look-ups on the session's connection. GetServerDate, UnconsolidateAccount and
// GetClerkName never fail (they fall back as described); every other one lets a failure reach
// the calling window.

// Sets gServerDate to the server's date and time, or to today's workstation date without a
// time when the server cannot say.
void GetServerDate();
// The out-patient visit has been consolidated into an admission.
bool CheckConsolidations(const QString& idNum);
// Undoes the admission's consolidation; false (without a message) when that failed.
bool UnconsolidateAccount(const QString& idNum, const QString& hospNum);
bool CheckIfSeniorCitizen(const QString& idNum);
// The account's paying account is an employee account that may use the discount code.
bool CheckEmployeeAccount(const QString& idNum, const QString& discountCode);
// The user's display name; "" when unknown or on any failure.
QString GetClerkName(const QString& employeeId);
// The account has requests no department has charged or cancelled yet.
bool CheckPendingRequest(const QString& idNum);
// The visit has a drug line, a line of an account with several paying companies, or an 'SS'
// line.
bool CheckOPDCharges(const QString& idNum);
QString GetSeniorCitizenID(const QString& hospNum);
// The guarantor account is active.
bool CheckAccountStatus(const QString& accountNum);
// "Town, Province" of a zip code; "" when unknown.
QString GetZipCodeDesc(const QString& zipCode);
// Kind 1: the doctor's professional fee on the bill; any other kind: PHIC's share of it.
base::Money GetMedicarePF(const QString& idNum, const QString& doctorCode, int kind);
// Sets gAuditorPassword.
void GetAuditorPassword();

} // namespace app
