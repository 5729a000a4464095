/*
 * Serves lookups of an admission's nurse discharge notice and the hourly room charge derived from
 * it. The two search procedures read the notice by IDNum and differ only in columns, the _New form
 * adding RecordStatus. hourlyRate reads the notice's rate and bill-up-to date with the admission
 * date, and returns one row of rate, whole hours and amount, or no row.
 */
#include "base/dates.h"
#include "base/money.h"
#include "db/connection.h"
#include "db/procedure_registry.h"
#include "server/procedures/procedures.h"

#include <cmath>

namespace server {

namespace {

// An empty argument list gives an empty IDNum, which finds no notice.
QString firstArg(const QVariantList& args) {
    return args.isEmpty() ? QString() : args[0].toString();
}

// Returns the column layout with no rows, so callers see the same shape whether or not a charge
// applies.
db::Recordset columnsOnly(const QStringList& columns) {
    return db::Recordset(columns, {});
}

db::Recordset hourlyRate(db::Connection& c, const QVariantList& args) {
    db::Recordset notice =
        c.query(QStringLiteral("SELECT N.HourlyRate, N.BillUpTo, P.AdmDate "
                               "FROM Station..tbNurseDischargeNotice N "
                               "LEFT JOIN Patient_Data..tbPatient P ON P.IDNum = N.IDNum "
                               "WHERE N.IDNum = ?"),
                {firstArg(args)});
    db::Recordset result = columnsOnly(
        {QStringLiteral("HourlyRate"), QStringLiteral("HourCount"), QStringLiteral("Amount")});
    // No notice or a zero rate means the room is not charged by the hour, and the empty result is
    // returned.
    if (notice.eof() || notice.money(QStringLiteral("HourlyRate")).isZero())
        return result;
    const base::Money rate = notice.money(QStringLiteral("HourlyRate"));
    const auto admitted = base::parseDateTime(notice.text(QStringLiteral("AdmDate")));
    const auto upTo = base::parseDateTime(notice.text(QStringLiteral("BillUpTo")));
    // A parseable BillUpTo ends the stay; otherwise it runs to the server's current time.
    const QDateTime end = upTo ? *upTo : c.serverNow();
    // Whole hours stayed so far; a missing admission date counts none.
    const qint64 hours = admitted ? std::max<qint64>(0, admitted->secsTo(end) / 3600) : 0;
    // Example: rate 150, admitted 10:30, end 09:15 next day gives 81,900 seconds, truncated to 22
    // hours and amount 3300.0000; an end before admission is clamped to 0 hours.
    result.addRow({rate.toFixed4(), hours, (rate * double(hours)).toFixed4()});
    return result;
}

} // namespace

void registerDischargeOrders(db::ProcedureRegistry& registry) {
    // (IDNum as given) the admission's nurse discharge order; no row when there is none.
    registry.add(QStringLiteral("Billing..sp_billing_SearchNurseDischargeOrder_New"),
                 [](db::Connection& c, const QVariantList& args) {
                     return c.query(
                         QStringLiteral("SELECT RecordStatus, NoticeDate, OrderedDate, "
                                        "BilledDate, BillUpTo, Remarks, nurse, "
                                        "MedicalFees, FinalDiagnosis, Procedures, OperationDate "
                                        "FROM Station..tbNurseDischargeNotice WHERE IDNum = ?"),
                         {firstArg(args)});
                 });
    // (IDNum) the admission's or visit's discharge notice; no row when there is none.
    registry.add(QStringLiteral("Billing..sp_billing_SearchNurseDischargeOrder"),
                 [](db::Connection& c, const QVariantList& args) {
                     return c.query(
                         QStringLiteral("SELECT NoticeDate, OrderedDate, BilledDate, BillUpTo, "
                                        "Remarks, nurse, MedicalFees, FinalDiagnosis, "
                                        "Procedures, OperationDate "
                                        "FROM Station..tbNurseDischargeNotice WHERE IDNum = ?"),
                         {firstArg(args)});
                 });
    // (IDNum) HourlyRate, HourCount and Amount when the room is charged by the hour.
    registry.add(QStringLiteral("Billing..sp_Billing_GetHourlyRate"), hourlyRate);
}

} // namespace server
