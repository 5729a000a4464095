#include "server/schema.h"

#include "db/connection.h"
#include "db/db_error.h"
#include "db/postgres_backend.h"
#include "db/postgres_statements.h"
#include "db/sqlite_backend.h"
#include "server/upgrade_steps.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <algorithm>
#include <mutex>

static void initSchemaResources() {
    Q_INIT_RESOURCE(schema);
}

namespace server {

namespace {

const QString kScratch = QStringLiteral("schema_scratch");

QString readScript(const QString& database) {
    QFile file(QStringLiteral(":/schema/%1.sql").arg(database));
    if (!file.open(QIODevice::ReadOnly))
        throw db::DbError(QStringLiteral("The schema of %1 is missing.").arg(database));
    return QString::fromUtf8(file.readAll());
}

struct ColumnInfo {
    QString name;
    QString type;
    QVariant defaultValue;
    bool notNull = false;
};

QVector<ColumnInfo> columnInfo(db::Connection& c, const QString& schema, const QString& table) {
    db::Recordset rs = c.query(
        QStringLiteral("SELECT name, type, dflt_value, \"notnull\" FROM pragma_table_info(?, ?)"),
        {table, schema});
    QVector<ColumnInfo> columns;
    for (; !rs.eof(); rs.next())
        columns.push_back(
            {rs.text("name"), rs.text("type"), rs.field("dflt_value"), rs.flag("notnull")});
    return columns;
}

bool objectExists(db::Connection& c, const QString& schema, const QString& type,
                  const QString& name) {
    return !c.query(QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE type = ? AND "
                                   "lower(name) = lower(?)")
                        .arg(schema),
                    {type, name})
                .eof();
}

// What a file of an older stamp holds all the same, by database: the tables every program that
// stamped its files made, then those every earlier program made (its files are stamped 0).
// Past programs' schemas, which do not change: a table added to a script is not listed here,
// one dropped from a script leaves the lists.
struct PastTables {
    QStringList stamped;
    QStringList unstamped;
};

const QHash<QString, PastTables>& pastTables() {
    static const QHash<QString, PastTables> tables{
        {QStringLiteral("Billing"),
         {{"tbHospitalInfo", "tbBilling_UserLogin", "tbBilling_Users", "tbFinancialUserSettings",
           "tbBillPasswords", "tbBillConsolidation", "tbBillDailyBill", "tbBillOPDailyOut",
           "tbParsLastNumber", "tbBillChargeSlip", "tbPARSLastRefNum",
           "tbParsMultipleCompanyMaster", "tbBillCreditStatus", "tbPharmacyNotice",
           "tbBilling_RevenueMatch", "tbBillSeniorDiscount", "tbBillSeniorDiscountItems",
           "tbBillHMOCharges_Ver1", "tbBillFooter", "tbBillHMOCharges", "tbSOAWorkData",
           "tbSOANumberSeries", "tbBillSOANumber", "tbBillPrintSequence", "tbParsLastCertNum",
           "tbBillingNumCounter", "tbPHClassification", "tbBillProcCert", "tbBillProcCertNumber",
           "tbBillEstimatedPHIC", "tbBillingAccessType"},
          {"tbHospitalInfo", "tbBilling_UserLogin", "tbBilling_Users", "tbFinancialUserSettings",
           "tbBillDailyBill", "tbBillOPDailyOut", "tbParsLastNumber", "tbBillChargeSlip",
           "tbPARSLastRefNum"}}},
        {QStringLiteral("Build_File"),
         {{"tbCoRevenueCode", "tbCoDoctor", "tbCoDoctorBill", "tbcoRoom", "tbcoAddress",
           "tbcoCompany", "tbcoEmployeeAccountDiscount", "tbcoReligion", "tbcoNationality",
           "tbcoCivilStatus", "tbcoStation", "tbcoExamination", "tbcoOtherRevenue",
           "tbCoBusinessClass", "tbCoAdmPackage", "tbcoService", "tbCoDiscountRates",
           "tbCoDiscount_PerItem", "tbPatientProblem", "tbCoRUV", "tbCoRUVFactor"},
          {"tbCoRevenueCode", "tbCoDoctor", "tbcoRoom", "tbcoAddress"}}},
        {QStringLiteral("Patient_Data"),
         {{"tbHospitalInfo", "tbMaster", "tbPatient", "tbOutPatient", "tbPatient2",
           "tbCardMaster", "PxControlNum", "tbSMSOutbox"},
          {"tbHospitalInfo", "tbMaster", "tbPatient", "tbOutPatient", "tbPatient2"}}},
        {QStringLiteral("Medicare"),
         {{"tbMedicarePF", "tbMedicareCharges", "tbMedicareMembership", "tbMedForm1",
           "tbQualityObjective", "tbMedicareTypes", "tbMedRates", "tbMedicareMemberCaseType",
           "tbMedicareBillCaseType", "tbMedicareDoctorType"},
          {}}},
        {QStringLiteral("Station"),
         {{"TBNURSEDISCHARGENOTICE", "tbNurseCommunicationFile", "tbPatientProblem"},
          {"TBNURSEDISCHARGENOTICE"}}},
    };
    return tables;
}

// A database file that was reconciled with a script keeps the script's fingerprint in its
// header (user_version), so that later openings need not compare any table.
int fingerprint(const QString& script) {
    const QByteArray hash =
        QCryptographicHash::hash(script.toUtf8(), QCryptographicHash::Sha1).left(4);
    const quint32 bits = (quint32(quint8(hash[0])) << 24) | (quint32(quint8(hash[1])) << 16) |
                         (quint32(quint8(hash[2])) << 8) | quint32(quint8(hash[3]));
    return int(bits & 0x7fffffff) | 1; // never 0, the value of a file never reconciled
}

// On the server the fingerprint is the schema's comment.
int storedFingerprint(db::Connection& c, const QString& database) {
    if (c.onServer())
        return c.scalar(QStringLiteral("SELECT obj_description(oid, 'pg_namespace') FROM "
                                       "pg_catalog.pg_namespace WHERE nspname = ?"),
                        {db::PostgresBackend::schemaName(database)})
            .toInt();
    return c.scalar(QStringLiteral("PRAGMA %1.user_version")
                        .arg(db::SqliteBackend::schemaName(database)))
        .toInt();
}

void storeFingerprint(db::Connection& c, const QString& database) {
    const int value = fingerprint(readScript(database));
    if (c.onServer())
        c.execute(QStringLiteral("COMMENT ON SCHEMA %1 IS '%2'")
                      .arg(db::PostgresBackend::schemaName(database))
                      .arg(value));
    else
        c.execute(QStringLiteral("PRAGMA %1.user_version = %2")
                      .arg(db::SqliteBackend::schemaName(database))
                      .arg(value));
}

// A read only: every file carries its script's fingerprint and every upgrade step is recorded.
bool upToDateNow(db::Connection& c) {
    for (const QString& database : db::databaseNames()) {
        if (storedFingerprint(c, database) != fingerprint(readScript(database)))
            return false;
    }
    if (c.onServer() && !c.tableExists(QStringLiteral("Billing"), QStringLiteral("schema_version")))
        return false;
    return c.scalar(QStringLiteral("SELECT COALESCE(MAX(step), 0) FROM Billing..schema_version"))
               .toInt() == currentSchemaVersion();
}

// A script's CREATE TABLE statement; the table's name is the first capture.
const QRegularExpression& createTablePattern() {
    static const QRegularExpression pattern(QStringLiteral("^CREATE\\s+TABLE\\s+(\\w+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

const QRegularExpression& createIndexPattern() {
    static const QRegularExpression pattern(
        QStringLiteral("^CREATE\\s+(UNIQUE\\s+)?INDEX\\s+(\\w+)\\s+ON\\s+(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// Creates what the script names and the folder lacks; adds columns a table has gained.
void reconcile(db::Connection& c, const QString& database) {
    const QString schema = db::SqliteBackend::schemaName(database);

    for (const QString& statement : splitStatements(readScript(database))) {
        if (const auto m = createTablePattern().match(statement); m.hasMatch()) {
            const QString table = m.captured(1);
            const QString body = statement.mid(m.capturedEnd(1));
            if (!objectExists(c, schema, QStringLiteral("table"), table)) {
                c.execute(QStringLiteral("CREATE TABLE %1.%2%3").arg(schema, table, body));
                continue;
            }
            c.execute(QStringLiteral("CREATE TABLE %1.%2%3").arg(kScratch, table, body));
            const auto have = columnInfo(c, schema, table);
            for (const ColumnInfo& wanted : columnInfo(c, kScratch, table)) {
                const bool present = std::any_of(have.begin(), have.end(), [&](const auto& h) {
                    return h.name.compare(wanted.name, Qt::CaseInsensitive) == 0;
                });
                if (present)
                    continue;
                QString add = QStringLiteral("ALTER TABLE %1.%2 ADD COLUMN %3 %4")
                                  .arg(schema, table, wanted.name, wanted.type);
                if (!wanted.defaultValue.isNull())
                    add += QStringLiteral(" DEFAULT ") + wanted.defaultValue.toString();
                if (wanted.notNull)
                    add += QStringLiteral(" NOT NULL");
                c.execute(add);
            }
            c.execute(QStringLiteral("DROP TABLE %1.%2").arg(kScratch, table));
        } else if (const auto m = createIndexPattern().match(statement); m.hasMatch()) {
            const QString index = m.captured(2);
            if (!objectExists(c, schema, QStringLiteral("index"), index))
                c.execute(QString(statement).insert(m.capturedStart(2), schema + QLatin1Char('.')));
        } else {
            throw db::DbError(QStringLiteral("The schema of %1 holds a statement other than "
                                             "CREATE TABLE or CREATE INDEX.")
                                  .arg(database),
                              statement);
        }
    }
}

// The server's form of reconcile: the same script, its types in the server's words.
void reconcileOnServer(db::Connection& c, const QString& database) {
    const QString schema = db::PostgresBackend::schemaName(database);
    c.execute(QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(schema));
    QSet<QString> have;
    for (db::Recordset rs = c.query(QStringLiteral("SELECT table_name || '.' || column_name FROM "
                                                   "information_schema.columns WHERE "
                                                   "table_schema = ?"),
                                    {schema});
         !rs.eof(); rs.next())
        have.insert(rs.field(0).toString());
    for (const QString& statement : splitStatements(readScript(database))) {
        if (const auto m = createTablePattern().match(statement); m.hasMatch()) {
            const QString table = m.captured(1);
            const QString body = statement.mid(m.capturedEnd(1));
            // A table may come in more than one statement, each adding columns.
            const bool created = !c.tableExists(database, table);
            if (created)
                c.execute(c.backend().createTableSql(database, table, body));
            for (const QString& column : db::PostgresBackend::columnDefinitions(table, body)) {
                // The server folds a plain name to lower case and keeps a quoted one.
                const QString name = column.startsWith(QLatin1Char('"'))
                                         ? column.section(QLatin1Char('"'), 1, 1)
                                         : column.section(QLatin1Char(' '), 0, 0).toLower();
                const QString key = table.toLower() + QLatin1Char('.') + name;
                if (!created && !have.contains(key))
                    c.execute(QStringLiteral("ALTER TABLE %1.%2 ADD COLUMN %3")
                                  .arg(schema, table, column));
                have.insert(key);
            }
        } else if (const auto m = createIndexPattern().match(statement); m.hasMatch()) {
            c.execute(QString(statement)
                          .insert(m.capturedStart(3), schema + QLatin1Char('.'))
                          .insert(m.capturedStart(2), QStringLiteral("IF NOT EXISTS ")));
        } else {
            throw db::DbError(QStringLiteral("The schema of %1 holds a statement other than "
                                             "CREATE TABLE or CREATE INDEX.")
                                  .arg(database),
                              statement);
        }
    }
}

// A date column is a timestamp here, yet the program's SQL reads it as its ISO text, as in a
// data folder: TransDate LIKE '2026-12%', TransDate <= substr(?, 1, 10) || ' 23:59:59'. A date
// beside a text compares as its text, so "" stands before every date as it does there.
void prepareDateOperators(db::Connection& c) {
    struct Operator {
        const char* symbol;
        const char* name;
        const char* sql;
        bool bothWays;
    };
    static const Operator operators[] = {
        {"=", "eq", "=", true},          {"<>", "ne", "<>", true},
        {"<", "lt", "<", true},          {"<=", "le", "<=", true},
        {">", "gt", ">", true},          {">=", "ge", ">=", true},
        {"~~*", "ilike", "ILIKE", false}, {"!~~*", "not_ilike", "NOT ILIKE", false}};
    const QString date = QStringLiteral("timestamp");
    const QString text = QStringLiteral("text");
    // An argument as the program reads it: a date as its ISO text.
    const auto read = [&](const QString& type, const char* argument) {
        const QString name = QLatin1String(argument);
        return type == date ? QStringLiteral("billing.iso_text(%1)").arg(name) : name;
    };
    for (const Operator& o : operators) {
        QList<std::pair<QString, QString>> sides{{date, text}};
        if (o.bothWays)
            sides.append({text, date});
        for (const auto& [left, right] : sides) {
            const QString function =
                QStringLiteral("billing.%1_%2_%3").arg(left, right, QLatin1String(o.name));
            c.execute(QStringLiteral("CREATE OR REPLACE FUNCTION %1(a %2, b %3) RETURNS boolean "
                                     "LANGUAGE sql IMMUTABLE AS $$ SELECT %4 %5 %6 $$")
                          .arg(function, left, right, read(left, "a"), QLatin1String(o.sql),
                               read(right, "b")));
            // Operators have no CREATE OR REPLACE.
            const bool exists =
                !c.scalar(QStringLiteral("SELECT 1 FROM pg_catalog.pg_operator o JOIN "
                                         "pg_catalog.pg_namespace n ON n.oid = o.oprnamespace "
                                         "WHERE n.nspname = 'billing' AND o.oprname = ? AND "
                                         "o.oprleft = CAST(? AS regtype) AND o.oprright = "
                                         "CAST(? AS regtype)"),
                          {QLatin1String(o.symbol), left, right})
                     .isNull();
            if (!exists)
                c.execute(QStringLiteral("CREATE OPERATOR billing.%1 (LEFTARG = %2, RIGHTARG = "
                                         "%3, FUNCTION = %4)")
                              .arg(QLatin1String(o.symbol), left, right, function));
        }
    }
}

// What the server needs beside the tables: the caseless comparison SQLite calls NOCASE, and
// SQLite's functions the program's SQL calls, in Billing, first on every connection's path.
void prepareServer(db::Connection& c) {
    c.execute(QStringLiteral("CREATE SCHEMA IF NOT EXISTS billing"));
    // A text that is no date gives NULL, as in SQLite.
    c.execute(QStringLiteral(
        "CREATE OR REPLACE FUNCTION billing.datetime(value text) RETURNS text LANGUAGE plpgsql "
        "IMMUTABLE AS $$ BEGIN RETURN to_char(CAST(value AS timestamp), "
        "'YYYY-MM-DD HH24:MI:SS'); EXCEPTION WHEN others THEN RETURN NULL; END $$"));
    // A date column is a timestamp here; the program's SQL reads it as its ISO text, as in a
    // data folder: substr(TransDate, 1, 10), TransDate LIKE '2026-12%', datetime(AdmDate).
    c.execute(QStringLiteral(
        "CREATE OR REPLACE FUNCTION billing.iso_text(value timestamp) RETURNS text LANGUAGE sql "
        "IMMUTABLE AS $$ SELECT to_char(value, 'YYYY-MM-DD HH24:MI:SS') $$"));
    // EndOfDay(?), a report's upper bound, as a date: beside text a date compares through
    // iso_text, which no index serves. A text that does not start with a day selects nothing.
    c.execute(QStringLiteral(
        "CREATE OR REPLACE FUNCTION billing.endofday(value text) RETURNS timestamp LANGUAGE sql "
        "IMMUTABLE AS $$ SELECT CASE WHEN value ~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}' THEN "
        "make_timestamp(CAST(substr(value, 1, 4) AS integer), CAST(substr(value, 6, 2) AS "
        "integer), CAST(substr(value, 9, 2) AS integer), 23, 59, 59) END $$"));
    c.execute(QStringLiteral(
        "CREATE OR REPLACE FUNCTION billing.datetime(value timestamp) RETURNS text LANGUAGE sql "
        "IMMUTABLE AS $$ SELECT billing.iso_text(value) $$"));
    c.execute(QStringLiteral(
        "CREATE OR REPLACE FUNCTION billing.substr(value timestamp, start integer) RETURNS text "
        "LANGUAGE sql IMMUTABLE AS $$ SELECT substr(billing.iso_text(value), start) $$"));
    c.execute(QStringLiteral(
        "CREATE OR REPLACE FUNCTION billing.substr(value timestamp, start integer, count "
        "integer) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT substr(billing.iso_text("
        "value), start, count) $$"));
    prepareDateOperators(c);
    // The demo's days move with the calendar: a date column by days, a text one where it
    // starts with a date.
    c.execute(QStringLiteral(
        "CREATE OR REPLACE FUNCTION billing.shift_days(value timestamp, days integer) RETURNS "
        "timestamp LANGUAGE sql IMMUTABLE AS $$ SELECT value + days * interval '1 day' $$"));
    c.execute(QStringLiteral(
        "CREATE OR REPLACE FUNCTION billing.shift_days(value date, days integer) RETURNS date "
        "LANGUAGE sql IMMUTABLE AS $$ SELECT value + days $$"));
    c.execute(QStringLiteral(
        "CREATE OR REPLACE FUNCTION billing.shift_days(value text, days integer) RETURNS text "
        "LANGUAGE sql IMMUTABLE AS $$ SELECT to_char(CAST(substr(value, 1, 10) AS date) + "
        "days, 'YYYY-MM-DD') || substr(value, 11) $$"));
    c.execute(QStringLiteral(
        "CREATE OR REPLACE FUNCTION billing.group_concat_step(list text, value text) RETURNS "
        "text LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN value IS NULL THEN list WHEN list "
        "IS NULL THEN value ELSE list || ',' || value END $$"));
    c.execute(QStringLiteral("CREATE OR REPLACE AGGREGATE billing.group_concat(text) (SFUNC = "
                             "billing.group_concat_step, STYPE = text)"));
    // The one form the program prints numbers with: "%.Nf".
    c.execute(QStringLiteral(
        "CREATE OR REPLACE FUNCTION billing.printf(format text, value numeric) RETURNS text "
        "LANGUAGE sql IMMUTABLE AS $$ SELECT CAST(round(value, CAST(substring(format FROM "
        "'^%\\.(\\d+)f$') AS integer)) AS text) $$"));
    if (c.scalar(QStringLiteral("SELECT 1 FROM pg_catalog.pg_collation WHERE collname = "
                                "'nocase'"))
            .isNull())
        c.execute(QStringLiteral("CREATE COLLATION billing.nocase (provider = icu, locale = "
                                 "'und-u-ks-level2', deterministic = false)"));
}

} // namespace

bool schemaUpToDate(db::Connection& c) {
    initSchemaResources();
    if (c.onServer()) {
        static std::once_flag spelled;
        std::call_once(spelled, [] {
            static const QRegularExpression column(QStringLiteral("^\\s+(\\w+)\\s+[A-Z]"),
                                                   QRegularExpression::MultilineOption);
            for (const QString& database : db::databaseNames()) {
                QStringList names;
                for (auto m = column.globalMatch(readScript(database)); m.hasNext();)
                    names << m.next().captured(1);
                db::addColumnSpellings(names);
            }
        });
    }
    return upToDateNow(c);
}

QStringList splitStatements(const QString& script) {
    QStringList statements;
    QString current;
    bool inString = false;
    for (int i = 0; i < script.size(); ++i) {
        const QChar ch = script[i];
        if (!inString && ch == QLatin1Char('-') && i + 1 < script.size() &&
            script[i + 1] == QLatin1Char('-')) {
            while (i < script.size() && script[i] != QLatin1Char('\n'))
                ++i;
            current += QLatin1Char('\n');
            continue;
        }
        if (ch == QLatin1Char('\''))
            inString = !inString;
        if (!inString && ch == QLatin1Char(';')) {
            if (!current.trimmed().isEmpty())
                statements << current.trimmed();
            current.clear();
            continue;
        }
        current += ch;
    }
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

QStringList schemaTables(const QString& database) {
    initSchemaResources();
    QStringList tables;
    for (const QString& statement : splitStatements(readScript(database)))
        if (const auto m = createTablePattern().match(statement); m.hasMatch())
            // A table the script creates twice gains the second statement's columns.
            if (!tables.contains(m.captured(1), Qt::CaseInsensitive))
                tables << m.captured(1);
    return tables;
}

db::DatabaseSchema databaseSchema(const QString& database) {
    const PastTables past = pastTables().value(database);
    return {schemaTables(database), fingerprint(readScript(database)), past.stamped,
            past.unstamped};
}

int currentSchemaVersion() {
    return upgradeSteps().empty() ? 0 : upgradeSteps().back().number;
}

void upgradeSchema(db::Connection& c) {
    initSchemaResources();
    // Most openings find the databases as this program left them: no write lock is taken then.
    if (schemaUpToDate(c))
        return;
    const bool onServer = c.onServer();
    // A scratch schema receives each table once more, to read the columns it should have.
    if (!onServer)
        c.execute(QStringLiteral("ATTACH DATABASE ':memory:' AS %1").arg(kScratch));
    const auto detach = qScopeGuard([&] {
        if (!onServer)
            c.execute(QStringLiteral("DETACH DATABASE %1").arg(kScratch));
        c.schemaChanged();
    });
    // One transaction: on the server, the schemas too appear whole or not at all.
    auto tx = c.transaction();
    const QStringList before = serverTables(c);
    if (onServer)
        prepareServer(c);
    c.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS Billing..schema_version "
                             "(step INTEGER PRIMARY KEY, applied TEXT)"));
    for (const QString& database : db::databaseNames()) {
        if (onServer)
            reconcileOnServer(c, database);
        else
            reconcile(c, database);
    }
    c.schemaChanged();
    const int done =
        c.scalar(QStringLiteral("SELECT COALESCE(MAX(step), 0) FROM Billing..schema_version"))
            .toInt();
    for (const UpgradeStep& step : upgradeSteps()) {
        if (step.number <= done)
            continue;
        step.apply(c);
        c.execute(QStringLiteral("INSERT INTO Billing..schema_version (step, applied) VALUES "
                                 "(?, GetDate())"),
                  {step.number});
    }
    grantAsTheirSchema(c, before);
    for (const QString& database : db::databaseNames())
        storeFingerprint(c, database);
    tx.commit();
}

} // namespace server
