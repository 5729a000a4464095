/*
 * Checks whether a patient counts as a senior citizen, by age or by the billing flag, and reads
 * and writes the senior-citizen ID and flag, each through the connection passed in. The age check
 * picks the admission or out-patient visit table from the form of the ID, joins to the master
 * record for the birth date and has a database function compute the age at the server's current
 * time. Only the flag write is retried and runs in a transaction.
 */
#include "discounts/senior_citizen.h"

#include "base/convert.h"
#include "base/numbers.h"
#include "db/connection.h"
#include "db/retry.h"

namespace discounts {

bool IsSeniorCitizenAge(db::Connection& c, const QString& idNumText) {
    // An ID that base::isNumeric accepts is looked up among admissions, any other among
    // out-patient visits.
    const QString visits = base::isNumeric(idNumText)
                               ? QStringLiteral("Patient_Data..tbPatient")
                               : QStringLiteral("Patient_Data..tbOutPatient");
    const db::Recordset rs = c.query(QStringLiteral("SELECT M.BirthDate AS BirthDate FROM %1 A "
                                                    "LEFT OUTER JOIN Patient_Data..tbMaster M "
                                                    "ON A.HospNum = M.HospNum WHERE A.IDNum = ?")
                                         .arg(visits),
                                     {idNumText});
    if (rs.eof())
        return false;
    const db::Recordset age =
        c.call("Patient_Data.dbo.fn_computeAgeInYear", {rs.field("BirthDate"), c.serverNow()});
    // A null age, as for a missing birth date, fails the check like a missing row does.
    return !age.eof() && !age.isNull("Age") && age.integer("Age") >= 60;
}

bool IsSeniorCitizenFlagged(db::Connection& c, const QString& idNum) {
    const db::Recordset rs = c.call("billing.dbo.fn_CheckIfSeniorCitizen", {idNum});
    return !rs.eof() && rs.flag("SeniorCitizen");
}

QString ReadSeniorCitizenID(db::Connection& c, const QString& hospNum) {
    return base::toText(c.scalar(
        "SELECT COALESCE(SeniorCitizenID, '') FROM Patient_Data..tbMaster WHERE HospNum = ?",
        {hospNum}));
}

void WriteSeniorCitizenFlag(db::Connection& c, const QString& idNum, bool ticked) {
    const QString flag = ticked ? QStringLiteral("1") : QStringLiteral("0");
    // The transaction is opened inside the retried lambda, so each attempt opens its own and
    // commits the update-or-insert as one step.
    db::retrySave(c, [&] {
        auto tx = c.transaction();
        // An admission or visit without its second record gets one, so that the flag is kept.
        if (c.execute("UPDATE Patient_Data..tbPatient2 SET SeniorCitizen = ? WHERE IDNum = ?",
                      {flag, idNum}) == 0)
            c.execute("INSERT INTO Patient_Data..tbPatient2 (IDNum, SeniorCitizen) VALUES (?, ?)",
                      {idNum, flag});
        tx.commit();
    });
}

void WriteSeniorCitizenID(db::Connection& c, const QString& hospNum, const QString& typed) {
    // A blank entry leaves any stored ID untouched rather than clearing it; non-blank text is
    // stored untrimmed.
    if (typed.trimmed().isEmpty())
        return;
    c.execute("UPDATE Patient_Data..tbMaster SET SeniorCitizenID = ? WHERE HospNum = ?",
              {typed, hospNum});
}

} // namespace discounts
