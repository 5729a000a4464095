#include "builders.h"
#include "data_folder.h"
#include "server/demo/demo_data.h"
#include "server/procedures/patient_lists.h"

#include <QRegularExpression>

#include <algorithm>
#include <tuple>

namespace {

using testkit::DatabaseTest;

// The rows a call finds, each as its nine texts.
QVector<QStringList> texts(const db::Recordset& found) {
    QVector<QStringList> rows;
    for (db::Recordset r = found; !r.eof(); r.next()) {
        QStringList row;
        for (int column = 0; column < r.columns().size(); ++column)
            row << r.field(column).toString();
        rows << row;
    }
    return rows;
}

// The demo hospital, and beside it many patients of one last name (several of one first name
// too, with and without a first name) and names beyond A to Z, each with an admission and a
// visit, so that pages of a few rows end inside runs of equal names.
class PatientListPages : public testkit::DatabaseTest {
protected:
    PatientListPages() {
        server::demo::fillDemoData(db);
        const char* const names[][2] = {
            {"SANTOS", "ANA"}, {"SANTOS", "ANA"}, {"SANTOS", "ANA"},   {"SANTOS", ""},
            {"SANTOS", "BEN"}, {"SANTOS", "ANA"}, {"SANTOS", "BEN"},   {"SANTOS", "CARLO"},
            {"SANTOS", "ANA"}, {"SANTOS", "BEN"}, {"SAN JOSE", "LUZ"}, {"SANTOSA", "ANA"},
            {"MUNOZ", "ANA"},  {"MUÑOZ", "ROSA"}, {"MUÑOZ", "ANA"},    {"MUZON", "ANA"},
            {"ACUÑA", "ROSA"}, {"ACUNA", "ROSA"}, {"SANTOS", "ANA"},   {"SANTOS", "ANA"},
        };
        int n = 0;
        for (const auto& name : names) {
            const QString hospNum = QStringLiteral("P%1").arg(++n, 3, 10, QLatin1Char('0'));
            testkit::addPatient(db, {hospNum, QString::fromUtf8(name[0]),
                                     QString::fromUtf8(name[1]), "", "F", "1950-01-01"});
            // Numbers against the names' order, so that the number decides among equal names.
            testkit::addAdmission(db, {QString::number(990000 - n), hospNum, "101"});
            testkit::addAdmission(db, {QStringLiteral("%1B").arg(990000 - n), hospNum, ""});
        }
        db.execute("UPDATE Patient_Data..tbMaster SET FirstName = NULL WHERE HospNum = 'P004'");
    }

