/*
 * Declares the entry point that fills the procedure registry and the registration functions of
 * each family that it calls. Each family function takes the registry by reference and adds its
 * procedures under names such as "Billing..sp_PARS_LoadPromisory". registerProcedures in
 * procedures.cpp gets the shared instance and calls these functions one after another. Only
 * references to db::ProcedureRegistry appear here, so the registry's own header is left to the
 * files that define the families. Adding a family means declaring it here, defining it in its own
 * file and calling it from registerProcedures.
 */
#pragma once

namespace db {
// A forward declaration is enough, because every declaration below takes the registry only by
// reference.
class ProcedureRegistry;
}

namespace server {

// Makes every stored procedure and function of the embedded server callable; safe to call
// more than once.
void registerProcedures();

// One family of procedures each.
void registerNumberSeries(db::ProcedureRegistry& registry);
void registerSessionLog(db::ProcedureRegistry& registry);
void registerConsolidation(db::ProcedureRegistry& registry);
void registerAccountLookups(db::ProcedureRegistry& registry);
void registerMedicareFees(db::ProcedureRegistry& registry);
void registerUserLogs(db::ProcedureRegistry& registry);
void registerBillSummary(db::ProcedureRegistry& registry);
void registerGuarantors(db::ProcedureRegistry& registry);
void registerAdmissionHeader(db::ProcedureRegistry& registry);
void registerPatientLists(db::ProcedureRegistry& registry);
void registerNotices(db::ProcedureRegistry& registry);
void registerOutPatientDischarge(db::ProcedureRegistry& registry);
void registerUserAccess(db::ProcedureRegistry& registry);
void registerChargeEntry(db::ProcedureRegistry& registry);
void registerDischargeOrders(db::ProcedureRegistry& registry);
void registerPartition(db::ProcedureRegistry& registry);
void registerAccountPartition(db::ProcedureRegistry& registry);
void registerPerItemPartition(db::ProcedureRegistry& registry);
void registerStatements(db::ProcedureRegistry& registry);
void registerAccountStatus(db::ProcedureRegistry& registry);
void registerDiscounts(db::ProcedureRegistry& registry);
void registerCertificates(db::ProcedureRegistry& registry);
void registerStatementLines(db::ProcedureRegistry& registry);
void registerRevenueSearch(db::ProcedureRegistry& registry);
void registerMasterFile(db::ProcedureRegistry& registry);
void registerItemHelp(db::ProcedureRegistry& registry);
void registerVisits(db::ProcedureRegistry& registry);
// Adds the PHIC estimate procedures: member and bill case types, doctors' fees, actual charges per
// category, saving the estimate, and computing and updating RUV amounts.
void registerPhicEstimate(db::ProcedureRegistry& registry);
void registerMainMenuReports(db::ProcedureRegistry& registry);
void registerUserSettings(db::ProcedureRegistry& registry);
void registerHmoStatements(db::ProcedureRegistry& registry);
void registerWorkspaceCommands(db::ProcedureRegistry& registry);
void registerDischargeClearance(db::ProcedureRegistry& registry);
void registerRefundVouchers(db::ProcedureRegistry& registry);
void registerAllocations(db::ProcedureRegistry& registry);
void registerDiscountForms(db::ProcedureRegistry& registry);
void registerAccountMaintenance(db::ProcedureRegistry& registry);
// Adds loading and upserting a bill's promissory note, and searching, listing, saving and deleting
// co-makers.
void registerPromissoryNotes(db::ProcedureRegistry& registry);
void registerPatientReports(db::ProcedureRegistry& registry);
void registerVisitDiscounts(db::ProcedureRegistry& registry);
void registerSpecialProcedures(db::ProcedureRegistry& registry);
void registerPackages(db::ProcedureRegistry& registry);
void registerPayerNotices(db::ProcedureRegistry& registry);
void registerAccountReports(db::ProcedureRegistry& registry);

} // namespace server
