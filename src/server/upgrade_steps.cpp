#include "server/upgrade_steps.h"

#include "base/money.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/postgres_backend.h"
#include "db/recordset.h"
#include "server/schema.h"

#include <QMap>
#include <QVector>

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

// Loyalty redemptions were stored with the sign of their points (the redemption positive,
// its reversal negative) and reversals without the redemption's reference; they become
// credits, stored negative like the rest, and a reversal takes the reference of the
// redemption it took back (one of the same account, code, item and amount not yet taken
// back, those without a reference first), so that the two net.
void redemptionsAsCredits(db::Connection& c) {
    for (const char* name : {"Billing..tbBillDailyBill", "Billing..tbBillOPDailyOut"}) {
        const QString ledger = QLatin1String(name);
        c.execute(QStringLiteral("UPDATE %1 SET Amount = -Amount WHERE RevenueID IN ('VR', 'DL')")
                      .arg(ledger));
        struct Open {
            QString key;
            QString refNum;
            base::Money amount;
        };
        QVector<Open> open;
        for (db::Recordset r = c.query(
                 QStringLiteral("SELECT LineID, IDNum || '|' || RevenueID || '|' || "
                                "COALESCE(ItemID, '') AS Line, COALESCE(RefNum, '') AS RefNum, "
                                "Amount FROM %1 WHERE RevenueID IN ('VR', 'DL') ORDER BY LineID")
                     .arg(ledger));
             !r.eof(); r.next()) {
            const QString key = r.text(QStringLiteral("Line"));
            const QString refNum = r.text(QStringLiteral("RefNum")).trimmed();
            const base::Money amount = r.money(QStringLiteral("Amount"));
            if (amount < base::Money()) {
                open.push_back({key, refNum, amount});
                continue;
            }
            if (!refNum.isEmpty())
                continue;
            auto taken = open.end();
            for (auto it = open.begin(); it != open.end(); ++it)
                if (it->key == key && it->amount == -amount &&
                    (taken == open.end() || (!taken->refNum.isEmpty() && it->refNum.isEmpty())))
                    taken = it;
            if (taken == open.end())
                continue;
            if (!taken->refNum.isEmpty())
                c.execute(QStringLiteral("UPDATE %1 SET RefNum = ? WHERE LineID = ?").arg(ledger),
                          {taken->refNum, r.field(QStringLiteral("LineID"))});
            open.erase(taken);
        }
    }
}

// A date column holds a date or nothing: the '' older rows kept for "no date" becomes NULL,
// and on the server a date column made as text becomes the date it holds. A value that is no
// date stops the upgrade by name, with nothing changed.
void datesAsDates(db::Connection& c) {
    const QString isoDate = QStringLiteral(
        "^[0-9]{4}-[0-9]{2}-[0-9]{2}( [0-9]{2}:[0-9]{2}(:[0-9]{2}(\\.[0-9]+)?)?)?$");
    for (const QString& database : db::databaseNames()) {
        for (const QString& table : schemaTables(database)) {
            if (!c.tableExists(database, table))
                continue;
            const QString qualified = database + QStringLiteral("..") + table;
            for (const QString& column : c.columns(database, table)) {
                const QString type = db::PostgresBackend::dateType(table, column);
                if (type.isEmpty())
                    continue;
                if (!c.onServer()) {
                    c.execute(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE TRIM(%2) = ''")
                                  .arg(qualified, column));
                    continue;
                }
                const bool text = !c.scalar(QStringLiteral("SELECT 1 FROM information_schema."
                                                           "columns WHERE table_schema = ? AND "
                                                           "table_name = ? AND column_name = ? "
                                                           "AND data_type = 'text'"),
                                            {db::PostgresBackend::schemaName(database),
                                             table.toLower(), column.toLower()})
                                       .isNull();
                if (!text)
                    continue;
                const QVariant wrong = c.scalar(
                    QStringLiteral("SELECT %2 FROM %1 WHERE TRIM(%2) <> '' AND %2 !~ ? LIMIT 1")
                        .arg(qualified, column),
                    {isoDate});
                if (!wrong.isNull())
                    throw db::DbError(QStringLiteral("%1 holds \"%2\" in %3, which is no date. "
                                                     "Correct it, then start the program again.")
                                          .arg(qualified, wrong.toString(), column));
                c.execute(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3 USING "
                                         "CAST(NULLIF(TRIM(%2), '') AS %3)")
                              .arg(qualified, column, type));
            }
        }
    }
}

