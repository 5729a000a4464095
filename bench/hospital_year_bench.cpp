// Two reports that weigh every bill ever made, over a hospital's year (times the scale): 12,000
// admissions of 40 posted lines and 40,000 visits of 3. The personal accounts with balances as of
// the year's end, and the batch summary of the 64,000 statement numbers given (two per
// admission, one per visit), each with its bill's balance; their rows alone and rendered to PDF.
#include "bench_kit.h"
#include "db/connection.h"
#include "report/printing.h"
#include "report/report.h"
#include "report/report_service.h"

#include <QDate>
#include <QDir>
#include <benchmark/benchmark.h>

namespace {

const int kAdmissions = 12000 * bench::scale();
const int kVisits = 40000 * bench::scale();
constexpr int kAdmissionLines = 40;
constexpr int kPatients = 30000;
const char* const kDepartments[] = {"LB", "XR", "US", "CT", "PH", "RB", "OR", "HS"};

// The personal bills that still owe at the year's end: the report's rows.
int owing = 0;

// The day of the year of the n-th of `count` bills, at an hour of its own.
QString dayOf(int n, int count, int hour) {
    return QDate(2025, 1, 1)
               .addDays(qint64(n) * 365 / count)
               .toString(Qt::ISODate) +
           QStringLiteral(" %1:00:00").arg(hour, 2, 10, QLatin1Char('0'));
}

// A third of the admissions on a company's account, the rest and every visit on the patient's
// own; every bill paid in full on its last day but one in 40, and one admission in 50 split
// with a company that carries 1,000.00 of it.
bench::Hospital& hospital() {
    static bench::Hospital h([](db::Connection& c) {
        for (const char* d : kDepartments)
            c.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, "
                      "LGRP) VALUES (?, ?, 'D', 'X')",
                      {QString::fromLatin1(d), QStringLiteral("DEPARTMENT ") + QLatin1String(d)});
        c.execute("INSERT INTO Build_File..tbcoCompany (AccountNum, Company, Class) VALUES "
                  "('C0001', 'FIRST COMPANY', 'H')");
        const auto hospNum = [](int patient) {
            return QStringLiteral("P%1").arg(patient % kPatients, 6, 10, QLatin1Char('0'));
        };
        {
            bench::RowWriter masters(c,
                                     "INSERT INTO Patient_Data..tbMaster (HospNum, LastName, "
                                     "FirstName, MiddleName)",
                                     4);
            for (int p = 0; p < kPatients; ++p)
                masters.add({hospNum(p), QStringLiteral("SURNAME%1").arg(p % 2917),
                             QStringLiteral("PATIENT%1").arg(p), QStringLiteral("M")});
            masters.finish();
        }
        bench::RowWriter admissions(c,
                                    "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, "
                                    "AccountNum, RoomID, AdmDate, DcrDate, BillingDate)",
                                    7);
        bench::RowWriter visits(c,
                                "INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, "
                                "AccountNum, AdmDate, DcrDate, BillingDate)",
                                6);
        const QString ledgerColumns = QStringLiteral(
            " (IDNum, HospNum, RevenueID, ItemID, RefNum, TransDate, Quantity, Amount, DrCr, "
            "UserID)");
        bench::RowWriter admissionLines(c, QStringLiteral("INSERT INTO Billing..tbBillDailyBill") +
                                               ledgerColumns,
                                        10);
        bench::RowWriter visitLines(c, QStringLiteral("INSERT INTO Billing..tbBillOPDailyOut") +
                                           ledgerColumns,
                                    10);
        bench::RowWriter statements(c,
                                    "INSERT INTO Billing..tbBillSOANumber (SOANumber, IDNum, "
                                    "FinalSOA, DateGenerated)",
                                    4);
        bench::RowWriter splits(c,
                                "INSERT INTO Billing..tbParsMultipleCompanyMaster (IDNum, "
                                "PrimaryAccount, Account1, Account1Amount)",
                                4);
        int statement = 0;
        // A bill's lines: `charges` of 100.00 to 149.00, then the payment of them all unless it
        // is left owing.
        const auto post = [&](bench::RowWriter& ledger, const QString& idNum, const QString& patient,
                              int n, int count, int charges, bool paid) {
            qint64 total = 0;
            for (int l = 0; l < charges; ++l) {
                const int amount = 100 + (n + l) % 50;
                total += amount;
                ledger.add({idNum, patient, QString::fromLatin1(kDepartments[l % 8]),
                            QStringLiteral("ITEM%1").arg(l % 20),
                            QStringLiteral("CS%1-%2").arg(idNum).arg(l),
                            dayOf(n, count, 8 + l % 10), 1, amount, QStringLiteral("D"),
                            QStringLiteral("1001")});
            }
            if (paid)
                ledger.add({idNum, patient, QStringLiteral("PY"), QString(),
                            QStringLiteral("OR%1").arg(idNum), dayOf(n, count, 20), 1, -total,
                            QStringLiteral("C"), QStringLiteral("1001")});
        };
        for (int i = 0; i < kAdmissions; ++i) {
            const QString idNum = QString::number(300000 + i);
            const QString patient = hospNum(i);
            const bool company = i % 3 == 0;
            const bool paid = i % 40 != 1;
            admissions.add({idNum, patient, company ? QStringLiteral("C0001") : patient,
                            QStringLiteral("101"), dayOf(i, kAdmissions, 7),
                            dayOf(i, kAdmissions, 21), dayOf(i, kAdmissions, 21)});
            post(admissionLines, idNum, patient, i, kAdmissions, kAdmissionLines - 1, paid);
            for (const char* final : {"N", "Y"})
                statements.add({QStringLiteral("S%1").arg(++statement, 8, 10, QLatin1Char('0')),
                                idNum, QLatin1String(final), dayOf(i, kAdmissions, 21)});
            const bool split = i % 50 == 1;
            if (split)
                splits.add({idNum, patient, QStringLiteral("C0001"), 1000});
            // An owing admission's own share is its balance less the company's 1,000.00.
            if (!company && !paid)
                ++owing;
        }
        for (int v = 0; v < kVisits; ++v) {
            const QString idNum = QStringLiteral("%1B").arg(v, 7, 10, QLatin1Char('0'));
            const QString patient = hospNum(v * 7);
            const bool paid = v % 40 != 1;
            visits.add({idNum, patient, patient, dayOf(v, kVisits, 8), dayOf(v, kVisits, 12),
                        dayOf(v, kVisits, 12)});
            post(visitLines, idNum, patient, v, kVisits, 2, paid);
            statements.add({QStringLiteral("S%1").arg(++statement, 8, 10, QLatin1Char('0')),
                            idNum, QStringLiteral("Y"), dayOf(v, kVisits, 12)});
            if (!paid)
                ++owing;
        }
        for (bench::RowWriter* w :
             {&admissions, &visits, &admissionLines, &visitLines, &statements, &splits})
            w->finish();
    });
    return h;
}

