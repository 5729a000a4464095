#include "db/connection.h"
#include "db/procedure_registry.h"
#include "server/procedures/consolidation_rules.h"
#include "server/procedures/procedures.h"

namespace server {

void registerNotices(db::ProcedureRegistry& registry) {
    // () a row per discharge notice waiting for billing (the condition of
    // sp_BILLING_SearchDischargeNotices): sheet not printed, admission not billed.
    registry.add(QStringLiteral("Billing..sp_BILLING_CheckDischargeNotices"),
                 [](db::Connection& c, const QVariantList&) {
                     return c.query("SELECT n.IDNum, n.NoticeDate "
                                    "FROM Station..tbNurseDischargeNotice n "
                                    "JOIN Patient_Data..tbPatient p ON p.IDNum = n.IDNum "
                                    "WHERE COALESCE(n.RecordStatus, '') <> 'P' "
                                    "AND p.BillingDate IS NULL");
                 });
    // () a row per visit the consolidation waiting list offers.
    registry.add(QStringLiteral("Billing..sp_BILLING_CheckPatientsForConsolidation"),
                 [](db::Connection& c, const QVariantList&) {
                     return c.query(consolidationCandidatesSql());
                 });
    // () the pharmacy's notices billing has not cleared, oldest first.
    registry.add(QStringLiteral("Billing..spBilling_ReportTotalPharmacy"),
                 [](db::Connection& c, const QVariantList&) {
                     return c.query("SELECT IDNum, HospNum, Description, Amount, NoticeDate "
                                    "FROM Billing..tbPharmacyNotice "
                                    "WHERE COALESCE(Cleared, 0) = 0 ORDER BY NoticeDate");
                 });
}

} // namespace server
