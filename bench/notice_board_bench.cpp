// The discharge notice status board over 1,000 open notices: every keystroke reloads all 49
// columns with their icons. The open notices are as many as a hospital's beds hold, at any scale.
#include "bench_kit.h"
#include "db/connection.h"
#include "notices/frmDischargeNoticeStatus.h"

#include <QDir>
#include <QLineEdit>
#include <QStringList>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

namespace {

// Not multiplied by bench::scale(), so the board holds the same 1,000 rows however large the scale
// is set.
constexpr int noticeCount = 1000;

// Picked by i % 10, so each surname is shared by 100 patients.
const char* const lastNames[] = {"SANTOS",  "REYES",  "CRUZ",   "BAUTISTA", "GARCIA",
                                 "MENDOZA", "TORRES", "AQUINO", "RAMOS",    "NAVARRO"};
// The 22 clear-date column names of the notice table; the update loop below clears every second
// one, so each notice has 11 set and 11 left empty.
const char* const clearDates[] = {
    "XRClearDate", "USClearDate",     "CTClearDate", "PTClearDate", "LBClearDate", "CSClearDate",
    "PHClearDate", "ORClearDate",     "HSClearDate", "DRClearDate", "ERClearDate", "DIClearDate",
    "PAClearDate", "CancerClearDate", "ELClearDate", "MMClearDate", "EYClearDate", "NUClearDate",
    "RTClearDate", "CCUClearDate",    "LRClearDate", "DTClearDate"};

const bench::Hospital& hospital() {
    // Built once, on the first call, and shared by every use in this process.
    static const bench::Hospital h([](db::Connection& c) {
        for (int i = 0; i < noticeCount; ++i) {
            // Zero-padded to five digits, e.g. i = 42 gives N00042 and IDNum 500042; the account
            // number repeats the HospNum.
            const QString hospNum = QStringLiteral("N%1").arg(i, 5, 10, QLatin1Char('0'));
            const QString idNum = QString::number(500000 + i);
            c.execute("INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName, "
                      "MiddleName) VALUES (?, ?, ?, 'M')",
                      {hospNum, QString::fromLatin1(lastNames[i % 10]),
                       QStringLiteral("PATIENT%1").arg(i)});
            c.execute("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, "
                      "AdmDate) VALUES (?, ?, ?, ?, '2026-12-01 08:00:00')",
                      {idNum, hospNum, hospNum, QString::number(100 + i % 300)});
            // Each notice starts with status 'N' and no clear date; the updates below fill half of
            // them.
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

// The board is built and shown once, outside the timed rounds, so each round times only the reload
// that a change of the search text sets off.
void TypingIntoTheBoard(benchmark::State& state) {
    bench::logIn(hospital());
    notices::frmDischargeNoticeStatus board;
    board.show();
    int key = 0;
    bench::runAgainstBare(state, [&] {
        // Both trim to the empty search: every keystroke lists all the notices.
        board.txtSearch->setText(key++ % 2 ? QStringLiteral(" ") : QString());
        benchmark::DoNotOptimize(board.m_lvwData->topLevelItemCount());
    });
}
// No iteration count is given, so the library chooses how many rounds to run.
BENCHMARK(TypingIntoTheBoard)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, bench::Application::Widgets);
}
