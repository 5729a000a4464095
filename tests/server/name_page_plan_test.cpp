#include "data_folder.h"
#include "server/procedures/patient_lists.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace {

const char* const kProcedures[] = {"Billing..sp_Billing_LoadMasterPatients",
                                   "Billing..sp_Billing_LoadInPatients",
                                   "Billing..sp_Billing_LoadOutPatients"};
const server::PatientListKind kKinds[] = {server::PatientListKind::Both,
                                          server::PatientListKind::InPatients,
                                          server::PatientListKind::OutPatients};

// Patients of 400 last names, five each, every one with an admission and a visit, the
// statistics taken; then 3,000 SANTOS the statistics never saw: they put nothing, or next to
// nothing, in the range of "SANTO", which holds most of the patients now.
class NamePagePlan : public testkit::DatabaseTest {
protected:
    NamePagePlan() {
        if (testkit::onServer())
            for (const char* table : {"Patient_Data..tbMaster", "Patient_Data..tbPatient",
                                      "Patient_Data..tbOutPatient"})
                db.execute(QStringLiteral("ALTER TABLE %1 SET (autovacuum_enabled = false)")
                               .arg(QLatin1String(table)));
        const QStringList firsts{"BAU", "DEL", "MAR", "CRU", "REY", "GAR", "TOR", "VIL",
                                 "MEN", "AQU", "FER", "RAM", "CAS", "NAV", "PAS", "LOP"};
        const QStringList seconds{"TISTA", "ACRUZ", "TINEZ", "ZADO",   "ES",  "CIA", "RES",
                                  "LAR",   "DOZA",  "INO",   "NANDEZ", "OS",  "TRO", "ARRO",
                                  "CUAL",  "EZ",    "ZALES", "RIGO",   "EZA", "ANO", "ILLA",
                                  "ONES",  "ERA",   "ADA",   "BAS"};
        QStringList others;
        for (const QString& first : firsts)
            for (const QString& second : seconds)
                others << first + second;
        addPatients(2000, [&](int i) { return others[i % others.size()]; });
        db.execute("ANALYZE");
        addPatients(3000, [](int) { return QStringLiteral("SANTOS"); });
    }

    // `count` patients after those there, named by `lastName` of their number.
    void addPatients(int count, const std::function<QString(int)>& lastName) {
        const char* const firstNames[] = {"ANA", "JUAN", "MARIA", "JOSE", "ROSA"};
        for (int first = 0; first < count; first += 250) {
            QStringList masters, admissions, visits;
            QVariantList masterValues, admissionValues, visitValues;
            for (int i = first; i < std::min(count, first + 250); ++i) {
                const int n = m_patients + i;
                const QString hospNum = QStringLiteral("H%1").arg(n, 6, 10, QLatin1Char('0'));
                masters << QStringLiteral("(?, ?, ?)");
                masterValues << hospNum << lastName(i) << QString::fromLatin1(firstNames[n % 5]);
                admissions << QStringLiteral("(?, ?, ?, '101', '2026-12-01 08:00:00')");
                // Numbers against the patients' order, so that the number decides.
                admissionValues << QString::number(900000 - n) << hospNum << hospNum;
                visits << QStringLiteral("(?, ?, ?, '2026-12-02 08:00:00')");
                visitValues << QStringLiteral("%1B").arg(900000 - n) << hospNum << hospNum;
            }
            db.execute("INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName) VALUES " +
                           masters.join(", "),
                       masterValues);
            db.execute("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, "
                       "AdmDate) VALUES " +
                           admissions.join(", "),
                       admissionValues);
            db.execute("INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, "
                       "AdmDate) VALUES " +
                           visits.join(", "),
                       visitValues);
        }
        m_patients += count;
    }

    int m_patients = 0;
};

// The server's plan, as its JSON tree.
QJsonObject serverPlan(db::Connection& c, const server::PatientListQuery& q) {
    const QString json = c.scalar("EXPLAIN (FORMAT JSON) " + q.sql, q.params).toString();
    return QJsonDocument::fromJson(json.toUtf8()).array().first().toObject()["Plan"].toObject();
}

// Every read of a range of the name index in `node`, each with whether it is read under a
// limit with no sort between them: read in the index's order up to the limit, not read whole
// and sorted.
void nameRanges(const QJsonObject& node, bool underLimit, QList<bool>& reads) {
    const QString type = node["Node Type"].toString();
    if (type == QLatin1String("Limit"))
        underLimit = true;
    if (type.contains(QLatin1String("Sort")))
        underLimit = false;
    if (node["Index Name"].toString() == QLatin1String("ixmasterlistorder") &&
        node["Index Cond"].toString().contains(QLatin1String(">=")))
        reads << underLimit;
    for (const QJsonValue child : node["Plans"].toArray())
        nameRanges(child.toObject(), underLimit, reads);
}

