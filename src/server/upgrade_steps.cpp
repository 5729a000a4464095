#include "server/upgrade_steps.h"

#include "db/connection.h"

namespace server {

namespace {

// The billing rights the second user-settings window lists, in its order.
void seedBillingAccessTypes(db::Connection& c) {
    const QList<QPair<const char*, const char*>> types{
        {"Verify", "Verification"},
        {"BuildFile", "Build File"},
        {"Reports", "Reports"},
        {"Discharge", "Close / Open Bill"},
        {"Consolidate", "Consolidate / Unconsolidate Bill"},
        {"PartitionAccount", "Partition Account"},
        {"UpdateAccount", "Update Account"},
        {"SOA", "Statement of Accounts"},
        {"ClearanceSlip", "Clearance Slip"},
        {"ClearanceOverride", "Update Discharge Notice"},
        {"HPBS", "Discharge Notice"},
        {"RevokeHBPS", "Revoke Discharge Notice"},
        {"PaymentRequest", "Request of Payment"},
        {"ComputeDiscount", "Discount Computation"},
        {"UpdateBill", "Update Bill"},
        {"AdjustBill", "Adjust Bill"},
        {"RoomUpgrade", "Room Upgrade"},
        {"RUVComputation", "RUV Computation"},
        {"ResetPartation", "Reset Partation"},
    };
    int position = 0;
    for (const auto& [name, description] : types)
        c.execute(QStringLiteral("INSERT OR IGNORE INTO Billing..tbBillingAccessType "
                                 "(FormType, Name, Description, Position) VALUES ('2', ?, ?, ?)"),
                  {QString::fromLatin1(name), QString::fromLatin1(description), ++position});
}

} // namespace

const std::vector<UpgradeStep>& upgradeSteps() {
    // Step 1 marks the first schema; later steps append here, never change.
    static const std::vector<UpgradeStep> steps{
        {1, [](db::Connection&) {}},
        // The nursing stations' pending requests live under the name the other modules use;
        // the names are searched through their folded index now.
        {2,
         [](db::Connection& c) {
             c.execute("DROP INDEX IF EXISTS Patient_Data.ixMasterLastNameNoCase");
             if (!c.tableExists(QStringLiteral("Station"), QStringLiteral("tbNurseRequest")))
                 return;
             c.execute("INSERT INTO Station..tbNurseCommunicationFile (RequestID, IDNum, "
                       "RevenueID, ItemID, Quantity, RequestDate, Status) SELECT RequestID, "
                       "IDNum, RevenueID, ItemID, Quantity, RequestDate, Status "
                       "FROM Station..tbNurseRequest");
             c.execute("DROP TABLE Station..tbNurseRequest");
         }},
        {3, seedBillingAccessTypes},
        // The special procedures' texts are kept under the window's own word again.
        {4,
         [](db::Connection& c) {
             if (!c.tableExists(QStringLiteral("Billing"),
                                QStringLiteral("tbBillSpecialProcedureDetail")))
                 return;
             c.execute("INSERT OR REPLACE INTO Billing..tbBillSpecialProcedureSpecification "
                       "(IDNum, RefNum, Specification, RevenueID, Amount, RequestNum) SELECT "
                       "IDNum, RefNum, Detail, RevenueID, Amount, RequestNum "
                       "FROM Billing..tbBillSpecialProcedureDetail");
             c.execute("DROP TABLE Billing..tbBillSpecialProcedureDetail");
         }},
    };
    return steps;
}

} // namespace server
