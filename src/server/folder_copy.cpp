/*
 * Moves every row of the program's schema tables from one connection to another and proves the
 * copy before committing it. copyDatabase first checks each table's columns on both sides and
 * checks that the target is empty. Then, inside a transaction held on the source, it counts each
 * table's rows and weighs each bill's balance. It opens one transaction on the target, clears the
 * tables the schema steps fill, and streams each table through copyRows in batched, fully bound
 * multi-row INSERTs. The rows are then recounted and the balances reweighed through the target,
 * and any mismatch raises a DbError before the commit.
 */
#include "server/folder_copy.h"

#include "base/control_characters.h"
#include "base/money.h"
#include "db/connection.h"
#include "db/postgres_backend.h"
#include "db/db_error.h"
#include "server/procedures/bill_figures.h"
#include "server/schema.h"
#include "server/upgrade_steps.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace server {

namespace {

// Values bound to one INSERT: within the lowest limit any engine build sets on a statement.
constexpr int kMaxBoundValues = 999;

// A schema table's database and name. qualified() gives the Database..table form that every
// statement and message here uses, such as Billing..tbBillDailyBill.
struct Table {
    QString database;
    QString name;
    QString qualified() const { return database + QStringLiteral("..") + name; }
};

// Databases come in db::databaseNames order, and each database's tables in schemaTables order. The
// copy, the report and the emptiness check all walk this order.
QVector<Table> schemaTableList() {
    QVector<Table> tables;
    for (const QString& database : db::databaseNames())
        for (const QString& name : schemaTables(database))
            tables.push_back({database, name});
    return tables;
}

// Every refusal ends with the same sentence, and each call here comes before the copy's commit.
[[noreturn]] void refuse(const QString& why) {
    throw db::DbError(why + QStringLiteral(" Nothing was copied."));
}

qint64 rowCount(db::Connection& c, const Table& table) {
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table.qualified()).toLongLong();
}

// EXISTS stops at the first row, where rowCount would count them all.
bool hasRows(db::Connection& c, const Table& table) {
    return c.scalar(QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM %1) THEN 1 ELSE 0 END")
                        .arg(table.qualified()))
               .toInt() == 1;
}

// The original's columns of the table, each of which the copy must have.
QStringList columnsToCopy(db::Connection& from, db::Connection& to, const Table& table) {
    // An empty column list from the original means the original lacks the table.
    const QStringList columns = from.columns(table.database, table.name);
    if (columns.isEmpty())
        refuse(QStringLiteral("The original has no table %1.").arg(table.qualified()));
    if (!to.tableExists(table.database, table.name))
        refuse(QStringLiteral("The database to copy into has no table %1: create its schemas "
                              "with this program first.")
                   .arg(table.qualified()));
    // Names are compared case-insensitively. The copy may carry extra columns, and the list
    // returned keeps the original's order and spelling.
    QSet<QString> present;
    for (const QString& column : to.columns(table.database, table.name))
        present.insert(column.toLower());
    for (const QString& column : columns)
        if (!present.contains(column.toLower()))
            refuse(QStringLiteral("The table %1 of the database to copy into has no column %2: "
                                  "bring its schema up to date with this program first.")
                       .arg(table.qualified(), column));
    return columns;
}

// Every admission and visit, by its record or by lines posted to it.
QStringList bills(db::Connection& c) {
    QStringList ids;
    // UNION drops IDs repeated across the four tables, and blank IDs are skipped.
    for (db::Recordset r = c.query(QStringLiteral(
             "SELECT IDNum FROM Patient_Data..tbPatient UNION "
             "SELECT IDNum FROM Patient_Data..tbOutPatient UNION "
             "SELECT IDNum FROM Billing..tbBillDailyBill UNION "
             "SELECT IDNum FROM Billing..tbBillOPDailyOut"));
         !r.eof(); r.next())
        if (const QString id = r.text(QStringLiteral("IDNum")).trimmed(); !id.isEmpty())
            ids << id;
    return ids;
}

// Makes one bill::figures call per bill, keyed by ID for the check after the copy.
QHash<QString, base::Money> balances(db::Connection& c, const QStringList& ids) {
    QHash<QString, base::Money> owed;
    for (const QString& id : ids)
        owed.insert(id, bill::figures(c, id).balance());
    return owed;
}

// The column list of a statement: names as the program's own statements write them, quoted
// only where a name is not a plain word ("Employer Name").
QString columnList(const QStringList& columns) {
    // \w covers letters, digits and underscore, so HospNum and accountnum1 stay bare while a name
    // with a space or dash is quoted.
    static const QRegularExpression plain(QStringLiteral("^\\w+$"));
    QStringList names;
    for (const QString& column : columns)
        names << (plain.match(column).hasMatch() ? column
                                                 : QLatin1Char('"') + column + QLatin1Char('"'));
    return names.join(QStringLiteral(", "));
}

