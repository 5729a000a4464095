#include "base/dates.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/procedure_registry.h"
#include "server/procedures/procedures.h"

#include <QDate>

namespace server {

namespace {

QString arg(const QVariantList& args, int position) {
    return position <= args.size() ? args[position - 1].toString() : QString();
}

// "MM/dd/yyyy" as stored; "" is no date.
QVariant storedBirthDate(const QString& text) {
    if (text.isEmpty())
        return {};
    const QDate date = QDate::fromString(text, QStringLiteral("MM/dd/yyyy"));
    if (!date.isValid())
        throw db::DbError(
            QStringLiteral("Conversion failed when converting '%1' to a date.").arg(text));
    return date.toString(Qt::ISODate);
}

} // namespace

void registerMasterFile(db::ProcedureRegistry& registry) {
    // (IDNum) one row SeniorCitizen when the admission or visit has its second record: true
    // when that record flags a senior citizen, as billing.dbo.fn_CheckIfSeniorCitizen rules.
    registry.add(QStringLiteral("BILLING..sp_BILLING_LoadSeniorInfo"),
                 [](db::Connection& c, const QVariantList& args) {
                     return c.query("SELECT CASE WHEN SeniorCitizen = '1' THEN 1 ELSE 0 END AS SeniorCitizen "
                                    "FROM Patient_Data..tbPatient2 WHERE IDNum = ?",
                                    {arg(args, 1)});
                 });
    // (HospNum) the patient's PatientStatus ("B" blocklisted) and ZipCode; no row when none.
    registry.add(QStringLiteral("Billing..sp_Pars_Load_Master_File_Info"),
                 [](db::Connection& c, const QVariantList& args) {
                     return c.query("SELECT PatientStatus, ZipCode FROM Patient_Data..tbMaster "
                                    "WHERE HospNum = ?",
                                    {arg(args, 1)});
                 });
    // (27 texts: HospNum, street, barangay, zip, telephone, birth date "MM/dd/yyyy" or "",
    // SSS/GSIS, occupation, barangay captain, status, spouse's, father's, mother's and
    // employer's name, address and telephone, contact's name, address, telephone and relation,
    // employer's telephone again) writes the patient's record; the last argument is not read.
    registry.add(
        QStringLiteral("Patient_Data..sp_Pars_Update_Master_File_Info"),
        [](db::Connection& c, const QVariantList& args) {
            QVariantList values;
            for (int i = 2; i <= 26; ++i)
                values << (i == 6 ? storedBirthDate(arg(args, i)) : QVariant(arg(args, i)));
            values << arg(args, 1);
            c.execute("UPDATE Patient_Data..tbMaster SET HouseStreet = ?, Barangay = ?, "
                      "ZipCode = ?, Telephone = ?, BirthDate = ?, SSSGSIS = ?, Occupation = ?, "
                      "BarangayCaptain = ?, PatientStatus = ?, SpouseName = ?, "
                      "SpouseAddress = ?, SpouseTelNum = ?, FatherName = ?, FatherAddress = ?, "
                      "FatherTelNum = ?, MotherName = ?, MotherAddress = ?, MotherTelNum = ?, "
                      "EmployerName = ?, EmployerAddress = ?, EmployerTelNum = ?, "
                      "ContactName = ?, ContactAddress = ?, ContactTelNum = ?, "
                      "ContactRelationship = ? WHERE HospNum = ?",
                      values);
            return db::Recordset();
        });
}

} // namespace server
