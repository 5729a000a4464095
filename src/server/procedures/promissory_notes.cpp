/*
 * Serves a bill's promissory note and the co-makers named on notes. A note save maps its
 * positional arguments onto the column list from noteColumns, turns dates into date text with
 * stored, and upserts one row keyed by IDNum. Every co-maker search goes through coMakers, which
 * ranks exact-code, code-prefix and last-name-prefix matches; each caller supplies its own select
 * list and ordering. Saving a co-maker under "NEW" draws a zero-padded code from a counter table
 * in the same transaction as the insert.
 */
#include "base/dates.h"
#include "base/money.h"
#include "db/connection.h"
#include "db/counter.h"
#include "db/db_error.h"
#include "db/procedure_registry.h"
#include "server/procedures/procedures.h"

#include <QDate>

namespace server {

namespace {

// The columns of the save's arguments 1 to 70, in order.
QStringList noteColumns() {
    // There are 33 named columns here, and the loops below add 37 numbered ones for 70 in all.
    // IDNum stays first, and the upsert relies on that.
    QStringList columns{"IDNum",        "DueDate",         "PnNumber",     "MakerName",
                        "CoMakerName",  "Amount",          "Remarks",      "MakerAddress",
                        "MakerTelNo",   "CoMakerAddress",  "CoMakerTelNo", "InterestRate",
                        "deduction",    "HospBill",        "ProfFee",      "ARBalance",
                        "loa",          "CreditCard",      "MBF",          "HospNum",
                        "DcrDate",      "PromisoryDate",   "ApprovedBy",   "AdmittingStaff",
                        "BillingStaff", "ReceivableStaff", "Collateral",   "Terms",
                        "MakerCode",    "CoMakerCode",     "CoMaker3",     "CoMaker4",
                        "CoMaker5"};
    for (int i = 1; i <= 6; ++i)
        columns << QStringLiteral("Add%1").arg(i);
    for (int i = 1; i <= 6; ++i)
        columns << QStringLiteral("Addval%1").arg(i);
    for (int i = 1; i <= 4; ++i)
        columns << QStringLiteral("Guarantee%1").arg(i);
    for (int i = 1; i <= 7; ++i)
        columns << QStringLiteral("Description%1").arg(i);
    for (int i = 1; i <= 7; ++i)
        columns << QStringLiteral("SAmount%1").arg(i);
    for (int i = 1; i <= 7; ++i)
        columns << QStringLiteral("Sdate%1").arg(i);
    return columns;
}

// Dates are sent as date text. A date-time keeps only its date, so 03:15 on a day is saved as that
// day. Any other value passes through unchanged.
QVariant stored(const QVariant& value) {
    if (value.userType() == QMetaType::QDate)
        return base::sqlDate(value.toDate());
    if (value.userType() == QMetaType::QDateTime)
        return base::sqlDate(value.toDateTime().date());
    return value;
}

// Each nullable column comes back as empty text. The names with spaces or dots are quoted and
// aliased, so the result keeps exactly those names.
const char* const kCoMakerColumns =
    "code, COALESCE(LastName, '') AS LastName, COALESCE(FirstName, '') AS FirstName, "
    "COALESCE(MiddleName, '') AS MiddleName, COALESCE(Barangay, '') AS Barangay, "
    "COALESCE(ZipCode, '') AS ZipCode, COALESCE(TelNo, '') AS TelNo, "
    "COALESCE(Relationship, '') AS Relationship, "
    "COALESCE(\"Employer Name\", '') AS \"Employer Name\", "
    "COALESCE(\"Employer Address\", '') AS \"Employer Address\", "
    "COALESCE(\"Employer Tel. No.\", '') AS \"Employer Tel. No.\", "
    "COALESCE(Remarks, '') AS Remarks";

// The co-makers matching a search text: '' all; else the exact code, then codes starting with
// it, then last names starting with it; by code within each.
db::Recordset coMakers(db::Connection& c, const QString& text, const QString& columns,
                       const QString& order = QStringLiteral("code")) {
    // columns and order are spliced into the SQL as text, not bound as parameters, so callers pass
    // fixed select lists and orderings.
    if (text.isEmpty())
        return c.query(QStringLiteral("SELECT %1 FROM Billing..tbParsCoMaker ORDER BY %2")
                           .arg(columns, order));
    // All eight placeholders take the search text. For example, with DE a co-maker coded DE ranks
    // 0, one coded DE01 ranks 1, and one with last name DEGUZMAN ranks 2. Rows of equal rank
    // follow the order argument.
    return c.query(QStringLiteral("SELECT %1 FROM Billing..tbParsCoMaker WHERE code = ? "
                                  "OR substr(code, 1, length(?)) = ? "
                                  "OR substr(COALESCE(LastName, ''), 1, length(?)) = ? "
                                  "ORDER BY CASE WHEN code = ? THEN 0 "
                                  "WHEN substr(code, 1, length(?)) = ? THEN 1 ELSE 2 END, %2")
                       .arg(columns, order),
                   QVariantList(8, text));
}

} // namespace

void registerPromissoryNotes(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("Billing..sp_PARS_LoadPromisory"), [](db::Connection& c,
                                                                      const QVariantList& a) {
        // Returns every column of the bill's note; the upsert keeps at most one row per IDNum.
        return c.query("SELECT * FROM Billing..tbParsPromisory WHERE IDNum = ?", {a.value(0)});
    });
    // 70 values (76 for the clients that keep the additional items as text): one row per bill.
    registry.add(QStringLiteral("Billing..sp_PARS_UpdatePromisory"), [](db::Connection& c,
                                                                        const QVariantList& a) {
        // The count is checked first because the a[i] reads below index the list directly.
        if (a.size() != 70 && a.size() != 76)
            throw db::DbError(QStringLiteral("sp_PARS_UpdatePromisory takes 70 or 76 arguments."));
        QStringList columns = noteColumns();
        QVariantList values;
        // Positions 0 to 69 line up with noteColumns, and date values go through stored.
        for (int i = 0; i < 70; ++i)
            values << stored(a[i]);
        // The 76-argument form adds twelve columns. Additional1 to 6 take the arguments at
        // positions 33 to 38 again, the same ones stored in Add1 to Add6. AdditionalValue1 to 6
        // take the six trailing arguments, 70 to 75.
        if (a.size() == 76) {
            for (int i = 1; i <= 6; ++i)
                columns << QStringLiteral("Additional%1").arg(i);
            for (int i = 0; i < 6; ++i)
                values << a[33 + i];
            for (int i = 1; i <= 6; ++i)
                columns << QStringLiteral("AdditionalValue%1").arg(i);
            for (int i = 0; i < 6; ++i)
                values << a[70 + i];
        }
        // IDNum, first in the list, is skipped because it is the conflict target. An existing note
        // gets every other column overwritten with the new values.
        QStringList updates;
        for (const QString& column : columns.mid(1))
            updates << QStringLiteral("%1 = excluded.%1").arg(column);
        // There is one placeholder per column, 70 or 82, matching the number of values.
        c.execute(
            QStringLiteral("INSERT INTO Billing..tbParsPromisory (%1) VALUES (%2) "
                           "ON CONFLICT(IDNum) DO UPDATE SET %3")
                .arg(columns.join(QStringLiteral(", ")),
                     QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")),
                     updates.join(QStringLiteral(", "))),
            values);
        return db::Recordset();
    });
    // Gives Description as "last, first middle" plus code, ordered by name within each match rank.
    // Missing name parts leave their separators in place.
    registry.add(QStringLiteral("BILLING..sp_Pars_Load_CoMakers_Utility"),
                 [](db::Connection& c, const QVariantList& a) {
                     return coMakers(c, a.value(0).toString(),
                                     QStringLiteral("COALESCE(LastName, '') || ', ' || "
                                                    "COALESCE(FirstName, '') || ' ' || "
                                                    "COALESCE(MiddleName, '') AS Description, "
                                                    "code"),
                                     QStringLiteral("LastName, FirstName, MiddleName, code"));
                 });
    // Gives the full co-maker record with nulls as empty text, ordered by code within each match
    // rank.
    registry.add(QStringLiteral("Billing..sp_Pars_Load_CoMakers"), [](db::Connection& c,
                                                                      const QVariantList& a) {
        return coMakers(c, a.value(0).toString(), QString::fromLatin1(kCoMakerColumns));
    });
    // (code) the bills whose note names the co-maker.
    registry.add(QStringLiteral("Billing..sp_Pars_Load_PxProm"), [](db::Connection& c,
                                                                    const QVariantList& a) {
        // Matches the code against any of the note's five maker slots. Dates come from the
        // inpatient record, else the outpatient one. The master row is found by whichever record's
        // hospital number exists, falling back to the note's own HospNum.
        return c.query(
            "SELECT N.IDNum AS IDNUM, TRIM(COALESCE(M.LastName, '') || ', ' || "
            "COALESCE(M.FirstName, '') || ' ' || COALESCE(M.MiddleName, '')) AS PatientName, "
            "TRIM(COALESCE(M.HouseStreet, '') || ' ' || COALESCE(M.Barangay, '')) AS Address, "
            "COALESCE(M.Telephone, '') AS ContactNumber, "
            "COALESCE(P.AdmDate, O.AdmDate) AS AdmissionDate, "
            "COALESCE(P.DcrDate, O.DcrDate) AS DischargedDate "
            "FROM Billing..tbParsPromisory N "
            "LEFT JOIN Patient_Data..tbPatient P ON P.IDNum = N.IDNum "
            "LEFT JOIN Patient_Data..tbOutPatient O ON O.IDNum = N.IDNum "
            "LEFT JOIN Patient_Data..tbMaster M ON M.HospNum = COALESCE(P.HospNum, "
            "O.HospNum, N.HospNum) "
            "WHERE ? IN (N.MakerCode, N.CoMakerCode, N.CoMaker3, N.CoMaker4, N.CoMaker5) "
            "ORDER BY AdmissionDate",
            {a.value(0)});
    });
    // (code or "NEW", last, first, middle, street, zip, telephone, employee code, relationship,
    // employer's name, address, telephone)
    registry.add(QStringLiteral("Billing..sp_Pars_Save_CoMaker"), [](db::Connection& c,
                                                                     const QVariantList& a) {
        // The counter draw and the insert or update share one transaction. The commit comes only
        // at the end, so no path that throws reaches it.
        auto tx = c.transaction();
        QString code = a.value(0).toString();
        // The insert and the update share this list, in the update's SET order: arguments 1 to 6,
        // then 8 to 11, then argument 7 as UserID and the server's time as SavedAt. The code is
        // appended last for both statements.
        const QVariantList fields{a.value(1),  a.value(2), a.value(3),
                                  a.value(4),  a.value(5), a.value(6),
                                  a.value(8),  a.value(9), a.value(10),
                                  a.value(11), a.value(7), base::sqlDateTime(c.serverNow())};
        if (code == QLatin1String("NEW")) {
            // The counter value is zero-padded to at least six digits, so 42 becomes 000042; a
            // wider value keeps all its digits.
            code = QStringLiteral("%1").arg(
                db::drawCounter(c, QStringLiteral("Billing..tbParsCoMakerCode"),
                                QStringLiteral("LastCode")),
                6, 10, QLatin1Char('0'));
            c.execute("INSERT INTO Billing..tbParsCoMaker (LastName, FirstName, MiddleName, "
                      "Barangay, ZipCode, TelNo, Relationship, \"Employer Name\", "
                      "\"Employer Address\", \"Employer Tel. No.\", UserID, SavedAt, code) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      QVariantList(fields) << code);
        } else if (c.execute("UPDATE Billing..tbParsCoMaker SET LastName = ?, FirstName = ?, "
                             "MiddleName = ?, Barangay = ?, ZipCode = ?, TelNo = ?, "
                             "Relationship = ?, \"Employer Name\" = ?, "
                             "\"Employer Address\" = ?, \"Employer Tel. No.\" = ?, "
                             "UserID = ?, SavedAt = ? WHERE code = ?",
                             QVariantList(fields) << code) == 0) {
            // An existing code that matches no row becomes an error rather than a silent no-op,
            // and the transaction is never committed.
            throw db::DbError(QStringLiteral("No co-maker %1").arg(code));
        }
        tx.commit();
        // Returns one row holding the code, so a caller that sent NEW learns the number that was
        // drawn.
        return db::Recordset({QStringLiteral("code")}, {{code}});
    });
    registry.add(QStringLiteral("Billing..sp_Pars_Delete_CoMaker"), [](db::Connection& c,
                                                                       const QVariantList& a) {
        // Deleting a code that matches no row raises an error instead of returning an empty
        // result.
        if (c.execute("DELETE FROM Billing..tbParsCoMaker WHERE code = ?", {a.value(0)}) == 0)
            throw db::DbError(QStringLiteral("No co-maker %1").arg(a.value(0).toString()));
        return db::Recordset();
    });
}

} // namespace server