// The columns of `columns` that name one row of the table on the server.
QStringList rowKey(db::Connection& to, const Table& table, const QStringList& columns) {
    QStringList key;
    // Reached only when the copy goes to the server; a reference dynamic_cast throws std::bad_cast
    // for any other backend.
    const auto& server = dynamic_cast<const db::PostgresBackend&>(to.backend());
    // Key columns come in the server's order, spelled as the original spells them. Key columns
    // absent from `columns` are left out, so the key may be empty.
    for (const QString& column : server.keyColumns(table.database, table.name))
        for (const QString& name : columns)
            if (name.compare(column, Qt::CaseInsensitive) == 0)
                key << name;
    return key;
}

bool holdsNul(const QVariant& value) {
    // Only text values are checked; values of any other type pass.
    return value.typeId() == QMetaType::QString && value.toString().contains(QChar(0));
}

// Stored text is copied as it is, but for a NUL, which the server cannot keep: the value is
// named for the administrator to mend in the folder.
[[noreturn]] void refuseNul(const db::Row& row, qint64 number, const QStringList& key,
                            const QStringList& columns, int column) {
    // A key of IDNum names the row as IDNum "260041". With no key, the row is named by `number`,
    // the 1-based count of rows read.
    QStringList keyValues;
    for (const QString& name : key)
        keyValues << QStringLiteral("%1 \"%2\"").arg(name, row.text(int(columns.indexOf(name))));
    const QString which =
        keyValues.isEmpty()
            ? QStringLiteral("row %1 as the folder reads them").arg(number)
            : QStringLiteral("the row of ") + keyValues.join(QStringLiteral(", "));
    const QString text = row.text(column);
    throw db::DbError(QStringLiteral("%1 holds a NUL character in its column %2 (\"%3\"), which "
                                     "the database server cannot keep: mend that value in the "
                                     "data folder and copy again")
                          .arg(which, columns[column],
                               base::controlCharacterExcerpt(text, text.indexOf(QChar(0)))));
}

// Moves the table's rows in multi-row INSERTs, every value bound.
void copyRows(db::Connection& from, db::Connection& to, const Table& table,
              const QStringList& columns) {
    // columnsToCopy refuses an empty column list, so width is at least 1 here.
    const int width = int(columns.size());
    // For 10 columns: 999 / 10 = 99 rows, or 990 values per INSERT. A table wider than 999 columns
    // still sends one row at a time.
    const int batchRows = std::max(1, kMaxBoundValues / width);
    const QString rowMarks =
        QLatin1Char('(') + QStringList(width, QStringLiteral("?")).join(QLatin1Char(',')) +
        QLatin1Char(')');
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES ")
                               .arg(table.qualified(), columnList(columns));
    // A date column is a date on the server: the '' a folder may keep for "no date" is NULL.
    QVector<bool> dated(width, false);
    // When `to` is not on the server, no column is treated as a date, and '' is copied as it
    // stands.
    if (to.onServer())
        for (int i = 0; i < width; ++i)
            dated[i] = !db::PostgresBackend::dateType(table.name, columns[i]).isEmpty();
    const auto noValue = [&](const db::Row& row, int i) {
        return row.isNull(i) || (dated[i] && row.value(i).toString().trimmed().isEmpty());
    };
    // Used only to name the row in a NUL refusal.
    const QStringList key = to.onServer() ? rowKey(to, table, columns) : QStringList();
    QVariantList values;
    values.reserve(batchRows * width);
    int rows = 0;
    qint64 read = 0;
    // Appends one parenthesised group of marks per row held, so the marks match values.size(). A
    // call with no rows held sends no statement.
    const auto flush = [&] {
        if (rows == 0)
            return;
        to.execute(insert + QStringList(rows, rowMarks).join(QLatin1Char(',')), values);
        values.clear();
        rows = 0;
    };
    from.forEachRow(QStringLiteral("SELECT %1 FROM %2").arg(columnList(columns), table.qualified()),
                    {}, [&](const db::Row& row) {
                        ++read;
                        // A NUL stops the copy at the first such value, before its row is queued.
                        for (int i = 0; i < width; ++i) {
                            const QVariant value = noValue(row, i) ? QVariant() : row.value(i);
                            if (to.onServer() && holdsNul(value))
                                refuseNul(row, read, key, columns, i);
                            values << value;
                        }
                        // A full batch goes out at once; any remainder goes out in the flush after
                        // the scan.
                        if (++rows == batchRows)
                            flush();
                    });
    flush();
    // Keys generated later continue after the largest one copied.
    for (const QString& statement : db::afterBulkCopySql(to.backend(), table.database, table.name))
        to.scalar(statement);
}

} // namespace

