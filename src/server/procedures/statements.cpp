#include "base/convert.h"
#include "base/numbers.h"
#include "db/connection.h"
#include "db/counter.h"
#include "db/db_error.h"
#include "db/procedure_registry.h"
#include "server/procedures/bill_figures.h"
#include "server/procedures/bill_package.h"
#include "server/procedures/phic_categories.h"
#include "server/procedures/procedures.h"

#include <algorithm>
#include <array>
#include <optional>

namespace server {

namespace {

// One load of work lines: whose and for what they are.
struct Load {
    QString idNum;
    QString account;
    QString source;
    QString package;
    QString user;
};

void insertLine(db::Connection& c, const Load& load, int sectionNo, const QString& section,
                const QVariant& description, const QVariant& amount, const QVariant& discount,
                const QVariant& phic, const QVariant& hmo, const QVariant& due) {
    c.execute(QStringLiteral("INSERT INTO Billing..tbSOAWorkData (IDNum, AccountNum, Source, "
                             "SectionNo, Section, Description, Amount, Discount, PHIC, HMO, Due, "
                             "Package, UserID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {load.idNum, load.account, load.source, sectionNo, section, description, amount,
               discount, phic, hmo, due, load.package, load.user});
}

QVariant money(const base::Money& amount) {
    return QVariant::fromValue(amount);
}

// A payer's company name, its account number where the company file lacks it.
QVariant companyOrAccount(db::Connection& c, const QVariant& account) {
    return c.scalar(QStringLiteral("SELECT COALESCE(MAX(Company), ?) FROM "
                                   "Build_File..tbcoCompany WHERE AccountNum = ?"),
                    {account, account});
}

// The per-line shares the partition saved, by account, over the accounts other than the one
// bound (all of them for ''): each account's latest row of a line counts once. `match` ties
// the rows to one line.
db::Recordset savedShares(db::Connection& c, const Load& load, const char* match,
                          const QString& key) {
    return c.query(
        QStringLiteral(
            "SELECT MIN(H.Accountnum) AS AccountNum, SUM(H.HMO) AS Share "
            "FROM Billing..tbBillHMOCharges_Ver1 H "
            "WHERE H.IDNum = ? AND %1 "
            "AND UPPER(RTRIM(COALESCE(H.Accountnum, ''))) <> UPPER(RTRIM(COALESCE(?, ''))) "
            "AND H.LineID = (SELECT MAX(L.LineID) FROM Billing..tbBillHMOCharges_Ver1 L "
            "WHERE L.IDNum = H.IDNum AND L.RevenueID = H.RevenueID "
            "AND COALESCE(L.ItemID, '') = COALESCE(H.ItemID, '') "
            "AND UPPER(RTRIM(COALESCE(L.Accountnum, ''))) = "
            "UPPER(RTRIM(COALESCE(H.Accountnum, '')))) "
            "GROUP BY UPPER(RTRIM(COALESCE(H.Accountnum, ''))) HAVING SUM(H.HMO) <> 0")
            .arg(QLatin1String(match)),
        {load.idNum, key, load.account});
}

// PHIC's part by category (room and board, drugs, others, OR) as the estimate window saved
// it; none when no estimate is saved.
std::optional<std::array<base::Money, 4>> savedEstimate(db::Connection& c, const QString& idNum) {
    const db::Recordset row =
        c.query(QStringLiteral("SELECT MedRoomBoard, MedDrugs, MedOthers, MedOR "
                               "FROM Billing..tbBillEstimatedPHIC WHERE IDNum = ?"),
                {idNum});
    if (row.eof())
        return std::nullopt;
    return std::array<base::Money, 4>{row.money("MedRoomBoard"), row.money("MedDrugs"),
                                      row.money("MedOthers"), row.money("MedOR")};
}

// How a load treats the paying accounts' shares.
enum class Shares {
    None,
    // Taken off each line (split by line) or as the companies' slot amounts; an account given
    // is the statement's addressee: every other account's share is taken off, the primary
    // account's own (what the companies leave) too, so the balance is the addressee's share.
    Summed,
    // As Summed for the whole bill, each account's part a line of its own under the line it
    // belongs to (same section and description, the account in AccountNum, the part in HMO),
    // so that a statement can give every payer its column.
    ByAccount
};

// Replaces the admission's work lines of one procedure with the bill as it stands: hospital
// charges by department, the discounts by kind (in the Discount column), doctors' fees by
// doctor with their discounts, payments to the hospital and to the doctors, and the paying
// accounts' shares as `shares` says. The Due column sums to what is left to pay.
void fillWorkData(db::Connection& c, const QVariantList& a, const QString& source,
                  Shares shares) {
    auto tx = c.transaction();
    const QString idNum = base::toText(a.value(0)).trimmed();
    // One set per admission and procedure, carrying the account it was loaded for.
    c.execute(QStringLiteral("DELETE FROM Billing..tbSOAWorkData WHERE IDNum = ? AND Source = ?"),
              {idNum, source});
    const Load load{idNum, base::toText(a.value(1)).trimmed(), source,
                    base::toText(a.value(4)) == u"Y" ? QStringLiteral("Y") : QStringLiteral("N"),
                    base::toText(a.value(3))};
    using base::Money;
    const bool byAccount = shares == Shares::ByAccount;
    // A line less the shares the partition saved for it: one line with their sum, or the
    // line and then each account's part.
    const auto lineWithShares = [&](int sectionNo, const QString& section,
                                    const QVariant& description, const QVariant& amount,
                                    const QVariant& discount, const Money& phic,
                                    const Money& excess, const char* match, const QString& key) {
        db::Recordset parts = shares == Shares::None ? db::Recordset()
                                                     : savedShares(c, load, match, key);
        Money taken;
        for (; !parts.eof(); parts.next())
            taken += parts.money("Share");
        insertLine(c, load, sectionNo, section, description, amount, discount, money(phic),
                   byAccount ? QVariant() : money(taken), money(excess - taken));
        if (!byAccount)
            return;
        for (parts.moveFirst(); !parts.eof(); parts.next())
            insertLine(c, {load.idNum, parts.text("AccountNum").trimmed(), load.source,
                           load.package, load.user},
                       sectionNo, section, description, {}, {}, {}, parts.field("Share"), {});
    };
    // A sixth 'Y' prints the estimated PHIC: each category's estimate goes to its departments
    // in order, each up to its charges.
    std::optional<std::array<Money, 4>> estimate;
    if (base::toText(a.value(5)) == u"Y")
        estimate = savedEstimate(c, idNum);

    const QString hospital = QStringLiteral("HOSPITAL CHARGES");
    for (db::Recordset r = bill::hospitalCharges(c, idNum); !r.eof(); r.next()) {
        Money phic = r.money("PHIC");
        if (estimate) {
            Money& left = (*estimate)[phicCategory(r.text("LGRP")).toInt() - 1];
            phic = std::max(Money(), std::min(left, r.money("Amount")));
            left = left - phic;
        }
        lineWithShares(1, hospital, r.field("Description"), r.field("Amount"), money(Money()),
                       phic, r.money("Amount") - phic,
                       "H.RevenueID = ? AND COALESCE(H.DrCr, '') <> 'P'", r.text("RevenueID"));
    }
    for (db::Recordset r = bill::hospitalDiscounts(c, idNum); !r.eof(); r.next())
        insertLine(c, load, 1, hospital, QStringLiteral("LESS: ") + r.text("Description"),
                   money(Money()), r.field("Amount"), money(Money()), money(Money()),
                   money(-r.money("Amount")));

    for (db::Recordset r = bill::doctorFees(c, idNum); !r.eof(); r.next()) {
        if (r.money("Amount").isZero() && r.money("Discount").isZero())
            continue; // only paid: the payment shows below
        lineWithShares(2, QStringLiteral("PROFESSIONAL FEES"), r.field("Description"),
                       r.field("Amount"), r.field("Discount"), r.money("PHIC"), r.money("Excess"),
                       "H.ItemID = ? AND H.DrCr = 'P'", r.text("ItemID"));
    }

    const QString paid = QStringLiteral("LESS: PAYMENTS");
    for (db::Recordset r = bill::payments(c, idNum); !r.eof(); r.next())
        insertLine(c, load, 3, paid, QStringLiteral("OR # ") + r.text("RefNum"), {}, {}, {}, {},
                   money(-r.money("Amount")));
    for (db::Recordset r = bill::doctorPayments(c, idNum); !r.eof(); r.next())
        insertLine(c, load, 3, paid,
                   QStringLiteral("PAID TO ") + r.text("Description") + QStringLiteral(" # ") +
                       r.text("RefNum"),
                   {}, {}, {}, {}, money(-r.money("Amount")));

    if (shares != Shares::None) {
        // Every payer of the bill but the addressee; an account whose share was split by line
        // shows on the lines instead. By account, each under its own account.
        const QString printed = byAccount ? QString() : load.account;
        const QString section = QStringLiteral("LESS: GUARANTORS' SHARES");
        for (db::Recordset p = bill::payers(c, idNum); !p.eof(); p.next()) {
            const QString account = p.text("AccountNum").trimmed();
            const Money share = p.money("Amount");
            if (share.isZero() || account.compare(printed, Qt::CaseInsensitive) == 0 ||
                !c.query(QStringLiteral("SELECT 1 FROM Billing..tbBillHMOCharges_Ver1 "
                                        "WHERE IDNum = ? AND UPPER(RTRIM(Accountnum)) = "
                                        "UPPER(RTRIM(?)) LIMIT 1"),
                         {idNum, account})
                     .eof())
                continue;
            const QVariant company = companyOrAccount(c, p.field("AccountNum"));
            insertLine(c,
                       byAccount ? Load{load.idNum, account, load.source, load.package, load.user}
                                 : load,
                       4, section, company, {}, {}, {}, money(share), money(-share));
        }
        // A statement addressed to a company also takes off what the primary account owes.
        if (const std::optional<Money> primary = bill::primaryShare(c, idNum);
            primary && !primary->isZero() && !printed.isEmpty()) {
            const db::Recordset master =
                c.query(QStringLiteral("SELECT M.PrimaryAccount, COALESCE(C.Company, "
                                       "'PERSONAL') AS Company "
                                       "FROM Billing..tbParsMultipleCompanyMaster M "
                                       "LEFT JOIN Build_File..tbcoCompany C "
                                       "ON C.AccountNum = M.PrimaryAccount WHERE M.IDNum = ?"),
                        {idNum});
            if (master.text("PrimaryAccount").trimmed().compare(printed, Qt::CaseInsensitive) != 0)
                insertLine(c, load, 4, section, master.field("Company"), {}, {}, {},
                           money(*primary), money(-*primary));
        }
    }
    tx.commit();
}

// The split PHIC summary's columns: a bill's paying accounts in their order (bill::payers), a
// column each; an account past them shows under "Other Accounts".
constexpr int kSplitPayerColumns = 10;

// The split PHIC summary's lines as the latest split work data holds them (either source),
// each paying account's part in its column, the column named after its company.
db::Recordset phicSplitLines(db::Connection& c, const QString& idNum) {
    QStringList accounts;
    QVariantList names;
    for (db::Recordset p = bill::payers(c, idNum); !p.eof(); p.next()) {
        const QString account = p.text("AccountNum").trimmed();
        accounts << account;
        names << companyOrAccount(c, p.field("AccountNum"));
    }
    const QString held =
        QStringLiteral("COALESCE(W.AccountNum, '') <> '' AND UPPER(W.AccountNum) ");
    QStringList columns;
    QVariantList binds;
    for (int k = 0; k < kSplitPayerColumns; ++k) {
        columns << QStringLiteral("SUM(CASE WHEN %1= UPPER(RTRIM(?)) THEN W.HMO END) AS Payer%2")
                       .arg(held)
                       .arg(k + 1);
        binds << (k < accounts.size() ? QVariant(accounts[k]) : QVariant(QString()));
    }
    QStringList listed;
    for (const QString& account : accounts) {
        listed << QStringLiteral("UPPER(RTRIM(?))");
        binds << account;
    }
    listed << QStringLiteral("''");
    columns << QStringLiteral("SUM(CASE WHEN %1NOT IN (%2) THEN W.HMO END) AS OtherPayers")
                   .arg(held, listed.join(QLatin1String(", ")));
    binds << idNum << idNum;
    const db::Recordset lines = c.query(
        QStringLiteral("SELECT W.Section AS Section, W.Description AS Description, "
                       "SUM(W.Amount) AS Amount, SUM(W.Discount) AS Discount, SUM(W.PHIC) AS "
                       "PHIC, %1, SUM(W.Due) AS Due FROM Billing..tbSOAWorkData W "
                       "WHERE W.IDNum = ? AND W.Source = (SELECT Source FROM "
                       "Billing..tbSOAWorkData WHERE IDNum = ? AND Source IN ('PS', 'PM') "
                       "ORDER BY LineID DESC LIMIT 1) "
                       "GROUP BY W.SectionNo, W.Section, W.Description "
                       "ORDER BY W.SectionNo, MIN(W.LineID)")
            .arg(columns.join(QLatin1String(", "))),
        binds);
    QStringList fields = lines.columns();
    for (int k = 0; k < kSplitPayerColumns; ++k)
        fields << QStringLiteral("Payer%1Name").arg(k + 1);
    db::Recordset named(fields, {});
    for (int row = 0; row < lines.recordCount(); ++row) {
        QVector<QVariant> values;
        for (int column = 0; column < lines.columns().size(); ++column)
            values << lines.at(row, column);
        for (int k = 0; k < kSplitPayerColumns; ++k)
            values << names.value(k);
        named.addRow(values);
    }
    return named;
}

const QStringList& footerColumns() {
    static const QStringList columns = [] {
        QStringList list;
        for (int n = 1; n <= 15; ++n)
            list << QStringLiteral("Footer%1").arg(n);
        for (int n = 1; n <= 10; ++n)
            list << QStringLiteral("UserName%1").arg(n);
        for (int n = 1; n <= 10; ++n)
            list << QStringLiteral("UserID%1").arg(n);
        return list;
    }();
    return columns;
}

} // namespace

void registerStatements(db::ProcedureRegistry& registry) {
    // (IDNum, account, 'N', employee code[, 'Y' package]) nothing back: the admission's SOA
    // work data with the guarantors' shares, by line where split (but the account's own, when
    // one is given).
    registry.add(QStringLiteral("Billing..sp_PARS_LoadSOA"),
                 [](db::Connection& c, const QVariantList& a) {
                     fillWorkData(c, a, QStringLiteral("S"), Shares::Summed);
                     return db::Recordset();
                 });
    // (IDNum) nothing back: the package deal's work data, the bill against the package: the
    // departments the package includes under the package's name.
    registry.add(QStringLiteral("Billing..sp_PARS_LoadSOA_PackagePHIC"), [](db::Connection& c,
                                                                            const QVariantList& a) {
        auto tx = c.transaction();
        fillWorkData(c,
                     {a.value(0), QString(), QStringLiteral("N"), QString(), QStringLiteral("Y")},
                     QStringLiteral("PK"), Shares::None);
        bill::sectionPackageLines(c, base::toText(a.value(0)), QStringLiteral("PK"));
        tx.commit();
        return db::Recordset();
    });
    // (IDNum) rows Package, RevenueID, Department, ItemID, Description, Quantity, Amount: the
    // items of the package the bill is posted under.
    registry.add(QStringLiteral("Billing..sp_Report_PackageBreakdown"),
                 [](db::Connection& c, const QVariantList& a) {
                     return bill::packageItems(c, base::toText(a.value(0)));
                 });
    // (IDNum, '', 'N', employee code) nothing back: the work data of the PHIC statements, each
    // set under its own source: the whole bill, or (the split versions) each paying account's
    // part on lines of its own.
    for (const auto& [name, source] :
         {std::pair{"Billing..sp_PARS_LoadSOA_PHIC", "P"},
          std::pair{"Billing..sp_PARS_LoadSOA_PHIC_SPLIT", "PS"},
          std::pair{"Billing..sp_PARS_LoadSOA_PHIC_SPLIT_MULTIPLE", "PM"}}) {
        const QString tag = QString::fromLatin1(source);
        registry.add(QString::fromLatin1(name), [tag](db::Connection& c, const QVariantList& a) {
            fillWorkData(c, a, tag, tag == u"P" ? Shares::Summed : Shares::ByAccount);
            return db::Recordset();
        });
    }
    // (IDNum) the split PHIC summary's lines: Section, Description, Amount, Discount, PHIC,
    // Payer1-10 (each paying account's part), OtherPayers, Due, Payer1Name-Payer10Name.
    registry.add(QStringLiteral("Billing..sp_Report_PHICSplit"),
                 [](db::Connection& c, const QVariantList& a) {
                     return phicSplitLines(c, base::toText(a.value(0)).trimmed());
                 });
    // (IDNum, '', 'N', employee code) nothing back: the work data without the shares.
    registry.add(QStringLiteral("Billing..sp_PARS_LoadSOA_NoHMO"),
                 [](db::Connection& c, const QVariantList& a) {
                     fillWorkData(c, a, QStringLiteral("N"), Shares::None);
                     return db::Recordset();
                 });
    // (IDNum, account or '', 'N', employee code[, 'Y' package]) nothing back: the work data of
    // the departmental (block) and per-account statements, the account's own share left in.
    registry.add(QStringLiteral("Billing..sp_PARS_LoadSOA_Ver2"),
                 [](db::Connection& c, const QVariantList& a) {
                     fillWorkData(c, a, QStringLiteral("V"), Shares::Summed);
                     return db::Recordset();
                 });
    // (IDNum) Description: the name of the discount the admission received, by its posted
    // discount lines; no row without one.
    registry.add(QStringLiteral("Billing..sp_Billing_GetDiscountName"), [](db::Connection& c,
                                                                           const QVariantList& a) {
        const QString idNum = base::toText(a.value(0));
        return c.query(QStringLiteral("SELECT COALESCE(R.Description, B.RevenueID) AS "
                                      "Description FROM %1 B "
                                      "LEFT JOIN Build_File..tbCoRevenueCode R "
                                      "ON R.RevenueID = B.RevenueID WHERE B.IDNum = ? AND "
                                      "(%2 OR %3) ORDER BY B.LineID LIMIT 1")
                           .arg(bill::ledgerTable(idNum), bill::hospitalDiscountLine(),
                                bill::doctorDiscountLine()),
                       {idNum.trimmed()});
    });
    // (IDNum) Company, AccountNum: the admission's second HMO (its third account), a visit's second
    // guarantor account; no row without one.
    registry.add(
        QStringLiteral("Billing..Billing_GetHMO2"), [](db::Connection& c, const QVariantList& a) {
            // A visit keeps its guarantors on the partition master: its second account.
            if (!base::isNumeric(base::toText(a.value(0))))
                return c.query(QStringLiteral("SELECT C.Company AS Company, M.Account2 AS "
                                              "AccountNum FROM Billing..tbParsMultipleCompanyMaster M "
                                              "LEFT JOIN Build_File..tbcoCompany C "
                                              "ON C.AccountNum = M.Account2 WHERE M.IDNum = ? "
                                              "AND COALESCE(M.Account2, '') <> ''"),
                               {a.value(0)});
            return c.query(QStringLiteral("SELECT C.Company AS Company, P.accountnumII AS "
                                          "AccountNum FROM Patient_Data..tbPatient P "
                                          "LEFT JOIN Build_File..tbcoCompany C "
                                          "ON C.AccountNum = P.accountnumII WHERE P.IDNum = ? "
                                          "AND COALESCE(P.accountnumII, '') <> ''"),
                           {a.value(0)});
        });
    // (IDNum) the footer row: Footer1-15, UserName1-10, UserID1-10; no row without one.
    registry.add(QStringLiteral("Billing..sp_PARS_LoadSOAFooter"),
                 [](db::Connection& c, const QVariantList& a) {
                     return c.query(QStringLiteral("SELECT %1 FROM Billing..tbBillFooter "
                                                   "WHERE IDNum = ?")
                                        .arg(footerColumns().join(QStringLiteral(", "))),
                                    {a.value(0)});
                 });
    // (IDNum, text, employee code, line 1-15) writes the line, creating the row; lines 1-10
    // also record the saving user's name and id.
    registry.add(QStringLiteral("Billing..sp_PARS_UpdateFooterNew"), [](db::Connection& c,
                                                                        const QVariantList& a) {
        const int line = base::toInt(a.value(3));
        if (line < 1 || line > 15)
            throw db::DbError(QStringLiteral("Footer line %1 does not exist.").arg(line));
        auto tx = c.transaction();
        const QVariant idNum = a.value(0);
        c.execute(QStringLiteral("INSERT INTO Billing..tbBillFooter (IDNum) SELECT ? "
                                 "WHERE NOT EXISTS (SELECT 1 FROM Billing..tbBillFooter "
                                 "WHERE IDNum = ?)"),
                  {idNum, idNum});
        c.execute(QStringLiteral("UPDATE Billing..tbBillFooter SET Footer%1 = ? WHERE IDNum = ?")
                      .arg(line),
                  {a.value(1), idNum});
        if (line <= 10) {
            const QVariant user = a.value(2);
            c.execute(QStringLiteral("UPDATE Billing..tbBillFooter SET UserID%1 = ?, "
                                     "UserName%1 = (SELECT EmployeeName FROM "
                                     "Billing..tbBilling_Users WHERE EmployeeID = ?) "
                                     "WHERE IDNum = ?")
                          .arg(line),
                      {user, user, idNum});
        }
        tx.commit();
        return db::Recordset();
    });
    // (IDNum, 'Y' final / 'N' temporary) SOANumber: draws the next SOA number and records it
    // for the bill with the flag, in one transaction, so two workstations never share one.
    registry.add(QStringLiteral("BILLING..sp_Billing_GenerateSoaNumber"),
                 [](db::Connection& c, const QVariantList& a) {
                     auto tx = c.transaction();
                     const qint64 last =
                         db::drawCounter(c, QStringLiteral("Billing..tbSOANumberSeries"),
                                         QStringLiteral("LastNumber"));
                     const QString number =
                         QStringLiteral("SOA%1").arg(last, 8, 10, QLatin1Char('0'));
                     c.execute(QStringLiteral("INSERT INTO Billing..tbBillSOANumber (SOANumber, "
                                              "IDNum, FinalSOA, DateGenerated) "
                                              "VALUES (?, ?, ?, GetDate())"),
                               {number, a.value(0), a.value(1)});
                     tx.commit();
                     return db::Recordset({QStringLiteral("SOANumber")}, {{number}});
                 });
    // (IDNum, hospital charges, doctor charges as displayed, employee code) records one
    // print-sequence entry; the totals may carry thousands separators.
    registry.add(QStringLiteral("BILLING..Billing_SetBillingPrintSequence"),
                 [](db::Connection& c, const QVariantList& a) {
                     c.execute(QStringLiteral("INSERT INTO Billing..tbBillPrintSequence (IDNum, "
                                              "HospitalCharges, DoctorCharges, UserID, PrintDate) "
                                              "VALUES (?, ?, ?, ?, GetDate())"),
                               {a.value(0), base::toNumber(base::toText(a.value(1))),
                                base::toNumber(base::toText(a.value(2))), a.value(3)});
                     return db::Recordset();
                 });
}

} // namespace server
