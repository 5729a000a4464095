// Two reports that weigh every bill ever made, over a hospital's year (times the scale): 12,000
// admissions of 40 posted lines and 40,000 visits of 3. The personal accounts with balances as of
// the year's end, and the batch summary of the 64,000 statement numbers given (two per
// admission, one per visit), each with its bill's balance; their rows alone and rendered to PDF.
// The bills are a hospital's: room and board for each day of the stay, the departments'
// charges, the doctors' fees, PHIC's share of the charges and fees of its members, senior
// citizens' discounts, deposits and the payments that settle the bills.
#include "bench_kit.h"
#include "db/connection.h"
#include "report/printing.h"
#include "report/report.h"
#include "report/report_service.h"

#include <QDate>
#include <QDir>
#include <QHash>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>

namespace {

const int kAdmissions = 12000 * bench::scale();
const int kVisits = 40000 * bench::scale();
constexpr int kAdmissionLines = 40;
constexpr int kPatients = 30000;
constexpr int kDoctors = 20;

struct Code {
    const char* id;
    const char* description;
    const char* drCr;
    const char* group;
};
// The demo hospital's departments, the doctors' fee, the senior citizen's discount and the
// cashier's payment.
const Code kCodes[] = {{"RB", "ROOM AND BOARD", "D", "R"}, {"LB", "LABORATORY", "D", "L"},
                       {"XR", "X-RAY", "D", "X"},          {"US", "ULTRASOUND", "D", "U"},
                       {"CT", "CT-SCAN", "D", "C"},        {"PH", "PHARMACY", "D", "D"},
                       {"CS", "SUPPLIES", "D", "S"},       {"HS", "HEART STATION", "D", "H"},
                       {"OP", "OPERATING ROOM", "D", "O"}, {"MD", "DOCTOR'S FEE", "P", "F"},
                       {"CF", "SENIOR CITIZEN", "C", "D"}, {"PY", "PAYMENT", "C", "P"}};

// An admission's tests, medicines and supplies, the common ones more often, with each one's
// price before the few pesos that make the amounts differ.
struct Ancillary {
    const char* department;
    int price;
};
const Ancillary kAncillaries[] = {{"LB", 350}, {"PH", 120}, {"CS", 80},   {"PH", 240},  {"LB", 450},
                                  {"XR", 780}, {"PH", 95},  {"CS", 160},  {"US", 1850}, {"LB", 620},
                                  {"HS", 950}, {"PH", 310}, {"CT", 6500}, {"CS", 45}};
const int kRoomRates[] = {650, 1200, 2500};

// The personal bills that still owe at the year's end: the report's rows.
int owing = 0;

// The day of the year of the n-th of `count` bills.
QDate dayOf(int n, int count) {
    return QDate(2025, 1, 1).addDays(qint64(n) * 365 / count);
}

// A time on the `day`-th day from `first`, at most the year's last day.
QString at(const QDate& first, int day, int hour) {
    return std::min(first.addDays(day), QDate(2025, 12, 31)).toString(Qt::ISODate) +
           QStringLiteral(" %1:00:00").arg(hour, 2, 10, QLatin1Char('0'));
}

QString doctor(int n) {
    return QStringLiteral("D%1").arg(n % kDoctors + 1, 3, 10, QLatin1Char('0'));
}

// A bill's postings as they are written, with what it comes to: the ledger's lines and PHIC's
// shares, the balance the bill's figures give.
class Bill {
public:
    Bill(bench::RowWriter& ledger, bench::RowWriter& phicCharges, bench::RowWriter& phicFees,
         QString idNum, QString patient)
        : m_ledger(ledger), m_phicCharges(phicCharges), m_phicFees(phicFees),
          m_idNum(std::move(idNum)), m_patient(std::move(patient)) {}

