/*
 * Holds the database side of the discharge notices: the clearance check, the marks left after a
 * processing sheet prints, and loading and saving the cut-off time. Each function is a
 * db::Connection call whose values pass through discharge_rules. Only saveCutOffTime opens its own
 * transaction and catches failures. The others let the connection's exceptions reach the caller.
 */
#include "notices/discharge_store.h"

#include "base/dates.h"
#include "db/connection.h"
#include "db/db_error.h"

namespace notices {

QString errorDescription(const std::exception& error) {
    // A db::DbError gives its own message; any other exception gives what(), decoded with the
    // local 8-bit encoding.
    if (const auto* db = dynamic_cast<const db::DbError*>(&error))
        return db->message();
    return QString::fromLocal8Bit(error.what());
}

bool patientCleared(db::Connection& c, const QString& admissionNumber) {
    const db::Recordset answer =
        c.call(QStringLiteral("Billing.dbo.fn_IsPatientCleared"), {admissionNumber});
    // An empty result becomes a missing answer, which counts as not cleared.
    return clearanceAnswerClears(
        answer.eof() ? std::nullopt : std::optional(answer.field(QStringLiteral("IsCleared"))));
}

void markSheetPrinted(db::Connection& c, const QString& admissionNumber,
                      const QString& employeeCode) {
    // None of the three results is read.
    c.call(QStringLiteral("Billing..sp_Billing_UpdatePrintingDate"),
           {admissionNumber, employeeCode});
    c.call(QStringLiteral("Billing..sp_Billing_UpdateStatusHBPS"), {admissionNumber});
    c.call(QStringLiteral("Billing..sp_BILLING_AutoClearNotices"), {admissionNumber, employeeCode});
}

std::optional<QTime> loadCutOffTime(db::Connection& c) {
    const db::Recordset rows =
        c.query(QStringLiteral("SELECT CutOffClearanceTime FROM Patient_Data..tbHospitalInfo"));
    // Without a settings row there is no time; otherwise only the first row is read.
    if (rows.eof())
        return std::nullopt;
    return cutOffTime(rows.field(QStringLiteral("CutOffClearanceTime")));
}

bool saveCutOffTime(db::Connection& c, const QTime& time, const QString& employeeCode) {
    const QString text = cutOffText(time);
    try {
        auto tx = c.transaction();
        // When no row is updated, there is no settings row; it returns before logging and before
        // commit.
        if (c.execute(QStringLiteral("UPDATE Patient_Data..tbHospitalInfo "
                                     "SET CutOffClearanceTime = ?"),
                      {text}) == 0)
            return false;
        c.execute(QStringLiteral("INSERT INTO Billing..tbBillClearanceLog "
                                 "(Transdate, CutOffTime, UserID) VALUES (?, ?, ?)"),
                  {base::sqlDateTime(c.serverNow()), text, employeeCode});
        // Commit is reached only after both statements succeed.
        tx.commit();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace notices
