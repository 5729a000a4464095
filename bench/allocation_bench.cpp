// The deposit browser over 20,000 company deposits with their allocations: listing every deposit,
// and listing the 5,000 admissions of one company's account. (Times the scale.)
#include "accounts/frmShowAllocation.h"
#include "bench_kit.h"
#include "db/connection.h"
#include "ui/bound_grid.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

namespace {

// Deposits go round-robin to the 40 companies, so each account gets 500 × scale deposits; C0000
// holds OR-000000, OR-000040 and so on.
const int depositCount = 20000 * bench::scale();
constexpr int companyCount = 40;
const int admissionCount = 5000 * bench::scale();

const bench::Hospital& hospital() {
    static const bench::Hospital h([](db::Connection& c) {
        for (int k = 0; k < companyCount; ++k)
            c.execute("INSERT INTO Build_File..tbcoCompany (AccountNum, Company) VALUES (?, ?)",
                      {QStringLiteral("C%1").arg(k, 4, 10, QLatin1Char('0')),
                       QStringLiteral("COMPANY %1").arg(k)});
        for (int i = 0; i < depositCount; ++i) {
            const QString orNumber = QStringLiteral("OR-%1").arg(i, 6, 10, QLatin1Char('0'));
            const QString account =
                QStringLiteral("C%1").arg(i % companyCount, 4, 10, QLatin1Char('0'));
            // Dates cycle through 900 days from 2024-01-01, and amounts run from 10,000 to 14,999.
            c.execute("INSERT INTO Billing..tbParsCompanyPayment (ORNum, AccountNum, CompanyID, "
                      "TransDate, CheckNum, Amount, CollectorID) VALUES (?, ?, ?, ?, ?, ?, '2001')",
                      {orNumber, account, account,
                       QDate(2024, 1, 1).addDays(i % 900).toString("yyyy-MM-dd 09:00:00"),
                       QStringLiteral("CHK-%1").arg(i), 10000 + i % 5000});
            // Each deposit gets two allocation rows of 500, tied to it by DocNum equal to its OR
            // number and carrying no IDNum.
            for (int a = 0; a < 2; ++a)
                c.execute("INSERT INTO Billing..tbParsAllocationLedger (PatientType, IDNum, "
                          "TransCode, Amount, DocNum, AccountNum, TransDate) "
                          "VALUES ('I', '', 'AI', 500, ?, ?, '2024-06-01 10:00:00')",
                          {orNumber, account});
        }
        // Every admission is under account C0000, the account of deposit OR-000000, so that one
        // account lists all 5,000 × scale admissions.
        for (int i = 0; i < admissionCount; ++i) {
            const QString hospNum = QStringLiteral("H%1").arg(i + 10, 6, 10, QLatin1Char('0'));
            c.execute("INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName) "
                      "VALUES (?, ?, ?)",
                      {hospNum, QStringLiteral("PATIENT%1").arg(i % 700),
                       QStringLiteral("NAME%1").arg(i)});
            c.execute("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, "
                      "AdmDate) VALUES (?, ?, 'C0000', '201', '2024-05-01 08:00:00')",
                      {QString::number(300000 + i), hospNum});
        }
    });
    return h;
}

void ListingEveryDeposit(benchmark::State& state) {
    bench::logIn(hospital());
    accounts::frmShowAllocation window;
    // The form type is set before show, and LoadData reads it.
    window.setFormType(QStringLiteral("P"));
    window.show();
    // Only LoadData is timed, listing every deposit.
    bench::runAgainstBare(state, [&] { window.LoadData(); });
    state.counters["rows"] = window.lvwLookUp->topLevelItemCount();
}
BENCHMARK(ListingEveryDeposit)->Unit(benchmark::kMillisecond);

void ListingTheAccountsAdmissions(benchmark::State& state) {
    bench::logIn(hospital());
    accounts::frmShowAllocation window;
    window.setFormType(QStringLiteral("P"));
    // Deposit i = 0 belongs to account C0000, because 0 % 40 is 0.
    window.txtORNum->setText(QStringLiteral("OR-000000"));
    window.show();
    window.cmdFind[1]->click(); // chooses the deposit of account C0000
    // The deposit is chosen once, untimed; each iteration times only the listing of the
    // admissions.
    bench::runAgainstBare(state, [&] { window.cmdFind[0]->click(); });
    // The count is one less than the grid's rows.
    state.counters["rows"] = window.lvwPatients->rows() - 1;
}
BENCHMARK(ListingTheAccountsAdmissions)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, bench::Application::Widgets);
}