// One row per counted table ("schema.table"), bumped by the first statement of a transaction
// that writes the table: in that transaction, so the new mark shows with the rows at the commit
// and a rollback takes both back. Bumped once per transaction (`xact`, the last writer), as a
// row updated again and again in one transaction is slower at each update. Run again, it
// changes nothing.
void countLedgerChanges(db::Connection& c) {
    if (!c.onServer())
        return;
    c.execute("CREATE TABLE IF NOT EXISTS billing.change_mark (tbl text PRIMARY KEY, mark bigint "
              "NOT NULL, xact xid8)");
    c.execute("CREATE OR REPLACE FUNCTION billing.count_change() RETURNS trigger LANGUAGE plpgsql "
              "AS $$ BEGIN UPDATE billing.change_mark SET mark = mark + 1, xact = "
              "pg_current_xact_id() WHERE tbl = TG_TABLE_SCHEMA || '.' || TG_TABLE_NAME AND xact "
              "IS DISTINCT FROM pg_current_xact_id(); RETURN NULL; END $$");
    for (const char* name : {"tbbilldailybill", "tbbillopdailyout"}) {
        const QString ledger = QLatin1String(name);
        c.execute("INSERT OR IGNORE INTO billing.change_mark (tbl, mark) VALUES (?, 0)",
                  {QStringLiteral("billing.") + ledger});
        c.execute(QStringLiteral("DROP TRIGGER IF EXISTS count_change ON billing.%1").arg(ledger));
        c.execute(QStringLiteral("CREATE TRIGGER count_change AFTER INSERT OR UPDATE OR DELETE OR "
                                 "TRUNCATE ON billing.%1 FOR EACH STATEMENT EXECUTE FUNCTION "
                                 "billing.count_change()")
                      .arg(ledger));
    }
}

// Each save on the server leaves a receipt in its own transaction, so that a workstation whose
// COMMIT went unanswered can tell on a new session whether the save was stored. Not unique: a
// benchmark replays a save's statements as they were sent.
void keepSaveReceipts(db::Connection& c) {
    if (!c.onServer())
        return;
    c.execute("CREATE TABLE IF NOT EXISTS billing.save_receipt (receipt uuid NOT NULL, made "
              "timestamptz NOT NULL DEFAULT now())");
    c.execute("CREATE INDEX IF NOT EXISTS save_receipt_receipt ON billing.save_receipt (receipt)");
}

// The week's prune of the receipts runs inside a save: by their time it reads only what it
// deletes, not the whole table.
void indexReceiptsByTime(db::Connection& c) {
    if (!c.onServer())
        return;
    c.execute("CREATE INDEX IF NOT EXISTS save_receipt_made ON billing.save_receipt (made)");
}

} // namespace

QStringList serverTables(db::Connection& c) {
    QStringList tables;
    if (!c.onServer())
        return tables;
    for (const QString& database : db::databaseNames())
        for (db::Recordset r = c.query(QStringLiteral("SELECT table_name FROM "
                                                      "information_schema.tables WHERE "
                                                      "table_schema = ? AND table_type = "
                                                      "'BASE TABLE'"),
                                       {db::PostgresBackend::schemaName(database)});
             !r.eof(); r.next())
            tables << db::PostgresBackend::schemaName(database) + QLatin1Char('.') +
                          r.field(0).toString();
    return tables;
}

