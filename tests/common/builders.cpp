/*
 * Inserts test rows straight into the billing tables through db::Connection, filling each from a
 * spec whose defaults live in builders.h. An admission number that parses as an integer marks an
 * in-patient, and that one test chooses both the patient table and the ledger. addCharge reads
 * HospNum from the admission row, so addAdmission has to come first. Payments go in as credit
 * charges with a negated amount. splitAmongCompanies fills the ten-slot stored procedure that
 * spreads a bill over companies.
 */
#include "builders.h"

#include "base/password_hash.h"
#include "db/connection.h"

namespace testkit {

namespace {

// toLongLong sets numeric only when the whole string is an integer, so "100001" is an in-patient;
// the parsed value itself is dropped.
bool isInPatient(const QString& idNum) {
    bool numeric = false;
    idNum.toLongLong(&numeric);
    return numeric;
}

QString ledgerOf(const QString& idNum) {
    return isInPatient(idNum) ? QStringLiteral("Billing..tbBillDailyBill")
                              : QStringLiteral("Billing..tbBillOPDailyOut");
}

// The hospital number comes from the same patient table addAdmission wrote to, not from the
// charge's spec.
QString hospNumOf(db::Connection& c, const QString& idNum) {
    const QString table = isInPatient(idNum) ? QStringLiteral("Patient_Data..tbPatient")
                                             : QStringLiteral("Patient_Data..tbOutPatient");
    return c.scalar(QStringLiteral("SELECT HospNum FROM %1 WHERE IDNum = ?").arg(table), {idNum})
        .toString();
}

} // namespace

void addPatient(db::Connection& c, const PatientSpec& s) {
    c.execute("INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, "
              "BirthDate) VALUES (?, ?, ?, ?, ?, ?)",
              {s.hospNum, s.lastName, s.firstName, s.middleName, s.sex, s.birthDate});
}

void addAdmission(db::Connection& c, const AdmissionSpec& s) {
    // An empty accountNum bills the patient's own hospital number as the account.
    const QString account = s.accountNum.isEmpty() ? s.hospNum : s.accountNum;
    if (isInPatient(s.idNum))
        c.execute("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, "
                  "AdmDate) VALUES (?, ?, ?, ?, ?)",
                  {s.idNum, s.hospNum, account, s.roomId, s.admDate});
    else
        c.execute("INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate) "
                  "VALUES (?, ?, ?, ?)",
                  {s.idNum, s.hospNum, account, s.admDate});
}

// Only the table name is spliced in with arg, and ledgerOf picks it from two fixed names; every
// value goes as a bound parameter.
void addCharge(db::Connection& c, const ChargeSpec& s) {
    c.execute(QStringLiteral("INSERT INTO %1 (IDNum, HospNum, RevenueID, ItemID, RefNum, "
                             "TransDate, Quantity, Amount, DrCr, UserID) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                  .arg(ledgerOf(s.idNum)),
              {s.idNum, hospNumOf(c, s.idNum), s.revenueId, s.itemId, s.refNum, s.transDate,
               s.quantity, QVariant::fromValue(s.amount), s.drCr, s.userId});
}

// Reference numbers count from 1 per ChargeLines object, so the first line gets CS1. idNum, date
// and user keep the ChargeSpec defaults.
void ChargeLines::add(const char* revenueId, double amount, const char* itemId, const char* drCr) {
    ChargeSpec line;
    line.revenueId = QString::fromLatin1(revenueId);
    line.itemId = QString::fromLatin1(itemId);
    line.refNum = QStringLiteral("CS%1").arg(++m_count);
    line.amount = base::Money::fromDouble(amount);
    line.drCr = QString::fromLatin1(drCr);
    addCharge(m_c, line);
}

void addPayment(db::Connection& c, const PaymentSpec& s) {
    ChargeSpec line;
    line.idNum = s.idNum;
    line.revenueId = s.revenueId;
    line.itemId = s.orNumber;
    line.refNum = s.orNumber;
    // A payment posts as a credit line with the amount negated, on the same ledger as charges,
    // with the OR number as both item and reference.
    line.amount = -s.amount;
    line.drCr = QStringLiteral("C");
    line.transDate = s.transDate;
    addCharge(c, line);
}

// Only base::hashPassword's encoding is stored, so a test logs in with UserSpec::password itself.
void addUser(db::Connection& c, const UserSpec& s) {
    c.execute(
        "INSERT INTO Billing..tbBilling_Users (EmployeeID, EmployeeName, Position, "
        "DepartmentCode, UserRights, PasswordHash) VALUES (?, ?, ?, ?, ?, ?)",
        {s.employeeId, s.name, s.position, s.department, s.rights, base::hashPassword(s.password)});
}

// itemName fills both Description and ItemName, and searchInventory is written as 1 or 0.
void addRevenueCode(db::Connection& c, const RevenueCodeSpec& s) {
    c.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, ItemName, "
              "WithItems, SearchInventory, LocationID, DrCr, LGRP, ARCode, RoomID, billingactive) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              {s.revenueId, s.itemName, s.itemName, s.withItems, s.searchInventory ? 1 : 0,
               s.locationId, s.drCr, s.lgrp, s.arCode, s.roomId, s.billingActive});
}