    void post(const char* revenueId, const QString& itemId, const QString& when, qint64 amount,
              const char* drCr = "D") {
        const QString refNum = QStringLiteral("%1%2-%3")
                                   .arg(QLatin1String(*drCr == 'C' ? "OR" : "CS"), m_idNum)
                                   .arg(++m_lines);
        m_ledger.add({m_idNum, m_patient, QLatin1String(revenueId), itemId, refNum, when, 1, amount,
                      QLatin1String(drCr), QStringLiteral("1001")});
        m_balance += amount;
        if (*drCr == 'D')
            m_department[QLatin1String(revenueId)] += amount;
    }
    // PHIC takes `percent` of the department's charges, or of the doctor's fee.
    void phicCharge(const char* revenueId, int percent) {
        const qint64 share = m_department.value(QLatin1String(revenueId)) * percent / 100;
        m_phicCharges.add({m_idNum, QLatin1String(revenueId), share});
        m_balance -= share;
    }
    void phicFee(const QString& doctorId, qint64 fee, int percent) {
        m_phicFees.add({m_idNum, doctorId, fee * percent / 100});
        m_balance -= fee * percent / 100;
    }
    qint64 charges() const {
        qint64 sum = 0;
        for (const qint64 amount : m_department)
            sum += amount;
        return sum;
    }
    qint64 balance() const { return m_balance; }
    int lines() const { return m_lines; }

private:
    bench::RowWriter& m_ledger;
    bench::RowWriter& m_phicCharges;
    bench::RowWriter& m_phicFees;
    QString m_idNum;
    QString m_patient;
    QHash<QString, qint64> m_department;
    qint64 m_balance = 0;
    int m_lines = 0;
};

// A third of the admissions on a company's account, the rest and every visit on the patient's
// own. Two admissions in five are PHIC members' and one in six a senior citizen's, one in eight
// has an operation; half leave a deposit, and all but one in 40 are paid in full on their last
// day. One admission in 50 is split with a company that carries 1,000.00 of it. A visit is a
// test or a medicine, a consultation or a second one, and its payment but for one in 40.
bench::Hospital& hospital() {
    static bench::Hospital h([](db::Connection& c) {
        for (const Code& code : kCodes)
            c.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, "
                      "ItemName, DrCr, LGRP) VALUES (?, ?, ?, ?, ?)",
                      {QLatin1String(code.id), QLatin1String(code.description),
                       QLatin1String(code.description), QLatin1String(code.drCr),
                       QLatin1String(code.group)});
        for (int d = 0; d < kDoctors; ++d)
            c.execute("INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName) "
                      "VALUES (?, ?, ?)",
                      {doctor(d), QStringLiteral("DOCTOR%1").arg(d), QStringLiteral("MEDICO")});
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
        bench::RowWriter phicCharges(c,
                                     "INSERT INTO Medicare..tbMedicareCharges (IDNum, "
                                     "RevenueID, Amount)",
                                     3);
        bench::RowWriter phicFees(
            c, "INSERT INTO Medicare..tbMedicarePF (IDNum, DoctorCode, Amount)", 3);
        bench::RowWriter statements(c,
                                    "INSERT INTO Billing..tbBillSOANumber (SOANumber, IDNum, "
                                    "FinalSOA, DateGenerated)",
                                    4);
        bench::RowWriter splits(c,
                                "INSERT INTO Billing..tbParsMultipleCompanyMaster (IDNum, "
                                "PrimaryAccount, Account1, Account1Amount)",
                                4);
        int statement = 0;
        for (int i = 0; i < kAdmissions; ++i) {
            const QString idNum = QString::number(300000 + i);
            const QString patient = hospNum(i);
            const bool company = i % 3 == 0;
            const bool phic = i % 5 < 2;
            const bool senior = i % 6 == 0;
            const bool operation = i % 8 == 0;
            const bool deposit = i % 2 == 0;
            const bool paid = i % 40 != 1;
            const int stay = 2 + i % 5;
            const QDate admitted = dayOf(i, kAdmissions);
            Bill bill(admissionLines, phicCharges, phicFees, idNum, patient);
            admissions.add({idNum, patient, company ? QStringLiteral("C0001") : patient,
                            QStringLiteral("101"), at(admitted, 0, 7), at(admitted, stay, 11),
                            at(admitted, stay, 11)});
            if (deposit)
                bill.post("PY", QString(), at(admitted, 0, 7), -3000, "C");
            for (int day = 0; day < stay; ++day)
                bill.post("RB", QStringLiteral("101"), at(admitted, day, 6), kRoomRates[i % 3]);
            const QString attending = doctor(i);
            const qint64 fee = 3000 + 500 * (i % 7);
            bill.post("MD", attending, at(admitted, stay - 1, 16), fee, "P");
            if (operation) {
                bill.post("OP", QStringLiteral("MAJOR"), at(admitted, 1, 9), 15000);
                bill.post("MD", doctor(i + 7), at(admitted, 1, 12), 20000, "P");
            }
            // The settling payment and the discount are among the 40 lines.
            const int ancillaries =
                kAdmissionLines - bill.lines() - (paid ? 1 : 0) - (senior ? 1 : 0);
            for (int l = 0; l < ancillaries; ++l) {
                const Ancillary& a = kAncillaries[(i + l) % std::size(kAncillaries)];
                bill.post(a.department, QStringLiteral("ITEM%1").arg(l % 20),
                          at(admitted, l % stay, 8 + l % 10), a.price + (i + l) % 50);
            }
            if (phic) {
                for (const char* department : {"RB", "LB", "PH"})
                    bill.phicCharge(department, 40);
                bill.phicFee(attending, fee, 30);
            }
            if (senior)
                bill.post("CF", QString(), at(admitted, stay, 10), -(bill.charges() / 10), "C");
            if (paid)
                bill.post("PY", QString(), at(admitted, stay, 11), -bill.balance(), "C");
            for (const char* final : {"N", "Y"})
                statements.add({QStringLiteral("S%1").arg(++statement, 8, 10, QLatin1Char('0')),
                                idNum, QLatin1String(final), at(admitted, stay, 11)});
            const bool split = i % 50 == 1;
            if (split)
                splits.add({idNum, patient, QStringLiteral("C0001"), 1000});
            // A split admission's own share is its balance less the company's 1,000.00.
            if (!company && bill.balance() - (split ? 1000 : 0) > 0)
                ++owing;
        }
        const Ancillary visitTests[] = {{"LB", 350}, {"XR", 780}, {"US", 1850}, {"PH", 300}};
        for (int v = 0; v < kVisits; ++v) {
            const QString idNum = QStringLiteral("%1B").arg(v, 7, 10, QLatin1Char('0'));
            const QString patient = hospNum(v * 7);
            const QDate day = dayOf(v, kVisits);
            Bill bill(visitLines, phicCharges, phicFees, idNum, patient);
            visits.add({idNum, patient, patient, at(day, 0, 8), at(day, 0, 12), at(day, 0, 12)});
            const Ancillary& test = visitTests[v % 4];
            bill.post(test.department, QStringLiteral("ITEM%1").arg(v % 20), at(day, 0, 9),
                      test.price + v % 50);
            if (v % 3 == 0)
                bill.post("MD", doctor(v), at(day, 0, 10), 500, "P");
            else
                bill.post("LB", QStringLiteral("ITEM%1").arg(v % 20 + 1), at(day, 0, 10),
                          450 + v % 50);
            if (v % 10 == 0)
                bill.phicCharge(test.department, 50);
            if (v % 40 != 1)
                bill.post("PY", QString(), at(day, 0, 12), -bill.balance(), "C");
            statements.add({QStringLiteral("S%1").arg(++statement, 8, 10, QLatin1Char('0')), idNum,
                            QStringLiteral("Y"), at(day, 0, 12)});
            if (bill.balance() > 0)
                ++owing;
        }
        for (bench::RowWriter* w : {&admissions, &visits, &admissionLines, &visitLines,
                                    &phicCharges, &phicFees, &statements, &splits})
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
