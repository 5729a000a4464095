/*
 * Calls two stored procedures directly on the DiscountBill fixture's connection: the discount type
 * list procedure, whose first argument picks which list comes back, and the procedure that updates
 * discount rates. Each test seeds its own rows, makes the calls, and then compares the returned
 * columns or the table that was written.
 */
#include "db/db_error.h"
#include "discount_bill.h"

namespace {

class FormProcedures : public DiscountBill {
protected:
    // Walks a copy of the recordset, so the caller's cursor is not moved. Collects column c of
    // every row as text, in the order the procedure returned them.
    QStringList column(const db::Recordset& rows, int c) {
        QStringList texts;
        for (db::Recordset r = rows; !r.eof(); r.next())
            texts << r.field(c).toString();
        return texts;
    }
    // The selector picks the list ("1", "2" or "3"); the type narrows the level list that selector
    // "2" returns.
    db::Recordset discType(const QString& selector, const QString& type) {
        return db.call("Billing..sp_Billing_DiscType", {selector, type});
    }
};

// The type list has three separator characters, the levels come from their own table, the
// discount window's list keeps its two.
TEST_F(FormProcedures, DiscountTypeListsByForm) {
    db.execute("INSERT INTO Build_File..tbCoDiscountLevel (DiscountType, LevelCode, Description) "
               "VALUES ('CF', 'B', 'HALF'), ('CF', 'A', 'FULL DISCOUNT')");
    EXPECT_EQ(column(discType("1", ""), 1),
              (QStringList{"CF - SENIOR CITIZEN", "EM - EMPLOYEE DISCOUNT",
                           "PW - PERSON WITH DISABILITY"}));
    // Type codes match without regard to case or trailing spaces: "cf " finds both CF levels,
    // sorted by level code. A leading space does not match, so " CF" finds nothing.
    EXPECT_EQ(column(discType("2", "cf "), 1), (QStringList{"A - FULL DISCOUNT", "B - HALF"}));
    EXPECT_EQ(discType("2", "PW").recordCount(), 0);
    EXPECT_EQ(discType("2", " CF").recordCount(), 0);
    EXPECT_EQ(column(discType("3", ""), 0).first(), "CF- SENIOR CITIZEN");
    // The window's list and the search procedure must agree row for row, not just on the first
    // item.
    EXPECT_EQ(column(db.call("Build_file..sp_Build_SearchDiscountType"), 0),
              column(discType("3", ""), 0));
}

// A rate that is not a number, an empty one too, or an unknown key is refused.
TEST_F(FormProcedures, RateEntryUpdateRefusesWhatItCannotWrite) {
    db.execute("INSERT INTO Billing..tbDiscountRateEntry (RateCode, Description) "
               "VALUES ('EMP', 'EMPLOYEE')");
    const QString update = QStringLiteral("Billing..sp_Billing_Update_DiscountRates");
    // Key and rates are all passed as text, and " 3 " with spaces around it is still taken as a
    // number.
    db.call(update, {"emp ", "1", "2.5", " 3 ", "4", "5"});
    EXPECT_EQ(db.scalar("SELECT Rate2 FROM Billing..tbDiscountRateEntry").toDouble(), 2.5);
    for (const QVariantList& refused : QList<QVariantList>{{"EMP", "1", "", "3", "4", "5"},
                                                           {"EMP", "1", "x", "3", "4", "5"},
                                                           {"NONE", "1", "2", "3", "4", "5"}})
        EXPECT_THROW(db.call(update, refused), db::DbError) << refused[0].toString().toStdString();
    // Rate1 still reads 1.0 after the three refused calls, so a refused call leaves the row
    // exactly as the first update wrote it.
    EXPECT_EQ(db.scalar("SELECT Rate1 FROM Billing..tbDiscountRateEntry").toDouble(), 1.0);
}

} // namespace
