/*
 * Registers the stored procedures that split one bill among several paying accounts. All of them
 * work on rows keyed by the bill's IDNum. The save procedure rewrites the slot rows and the master
 * row inside one transaction, and it also deletes the bill's fee assignments. The Ver3 loader
 * reads the slots back around the Ver2 loader's primary row. The fee loader reads the assignments
 * to work out each account's part of the doctors' fees. The recompute and reset procedures keep
 * the bill's isMultiple flag in line with the master's accounts.
 */
#include "base/money.h"
#include "base/numbers.h"
#include "db/connection.h"
#include "db/procedure_registry.h"
#include "server/procedures/bill_figures.h"
#include "server/procedures/ledger.h"
#include "server/procedures/procedures.h"

#include <QHash>

namespace server {

namespace {

// The bill's slot rows, its fee assignments: what a new partition replaces.
void clearPartitionRows(db::Connection& c, const QVariant& idNum) {
    // Dropping the fee assignments as well means that, until new ones are written,
    // professionalFees gives the primary account each doctor's whole net fee and gives every other
    // account nothing.
    c.execute("DELETE FROM Billing..tbParsAccountSlots WHERE IDNum = ?", {idNum});
    c.execute("DELETE FROM Billing..tbParsAccountProfFees WHERE IDNum = ?", {idNum});
}

// Called once per slot row by the Ver3 loader, so each slot costs one extra query.
QVariant companyName(db::Connection& c, const QVariant& accountNum) {
    return c.scalar("SELECT Company FROM Build_File..tbcoCompany WHERE AccountNum = ?",
                    {accountNum});
}

// The primary account the fee lists measure against: the saved one, else the bill's own.
QString primaryAccount(db::Connection& c, const QVariant& idNum) {
    // A non-null saved PrimaryAccount wins. Otherwise the bill's own AccountNum is read from the
    // table that accountTable names for this bill.
    const QVariant saved = c.scalar(
        "SELECT PrimaryAccount FROM Billing..tbParsMultipleCompanyMaster WHERE IDNum = ?", {idNum});
    if (!saved.isNull())
        return saved.toString();
    return c.scalar(QStringLiteral("SELECT AccountNum FROM %1 WHERE IDNum = ?")
                        .arg(accountTable(idNum)),
                    {idNum})
        .toString();
}

// Only trailing spaces are removed, unlike trimmed(): " A1  " becomes " A1". Account comparisons
// apply it to both sides, so stored padding does not stop a match.
QString blankTrimmed(const QString& s) {
    int n = int(s.size());
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return s.left(n);
}

// Returning this empty four-column set for a blank account gives callers the same layout whether
// or not rows follow.
db::Recordset feeRows() {
    return db::Recordset({QStringLiteral("Code"), QStringLiteral("Description"),
                          QStringLiteral("Amount"), QStringLiteral("RevenueID")},
                         {});
}

// (IDNum, account) the account's share of each doctor's fee; the primary account holds what
// no other account was given.
db::Recordset professionalFees(db::Connection& c, const QVariantList& a) {
    const QVariant idNum = a.value(0);
    const QString account = blankTrimmed(a.value(1).toString());
    db::Recordset rows = feeRows();
    if (account.isEmpty())
        return rows;
    const db::Recordset fees = bill::doctorFees(c, idNum.toString());
    QHash<QString, base::Money> elsewhere;
    QHash<QString, base::Money> own;
    const db::Recordset assigned = c.query(
        "SELECT DoctorID, AccountNum, Amount FROM Billing..tbParsAccountProfFees WHERE IDNum = ?",
        {idNum});
    // Each assignment is summed per trimmed doctor ID, into this account's own total or into what
    // other accounts hold.
    for (db::Recordset r = assigned; !r.eof(); r.next()) {
        const QString doctor = r.text("DoctorID").trimmed();
        if (blankTrimmed(r.text("AccountNum")) == account)
            own[doctor] += r.money("Amount");
        else
            elsewhere[doctor] += r.money("Amount");
    }
    const bool isPrimary = blankTrimmed(primaryAccount(c, idNum)) == account;
    for (db::Recordset f = fees; !f.eof(); f.next()) {
        const QString doctor = f.text("ItemID").trimmed();
        // Net fee example: Amount 5000 less Discount 500, PHIC 1000 and Payment 0 gives 3500. If
        // another account was assigned 1200 for that doctor, the primary share is 2300 and that
        // other account's share is its own 1200.
        const base::Money fee = f.money("Amount") - f.money("Discount") - f.money("PHIC") -
                                f.money("Payment");
        const base::Money share = isPrimary ? fee - elsewhere.value(doctor) : own.value(doctor);
        // Only zero shares are dropped. A primary share below zero, where other accounts were
        // given more than the net fee, still yields a row.
        if (!share.isZero())
            rows.addRow({f.text("ItemID"), f.text("Description"), share.toDouble(),
                         f.text("RevenueID")});
    }
    return rows;
}

// The bill's multiple flags follow the saved partition.
void setMultiple(db::Connection& c, const QVariant& idNum, bool multiple) {
    c.execute(QStringLiteral("UPDATE %1 SET isMultiple = ? WHERE IDNum = ?")
                  .arg(accountTable(idNum)),
              {multiple ? 1 : 0, idNum});
}

db::Recordset recompute(db::Connection& c, const QVariantList& a) {
    const QVariant idNum = a.value(0).toString();
    // Creates the bill's tbparsmaster row with isMultiple 0 when it is missing. An existing row is
    // left as it is.
    c.execute("INSERT OR IGNORE INTO Billing..tbparsmaster (IDNum, isMultiple) VALUES (?, 0)",
              {idNum});
    const db::Recordset master = c.query(
        "SELECT * FROM Billing..tbParsMultipleCompanyMaster WHERE IDNum = ?", {idNum});
    bool multiple = false;
    // With no master row, multiple stays false. If any one of Account1 to Account5 is non-blank
    // after trimming, for example only Account3, the flag becomes 1.
    if (!master.eof())
        for (int k = 1; k <= 5; ++k)
            multiple = multiple || !master.text(QStringLiteral("Account%1").arg(k)).trimmed().isEmpty();
    setMultiple(c, idNum, multiple);
    return db::Recordset();
}

} // namespace

void registerAccountPartition(db::ProcedureRegistry& registry) {
    // (IDNum) rows IsPrimary, AccountIndex, AccountNum, Company, Amount, HospBill, ProfFee:
    // the primary row as the older loader gives it, then the slot rows by index, or without
    // them the master's accounts 1-5 with no index.
    registry.add(
        QStringLiteral("Billing..sp_PARS_LoadMultipleCompanies_Ver3"),
        [](db::Connection& c, const QVariantList& a) {
            db::Recordset rows({QStringLiteral("IsPrimary"), QStringLiteral("AccountIndex"),
                                QStringLiteral("AccountNum"), QStringLiteral("Company"),
                                QStringLiteral("Amount"), QStringLiteral("HospBill"),
                                QStringLiteral("ProfFee")},
                               {});
            // The slots are read first because whether any exist decides which Ver2 rows are kept.
            const db::Recordset slotRows =
                c.query("SELECT AccountIndex, AccountNum, Amount, HospBill, ProfFee "
                        "FROM Billing..tbParsAccountSlots WHERE IDNum = ? ORDER BY AccountIndex",
                        {a.value(0)});
            for (db::Recordset r = c.call("Billing..sp_PARS_LoadMultipleCompanies_Ver2",
                                          {a.value(0)});
                 !r.eof(); r.next()) {
                const bool primary = r.flag("IsPrimary");
                // When slots exist, Ver2's non-primary rows are skipped so that no account is
                // listed twice. The primary row is always kept, with a null AccountIndex.
                if (!primary && !slotRows.eof())
                    continue;
                rows.addRow({primary ? 1 : 0, QVariant(), r.field("AccountNum"),
                             r.field("Company"), r.field("Amount"), r.field("HospBill"),
                             r.field("ProfFee")});
            }
            // Slot rows come after the primary row, in AccountIndex order, each carrying its index
            // and a company name looked up for its account.
            for (db::Recordset r = slotRows; !r.eof(); r.next())
                rows.addRow({0, r.field("AccountIndex"), r.field("AccountNum"),
                             companyName(c, r.field("AccountNum")), r.field("Amount"),
                             r.field("HospBill"), r.field("ProfFee")});
            return rows;
        });
    // (IDNum, account) rows Code, Description, Amount, RevenueID.
    registry.add(QStringLiteral("Billing..sp_PARS_LoadProfessionalFees"), professionalFees);
    // 46 values: IDNum; accounts of slotRows 13, 0-9; their totals; employee code; hospital
    // shares; fee shares. The master keeps the primary and the first five partition slotRows.
    registry.add(
        QStringLiteral("Billing..sp_PARS_MultipleCompany_Ver2"),
        [](db::Connection& c, const QVariantList& a) {
            // The deletes and inserts are committed together only after the master row is written.
            auto tx = c.transaction();
            const QVariant idNum = a.value(0).toString();
            auto n = [&](int i) { return base::toNumber(a.value(i).toString()); };
            clearPartitionRows(c, idNum);
            // Argument layout: slot accounts are 2 to 11, their amounts 13 to 22, hospital shares
            // 25 to 34 and fee shares 36 to 45. The primary's amount, hospital share and fee share
            // sit at 12, 24 and 35.
            QVariantList master{idNum, a.value(1).toString(), n(12), n(24), n(35)};
            int kept = 0;
            for (int s = 0; s < 10; ++s) {
                const QString account = a.value(2 + s).toString();
                // Blank slots are skipped but keep their position s. Accounts in slots 0 and 3 are
                // stored with AccountIndex 0 and 3, and become the master's Account1 and Account2.
                if (account.isEmpty())
                    continue;
                c.execute("INSERT INTO Billing..tbParsAccountSlots (IDNum, AccountIndex, "
                          "AccountNum, Amount, HospBill, ProfFee) VALUES (?, ?, ?, ?, ?, ?)",
                          {idNum, s, account, n(13 + s), n(25 + s), n(36 + s)});
                if (kept < 5) {
                    master << account << n(13 + s) << n(25 + s) << n(36 + s);
                    ++kept;
                }
            }
            // Pads the list to the 25 values that the statement binds: 5 primary values plus 4
            // values for each of 5 accounts.
            for (; kept < 5; ++kept)
                master << QString() << 0.0 << 0.0 << 0.0;
            QString columns;
            for (int k = 1; k <= 5; ++k)
                columns += QStringLiteral(", Account%1, Account%1Amount, HospBill%1, ProfFee%1").arg(k);
            // OR REPLACE writes a complete new master row, so the Account columns of an earlier,
            // longer partition do not survive.
            c.execute("INSERT OR REPLACE INTO Billing..tbParsMultipleCompanyMaster (IDNum, "
                      "PrimaryAccount, PrimaryAccountAmount, HospBillPrimary, ProfFeePrimary" +
                          columns + ") VALUES (?, ?, ?, ?, ?" + QString(", ?, ?, ?, ?").repeated(5) +
                          ")",
                      master);
            tx.commit();
            return db::Recordset();
        });
    // The in-patient and out-patient recomputes share one body, which reads only the master's
    // accounts.
    registry.add(QStringLiteral("Billing..sp_Pars_RecomputeInpatient"), recompute);
    registry.add(QStringLiteral("Billing..sp_Pars_RecomputeOutpatient"), recompute);
    // (IDNum, employee code) forgets the bill's partition.
    registry.add(QStringLiteral("Billing..sp_pars_ResetPartation"),
                 [](db::Connection& c, const QVariantList& a) {
                     auto tx = c.transaction();
                     const QVariant idNum = a.value(0).toString();
                     c.execute("DELETE FROM Billing..tbParsMultipleCompanyMaster WHERE IDNum = ?",
                               {idNum});
                     clearPartitionRows(c, idNum);
                     // Both flags are cleared: tbparsmaster directly, and the bill's own account
                     // table through setMultiple.
                     c.execute("UPDATE Billing..tbparsmaster SET isMultiple = 0 WHERE IDNum = ?",
                               {idNum});
                     setMultiple(c, idNum, false);
                     tx.commit();
                     return db::Recordset();
                 });
}

} // namespace server
