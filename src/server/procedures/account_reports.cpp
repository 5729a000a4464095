#include "base/convert.h"
#include "base/dates.h"
#include "base/money.h"
#include "db/connection.h"
#include "db/procedure_registry.h"
#include "server/procedures/bill_figures.h"
#include "server/procedures/procedures.h"
#include "server/procedures/report_dates.h"

#include <algorithm>

namespace server {

namespace {

struct Account {
    QVariantList cells;
    QString name;
    QString station;
    QString company;
    base::Money creditLimit;
    base::Money balance;
};

// The in-patients P of `where`, by name, with their balance by the bill's one reading, so that
// these reports agree with the statements; with `postedUpTo`, of the lines posted up to then.
QVector<Account> accounts(db::Connection& c, const QString& where, const QVariantList& params,
                          const QString& postedUpTo = QString()) {
    const QHash<QString, bill::Figures> figures = bill::figuresOf(
        c, QStringLiteral("SELECT P.IDNum FROM Patient_Data..tbPatient P WHERE ") + where, params,
        postedUpTo);
    QVector<Account> result;
    for (db::Recordset r = c.query(
             "SELECT P.IDNum, TRIM(COALESCE(M.LastName, '')) || ', ' || "
             "TRIM(COALESCE(M.FirstName, '')) || ' ' || TRIM(COALESCE(M.MiddleName, '')) AS Name, "
             "P.RoomID, COALESCE(R.NurseStation, '') AS Station, COALESCE(P.AccountNum, '') AS "
             "AccountNum, COALESCE(C.Company, '') AS Company, COALESCE(C.Class, '') AS Class, "
             "COALESCE(P.Creditline, 0) AS Creditline FROM Patient_Data..tbPatient P "
             "LEFT JOIN Patient_Data..tbMaster M ON M.HospNum = P.HospNum "
             "LEFT JOIN Build_File..tbcoRoom R ON R.RoomID = P.RoomID "
             "LEFT JOIN Build_File..tbcoCompany C ON C.AccountNum = P.AccountNum WHERE " +
                 where + QStringLiteral(" ORDER BY Name, P.IDNum"),
             params);
         !r.eof(); r.next()) {
        const QString idNum = r.text(QStringLiteral("IDNum"));
        const bill::Figures f = figures.value(idNum.trimmed());
        Account a;
        a.name = r.text(QStringLiteral("Name"));
        a.station = r.text(QStringLiteral("Station"));
        a.company = r.text(QStringLiteral("Company"));
        a.creditLimit = r.money(QStringLiteral("Creditline"));
        a.balance = f.balance();
        a.cells = {idNum,
                   a.name,
                   r.field("RoomID"),
                   a.station,
                   r.field("AccountNum"),
                   a.company,
                   r.field("Class"),
                   QVariant::fromValue(a.creditLimit),
                   QVariant::fromValue(f.charges + f.fees),
                   QVariant::fromValue(f.deductions()),
                   QVariant::fromValue(f.payments + f.doctorPayments),
                   QVariant::fromValue(a.balance),
                   QVariant::fromValue(a.balance - a.creditLimit)};
        result.push_back(a);
    }
    return result;
}

db::Recordset accountRows(const QVector<Account>& list) {
    db::Recordset rows(
        {QStringLiteral("IDNum"), QStringLiteral("PatientName"), QStringLiteral("RoomID"),
         QStringLiteral("Station"), QStringLiteral("AccountNum"), QStringLiteral("Company"),
         QStringLiteral("Class"), QStringLiteral("Creditline"), QStringLiteral("Charges"),
         QStringLiteral("Deductions"), QStringLiteral("Payments"), QStringLiteral("Balance"),
         QStringLiteral("OverLimit")},
        {});
    for (const Account& a : list)
        rows.addRow(a.cells);
    return rows;
}

// The patients in the hospital on the report date, in the report's order; with the cut-off,
// their balances of the lines posted up to the end of that day.
db::Recordset accountStatus(db::Connection& c, const QVariant& reportDate, const QString& sort,
                            bool cutOff) {
    const QString date = reportDay(reportDate);
    const QString dayEnd = reportDayEnd(reportDate);
    QVector<Account> list =
        accounts(c,
                 QStringLiteral("P.AdmDate <= ? AND (P.DcrDate IS NULL OR P.DcrDate >= ?)"),
                 {dayEnd, date}, cutOff ? dayEnd : QString());
    const auto by = [&sort](const Account& a, const Account& b) {
        if (sort == u"Balance")
            return b.balance < a.balance;
        if (sort == u"AccountLimit")
            return b.creditLimit < a.creditLimit;
        if (sort == u"Station")
            return a.station < b.station;
        if (sort == u"Company")
            return a.company < b.company;
        return false;
    };
    std::stable_sort(list.begin(), list.end(), by);
    return accountRows(list);
}

// What the companies carry of each bill `bills` selects (a query of their numbers, with its
// values `binds`) that is split among paying accounts, as the workspace's slots read it; keyed
// by the number without its blanks, none for a bill without a split.
QHash<QString, base::Money> companiesShares(db::Connection& c, const QString& bills,
                                            const QVariantList& binds) {
    QHash<QString, base::Money> shares;
    for (db::Recordset r = c.query(QStringLiteral("SELECT TRIM(M.IDNum) AS IDNum, %1 AS Shares "
                                                  "FROM Billing..tbParsMultipleCompanyMaster M "
                                                  "WHERE M.IDNum IN (SELECT IDNum FROM (%2) A)")
                                       .arg(bill::companiesShares(), bills),
                                   binds);
         !r.eof(); r.next())
        shares[r.text(QStringLiteral("IDNum"))] += r.money(QStringLiteral("Shares"));
    return shares;
}

// The admissions and visits whose own account is the patient's that still owe on the report
// date: the patient's own share (the balance of the lines posted up to the end of that day less
// what the companies carry), as the workspace's PERSONAL slot shows it. The figures and shares of
// all the bills of both kinds are read at once.
db::Recordset personalAccounts(db::Connection& c, const QVariant& reportDate) {
    const QString dayEnd = reportDayEnd(reportDate);
    db::Recordset rows({QStringLiteral("Kind"), QStringLiteral("PatientName"),
                        QStringLiteral("IDNum"), QStringLiteral("Balance")},
                       {});
    const QString name = QStringLiteral(
        "TRIM(COALESCE(M.LastName, '') || ', ' || COALESCE(M.FirstName, '') || ' ' || "
        "COALESCE(M.MiddleName, ''))");
    const QVariantList binds{dayEnd, dayEnd};
    const QString personal = QStringLiteral("WHERE COALESCE(P.AccountNum, '') IN ('', "
                                            "P.HospNum) AND (? = '' OR P.AdmDate <= ?)");
    const std::pair<QString, QString> kinds[] = {
        {QStringLiteral("IN-PATIENTS"), QStringLiteral("Patient_Data..tbPatient")},
        {QStringLiteral("OUT-PATIENTS"), QStringLiteral("Patient_Data..tbOutPatient")}};
    QStringList bills;
    for (const auto& [kind, table] : kinds)
        bills << QStringLiteral("SELECT P.IDNum FROM %1 P %2").arg(table, personal);
    const QString allBills = bills.join(QLatin1String(" UNION ALL "));
    const QHash<QString, bill::Figures> figures =
        bill::figuresOf(c, allBills, binds + binds, dayEnd);
    const QHash<QString, base::Money> shares = companiesShares(c, allBills, binds + binds);
    for (const auto& [kind, table] : kinds) {
        for (db::Recordset r = c.query(
                 QStringLiteral("SELECT P.IDNum, %1 AS PatientName FROM %2 P "
                                "LEFT JOIN Patient_Data..tbMaster M ON M.HospNum = P.HospNum "
                                "%3 ORDER BY PatientName, P.IDNum")
                     .arg(name, table, personal),
                 binds);
             !r.eof(); r.next()) {
            const QString idNum = r.text(QStringLiteral("IDNum")).trimmed();
            const base::Money own = figures.value(idNum).balance() - shares.value(idNum);
            if (own > base::Money())
                rows.addRow(
                    {kind, r.field("PatientName"), r.field("IDNum"), QVariant::fromValue(own)});
        }
    }
    return rows;
}

} // namespace

void registerAccountReports(db::ProcedureRegistry& registry) {
    // (report date) rows Kind, PatientName, IDNum, Balance: the personal accounts with
    // balances.
    registry.add(
        QStringLiteral("Billing..sp_Report_PersonalAccountsWithBalances"),
        [](db::Connection& c, const QVariantList& a) { return personalAccounts(c, a.value(0)); });
    // (start, end "MM/dd/yyyy", account or "", business class or "") rows IDNum, HospNum,
    // PatientName, AdmDate, RoomID, AccountNum, CompanyAccount, Company: the admissions of the
    // period by company, then admission date; those of no company (the patients' own accounts)
    // first, of company "PERSONAL" and CompanyAccount "".
    registry.add(QStringLiteral("Billing..sp_Report_ListOfAdmissions"), [](db::Connection& c,
                                                                           const QVariantList& a) {
        const QString account = base::toText(a.value(2)).trimmed();
        const QString klass = base::toText(a.value(3)).trimmed();
        return c.query(
            "SELECT P.IDNum, P.HospNum, TRIM(COALESCE(M.LastName, '')) || ', ' || "
            "TRIM(COALESCE(M.FirstName, '')) || ' ' || "
            "TRIM(COALESCE(M.MiddleName, '')) AS PatientName, P.AdmDate, P.RoomID, "
            "COALESCE(P.AccountNum, '') AS AccountNum, "
            "COALESCE(C.AccountNum, '') AS CompanyAccount, "
            "COALESCE(C.Company, 'PERSONAL') AS Company FROM Patient_Data..tbPatient P "
            "LEFT JOIN Patient_Data..tbMaster M ON M.HospNum = P.HospNum "
            "LEFT JOIN Build_File..tbcoCompany C ON C.AccountNum = P.AccountNum "
            "WHERE P.AdmDate >= ? AND P.AdmDate <= ? AND (? = '' OR P.AccountNum = "
            "?) AND (? = '' OR C.Class = ?) ORDER BY COALESCE(C.Company, ''), P.AdmDate, "
            "P.IDNum",
            {reportDay(a.value(0)), reportDayEnd(a.value(1)), account, account, klass, klass});
    });
    // (report date "MM/dd/yyyy") rows IDNum, PatientName, RoomID, Station, AccountNum,
    // Company, Class, Creditline, Charges, Deductions (discounts and PHIC), Payments, Balance
    // (Charges less Deductions and Payments), OverLimit: one procedure per order of the status
    // report.
    for (const QString& sort :
         {QStringLiteral("Balance"), QStringLiteral("Name"), QStringLiteral("AccountLimit"),
          QStringLiteral("Station"), QStringLiteral("Company")}) {
        registry.add(QStringLiteral("Billing..sp_Report_PatientsAccountStatusBy") + sort,
                     [sort](db::Connection& c, const QVariantList& a) {
                         return accountStatus(c, a.value(0), sort, false);
                     });
        registry.add(QStringLiteral("Billing..sp_Report_PatientsAccountStatusBy") + sort +
                         QStringLiteral("_WithCutOff"),
                     [sort](db::Connection& c, const QVariantList& a) {
                         return accountStatus(c, a.value(0), sort, true);
                     });
    }
    // ("", group S1, S2, A, C1 or C2, threshold) the same rows for the current in-patients of
    // the group above the threshold, by name.
    registry.add(QStringLiteral("Billing..sp_Report_RequestForPayment"), [](db::Connection& c,
                                                                            const QVariantList& a) {
        const QString group = base::toText(a.value(1)).trimmed().toUpper();
        const base::Money threshold = base::Money::fromVariant(a.value(2));
        const QVector<Account> all =
            accounts(c, QStringLiteral("P.DcrDate IS NULL"), {});
        QVector<Account> chosen;
        for (const Account& acc : all) {
            const bool company = !acc.company.isEmpty();
            const bool overLimit = group.endsWith(u'2');
            if ((group.startsWith(u'S') && company) || (group.startsWith(u'C') && !company))
                continue;
            const base::Money amount = overLimit ? acc.balance - acc.creditLimit : acc.balance;
            if (threshold < amount)
                chosen.push_back(acc);
        }
        return accountRows(chosen);
    });
}

} // namespace server
