/*
 * Builds the embedded server's procedure table by passing the one registry from
 * ProcedureRegistry::instance() to each family's registration function in turn. Each family adds
 * its procedures under their names with registry.add, as registerPhicEstimate and
 * registerPromissoryNotes do, so those names become callable once this has run. A new family needs
 * a declaration in procedures.h and a call here. A family that is declared but never called from
 * here registers nothing.
 */
#include "server/procedures/procedures.h"

#include "db/procedure_registry.h"

namespace server {

void registerProcedures() {
    // This is a reference, not a copy, so every family adds to the same shared instance.
    auto& registry = db::ProcedureRegistry::instance();
    registerNumberSeries(registry);
    registerSessionLog(registry);
    registerConsolidation(registry);
    registerAccountLookups(registry);
    registerMedicareFees(registry);
    registerUserLogs(registry);
    registerBillSummary(registry);
    registerGuarantors(registry);
    registerAdmissionHeader(registry);
    registerPatientLists(registry);
    registerNotices(registry);
    registerOutPatientDischarge(registry);
    registerUserAccess(registry);
    registerChargeEntry(registry);
    registerDischargeOrders(registry);
    registerPartition(registry);
    registerAccountPartition(registry);
    registerPerItemPartition(registry);
    registerStatements(registry);
    registerHmoStatements(registry);
    registerAccountStatus(registry);
    registerDiscounts(registry);
    registerCertificates(registry);
    registerStatementLines(registry);
    registerRevenueSearch(registry);
    registerMasterFile(registry);
    registerItemHelp(registry);
    registerVisits(registry);
    registerPhicEstimate(registry);
    registerMainMenuReports(registry);
    registerUserSettings(registry);
    registerWorkspaceCommands(registry);
    registerDischargeClearance(registry);
    registerRefundVouchers(registry);
    registerAllocations(registry);
    registerDiscountForms(registry);
    registerAccountMaintenance(registry);
    registerPromissoryNotes(registry);
    registerPatientReports(registry);
    registerVisitDiscounts(registry);
    registerSpecialProcedures(registry);
    registerPackages(registry);
    registerPayerNotices(registry);
    registerAccountReports(registry);
}

} // namespace server
