/*
 * Registers the handlers behind the discount entry, rate set-up and rate-entry forms, each keyed
 * by a stored-procedure name and answering with a recordset. Each handler reads its arguments by
 * position through the local text helper and normalizes codes so that comparisons ignore case and
 * trailing blanks. The handlers that save data replace rather than add. They either update a row
 * found by key, or delete the rows of the key before inserting, so repeating a save leaves one
 * row. The charges and pharmacy readers build result recordsets in memory from bill queries and
 * format amounts and dates for display.
 */
#include "base/convert.h"
#include "base/dates.h"
#include "base/money.h"
#include "base/numbers.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/procedure_registry.h"
#include "server/procedures/bill_figures.h"
#include "server/procedures/ledger.h"
#include "server/procedures/procedures.h"

#include <QMap>

namespace server {

namespace {

using base::Money;

// Reads argument i as text. QVariantList::value returns a default QVariant for an index past the
// end, so a short argument list does not fail here.
QString arg(const QVariantList& a, int i) {
    return base::toText(a.value(i));
}

// Codes compare as the hospital's server compares them: case and trailing blanks ignored.
QString code(const QString& text) {
    // Only trailing spaces are removed; leading blanks and tabs stay. For example, "cf  " becomes
    // "CF".
    QString c = text;
    while (c.endsWith(QLatin1Char(' ')))
        c.chop(1);
    return c.toUpper();
}

const QString kRateColumns[] = {QStringLiteral("Rate1"), QStringLiteral("Rate2"),
                                QStringLiteral("Rate3"), QStringLiteral("Rate4"),
                                QStringLiteral("Rate5")};

// Confirms the key exists before writing, so an unknown key raises an error instead of updating
// nothing. All five rates are checked before the single UPDATE, so a bad third rate leaves the row
// unchanged.
void updateRateEntry(db::Connection& c, const QVariantList& a) {
    const QString key = arg(a, 0);
    if (c.scalar("SELECT COUNT(*) FROM Billing..tbDiscountRateEntry "
                 "WHERE upper(rtrim(RateCode)) = ?",
                 {code(key)})
            .toInt() == 0)
        throw db::DbError(QStringLiteral("No discount rate %1.").arg(key));
    QVariantList values;
    for (int i = 1; i <= 5; ++i) {
        // Trimming lets " 10 " pass the numeric check, but the error message quotes the untrimmed
        // text.
        const QString text = arg(a, i).trimmed();
        if (!base::isNumeric(text))
            throw db::DbError(
                QStringLiteral("The rate '%1' of %2 is not a number.").arg(arg(a, i), key));
        values << base::toNumber(text);
    }
    // The normalized key goes last to match the WHERE placeholder after the five rate values.
    values << code(key);
    c.execute("UPDATE Billing..tbDiscountRateEntry SET Rate1 = ?, Rate2 = ?, Rate3 = ?, "
              "Rate4 = ?, Rate5 = ? WHERE upper(rtrim(RateCode)) = ?",
              values);
}

// The admission's charges per revenue code as the bill counts them, doctors' fees under their
// own code; discount 0.
db::Recordset actualCharges(db::Connection& c, const QString& idNum) {
    // Keyed by revenue ID, so the result comes out in ascending code order. Each entry holds the
    // description and a running total.
    QMap<QString, std::pair<QString, Money>> byCode;
    for (db::Recordset h = bill::hospitalCharges(c, idNum); !h.eof(); h.next()) {
        // operator[] creates an empty entry the first time a code is seen. The description is
        // overwritten by each line, so the last line's description wins.
        auto& line = byCode[h.text("RevenueID")];
        line.first = h.text("Description");
        line.second += h.money("Amount");
    }
    for (db::Recordset d = bill::doctorFees(c, idNum); !d.eof(); d.next()) {
        const QString revenue = d.text("RevenueID");
        auto& line = byCode[revenue];
        // The code table is queried only when no hospital charge under this code already supplied
        // a description.
        if (line.first.isEmpty())
            line.first = base::toText(c.scalar(
                "SELECT COALESCE(ItemName, Description, '') FROM Build_File..tbCoRevenueCode "
                "WHERE RevenueID = ?",
                {revenue}));
        line.second += d.money("Amount");
    }
    db::Recordset result({QStringLiteral("Code"), QStringLiteral("Description"),
                          QStringLiteral("Amount"), QStringLiteral("Discount")},
                         {});
    // Codes whose lines net to zero are dropped; for example, a 500 charge and a -500 reversal
    // leave no row. Totals are rounded to two places.
    for (auto it = byCode.cbegin(); it != byCode.cend(); ++it)
        if (!it.value().second.isZero())
            result.addRow(
                {it.key(), it.value().first, QVariant::fromValue(it.value().second.roundTo(2)), 0});
    return result;
}

db::Recordset pharmacyCharges(db::Connection& c, const QString& idNum) {
    // The query text is passed through onLedger with the raw IDNum before running, while the bound
    // parameter is the trimmed IDNum.
    db::Recordset lines = c.query(
        onLedger(QStringLiteral(
                     "SELECT B.TransDate, B.RefNum, B.ItemID, "
                     "COALESCE(X.Description, O.Description, R.ItemName, R.Description) "
                     "AS Description, B.Quantity, B.Amount "
                     "FROM Billing..tbBillDailyBill B "
                     "LEFT JOIN Build_File..tbcoExamination X ON X.SectionID = B.RevenueID "
                     "AND X.ExamID = B.ItemID "
                     "LEFT JOIN Build_File..tbcoOtherRevenue O ON O.RevenueID = B.RevenueID "
                     "AND O.ItemID = B.ItemID "
                     "LEFT JOIN Build_File..tbCoRevenueCode R ON R.RevenueID = B.RevenueID "
                     "WHERE B.IDNum = ? AND B.RevenueID = 'PH' ORDER BY B.TransDate, B.LineID"),
                 idNum),
        {idNum.trimmed()});
    // The output column is spelled Refnum even though the source field is RefNum.
    db::Recordset result({QStringLiteral("TransDate"), QStringLiteral("Refnum"),
                          QStringLiteral("ItemID"), QStringLiteral("Description"),
                          QStringLiteral("Quantity"), QStringLiteral("Amount")},
                         {});
    for (; !lines.eof(); lines.next()) {
        // A TransDate that does not parse is passed through as the raw field instead of being
        // formatted.
        const auto when = base::parseDateTime(lines.text("TransDate"));
        result.addRow(
            {when ? QVariant(base::formatDateTime(*when, QStringLiteral("mm/dd/yyyy hh:mm AM/PM")))
                  : lines.field("TransDate"),
             lines.field("RefNum"), lines.field("ItemID"), lines.field("Description"),
             lines.field("Quantity"), lines.field("Amount")});
    }
    return result;
}

} // namespace

void registerDiscountForms(db::ProcedureRegistry& registry) {
    // (IDNum, type) ControlNum, DepartmentID, Description, Amount, Discount: the bill's stored
    // discount details of the type, in stored order.
    registry.add(QStringLiteral("Billing..spPars_LoadSpecialDiscount"), [](db::Connection& c,
                                                                           const QVariantList& a) {
        // The type is normalized through code() to match the normalized RevenueID, but IDNum is
        // only trimmed, so it must match exactly.
        return c.query("SELECT ControlNum, LineRevenueID AS DepartmentID, Description, "
                       "Gross AS Amount, Discount FROM Billing..tbBillSeniorDiscount "
                       "WHERE IDNum = ? AND upper(rtrim(RevenueID)) = ?",
                       {arg(a, 0).trimmed(), code(arg(a, 1))});
    });
    // (type) Type, Company, Department, Rate ("10.00"), NetPHIC ("True"/"False"), DiscCode,
    // AccountNum ('' for none), RevenueID: the type's rate rows of every account, by department.
    registry.add(QStringLiteral("Build_file..sp_Build_SearchDiscountRates"),
                 [](db::Connection& c, const QVariantList& a) {
                     // printf renders the rate as text with two decimals, so 10 becomes "10.00"
                     // and a missing rate becomes "0.00".
                     return c.query(
                         "SELECT R.DiscountType AS Type, COALESCE(C.Company, '') AS Company, "
                         "COALESCE(V.ItemName, V.Description, '') AS Department, "
                         "printf('%.2f', COALESCE(R.Rate, 0)) AS Rate, "
                         "CASE WHEN R.NetOfPHIC = 1 THEN 'True' ELSE 'False' END AS NetPHIC, "
                         "COALESCE(R.DiscountCode, '') AS DiscCode, "
                         "COALESCE(R.AccountNum, '') AS AccountNum, R.RevenueID "
                         "FROM Build_File..tbCoDiscountRates R "
                         "LEFT JOIN Build_File..tbcoCompany C ON C.AccountNum = R.AccountNum "
                         "LEFT JOIN Build_File..tbCoRevenueCode V ON V.RevenueID = R.RevenueID "
                         "WHERE upper(rtrim(R.DiscountType)) = ? ORDER BY Department, R.RevenueID",
                         {code(arg(a, 0))});
                 });
    // (type, account, revenue, rate, net-of-PHIC 1/0, discount code, sub type): adds the row of
    // (type, account, revenue) or replaces its rate, flag, discount code and sub type.
    registry.add(
        QStringLiteral("Build_File..sp_Bui_UpdateBillingDiscountRates"),
        [](db::Connection& c, const QVariantList& a) {
            // Finds the row by normalized type and revenue code and by exact account, treating a
            // NULL account as ''. The INSERT below stores the raw texts, and later lookups still
            // match them because the stored columns are normalized in the comparison.
            const QVariant existing =
                c.scalar("SELECT RateID FROM Build_File..tbCoDiscountRates "
                         "WHERE upper(rtrim(DiscountType)) = ? AND COALESCE(AccountNum, '') = ? "
                         "AND upper(rtrim(RevenueID)) = ?",
                         {code(arg(a, 0)), arg(a, 1), code(arg(a, 2))});
            const double rate = base::toDouble(a.value(3));
            // Any non-zero flag is stored as 1, so "-1" and "2" both become 1.
            const int net = base::toDouble(a.value(4)) != 0 ? 1 : 0;
            // A null scalar means no matching row, so the row is inserted; otherwise the found
            // RateID is updated.
            if (existing.isNull())
                c.execute("INSERT INTO Build_File..tbCoDiscountRates (DiscountType, AccountNum, "
                          "RevenueID, Rate, NetOfPHIC, DiscountCode, SubType) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?)",
                          {arg(a, 0), arg(a, 1), arg(a, 2), rate, net, arg(a, 5), arg(a, 6)});
            else
                c.execute("UPDATE Build_File..tbCoDiscountRates SET Rate = ?, NetOfPHIC = ?, "
                          "DiscountCode = ?, SubType = ? WHERE RateID = ?",
                          {rate, net, arg(a, 5), arg(a, 6), existing});
            return db::Recordset();
        });
    // ('5D', code) the revenue code itself; ('6D', any) every billing-active code by name:
    // columns code, Description.
    registry.add(QStringLiteral("Build_file..Help_SearchRevenueCode"),
                 [](db::Connection& c, const QVariantList& a) {
                     // The selector is normalized, so "5d " also picks the single-code lookup. Any
                     // other selector returns the full active list and ignores the second
                     // argument.
                     if (code(arg(a, 0)) == QLatin1String("5D"))
                         return c.query("SELECT RevenueID AS code, "
                                        "COALESCE(ItemName, Description, '') AS Description "
                                        "FROM Build_File..tbCoRevenueCode "
                                        "WHERE upper(rtrim(RevenueID)) = ?",
                                        {code(arg(a, 1).trimmed())});
                     return c.query("SELECT RevenueID AS code, "
                                    "COALESCE(ItemName, Description, '') AS Description "
                                    "FROM Build_File..tbCoRevenueCode WHERE billingactive = 'Y' "
                                    "ORDER BY Description, RevenueID");
                 });
    // () Code, Description and the five rates: the rate-entry rows by key.
    registry.add(QStringLiteral("Billing..sp_Billing_Load_DiscountRates"),
                 [](db::Connection& c, const QVariantList&) {
                     // Rate1 through Rate5 are renamed Ward, Semi, Pvt, Suite and OPD, in that
                     // order.
                     return c.query("SELECT RateCode AS Code, Description, Rate1 AS Ward, "
                                    "Rate2 AS Semi, Rate3 AS Pvt, Rate4 AS Suite, "
                                    "Rate5 AS OPD FROM Billing..tbDiscountRateEntry "
                                    "ORDER BY RateCode");
                 });
    // (key, five rates as typed) writes the rates; raises for a rate that is not a number or an
    // unknown key.
    registry.add(QStringLiteral("Billing..sp_Billing_Update_DiscountRates"),
                 [](db::Connection& c, const QVariantList& a) {
                     // Raises on a bad rate or unknown key before any row changes, so the empty
                     // result is returned only on success.
                     updateRateEntry(c, a);
                     return db::Recordset();
                 });
    // (IDNum) Code, Description, Amount, Discount: the lines of the discount computed for the
    // admission, in the order saved.
    registry.add(QStringLiteral("Billing..sp_Billing_GetPatientExistingDiscount"),
                 [](db::Connection& c, const QVariantList& a) {
                     // The description comes from the revenue code matching the line code and is
                     // '' when none matches. LineID keeps the lines in the order they were
                     // inserted.
                     return c.query(
                         "SELECT D.LineCode AS Code, "
                         "COALESCE(R.ItemName, R.Description, '') AS Description, "
                         "D.Amount, D.Discount FROM Billing..tbBillComputedDiscount D "
                         "LEFT JOIN Build_File..tbCoRevenueCode R ON R.RevenueID = D.LineCode "
                         "WHERE D.IDNum = ? ORDER BY D.LineID",
                         {arg(a, 0).trimmed()});
                 });
    // (IDNum) Code, Description, Amount, Discount 0: the admission's charges per revenue code.
    registry.add(QStringLiteral("Billing..sp_Billing_GetPatientActualCharges"),
                 [](db::Connection& c, const QVariantList& a) {
                     // The IDNum is trimmed here because actualCharges passes it on unchanged to
                     // the bill readers.
                     return actualCharges(c, arg(a, 0).trimmed());
                 });
    // (IDNum, type, line code, 0, amount, discount, employee, room, type name, percentage
    // "True"/"False", "1") stores one line; a second save of the line replaces it.
    registry.add(QStringLiteral("Billing..sp_Billing_Save_ComputedDiscount"),
                 [](db::Connection& c, const QVariantList& a) {
                     // The delete and insert below make a save replace any earlier line with the
                     // same IDNum and line code. The line code is compared ignoring case and
                     // trailing blanks on both sides.
                     const QVariantList key{arg(a, 0).trimmed(), arg(a, 2)};
                     c.execute("DELETE FROM Billing..tbBillComputedDiscount WHERE IDNum = ? AND "
                               "upper(rtrim(LineCode)) = upper(rtrim(?))",
                               key);
                     // Amount and Discount are parsed from text into Money. LevelFlag is taken as
                     // a number from argument 3, and the remaining arguments are stored as given.
                     c.execute("INSERT INTO Billing..tbBillComputedDiscount (IDNum, DiscountType, "
                               "LineCode, LevelFlag, Amount, Discount, EmployeeCode, RoomID, "
                               "TypeDescription, IsPercentage, Status, TransDate) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, GetDate())",
                               {arg(a, 0).trimmed(), arg(a, 1), arg(a, 2),
                                base::toDouble(a.value(3)),
                                QVariant::fromValue(Money::fromString(arg(a, 4))),
                                QVariant::fromValue(Money::fromString(arg(a, 5))), arg(a, 6),
                                arg(a, 7), arg(a, 8), arg(a, 9), arg(a, 10)});
                     return db::Recordset();
                 });
    // (IDNum) TransDate (display text), Refnum, ItemID, Description, Quantity, Amount: the
    // admission's pharmacy lines by date.
    registry.add(
        QStringLiteral("Billing..Billing_LoadPharmacyCharges"),
        [](db::Connection& c, const QVariantList& a) { return pharmacyCharges(c, arg(a, 0)); });
    // (IDNum, amount, employee) keeps the admission's VAT-exempt amount, one per admission.
    registry.add(QStringLiteral("Billing..Billing_SaveVatExempt"), [](db::Connection& c,
                                                                      const QVariantList& a) {
        // Deleting first keeps at most one VAT-exempt row per admission, and the latest save wins.
        c.execute("DELETE FROM Billing..tbBillVatExempt WHERE IDNum = ?", {arg(a, 0).trimmed()});
        // The amount is converted from the raw variant rather than from text, unlike the discount
        // saves above.
        c.execute(
            "INSERT INTO Billing..tbBillVatExempt (IDNum, Amount, EmployeeCode, TransDate) "
            "VALUES (?, ?, ?, GetDate())",
            {arg(a, 0).trimmed(), QVariant::fromValue(Money::fromVariant(a.value(1))), arg(a, 2)});
        return db::Recordset();
    });
}

} // namespace server