void grantAsTheirSchema(db::Connection& c, const QStringList& before) {
    QStringList made = serverTables(c);
    made.removeIf([&before](const QString& table) { return before.contains(table); });
    for (const QString& table : std::as_const(made)) {
        const QString schema = table.section(QLatin1Char('.'), 0, 0);
        // Role by role, what the schema's tables that were there give to others than their
        // owner.
        QMap<QString, QStringList> rights;
        for (db::Recordset r = c.query(
                 QStringLiteral("SELECT DISTINCT CASE WHEN a.grantee = 0 THEN 'PUBLIC' ELSE "
                                "quote_ident(g.rolname) END AS grantee, a.privilege_type AS "
                                "privilege FROM pg_catalog.pg_class t JOIN "
                                "pg_catalog.pg_namespace n ON n.oid = t.relnamespace CROSS JOIN "
                                "LATERAL aclexplode(t.relacl) a LEFT JOIN pg_catalog.pg_roles g "
                                "ON g.oid = a.grantee WHERE n.nspname = ? AND t.relkind = 'r' "
                                "AND a.grantee <> t.relowner AND n.nspname || '.' || t.relname "
                                "= ANY (string_to_array(?, ',')) ORDER BY 1, 2"),
                 {schema, before.join(QLatin1Char(','))});
             !r.eof(); r.next())
            rights[r.text(QStringLiteral("grantee"))] << r.text(QStringLiteral("privilege"));
        for (auto it = rights.cbegin(); it != rights.cend(); ++it)
            c.execute(QStringLiteral("GRANT %1 ON %2 TO %3")
                          .arg(it.value().join(QStringLiteral(", ")), table, it.key()));
    }
}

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
        {4, redemptionsAsCredits},
        // The special procedures' texts are kept under the window's own word again.
        {5,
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
        // The name index over the program's own fold gives way to the caseless one, so that
        // the standard tools can check and copy Patient_Data.db.
        {6, [](db::Connection& c) {
             c.execute("DROP INDEX IF EXISTS Patient_Data.ixMasterLastNameFolded");
         }},
        // A line's DoctorsShare keeps the clerk's "Y"/"N"; the doctor's fee the OR computation
        // priced moves to DoctorsFee (the column comes with the schema).
        {7, [](db::Connection& c) {
             for (const char* name : {"tbBillDailyBill", "tbBillOPDailyOut"}) {
                 const QString ledger = QStringLiteral("Billing..") + QLatin1String(name);
                 if (c.onServer())
                     c.execute(QStringLiteral("ALTER TABLE %1 ALTER COLUMN DoctorsShare TYPE text "
                                              "USING DoctorsShare::text")
                                   .arg(ledger));
                 c.execute(QStringLiteral("UPDATE %1 SET DoctorsFee = CAST(DoctorsShare AS NUMERIC), "
                                          "DoctorsShare = NULL WHERE DoctorsShare IS NOT NULL "
                                          "AND DoctorsShare NOT IN ('Y', 'N', '')")
                               .arg(ledger));
             }
         }},
        {8, datesAsDates},
        // The server counts each committed change of a ledger, so that a workstation can tell
        // whether the sums it keeps of a bill still hold (a data folder's file tells it).
        {9, countLedgerChanges},
        // The caseless name index gives way to one in the patient list's order, which starts
        // with the same caseless last name.
        {10, [](db::Connection& c) {
             c.execute("DROP INDEX IF EXISTS Patient_Data.ixMasterLastNameCaseless");
         }},
        {11, keepSaveReceipts},
        // The refund vouchers' index by bill and plain number gives way to one by the number as
        // the income reports compare it, which the server's plan can search by.
        {12, [](db::Connection& c) {
             c.execute("DROP INDEX IF EXISTS Billing.ixRefundVoucherIDNum");
         }},
        {13, indexReceiptsByTime},
    };
    return steps;
}

const QStringList& tablesFilledBySteps() {
    static const QStringList tables{QStringLiteral("Billing..tbBillingAccessType")};
    return tables;
}

} // namespace server
