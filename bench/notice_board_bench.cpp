// The discharge notice status board over 1,000 open notices: every keystroke reloads all 49
// columns with their icons. Beside it, the bare SQLite query that fetches the same rows.
#include "bench_kit.h"
#include "db/connection.h"
#include "notices/frmDischargeNoticeStatus.h"

#include <QDir>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

namespace {

constexpr int noticeCount = 1000;

const char* const lastNames[] = {"SANTOS",  "REYES",  "CRUZ",   "BAUTISTA", "GARCIA",
                                 "MENDOZA", "TORRES", "AQUINO", "RAMOS",    "NAVARRO"};
const char* const clearDates[] = {
    "XRClearDate", "USClearDate",     "CTClearDate", "PTClearDate", "LBClearDate", "CSClearDate",
    "PHClearDate", "ORClearDate",     "HSClearDate", "DRClearDate", "ERClearDate", "DIClearDate",
    "PAClearDate", "CancerClearDate", "ELClearDate", "MMClearDate", "EYClearDate", "NUClearDate",
    "RTClearDate", "CCUClearDate",    "LRClearDate", "DTClearDate"};

const bench::Hospital& hospital() {
    static const bench::Hospital h([](db::Connection& c) {
        for (int i = 0; i < noticeCount; ++i) {
            const QString hospNum = QStringLiteral("N%1").arg(i, 5, 10, QLatin1Char('0'));
            const QString idNum = QString::number(500000 + i);
            c.execute("INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName, "
                      "MiddleName) VALUES (?, ?, ?, 'M')",
                      {hospNum, QString::fromLatin1(lastNames[i % 10]),
                       QStringLiteral("PATIENT%1").arg(i)});
            c.execute("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, "
                      "AdmDate) VALUES (?, ?, ?, ?, '2026-12-01 08:00:00')",
                      {idNum, hospNum, hospNum, QString::number(100 + i % 300)});
            c.execute("INSERT INTO Station..tbNurseDischargeNotice (IDNum, Status, NoticeDate) "
                      "VALUES (?, 'N', '2026-12-12 08:00:00')",
                      {idNum});
            // Every other cost centre has cleared, shifting by patient.
            for (int k = i % 2; k < 22; k += 2)
                c.execute(QStringLiteral("UPDATE Station..tbNurseDischargeNotice SET %1 = "
                                         "'2026-12-12 09:00:00' WHERE IDNum = ?")
                              .arg(QString::fromLatin1(clearDates[k])),
                          {idNum});
        }
    });
    return h;
}

// The bare SQLite query that fetches the board's rows, every value read once.
double bareBoardMs() {
    QSqlDatabase bare =
        QSqlDatabase::contains(QStringLiteral("bare"))
            ? QSqlDatabase::database(QStringLiteral("bare"))
            : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare"));
    bare.setDatabaseName(QDir(hospital().path()).filePath(QStringLiteral("Station.db")));
    bare.open();
    QSqlQuery attach(bare);
    attach.exec(QStringLiteral("ATTACH DATABASE '%1' AS Patient_Data")
                    .arg(QDir(hospital().path()).filePath(QStringLiteral("Patient_Data.db"))));
    QStringList dates;
    for (const char* column : clearDates)
        dates << QStringLiteral("N.") + QString::fromLatin1(column);
    const QString sql =
        QStringLiteral("SELECT N.IDNum, M.LastName || ', ' || M.FirstName || ' ' || "
                       "M.MiddleName, P.RoomID, N.NoticeDate, N.Status, %1 "
                       "FROM tbNurseDischargeNotice N JOIN Patient_Data.tbPatient P "
                       "ON P.IDNum = N.IDNum LEFT JOIN Patient_Data.tbMaster M "
                       "ON M.HospNum = P.HospNum WHERE COALESCE(P.DcrDate, '') = '' "
                       "ORDER BY N.IDNum")
            .arg(dates.join(QStringLiteral(", ")));
    return bench::medianMs([&] {
        QSqlQuery query(bare);
        query.exec(sql);
        while (query.next())
            for (int column = 0; column < 27; ++column)
                benchmark::DoNotOptimize(query.value(column));
    });
}

void TypingIntoTheBoard(benchmark::State& state) {
    bench::logIn(hospital());
    notices::frmDischargeNoticeStatus board;
    board.show();
    int key = 0;
    bench::runAgainstBare(state, bareBoardMs(), [&] {
        // Both trim to the empty search: every keystroke lists all the notices.
        board.txtSearch->setText(key++ % 2 ? QStringLiteral(" ") : QString());
        benchmark::DoNotOptimize(board.m_lvwData->topLevelItemCount());
    });
}
BENCHMARK(TypingIntoTheBoard)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, bench::Application::Widgets);
}
