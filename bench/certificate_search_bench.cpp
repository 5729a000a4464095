// Typing into the certificate search over 20,000 saved certificates (times the scale): each
// keystroke reloads the list; one run types the whole name.
#include "bench_kit.h"
#include "db/connection.h"
#include "db/recordset.h"
#include "notices/certificate_lists.h"
#include "notices/certificate_store.h"
#include "notices/frmSearchCert.h"

#include <QDir>
#include <QLineEdit>
#include <benchmark/benchmark.h>

namespace {

// At the default scale of 1 this is 20,000 certificates, and at scale 4 it is 80,000. It is read
// once, when the program starts, and it sizes both the fill and the last number stored with it.
const int certificateCount = 20000 * bench::scale();

// Row i takes name i % 20 with i % 50 appended. Only index 0 begins with "S", so "S" leaves 1,000
// of 20,000 rows. "SANTOS1" leaves just the rows with i % 100 == 60 (i = 60 gives "SANTOS10"),
// which is 200 rows.
const char* const lastNames[] = {"SANTOS",  "REYES",    "CRUZ",       "BAUTISTA",  "GARCIA",
                                 "MENDOZA", "TORRES",   "AQUINO",     "RAMOS",     "DELA CRUZ",
                                 "FLORES",  "GONZALES", "VILLANUEVA", "CASTILLO",  "NAVARRO",
                                 "PASCUAL", "LOPEZ",    "FERNANDEZ",  "RODRIGUEZ", "PEREZ"};
// Row i takes procedure i % 5.
const char* const procedures[] = {"MRI BRAIN", "CT SCAN", "HEMODIALYSIS", "CHEMOTHERAPY",
                                  "NORMAL DELIVERY PACKAGE"};

// The static builds the hospital on the first call only. Both benchmarks therefore share the same
// filled databases.
const bench::Hospital& hospital() {
    static const bench::Hospital h([](db::Connection& c) {
        // RecordCount runs from 1 to certificateCount. Transdate cycles over 700 days from
        // 2023-01-01, and Amount is 1000 + i % 90000.
        for (int i = 0; i < certificateCount; ++i)
            c.execute("INSERT INTO Billing..tbBillProcCert (RecordCount, ReportType, UserID, "
                      "Transdate, LastName, FirstName, MiddleName, ProcName, Amount, Company) "
                      "VALUES (?, 1, '1001', ?, ?, ?, 'M', ?, ?, 'PCSO')",
                      {i + 1, QDate(2023, 1, 1).addDays(i % 700).toString("yyyy-MM-dd 00:00:00"),
                       QString::fromLatin1(lastNames[i % 20]) + QString::number(i % 50),
                       QStringLiteral("PATIENT%1").arg(i), QString::fromLatin1(procedures[i % 5]),
                       1000 + i % 90000});
        // Stores the certificate count as the last number, which equals the highest RecordCount
        // inserted above.
        c.execute("INSERT INTO Billing..tbBillProcCertNumber (LastNumber) VALUES (?)",
                  {certificateCount});
    });
    return h;
}

// "SANTOS1" narrows step by step: 1,000 certificates after "S", then fewer with each key.
const QString kTyped = QStringLiteral("SANTOS1");

// The session must be logged in before the window is built. setReportType(1) matches the
// ReportType every inserted row carries.
void TypingIntoTheSearch(benchmark::State& state) {
    bench::logIn(hospital());
    notices::frmSearchCert window;
    window.setReportType(1);
    window.show();
    bench::runAgainstBare(state, [&] {
        // Each of the seven keystrokes sets the whole prefix, from "S" up to "SANTOS1". The list
        // reloads on each change.
        for (int key = 1; key <= kTyped.size(); ++key)
            window.txtSearch->setText(kTyped.left(key));
    });
}
BENCHMARK(TypingIntoTheSearch)->Unit(benchmark::kMillisecond);

// The same keystrokes without the grid: the search and the list's rows as they would be shown.
void TypingIntoTheSearchWithoutTheGrid(benchmark::State& state) {
    // This is the session connection that the search runs on.
    db::Connection& c = bench::logIn(hospital());
    bench::runAgainstBare(state, [&] {
        for (int key = 1; key <= kTyped.size(); ++key) {
            // Uses the same prefixes and report type 1 as the window. The row count is passed to
            // DoNotOptimize so that the conversion is kept.
            db::Recordset rows = notices::searchCertificates(c, kTyped.left(key), 1);
            benchmark::DoNotOptimize(notices::procedureCertificateRows(rows).size());
        }
    });
}
BENCHMARK(TypingIntoTheSearchWithoutTheGrid)->Unit(benchmark::kMillisecond);

} // namespace

// The Widgets application is needed because the first benchmark builds a window.
int main(int argc, char** argv) {
    return bench::run(argc, argv, bench::Application::Widgets);
}