// SQLite's plan: each step's detail, with its parent's id.
struct Step {
    int id, parent;
    QString detail;
};
QList<Step> sqlitePlan(db::Connection& c, const server::PatientListQuery& q) {
    QList<Step> steps;
    for (db::Recordset r = c.query("EXPLAIN QUERY PLAN " + q.sql, q.params); !r.eof(); r.next())
        steps << Step{r.field("id").toInt(), r.field("parent").toInt(), r.text("detail")};
    return steps;
}

// The details under step `id`, its own among them.
QStringList subtree(const QList<Step>& steps, int id) {
    QStringList details;
    for (const Step& s : steps)
        if (s.id == id) {
            details << s.detail;
            for (const Step& child : steps)
                if (child.parent == id)
                    details << subtree(steps, child.id);
        }
    return details;
}

// The first page of a name that is no bound of the statistics walks the name index in its order
// and stops at the page's size, though the statistics put next to nothing in its range: no sort
// of the range read whole, on either engine.
TEST_F(NamePagePlan, TheFirstPageWalksTheNameIndexWhateverTheStatisticsSay) {
    if (testkit::onServer()) {
        const QString bounds =
            db.scalar("SELECT CAST(histogram_bounds AS text) FROM pg_stats WHERE tablename = "
                      "'tbmaster' AND attname = 'lastname'")
                .toString();
        ASSERT_FALSE(bounds.isEmpty());
        ASSERT_FALSE(bounds.contains("SANTO")) << qPrintable(bounds);
    }
    for (const auto kind : kKinds) {
        // Visits have no room to search by.
        QVariantList args{"SANTO", "", ""};
        if (kind != server::PatientListKind::OutPatients)
            args << "";
        const server::PatientListQuery q = server::patientListQuery(kind, args << 500 << ""
                                                                               << ""
                                                                               << "");
        const QString where = QStringLiteral("kind %1").arg(int(kind));
        if (testkit::onServer()) {
            const QJsonObject plan = serverPlan(db, q);
            QList<bool> reads;
            nameRanges(plan, false, reads);
            const QString shown = QJsonDocument(plan).toJson();
            EXPECT_EQ(reads, QList<bool>{true}) << qPrintable(where) << "\n" << qPrintable(shown);
            continue;
        }
        const QList<Step> steps = sqlitePlan(db, q);
        QStringList all;
        for (const Step& s : steps)
            all << s.detail;
        // The name index's range is read once, by the page's first rows, in its order.
        QList<int> ranges;
        for (const Step& s : steps)
            if (s.detail.contains("USING INDEX ixMasterListOrder (LastName>? AND LastName<?)"))
                ranges << s.id;
        ASSERT_EQ(ranges.size(), 1) << qPrintable(where) << " " << qPrintable(all.join(" | "));
        int firstRows = ranges.first();
        for (bool found = false; !found;) {
            const auto parent = std::find_if(steps.begin(), steps.end(),
                                             [&](const Step& s) { return s.id == firstRows; });
            ASSERT_NE(parent, steps.end())
                << qPrintable(where) << " " << qPrintable(all.join(" | "));
            found = parent->detail.contains("firstRows");
            if (!found)
                firstRows = parent->parent;
        }
        const QStringList read = subtree(steps, firstRows);
        EXPECT_FALSE(read.join(" | ").contains("TEMP B-TREE")) << qPrintable(read.join(" | "));
        EXPECT_FALSE(all.join(" | ").contains("SCAN m")) << qPrintable(all.join(" | "));
    }
}

// What the page shows is what it showed: the first rows of the whole list, in its order, and
// the next page goes on from there.
TEST_F(NamePagePlan, PagesOfTheNameAreTheWholeListsRows) {
    for (const char* procedure : kProcedures) {
        QVariantList criteria{"SANTO", "", ""};
        if (!QString(procedure).contains("Out"))
            criteria << "";
        const db::Recordset whole = db.call(procedure, criteria);
        ASSERT_EQ(whole.recordCount(), QString(procedure).contains("Master") ? 6000 : 3000);
        QVariantList after{"", "", ""};
        int row = 0;
        for (int page = 0; page < 3; ++page) {
            db::Recordset rows = db.call(procedure, QVariantList(criteria) << 500 << after);
            ASSERT_EQ(rows.recordCount(), 500) << procedure;
            for (; !rows.eof(); rows.next(), ++row) {
                for (const char* column : {"IDNum", "LastName", "FirstName", "HospNum"})
                    ASSERT_EQ(rows.text(column), whole.at(row, whole.indexOf(column)).toString())
                        << procedure << " row " << row << " " << column;
                after = {rows.text("LastName"), rows.text("FirstName"), rows.text("IDNum")};
            }
        }
    }
}

} // namespace