// Sums the row counts read back from the copy over every table.
qint64 CopyReport::rows() const {
    qint64 total = 0;
    for (const CopiedTable& t : tables)
        total += t.copiedRows;
    return total;
}

QStringList copiedTables() {
    QStringList names;
    for (const Table& table : schemaTableList())
        names << table.qualified();
    return names;
}

// Tables in tablesFilledBySteps are skipped, matched by case-insensitive name. The first other
// table, in schema order, that has a row is named.
QString firstTableWithRows(db::Connection& c) {
    const QStringList& filledBySteps = tablesFilledBySteps();
    for (const Table& table : schemaTableList())
        if (!filledBySteps.contains(table.qualified(), Qt::CaseInsensitive) && hasRows(c, table))
            return table.qualified();
    return {};
}

// Refuses in three cases, checked in order: no directory; no database file found, so not a data
// folder; or some files missing, to be restored from backup.
void requireFolderToCopy(const QString& folder) {
    const QString shown = QDir::toNativeSeparators(QDir(folder).absolutePath());
    if (!QFileInfo(folder).isDir())
        refuse(QStringLiteral("There is no folder %1. Name the data folder the workstation used, "
                              "the one that holds Billing.db and the hospital's other database "
                              "files, after --copy-folder.")
                   .arg(shown));
    const QStringList missing = db::missingDatabaseFiles(folder);
    // Equal counts mean that no database file was found.
    if (missing.size() == db::databaseNames().size())
        refuse(QStringLiteral("The folder %1 holds none of the hospital's database files (%2): it "
                              "is not a workstation's data folder. Name the folder that holds "
                              "them after --copy-folder.")
                   .arg(shown, missing.join(QStringLiteral(", "))));
    if (!missing.isEmpty())
        refuse(QStringLiteral("The data folder %1 lacks %2. Restore what it lacks from the "
                              "workstation's last backup, then copy again.")
                   .arg(shown, missing.join(QStringLiteral(", "))));
}

CopyReport copyDatabase(db::Connection& from, db::Connection& to) {
    // Two connections on the same folder would read and write the same files.
    if (&from == &to || from.dataFolder() == to.dataFolder())
        refuse(QStringLiteral("A database cannot be copied into itself."));
    const QVector<Table> tables = schemaTableList();

    // Held to the end, so that what is counted, copied and weighed is one moment of the
    // original; nothing is written to it.
    auto original = from.transaction();

    // Every table's columns are checked before anything is written, so a gap in the schema refuses
    // the whole copy.
    QVector<QStringList> columns;
    for (const Table& table : tables)
        columns << columnsToCopy(from, to, table);
    if (const QString filled = firstTableWithRows(to); !filled.isEmpty())
        refuse(QStringLiteral("The database to copy into is not empty: %1 holds rows. A data "
                              "folder is copied only into an empty database.")
                   .arg(filled));

    CopyReport report;
    for (const Table& table : tables)
        report.tables.push_back({table.qualified(), rowCount(from, table), 0});
    const QStringList ids = bills(from);
    // Balances are weighed before the copy transaction opens, under the read transaction held on
    // `from`.
    const QHash<QString, base::Money> owed = balances(from, ids);

    auto copy = to.transaction();
    for (int i = 0; i < tables.size(); ++i) {
        const Table& table = tables[i];
        try {
            // What the schema wrote there gives way to the original's rows.
            if (tablesFilledBySteps().contains(table.qualified(), Qt::CaseInsensitive))
                to.execute(QStringLiteral("DELETE FROM ") + table.qualified());
            copyRows(from, to, table, columns[i]);
        } catch (const db::DbError& e) {
            throw db::DbError(QStringLiteral("The copy stopped at %1 (%2). Nothing was copied.")
                                  .arg(table.qualified(), e.message()),
                              e.statement(), e.kind());
        }
    }

    for (int i = 0; i < tables.size(); ++i) {
        CopiedTable& t = report.tables[i];
        // Counted through `to` inside the uncommitted transaction, which sees its own inserts.
        t.copiedRows = rowCount(to, tables[i]);
        if (t.copiedRows != t.originalRows)
            refuse(QStringLiteral("The copy of %1 holds %2 rows where the original holds %3.")
                       .arg(t.table)
                       .arg(t.copiedRows)
                       .arg(t.originalRows));
    }
    for (const QString& id : ids) {
        // Each bill is weighed again from the copied rows. Every ID has an entry in owed, filled
        // by balances above.
        const base::Money copied = bill::figures(to, id).balance();
        if (copied != owed.value(id))
            refuse(QStringLiteral("The copy of bill %1 owes %2 where the original owes %3.")
                       .arg(id, copied.toString(), owed.value(id).toString()));
    }
    report.bills = int(ids.size());
    // Reached only when every count and every balance matched.
    copy.commit();
    return report;
}

} // namespace server
