#pragma once

#include "base/money.h"
#include "server/demo/demo_data.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <string>

namespace db {
class Connection;
}

// Small builders for the rows a test needs; each fills what it is not told with plain values.
namespace testkit {

struct PatientSpec {
    QString hospNum = QStringLiteral("H0001");
    QString lastName = QStringLiteral("DELA CRUZ");
    QString firstName = QStringLiteral("JUAN");
    QString middleName = QStringLiteral("S");
    QString sex = QStringLiteral("M");
    QString birthDate = QStringLiteral("1970-01-01");
};
void addPatient(db::Connection& c, const PatientSpec& spec = {});

struct AdmissionSpec {
    QString idNum = QStringLiteral("100001");
    QString hospNum = QStringLiteral("H0001");
    QString roomId = QStringLiteral("101");
    QString admDate = QStringLiteral("2026-12-01 08:00:00");
    QString accountNum = {}; // the patient's own account when empty
};
// An in-patient admission when idNum is numeric, an out-patient visit otherwise.
void addAdmission(db::Connection& c, const AdmissionSpec& spec = {});

struct ChargeSpec {
    QString idNum = QStringLiteral("100001");
    QString revenueId = QStringLiteral("LB");
    QString itemId = QStringLiteral("CBC");
    QString refNum = QStringLiteral("CS0000001");
    base::Money amount = base::Money::fromUnits(5000000);
    double quantity = 1;
    QString drCr = QStringLiteral("D");
    QString transDate = QStringLiteral("2026-12-01 09:00:00");
    QString userId = QStringLiteral("1001");
};
// Posts a line on the in-patient or out-patient ledger, chosen by the admission number.
void addCharge(db::Connection& c, const ChargeSpec& spec = {});

// Posts lines on admission 100001 with reference numbers CS1, CS2, ... in the order added.
class ChargeLines {
public:
    explicit ChargeLines(db::Connection& c) : m_c(c) {}
    void add(const char* revenueId, double amount, const char* itemId = "X",
             const char* drCr = "D");

private:
    db::Connection& m_c;
    int m_count = 0;
};

struct PaymentSpec {
    QString idNum = QStringLiteral("100001");
    QString orNumber = QStringLiteral("OR-000001");
    base::Money amount = base::Money::fromUnits(1000000);
    QString revenueId = QStringLiteral("PY");
    QString transDate = QStringLiteral("2026-12-01 10:00:00");
};
void addPayment(db::Connection& c, const PaymentSpec& spec = {});

struct UserSpec {
    QString employeeId = QStringLiteral("1001");
    QString password = QStringLiteral("billing");
    QString name = QStringLiteral("TEST CLERK");
    QString position = QStringLiteral("BILLING CLERK");
    QString rights = QStringLiteral("ACET");
    QString department = QStringLiteral("2");
};
void addUser(db::Connection& c, const UserSpec& spec = {});

// A revenue code open to billing unless told otherwise.
struct RevenueCodeSpec {
    QString revenueId = QStringLiteral("LB");
    QString itemName = QStringLiteral("LABORATORY");
    QString withItems = {};
    bool searchInventory = false;
    QVariant locationId = {}; // NULL unless set
    QString drCr = QStringLiteral("D");
    QString lgrp = QStringLiteral("L");
    QString arCode = QStringLiteral("AR1");
    QString roomId = {};
    QString billingActive = QStringLiteral("Y");
};
void addRevenueCode(db::Connection& c, const RevenueCodeSpec& spec = {});

// A doctor; `phicExpireDate` ("yyyy-MM-dd", NULL when empty) ends the PHIC accreditation.
void addDoctor(db::Connection& c, const QString& doctorId, const QString& lastName = {},
               const QString& firstName = {}, const QString& phicExpireDate = {});
void addDoctorBill(db::Connection& c, int doctorBillId, const QString& doctorId,
                   const QString& description, const base::Money& amount);

// Splits the bill through the ten-account editor's store among `companies` (up to ten): the
// demo's C0002, C0001 and C0003 in slots 0-2, C0104 to C0110 in slots 3-9 (an account the company
// file lacks is made, "COMPANY n" for slot n - 1). Slot k carries 10.00 * (k + 1) of the
// hospital bill, `primary` what they leave of `balance`. The companies' names in slot order.
QStringList splitAmongCompanies(db::Connection& c, const QString& idNum, const QString& primary,
                                double balance, int companies = 10);
// What the companies of splitAmongCompanies carry in all.
double companiesShare(int companies);
// A bill split by splitAmongCompanies opened in the workspaces of one generation: a test's
// parameter, named as "FirstGeneration8".
struct CompanySplit {
    server::demo::DemoGeneration generation;
    int companies;
};
std::string splitName(const CompanySplit& split);

} // namespace testkit

namespace testkit {

// The admission's or visit's second record (senior-citizen flag "1"/"0", or none).
void addPatient2(db::Connection& c, const QString& idNum, const QString& seniorCitizen = {});

} // namespace testkit
