/*
 * Runs report procedures over the demo data. The income and doctor-volume reports must leave out
 * loyalty redemptions (VR), a refund's doctor lines (FP) and refund-voucher lines (RV). The
 * notices report lists a bill only after a notice of that kind is recorded. The fixture finds the
 * dates of the demo's two redemptions, and the tests use them as report ranges. A bill-by-bill
 * rebuild of the unused-package-items report, made with joined and unusedBillByBill, is compared
 * row for row with the set-based procedure and with its by-department variant.
 */
#include "data_folder.h"
#include "db/connection.h"

#include "base/convert.h"
#include "base/numbers.h"
#include "server/demo/demo_data.h"
#include "server/procedures/bill_figures.h"
#include "server/procedures/bill_package.h"
#include <QDate>
#include <algorithm>

namespace {

// The demo's loyalty redemptions: 500 points on 260002 (11 December), 300 on the visit 000455B
// (12 December).
class DemoReportFamilies : public testkit::DatabaseTest {
protected:
    // day is the date of the visit's redemption and before is the date of 260002's redemption. The
    // range before..day therefore covers both.
    void SetUp() override {
        server::demo::fillDemoData(db);
        day = dayOf("000455B");
        before = dayOf("260002");
    }
    // The day a bill's points were redeemed.
    QString dayOf(const char* idNum) {
        // Both ledgers are searched because the visit's redemption may sit in the out-patient
        // ledger. The first ten characters of TransDate give the yyyy-MM-dd date.
        return db
            .scalar("SELECT substr(TransDate, 1, 10) FROM (SELECT IDNum, RevenueID, "
                    "TransDate FROM Billing..tbBillDailyBill UNION ALL SELECT IDNum, "
                    "RevenueID, TransDate FROM Billing..tbBillOPDailyOut) "
                    "WHERE IDNum = ? AND RevenueID = 'VR'",
                    {QString::fromLatin1(idNum)})
            .toString();
    }
    base::Money sum(const char* procedure, const QVariantList& args, const QString& column) {
        return db.call(QStringLiteral("Billing..") + QLatin1String(procedure), args).sum(column);
    }
    QString day;
    QString before;
    // Returns RevenueID values in row order; the tests only check whether a code appears.
    QStringList codes(const char* procedure, const QVariantList& args) {
        QStringList out;
        for (db::Recordset r =
                 db.call(QStringLiteral("Billing..") + QLatin1String(procedure), args);
             !r.eof(); r.next())
            out << r.text("RevenueID");
        return out;
    }
};

TEST_F(DemoReportFamilies, TheOutPatientIncomeOfTheDemoDayIsItsRevenue) {
    // The day's out-patient charges and doctors' fees; the redemption is a credit on the bill.
    const base::Money revenue = base::Money::fromDouble(15280);
    EXPECT_EQ(sum("sp_Report_IncomePerRevenue", {day, day, "O"}, "Amount"), revenue);
    EXPECT_EQ(sum("sp_Report_IncomeLines", {day, day, "O"}, "Amount"), revenue);
    ASSERT_FALSE(day.isEmpty());
    for (const char* procedure : {"sp_Report_IncomeLines", "sp_Report_IncomePerRevenue",
                                  "sp_Report_InPatientIncomePerRevenue"}) {
        // The range spans both redemption days, and every procedure must still return some codes,
        // none of them VR.
        const QStringList found = codes(procedure, {before, day, "[ALL]"});
        EXPECT_FALSE(found.contains("VR")) << procedure;
        EXPECT_FALSE(found.isEmpty()) << procedure;
    }
}

// A refund's lines to a doctor (a fee payment given back, a payout) are no income either.
TEST_F(DemoReportFamilies, ARefundsDoctorLinesAreNoIncome) {
    // One FP line is a 'D' line of -500 and the other a 'P' line of 900. Both are dated on the
    // report day, so they fall inside the range.
    db.execute("INSERT INTO Billing..tbBillDailyBill (IDNum, HospNum, RevenueID, ItemID, RefNum, "
               "TransDate, Quantity, Amount, DrCr) VALUES "
               "('260041', 'H000441', 'FP', 'D004', '00000001B', ?, 1, -500, 'D'), "
               "('260041', 'H000441', 'FP', 'D004', '00000002B', ?, 1, 900, 'P')",
               {day + " 09:00:00", day + " 09:00:00"});
    for (const char* procedure : {"sp_Report_IncomeLines", "sp_Report_IncomePerRevenue",
                                  "sp_Report_InPatientIncomePerRevenue"})
        EXPECT_FALSE(codes(procedure, {before, day, "[ALL]"}).contains("FP")) << procedure;
}

TEST_F(DemoReportFamilies, ARedemptionIsNoDoctorsVolume) {
    for (const char* procedure : {"sp_Report_VolumeAttending", "sp_Report_VolumeAttendingPerItem",
                                  "sp_Report_VolumeRequesting", "sp_Report_VolumeRequestingPerItem",
                                  "sp_Report_VolumeLines"})
        for (const char* kind : {"I", "O", "[ALL]"}) {
            const QStringList found = codes(procedure, {before, day, kind});
            EXPECT_FALSE(found.contains("VR")) << procedure << " " << kind;
        }
    const base::Money perKind =
        sum("sp_Report_VolumeAttendingPerKind", {before, day, "[ALL]"}, "Amount");
    EXPECT_EQ(perKind, sum("sp_Report_VolumeAttending", {before, day, "[ALL]"}, "Amount"));
    // For out-patients on the day alone, the per-kind total is 15280 - 1500 - 1200 = 12580.
    EXPECT_EQ(sum("sp_Report_VolumeAttendingPerKind", {day, day, "O"}, "Amount"),
              base::Money::fromDouble(15280 - 1500 - 1200));
}

// A refund voucher's lines (here the 1,250.00 given back to 260041's patient) are money given
// back: no doctor's business volume and no income.
TEST_F(DemoReportFamilies, ARefundVoucherIsNoBusinessNorIncome) {
    const char* const procedures[] = {"sp_Report_VolumeAttending", "sp_Report_VolumeRequesting",
                                      "sp_Report_VolumeLines", "sp_Report_IncomeLines",
                                      "sp_Report_IncomePerRevenue"};
    // This list shadows the fixture member, so the date is reached through this->before.
    QList<base::Money> before;
    for (const char* procedure : procedures)
        before << sum(procedure, {this->before, day, "[ALL]"}, "Amount");
    db.execute("INSERT INTO Billing..tbBillRefundVoucher (VoucherNum, IDNum, HospNum, "
               "RefundAmount, RefundType, TransDate) VALUES ('00000001B', '260041', 'H000441', "
               "1250, 'A', ?)",
               {day + " 09:00:00"});
    db.execute("INSERT INTO Billing..tbBillDailyBill (IDNum, HospNum, RevenueID, ItemID, RefNum, "
               "TransDate, Quantity, Amount, DrCr) VALUES ('260041', 'H000441', 'RV', 'D004', "
               "'00000001B', ?, 1, 1250, 'D')",
               {day + " 09:00:00"});
    // Each procedure must return the same total as before the voucher and its RV line were added,
    // and must list no RV code.
    for (qsizetype i = 0; i < before.size(); ++i) {
        EXPECT_EQ(sum(procedures[i], {this->before, day, "[ALL]"}, "Amount"), before[i])
            << procedures[i];
        EXPECT_FALSE(codes(procedures[i], {this->before, day, "[ALL]"}).contains("RV"))
            << procedures[i];
    }
}

// The notices printed from the Request for Payment page, by kind, with the balance now.
TEST_F(DemoReportFamilies, PatientsWithNoticesAreThoseNoticesWerePrintedTo) {
    EXPECT_TRUE(db.call("Billing..sp_Report_Notices", {"1"}).eof());
    // 260001 gets a notice of kind "1" and 260003 one of kind "2". Each kind then lists only its
    // own bill, and kind "3" lists none.
    db.call("Billing..sp_Billing_Update_PaymentRequestNotice", {"260001", 1, "1"});
    db.call("Billing..sp_Billing_Update_PaymentRequestNotice", {"260003", 1, "2"});
    db::Recordset payment = db.call("Billing..sp_Report_Notices", {"1"});
    ASSERT_EQ(payment.recordCount(), 1);
    EXPECT_EQ(payment.text("IDNum"), "260001");
    EXPECT_FALSE(payment.text("NoticeDate").isEmpty());
    EXPECT_EQ(payment.money("Balance"), base::Money::fromString("33415.50"));
    EXPECT_EQ(db.call("Billing..sp_Report_Notices", {"2"}).text("IDNum"), "260003");
    EXPECT_TRUE(db.call("Billing..sp_Report_Notices", {"3"}).eof());
}

// 260003's delivery package: its operating-room use was never posted; its room and CBC were.
TEST_F(DemoReportFamilies, UnusedPackageItemsAreThoseNotPosted) {
    // The window runs from a week before the report day through that day. Only 260003's rows are
    // collected, printed as "revenue item quantity".
    const QString weekBefore =
        QDate::fromString(day, "yyyy-MM-dd").addDays(-7).toString("yyyy-MM-dd");
    db::Recordset unused = db.call("Billing..sp_Report_UnusedPackageItems", {weekBefore, day});
    QStringList items;
    base::Money amount;
    for (; !unused.eof(); unused.next())
        if (unused.text("IDNum") == "260003") {
            items << unused.text("RevenueID") + " " + unused.text("ItemID") + " " +
                         QString::number(unused.field("Quantity").toDouble());
            amount += unused.money("Amount");
        }
    EXPECT_EQ(items, QStringList{"OP ORUSE 1"});
    EXPECT_EQ(amount, base::Money::fromString("5000"));
}

// The unused package items as the report read them before it read all the bills at once: bill
// by bill, what the bill kept, else its package's items less what was posted of each. Each row's
// texts joined by "|" (joined()).
QString joined(const QVariantList& row) {
    // Every value goes through base::toText, so report rows and rebuilt rows compare as the same
    // kind of text.
    QStringList texts;
    for (const QVariant& value : row)
        texts << base::toText(value);
    return texts.join('|');
}

QStringList joinedRows(db::Recordset rows) {
    QStringList joinedRows;
    for (; !rows.eof(); rows.next()) {
        QVariantList row;
        // Columns are read by position, so two results compare equal only if their columns are in
        // the same order.
        for (int column = 0; column < rows.columns().size(); ++column)
            row << rows.field(column);
        joinedRows << joined(row);
    }
    return joinedRows;
}

// Bills admitted in the range, both in-patient and out-patient, are taken in IDNum order. If a
// bill has rows in tbPackage_Unused, those rows are output as kept. Otherwise, each item of the
// bill's package gives its quantity less what was posted, with the amount cut in proportion. For
// example, an item of 2 at 700 with 1 posted gives 1 left at 350. Bills without a package code add
// nothing.
QStringList unusedBillByBill(db::Connection& c, const QString& from, const QString& to) {
    QStringList rows;
    const auto add = [&rows](const QVariantList& row) { rows << joined(row); };
    for (db::Recordset bills = c.query(
             "SELECT p.IDNum, TRIM(COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') "
             "|| ' ' || COALESCE(m.MiddleName, '')) AS PatientName FROM (SELECT IDNum, HospNum, "
             "AdmDate FROM Patient_Data..tbPatient UNION ALL SELECT IDNum, HospNum, AdmDate FROM "
             "Patient_Data..tbOutPatient) p LEFT JOIN Patient_Data..tbMaster m ON m.HospNum = "
             "p.HospNum WHERE p.AdmDate >= ? AND p.AdmDate <= ? ORDER BY p.IDNum",
             {from, to});
         !bills.eof(); bills.next()) {
        const QString idNum = bills.text("IDNum");
        const QVariant name = bills.field("PatientName");
        db::Recordset kept = c.query(
            "SELECT u.PackageCode, u.RevenueID, COALESCE(r.Description, u.RevenueID) AS "
            "Department, u.ItemID, u.Qty, u.Amount FROM Billing..tbPackage_Unused u LEFT JOIN "
            "Build_File..tbCoRevenueCode r ON r.RevenueID = u.RevenueID WHERE u.IDNum = ? "
            "ORDER BY u.LineID",
            {idNum});
        if (!kept.eof()) {
            for (; !kept.eof(); kept.next())
                add({idNum, name, kept.field("PackageCode"), kept.field("RevenueID"),
                     kept.field("Department"), kept.field("ItemID"),
                     base::toNumber(kept.text("Qty")),
                     QVariant::fromValue(base::Money::fromString(kept.text("Amount")))});
            continue;
        }
        const server::bill::Package deal = server::bill::package(c, idNum);
        if (deal.code.isEmpty())
            continue;
        for (db::Recordset item = server::bill::packageItems(c, idNum); !item.eof(); item.next()) {
            const QString itemId = item.text("ItemID").trimmed();
            const double quantity = base::toNumber(item.text("Quantity"));
            // Lines flagged PK and 'P' lines are not counted as posted. An empty ItemID matches
            // every item of the revenue code.
            const double posted = base::toDouble(c.scalar(
                QStringLiteral("SELECT COALESCE(SUM(Quantity), 0) FROM %1 WHERE IDNum = ? AND "
                               "RevenueID = ? AND (? = '' OR ItemID = ?) AND "
                               "COALESCE(PackageFlag, '') <> 'PK' AND COALESCE(DrCr, '') <> 'P'")
                    .arg(server::bill::ledgerTable(idNum)),
                {idNum, item.field("RevenueID"), itemId, itemId}));
            const double left = quantity - posted;
            // Items with nothing left are skipped. Requiring a positive quantity also keeps the
            // proration from dividing by zero.
            if (quantity <= 0 || left <= 0)
                continue;
            add({idNum, name, deal.code, item.field("RevenueID"), item.field("Department"), itemId,
                 left, QVariant::fromValue(item.money("Amount") * (left / quantity))});
        }
    }
    return rows;
}

// Read for all the bills at once, the report lists what it listed bill by bill: on the demo with
// the delivery package of 260003, the check-up given to visit 000461B (its CBC, X-ray and FBS
// posted), a package registered by 260001's package save under its code as typed, and what
// 260002's package save kept.
TEST_F(DemoReportFamilies, UnusedPackageItemsAsReadBillByBill) {
    // The fixture adds four kinds of bill: 000461B is given package PKG02, 260001 gets a package
    // code with different case and a trailing space, and 260002 gets kept rows whose Qty and
    // Amount are stored as text.
    db.execute("UPDATE Patient_Data..tbOutPatient SET PackageID = 'PKG02' WHERE IDNum = '000461B'");
    db.execute("INSERT INTO Billing..tbBillPackage (IDNum, PackageCode) VALUES ('260001', "
               "'pkg01 ')");
    db.execute("INSERT INTO Billing..tbPackage_Unused (IDNum, RevenueID, ItemID, Amount, Qty, "
               "PackageCode) VALUES ('260002', 'LB', 'FBS', '150.50', '1', 'PKG02'), "
               "('260002', 'XR', 'CHEST PA', '700', '2', 'PKG02')");
    const QString from = QStringLiteral("2000-01-01");
    const QString to = QStringLiteral("2099-12-31 23:59:59");
    const QStringList before = unusedBillByBill(db, from, to);
    const QStringList now =
        joinedRows(db.call("Billing..sp_Report_UnusedPackageItems", {from, to}));
    EXPECT_EQ(now, before);
    // Each of the four bills must show up as the IDNum field of at least one row.
    for (const char* bill : {"260001", "260002", "260003", "000461B"})
        EXPECT_TRUE(now.filter(QLatin1String(bill) + QLatin1Char('|')).size() > 0) << bill;

    // By department, as the departmental list groups them: each department once, its bills in
    // their order.
    const auto department = [](const QString& row) { return row.section('|', 4, 4); };
    QStringList grouped = now;
    // The sort is stable, so bills keep their report order within each department, as the
    // by-department procedure is expected to list them.
    std::stable_sort(grouped.begin(), grouped.end(), [&](const QString& a, const QString& b) {
        return department(a) < department(b);
    });
    EXPECT_EQ(joinedRows(db.call("Billing..sp_Report_UnusedPackageItemsByDepartment", {from, to})),
              grouped);
    // Grouping must actually reorder the rows, so that the by-department comparison is not equal
    // to the plain list by chance.
    EXPECT_NE(grouped, now); // the demo's bills leave items of departments in turn
}

} // namespace
