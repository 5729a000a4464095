#include "base/dates.h"
#include "db/connection.h"
#include "db/procedure_registry.h"
#include "server/procedures/procedures.h"

namespace server {

void registerReportFamilies(db::ProcedureRegistry& registry); // report_families.cpp

void registerMainMenuReports(db::ProcedureRegistry& registry) {
    registerReportFamilies(registry);
    // (reference number) the posted lines of both ledgers under that document number; the
    // server compares without regard to case or trailing blanks, and "" finds nothing.
    registry.add(QStringLiteral("Billing..sp_PARS_SearchRefNum"), [](db::Connection& c,
                                                                     const QVariantList& args) {
        const QString refNum = args.value(0).toString();
        return c.query("SELECT IDNum, RefNum, TransDate, RevenueID, ItemID, Quantity, Amount "
                       "FROM Billing..tbBillDailyBill "
                       "WHERE ? <> '' AND UPPER(RTRIM(RefNum)) = UPPER(RTRIM(?)) "
                       "UNION ALL "
                       "SELECT IDNum, RefNum, TransDate, RevenueID, ItemID, Quantity, Amount "
                       "FROM Billing..tbBillOPDailyOut "
                       "WHERE ? <> '' AND UPPER(RTRIM(RefNum)) = UPPER(RTRIM(?))",
                       {refNum, refNum, refNum, refNum});
    });
    // () the admissions not discharged whose nurse's notice lets them stay only up to a time
    // already past: name, admission, admitted, bill-up-to, whole hours beyond it; longest
    // past first.
    registry.add(
        QStringLiteral("BILLING..sp_Billing_List_Of_Overstaying_Patients"),
        [](db::Connection& c, const QVariantList&) {
            const QDateTime now = c.serverNow();
            db::Recordset rows = c.query(
                "SELECT COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') || ' ' || "
                "COALESCE(m.MiddleName, '') AS PatientName, p.IDNum, p.AdmDate, n.BillUpTo "
                "FROM Patient_Data..tbPatient p "
                "JOIN Station..tbNurseDischargeNotice n ON n.IDNum = p.IDNum "
                "LEFT JOIN Patient_Data..tbMaster m ON m.HospNum = p.HospNum "
                "WHERE p.DcrDate IS NULL AND COALESCE(n.BillUpTo, '') <> '' "
                "AND n.BillUpTo < ? ORDER BY n.BillUpTo, p.IDNum",
                {base::sqlDateTime(now)});
            db::Recordset result({QStringLiteral("PatientName"), QStringLiteral("IDNum"),
                                  QStringLiteral("AdmDate"), QStringLiteral("BillUpTo"),
                                  QStringLiteral("Excess")},
                                 {});
            for (; !rows.eof(); rows.next()) {
                const auto upTo = base::parseDateTime(rows.text("BillUpTo"));
                const qint64 hours = upTo ? upTo->secsTo(now) / 3600 : 0;
                result.addRow({rows.text("PatientName").trimmed(), rows.text("IDNum"),
                               rows.field("AdmDate"), rows.field("BillUpTo"), hours});
            }
            return result;
        });
}

} // namespace server
