/*
 * Helpers for the patient statements: one runs the senior-citizen discount procedure only when no
 * details exist yet and a CF amount is posted, one reads the patient's own account name and
 * address, and one reformats an admission date.
 */
#include "soa/patient_reports.h"

#include "base/dates.h"
#include "base/numbers.h"
#include "db/connection.h"

namespace soa {

bool prepareSeniorDiscountDetails(db::Connection& c, const QString& idNum) {
    // Rows already present mean the details exist, so it returns false without calling the
    // procedure.
    if (!c.query(QStringLiteral("SELECT IDNum FROM Billing..tbBillSeniorDiscountDetails "
                                "WHERE IDNum = ?"),
                 {idNum})
             .eof())
        return false;
    // A numeric number is read as an in-patient admission against the daily bill, anything else
    // against the out-patient ledger.
    const QString ledger = base::isNumeric(idNum) ? QStringLiteral("Billing..tbBillDailyBill")
                                                  : QStringLiteral("Billing..tbBillOPDailyOut");
    const db::Recordset posted =
        c.query(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) AS Amount FROM %1 "
                               "WHERE IDNum = ? AND RevenueID = 'CF'")
                    .arg(ledger),
                {idNum});
    // COALESCE turns "no CF rows" into 0, so both a missing and a zero total skip the procedure.
    if (posted.eof() || posted.money(QStringLiteral("Amount")).isZero())
        return false;
    c.call(QStringLiteral("BILLING..spBilling_LoadSeniorDiscountDetails"), {idNum});
    return true;
}

std::pair<QString, QString> accountNameOf(db::Connection& c, const QString& hospNum) {
    const db::Recordset row = c.call(QStringLiteral("Billing..sp_PARS_GetAccountName"), {hospNum});
    if (row.eof())
        return {};
    return {row.text(QStringLiteral("Company")), row.text(QStringLiteral("Address"))};
}

QString confinementDate(const QString& admDate) {
    if (const auto when = base::parseDateTime(admDate))
        return base::formatDateTime(*when, QStringLiteral("MM/dd/yyyy"));
    // Text that does not parse is returned unchanged rather than blank.
    return admDate;
}

} // namespace soa