void addDoctor(db::Connection& c, const QString& doctorId, const QString& lastName,
               const QString& firstName, const QString& phicExpireDate) {
    // An empty date goes as a null QVariant, so the column holds NULL rather than an empty string.
    c.execute("INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName, PHICExpireDate) "
              "VALUES (?, ?, ?, ?)",
              {doctorId, lastName, firstName,
               phicExpireDate.isEmpty() ? QVariant() : QVariant(phicExpireDate)});
}

void addDoctorBill(db::Connection& c, int doctorBillId, const QString& doctorId,
                   const QString& description, const base::Money& amount) {
    c.execute("INSERT INTO Build_File..tbCoDoctorBill (DoctorBillID, DoctorID, Description, "
              "Amount) VALUES (?, ?, ?, ?)",
              {doctorBillId, doctorId, description, QVariant::fromValue(amount)});
}

} // namespace testkit

namespace testkit {

// An empty flag is stored as NULL, giving an admission with a second record but no senior-citizen
// value.
void addPatient2(db::Connection& c, const QString& idNum, const QString& seniorCitizen) {
    c.execute("INSERT INTO Patient_Data..tbPatient2 (IDNum, SeniorCitizen) VALUES (?, ?)",
              {idNum, seniorCitizen.isEmpty() ? QVariant() : QVariant(seniorCitizen)});
}

} // namespace testkit

namespace testkit {

// All ten slots the procedure takes are filled, and slots at or past companies get an empty
// account and 0.0. Slot k uses one of three fixed accounts for k < 3, otherwise C01 and k + 1 in
// two digits (slot 3 gives C0104), and it carries 10.0 * (k + 1).
QStringList splitAmongCompanies(db::Connection& c, const QString& idNum, const QString& primary,
                                double balance, int companies) {
    QVariantList accounts;
    QVariantList amounts;
    QStringList names;
    for (int slot = 0; slot < 10; ++slot) {
        if (slot >= companies) {
            accounts << QString();
            amounts << 0.0;
            continue;
        }
        const QString account =
            slot < 3 ? QStringList{"C0002", "C0001", "C0003"}[slot]
                     : QStringLiteral("C01%1").arg(slot + 1, 2, 10, QLatin1Char('0'));
        // WHERE NOT EXISTS leaves a company already on file untouched, so the name read back may
        // not be "COMPANY n".
        c.execute("INSERT INTO Build_File..tbcoCompany (AccountNum, Company) SELECT ?, ? "
                  "WHERE NOT EXISTS (SELECT 1 FROM Build_File..tbcoCompany WHERE AccountNum = ?)",
                  {account, QStringLiteral("COMPANY %1").arg(slot + 1), account});
        names << c.scalar("SELECT Company FROM Build_File..tbcoCompany WHERE AccountNum = ?",
                          {account})
                     .toString();
        accounts << account;
        amounts << 10.0 * (slot + 1);
    }
    // The primary's share leads: balance less companiesShare. With 3 companies and a balance of
    // 100 that is 100 - 60 = 40, then 10, 20, 30 and seven zeros.
    const QVariantList totals = QVariantList{balance - companiesShare(companies)} + amounts;
    // Parameters are positional: admission, primary, ten accounts, eleven totals, the literal
    // "1001", the same eleven totals again and eleven zeros.
    c.call("Billing..sp_PARS_MultipleCompany_Ver2", QVariantList{idNum, primary} + accounts +
                                                        totals + QVariantList{"1001"} + totals +
                                                        QVariantList(11, 0.0));
    return names;
}

// 10 * n(n+1)/2 is the sum of 10 * (k + 1) over the first n slots: 3 companies carry 60, and ten
// carry 550.
double companiesShare(int companies) {
    return 10.0 * companies * (companies + 1) / 2;
}

// Any generation other than First is named Second, so a First split of 8 reads "FirstGeneration8".
std::string splitName(const CompanySplit& split) {
    return std::string(split.generation == server::demo::DemoGeneration::First ? "First"
                                                                               : "Second") +
           "Generation" + std::to_string(split.companies);
}

} // namespace testkit
