#include "data_folder.h"
#include "db/connection.h"

#include "server/demo/demo_data.h"
#include <QDate>

namespace {

// The demo's loyalty redemptions: 500 points on 260002 (11 December), 300 on the visit 000455B
// (12 December).
class DemoReportFamilies : public testkit::DatabaseTest {
protected:
    void SetUp() override {
        server::demo::fillDemoData(db);
        day = dayOf("000455B");
        before = dayOf("260002");
    }
    // The day a bill's points were redeemed.
    QString dayOf(const char* idNum) {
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
        const QStringList found = codes(procedure, {before, day, "[ALL]"});
        EXPECT_FALSE(found.contains("VR")) << procedure;
        EXPECT_FALSE(found.isEmpty()) << procedure;
    }
}

// A refund's lines to a doctor (a fee payment given back, a payout) are no income either.
TEST_F(DemoReportFamilies, ARefundsDoctorLinesAreNoIncome) {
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
    EXPECT_EQ(sum("sp_Report_VolumeAttendingPerKind", {day, day, "O"}, "Amount"),
              base::Money::fromDouble(15280 - 1500 - 1200));
}

// A refund voucher's lines (here the 1,250.00 given back to 260041's patient) are money given
// back: no doctor's business volume and no income.
TEST_F(DemoReportFamilies, ARefundVoucherIsNoBusinessNorIncome) {
    const char* const procedures[] = {"sp_Report_VolumeAttending", "sp_Report_VolumeRequesting",
                                      "sp_Report_VolumeLines", "sp_Report_IncomeLines",
                                      "sp_Report_IncomePerRevenue"};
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

} // namespace
