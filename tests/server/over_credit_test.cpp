/*
 * Tests the stored procedure that lists admissions owing more than their credit limit by checking
 * it against figures computed separately for each admission. The fixture reads the procedure's
 * rows and rebuilds the expected rows from each admission's own bill balance and credit line, with
 * both sides written as space-joined texts. Helpers admit patients with a limit and post charges.
 * One test compares the two lists over the demo data; the other uses hand-built admissions and
 * reads the list again after a later charge.
 */
#include "base/numbers.h"
#include "builders.h"
#include "data_folder.h"
#include "server/demo/demo_data.h"
#include "server/procedures/bill_figures.h"

namespace {

const QString kOverCredit =
    QStringLiteral("Billing..sp_Billing_LoadPatientsWithBalancesHigherThanCreditLimit");

class OverCreditList : public testkit::DatabaseTest {
protected:
    // "IDNum TotalBill CreditLimit BillingDate" of each row listed.
    QStringList listed() {
        QStringList rows;
        // Each call runs the procedure again, so a later call shows lines posted since the earlier
        // one.
        for (db::Recordset r = db.call(kOverCredit); !r.eof(); r.next())
            rows << QStringList{r.text("IDNum"), r.text("TotalBill"), r.text("CreditLimit"),
                                r.text("BillingDate")}
                        .join(u' ');
        return rows;
    }

    // The same from each admission's own figures, as its workspace shows them.
    QStringList overTheirLimit() {
        QStringList rows;
        for (db::Recordset p = db.query("SELECT IDNum, COALESCE(Creditline, 0) AS Limit_, "
                                        "BillingDate FROM Patient_Data..tbPatient ORDER BY IDNum");
             !p.eof(); p.next()) {
            const QString id = p.text("IDNum");
            // Only admissions with numeric numbers are figured; any others never enter the
            // expected list.
            if (!base::isNumeric(id))
                continue;
            const base::Money balance = server::bill::figures(db, id).balance();
            // A missing credit line counts as zero, so any positive balance puts that admission
            // over.
            const base::Money limit = p.money("Limit_");
            // A balance equal to its limit is not over: it must be strictly greater.
            if (balance <= limit)
                continue;
            const QString billed = p.text("BillingDate");
            // The billing date's text is reordered from year-month-day to month/day/year, so
            // "2026-12-06 09:00:00" becomes "12/06/2026". An unbilled admission gets empty text,
            // and its row ends in a space, as in "700001 1500 1000 ".
            rows << QStringList{id, base::generalNumber(balance.toDouble()),
                                base::generalNumber(limit.toDouble()),
                                billed.isEmpty() ? QString()
                                                 : billed.mid(5, 2) + u'/' + billed.mid(8, 2) +
                                                       u'/' + billed.left(4)}
                        .join(u' ');
        }
        return rows;
    }

    void admit(const QString& idNum, const QString& hospNum, int limit) {
        testkit::addPatient(db, {hospNum, "REYES", "ANA", "", "F", "1980-01-01"});
        testkit::AdmissionSpec spec;
        spec.idNum = idNum;
        spec.hospNum = hospNum;
        testkit::addAdmission(db, spec);
        // The limit is set only after the admission row exists, matched by its IDNum.
        db.execute("UPDATE Patient_Data..tbPatient SET Creditline = ? WHERE IDNum = ?",
                   {limit, idNum});
    }

    void charge(const QString& idNum, const QString& refNum, qint64 pesos) {
        testkit::ChargeSpec line;
        line.idNum = idNum;
        line.refNum = refNum;
        // A peso is 10000 units here, so 1500 pesos becomes 15,000,000 units.
        line.amount = base::Money::fromUnits(pesos * 10000);
        testkit::addCharge(db, line);
    }
};

TEST_F(OverCreditList, ListsTheDemosAdmissionsOverTheirLimitAsTheirOwnFiguresShow) {
    server::demo::fillDemoData(db);
    const QStringList expected = overTheirLimit();
    // Keeps the test from passing when both lists are empty.
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(listed(), expected);
}

// Billed and discharged admissions stay on the list while they owe more than their limit; a
// line posted after a reading shows at the next.
TEST_F(OverCreditList, ListsClosedAdmissionsTooAndWhatWasPostedSince) {
    admit("700001", "H7001", 1000); // open, over
    admit("700002", "H7002", 1000); // billed and discharged, over
    admit("700003", "H7003", 5000); // open, under
    admit("700004", "H7004", 100);  // billed, over by its lines less a payment
    charge("700001", "CS1", 1500);
    charge("700002", "CS2", 2500);
    charge("700003", "CS3", 4000);
    charge("700004", "CS4", 900);
    testkit::PaymentSpec paid;
    paid.idNum = "700004";
    paid.amount = base::Money::fromUnits(300 * 10000);
    // 700004 owes 900 less 300 paid, which is 600 and over its limit of 100.
    testkit::addPayment(db, paid);
    db.execute("UPDATE Patient_Data..tbPatient SET BillingDate = '2026-12-05 10:00:00', DcrDate = "
               "'2026-12-05 12:00:00' WHERE IDNum = '700002'");
    db.execute("UPDATE Patient_Data..tbPatient SET BillingDate = '2026-12-06 09:00:00' WHERE "
               "IDNum = '700004'");

    EXPECT_EQ(listed(), (QStringList{"700001 1500 1000 ", "700002 2500 1000 12/05/2026",
                                     "700004 600 100 12/06/2026"}));
    EXPECT_EQ(listed(), overTheirLimit());

    // 4000 plus 1500 is 5500, over 5000, so 700003 now appears in its IDNum place.
    charge("700003", "CS5", 1500);
    EXPECT_EQ(listed(), (QStringList{"700001 1500 1000 ", "700002 2500 1000 12/05/2026",
                                     "700003 5500 5000 ", "700004 600 100 12/06/2026"}));
}

} // namespace