std::shared_ptr<const report::RenderedReport> open(benchmark::State& state, const QString& file,
                                                   const QVariantList& values, int rows) {
    return bench::openReport(state, bench::logIn(hospital()), QStringLiteral("\\") + file, values,
                             rows);
}

const QVariantList kPersonal{"12/31/2025", "12 Mabini Street"};
const QVariantList kBatch{"12 Mabini Street", "000-123-456", "555-0100"};

int statementNumbers() {
    return 2 * kAdmissions + kVisits;
}

void PersonalAccountsWithBalancesRows(benchmark::State& state) {
    hospital();
    bench::runAgainstBare(state, [&] {
        benchmark::DoNotOptimize(
            open(state, QStringLiteral("PersonalAccountsWithBalances.rpt"), kPersonal, owing));
    });
}
BENCHMARK(PersonalAccountsWithBalancesRows)->Unit(benchmark::kMillisecond)->Iterations(1);

void PersonalAccountsWithBalancesToPdf(benchmark::State& state) {
    const QString pdf = QDir(hospital().path()).filePath(QStringLiteral("personal.pdf"));
    bench::runAgainstBare(state, [&] {
        report::writePdf(
            *open(state, QStringLiteral("PersonalAccountsWithBalances.rpt"), kPersonal, owing),
            pdf);
    });
}
BENCHMARK(PersonalAccountsWithBalancesToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

void SOABatchSummaryRows(benchmark::State& state) {
    hospital();
    bench::runAgainstBare(state, [&] {
        benchmark::DoNotOptimize(
            open(state, QStringLiteral("SOA_BatchSummary.rpt"), kBatch, statementNumbers()));
    });
}
BENCHMARK(SOABatchSummaryRows)->Unit(benchmark::kMillisecond)->Iterations(1);

void SOABatchSummaryToPdf(benchmark::State& state) {
    const QString pdf = QDir(hospital().path()).filePath(QStringLiteral("batch.pdf"));
    bench::runAgainstBare(state, [&] {
        report::writePdf(
            *open(state, QStringLiteral("SOA_BatchSummary.rpt"), kBatch, statementNumbers()),
            pdf);
    });
}
BENCHMARK(SOABatchSummaryToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, bench::Application::Widgets);
}
