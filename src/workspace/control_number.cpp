/*
 * Builds a patient's control number from a prefix, the date and a counter drawn for that prefix.
 * It stores the number on the inpatient or outpatient record inside the same transaction as the
 * counter draw.
 */
#include "workspace/control_number.h"

#include "base/dates.h"
#include "base/numbers.h"
#include "db/connection.h"
#include "db/counter.h"
#include "db/retry.h"

namespace workspace {

QString controlNumberPrefix(const QString& idNum) {
    // A trimmed IDNum that is numeric gives IPD (the admission table); any other gives OPD.
    return base::isNumeric(idNum.trimmed()) ? QStringLiteral("IPD") : QStringLiteral("OPD");
}

QString controlNumber(const QString& prefix, const QDate& today, qint64 counter) {
    // Example: prefix "IPD" and counter 42 give "IPD", then the formatted date, then "000042".
    return prefix + base::formatDateTime(today, QStringLiteral("yyyymm")) +
           base::formatNumber(double(counter), QStringLiteral("000000"));
}

QString assignControlNumber(db::Connection& c, const QString& idNum, const QDate& today) {
    const QString prefix = controlNumberPrefix(idNum);
    const bool admission = prefix == QLatin1String("IPD");
    // Each run of the lambda draws its own counter and commits it together with the update in its
    // own transaction.
    return db::retrySave(c, [&] {
        auto tx = c.transaction();
        const QString number =
            controlNumber(prefix, today,
                          db::drawCounter(c, QStringLiteral("Patient_Data..PxControlNum"), prefix));
        c.execute(admission ? QStringLiteral("UPDATE Patient_Data..tbPatient SET ControlNum = ? "
                                             "WHERE IDNum = ?")
                            : QStringLiteral("UPDATE Patient_Data..tbOutPatient SET ControlNum = ? "
                                             "WHERE IDNum = ?"),
                  {number, idNum.trimmed()});
        tx.commit();
        return number;
    });
}

} // namespace workspace