    // The rows of `procedure`, fetched `pageRows` at a time as the list fetches them.
    QVector<QStringList> pageByPage(const QString& procedure, const QVariantList& criteria,
                                    int pageRows) {
        QVector<QStringList> rows;
        QVariantList after{"", "", ""};
        for (;;) {
            const QVector<QStringList> page =
                texts(db.call(procedure, QVariantList(criteria) << pageRows << after));
            rows += page;
            if (page.size() != pageRows)
                return rows;
            after = {page.back()[1], page.back()[2], page.back()[0]};
        }
    }
};

// The server's plan of a list query. Its few test rows would be read whole and sorted, so
// reading the table and sorting it whole are priced out: what is left shows whether an index
// gives the list's order.
QString serverPlan(db::Connection& c, const server::PatientListQuery& q) {
    c.execute("SET enable_seqscan = off");
    c.execute("SET enable_sort = off");
    QStringList steps;
    for (db::Recordset plan = c.query("EXPLAIN " + q.sql, q.params); !plan.eof(); plan.next())
        steps << plan.field(0).toString();
    c.execute("RESET enable_seqscan");
    c.execute("RESET enable_sort");
    return steps.join(QLatin1Char('\n'));
}

const char* const kProcedures[] = {"Billing..sp_Billing_LoadMasterPatients",
                                   "Billing..sp_Billing_LoadInPatients",
                                   "Billing..sp_Billing_LoadOutPatients"};

TEST_F(PatientListPages, PageByPageEqualsTheWholeList) {
    for (const char* procedure : kProcedures) {
        const bool visits = QString(procedure).contains("Out");
        for (const char* typed : {"SAN", "SANTOS", "SANTOS, ANA", "MU", "muñ", "A", "ACUÑA", ""}) {
            // Nothing typed: every admission and visit there is.
            QVariantList criteria{QString::fromUtf8(typed), "", ""};
            if (!visits)
                criteria << "";
            const QVector<QStringList> whole = texts(db.call(procedure, criteria));
            ASSERT_FALSE(whole.isEmpty()) << procedure << " " << typed;
            for (const int pageRows : {1, 2, 3, 7, 500}) {
                EXPECT_EQ(pageByPage(procedure, criteria, pageRows), whole)
                    << procedure << " " << typed << " " << pageRows;
            }
        }
    }
}

// A name an older program stored with a control character in it ends a page as any other:
// its key goes back for the next page as it was read.
TEST_F(PatientListPages, ANameHoldingAControlCharacterEndsAPageAndTheNextFollows) {
    const QString tab = QString(QChar(0x0b));
    const QString bell = QString(QChar(7));
    testkit::addPatient(db, {"P901", "SANTOS" + tab + "CRUZ", "ANA", "", "F", "1950-01-01"});
    testkit::addPatient(db, {"P902", "SANTOS", "ANA" + bell, "", "F", "1950-01-01"});
    for (const char* hospNum : {"P901", "P902"}) {
        const QString idNum = QStringLiteral("98%1").arg(QString(hospNum).mid(1));
        testkit::addAdmission(db, {idNum, hospNum, "101"});
        testkit::addAdmission(db, {idNum + "B", hospNum, ""});
    }
    for (const char* procedure : kProcedures) {
        QVariantList criteria{"SANTOS", "", ""};
        if (!QString(procedure).contains("Out"))
            criteria << "";
        const QVector<QStringList> whole = texts(db.call(procedure, criteria));
        EXPECT_EQ(pageByPage(procedure, criteria, 1), whole) << procedure;
    }
}

// The list's order is the one it always had, by the last name, first name and number as
// written, wherever the last names are written in capitals of A to Z.
TEST_F(DatabaseTest, TheDemoListKeepsItsOrder) {
    server::demo::fillDemoData(db);
    const QVector<QStringList> whole = texts(db.call(kProcedures[0], {"", "", "", ""}));
    QVector<QStringList> sorted = whole;
    std::sort(sorted.begin(), sorted.end(), [](const QStringList& a, const QStringList& b) {
        return std::tie(a[1], a[2], a[0]) < std::tie(b[1], b[2], b[0]);
    });
    const auto latin = [](const QStringList& row) {
        return std::all_of(row[1].begin(), row[1].end(),
                           [](QChar c) { return c.unicode() < 0x80; });
    };
    // On the server a letter beyond A to Z sorts beside its own (MUÑOZ after MUNOZ), where it
    // sorted after Z before.
    if (testkit::onServer()) {
        sorted.removeIf([&](const QStringList& row) { return !latin(row); });
        QVector<QStringList> found = whole;
        found.removeIf([&](const QStringList& row) { return !latin(row); });
        EXPECT_EQ(found, sorted);
    } else {
        EXPECT_EQ(whole, sorted);
    }
}

// A page of a name search walks the name index in the list's order: no sort of every row found,
// nor of every patient of a last name; only the rows of the names the walk found are put in
// order.
TEST_F(PatientListPages, APageWalksTheNameIndexInTheListsOrder) {
    for (const auto kind : {server::PatientListKind::InPatients,
                            server::PatientListKind::OutPatients, server::PatientListKind::Both}) {
        for (const QVariantList& page :
             {QVariantList{500, "", "", ""}, QVariantList{500, "SANTOS", "ANA", "989990"}}) {
            // Visits have no room to search by: their page follows three criteria.
            QVariantList criteria{"SAN", "", ""};
            if (kind != server::PatientListKind::OutPatients)
                criteria << "";
            const server::PatientListQuery q = server::patientListQuery(kind, criteria << page);
            const QString where =
                QStringLiteral("kind %1 after '%2'").arg(int(kind)).arg(page.value(1).toString());
            if (testkit::onServer()) {
                const QString plan = serverPlan(db, q);
                EXPECT_TRUE(plan.contains("Index Scan using ixmasterlistorder on tbmaster m"))
                    << qPrintable(where) << "\n"
                    << qPrintable(plan);
                // Sorted only where the index leaves off: by the number.
                EXPECT_TRUE(plan.contains("Incremental Sort")) << qPrintable(plan);
                EXPECT_FALSE(
                    QRegularExpression("(?<!Incremental )Sort  \\(").match(plan).hasMatch())
                    << qPrintable(plan);
                continue;
            }
            QStringList steps;
            for (db::Recordset plan = db.query("EXPLAIN QUERY PLAN " + q.sql, q.params);
                 !plan.eof(); plan.next())
                steps << plan.text("detail");
            const QString all = steps.join(" | ");
            // The index walked for the page's first names, then read by each name.
            EXPECT_EQ(all.count("USING INDEX ixMasterListOrder (LastName>?"), 1) << qPrintable(all);
            EXPECT_EQ(all.count("USING INDEX ixMasterListOrder (LastName=? AND LastName=? AND "
                                "<expr>=?)"),
                      1)
                << qPrintable(all);
            // What is sorted is the rows of the names found, once.
            EXPECT_EQ(all.count("USE TEMP B-TREE FOR ORDER BY"), 1) << qPrintable(all);
            EXPECT_FALSE(all.contains("SCAN m")) << qPrintable(where) << " " << qPrintable(all);
        }
    }
}

} // namespace
