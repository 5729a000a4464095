/*
 * Checks the Medicare doctor-fee, case-type and RUV procedures on a single admission. The
 * admission carries fee lines for doctors D1 and S1, one of which is negative, plus an OP line and
 * a laboratory line. The fixture also records PHIC's share for S1 and S1's doctor type. The tests
 * compare the doctor list with the per-doctor lookups, read member and bill case types, and check
 * how spBilling_ComputeRUV lists OP lines and how spBilling_UpdateRUVAmount rewrites them.
 */
#include "builders.h"
#include "data_folder.h"

namespace {

// An admission with two doctors' fees (one partly cancelled), PHIC's share of one, the kind of
// one, and an OR line priced from its units.
class PhicEstimateProcedures : public testkit::DatabaseTest {
protected:
    void SetUp() override {
        testkit::addPatient(db);
        testkit::addAdmission(db);
        db.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, LGRP) "
                   "VALUES ('MD', 'FEE', 'P', 'F'), ('OP', 'OR', 'D', 'O'), "
                   "('LB', 'LABORATORY', 'D', 'L')");
        db.execute("INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) "
                   "VALUES ('D1', 'REYES', 'ANA', 'B'), ('S1', 'CRUZ', 'JOSE', 'M')");
        testkit::ChargeLines lines(db);
        // S1 nets 10000 - 2000 = 8000. All five lines total 3000 + 10000 - 2000 + 9000 + 450 =
        // 20450, which the write-back test reads before any change.
        lines.add("MD", 3000, "D1", "P");
        lines.add("MD", 10000, "S1", "P");
        lines.add("MD", -2000, "S1", "P");
        lines.add("OP", 9000, "APPEN");
        lines.add("LB", 450, "CBC");
        // Only S1 has a PHIC share, so D1's Medicare column is compared with an empty Money.
        db.execute("INSERT INTO Medicare..tbMedicarePF (IDNum, DoctorCode, Amount) "
                   "VALUES ('100001', 'S1', 6000)");
        db.execute("INSERT INTO Medicare..tbMedicareDoctorType (IDNum, DoctorCode, DocType) "
                   "VALUES ('100001', 'S1', 'S')");
    }
};

TEST_F(PhicEstimateProcedures, DoctorsAsTheFeeListShowsThemWithTheFeeLookUps) {
    db::Recordset doctors = db.call("Medicare..Medic_GetDoctorPF", {"100001"});
    ASSERT_EQ(doctors.recordCount(), 2);
    // For each listed doctor, the Amount must equal Medic_GetPF and the Medicare value must equal
    // Medic_GetMedicarePF, or zero when that lookup returns no row.
    for (; !doctors.eof(); doctors.next()) {
        const QString code = doctors.text("DoctorID");
        const db::Recordset fee = db.call("Medicare..Medic_GetPF", {"100001", code});
        const db::Recordset share = db.call("Medicare..Medic_GetMedicarePF", {"100001", code});
        EXPECT_EQ(doctors.money("Amount"), fee.money("Amount")) << code.toStdString();
        EXPECT_EQ(doctors.money("Medicare"), share.eof() ? base::Money() : share.money("Amount"));
    }
    // D1 is listed before S1. D1 has no doctor type, so its DocType is null.
    doctors.moveFirst();
    EXPECT_EQ(doctors.text("DoctorName"), "REYES, ANA B");
    EXPECT_TRUE(doctors.isNull("DocType"));
    doctors.next();
    EXPECT_EQ(doctors.text("DoctorName"), "CRUZ, JOSE M");
    EXPECT_EQ(doctors.money("Amount"), base::Money::fromString("8000"))
        << "net of the cancellation";
    EXPECT_EQ(doctors.text("DocType"), "S");
}

TEST_F(PhicEstimateProcedures, CaseTypesOfTheMemberAndTheBill) {
    EXPECT_TRUE(db.call("Medicare..Medic_GetMemberCaseType", {"100001"}).eof());
    db.execute("INSERT INTO Medicare..tbMedicareMemberCaseType VALUES ('100001', '')");
    // A member row whose case type is an empty string gives no result, just as a missing row does.
    EXPECT_TRUE(db.call("Medicare..Medic_GetMemberCaseType", {"100001"}).eof())
        << "a member record without a case type lets the bill's decide";
    db.execute("INSERT INTO Medicare..tbMedicareBillCaseType VALUES ('100001', 'C')");
    EXPECT_EQ(db.call("Medicare..Medic_GetCaseType", {"100001"}).text("CaseType"), "C");
}

TEST_F(PhicEstimateProcedures, TheRUVWriteBackMatchesOneLineOrNone) {
    const auto amounts = [this] {
        return db.query("SELECT RefNum, Amount, COALESCE(DoctorsFee, 0) AS Share FROM "
                        "Billing..tbBillDailyBill ORDER BY LineID");
    };
    // An empty reference number rewrites no line, so the total stays at 20450.
    db.call("Billing..spBilling_UpdateRUVAmount",
            {"100001", "", "", 0.0, "", 0.0, "101", "1001", "H0001"});
    db::Recordset before = amounts();
    EXPECT_EQ(before.sum("Amount"), base::Money::fromString("20450"));
    // Line CS4 goes from 9000 to 12800 and takes the doctor's fee and requesting doctor. The total
    // becomes 20450 - 9000 + 12800 = 24250.
    db.call("Billing..spBilling_UpdateRUVAmount",
            {"100001", "CS4", "APPEN", 12800.0, "S1", 16000.0, "101", "1001", "H0001"});
    const db::Recordset line = db.query("SELECT Amount, DoctorsFee, RequestDocID FROM "
                                        "Billing..tbBillDailyBill WHERE RefNum = 'CS4'");
    EXPECT_EQ(line.money("Amount"), base::Money::fromString("12800"));
    EXPECT_EQ(line.money("DoctorsFee"), base::Money::fromString("16000"));
    EXPECT_EQ(line.text("RequestDocID"), "S1");
    EXPECT_EQ(amounts().sum("Amount"), base::Money::fromString("24250"));
}

TEST_F(PhicEstimateProcedures, OnlyOperatingRoomLinesArePriced) {
    // Only the OP line is listed. APPEN has no tbCoRUV row, so its rate stays at the posted 9000.
    db::Recordset lines = db.call("Billing..spBilling_ComputeRUV", {"100001"});
    ASSERT_EQ(lines.recordCount(), 1);
    EXPECT_EQ(lines.text("Refnum"), "CS4");
    EXPECT_EQ(lines.money("Rate"), base::Money::fromString("9000")) << "no units: as posted";
    EXPECT_EQ(lines.columns(),
              QStringList({"TransDate", "Refnum", "ItemID", "RUVDescription", "Quantity",
                           "RUVPoints", "Rate", "DoctorFee", "DoctorName", "DoctorID"}));
}

TEST_F(PhicEstimateProcedures, TheRUVPricesTheNetQuantityAndTheReversalKeepsItsPart) {
    db.execute("INSERT INTO Build_File..tbCoRUV (ItemID, Description, RUVPoints) "
               "VALUES ('LAPA', 'LAPAROSCOPY', 10)");
    // Two units are posted and one is reversed, leaving a net quantity of 1. Ten points at the OR
    // factor 2400 gives the listed rate of 24000, and at the doctor factor 500 gives the fee of
    // 5000.
    db.execute("INSERT INTO Build_File..tbCoRUVFactor (ORFactor, DoctorFactor) VALUES (2400, 500)");
    testkit::ChargeSpec posted;
    posted.revenueId = QStringLiteral("OP");
    posted.itemId = QStringLiteral("LAPA");
    posted.refNum = QStringLiteral("CS9");
    posted.quantity = 2;
    posted.amount = base::Money::fromString("24000");
    testkit::addCharge(db, posted);
    testkit::ChargeSpec reversal = posted;
    reversal.quantity = 1;
    reversal.amount = base::Money::fromString("-12000");
    testkit::addCharge(db, reversal);

    db::Recordset lines = db.call("Billing..spBilling_ComputeRUV", {"100001"});
    while (!lines.eof() && lines.text("Refnum") != "CS9")
        lines.next();
    ASSERT_FALSE(lines.eof());
    EXPECT_EQ(lines.number("Quantity"), 1.0) << "two posted, one reversed";
    EXPECT_EQ(lines.money("Rate"), base::Money::fromString("24000"));
    EXPECT_EQ(lines.money("DoctorFee"), base::Money::fromString("5000"));

    // After saving, the posting of two stands at 48000 and the reversal of one at -24000, so the
    // lines net to 24000. Listing again gives the same rate of 24000.
    db.call("Billing..spBilling_UpdateRUVAmount",
            {"100001", "CS9", "LAPA", 24000.0, "S1", 5000.0, "101", "1001", "H0001"});
    const db::Recordset after =
        db.query("SELECT Amount, DoctorsFee FROM Billing..tbBillDailyBill "
                 "WHERE RefNum = 'CS9' ORDER BY LineID");
    EXPECT_EQ(after.sum("Amount"), base::Money::fromString("24000"));
    EXPECT_EQ(after.sum("DoctorsFee"), base::Money::fromString("5000"));
    EXPECT_EQ(after.money("Amount"), base::Money::fromString("48000")) << "the posting of two";
    db::Recordset again = db.call("Billing..spBilling_ComputeRUV", {"100001"});
    while (!again.eof() && again.text("Refnum") != "CS9")
        again.next();
    ASSERT_FALSE(again.eof());
    EXPECT_EQ(again.money("Rate"), base::Money::fromString("24000")) << "a second save agrees";
}

// Only lines whose DrCr is exactly 'D' are listed. Null, empty, 'C' and lowercase 'd' lines are
// left out. The rest are ordered by date and then by reference, so CS15 comes before CS16 at the
// same time. The fixture's CS4 falls between 08:30 and 10:00.
TEST_F(PhicEstimateProcedures, TheRUVListsTheDebitLinesByTheirFirstDateThenReference) {
    const struct {
        const char* refNum;
        const char* drCr; // nullptr: no side recorded
        const char* transDate;
    } posted[] = {{"CS10", "D", "2026-12-01 10:00:00"}, {"CS11", nullptr, "2026-12-01 08:00:00"},
                  {"CS12", "", "2026-12-01 07:00:00"},  {"CS13", "C", "2026-12-01 06:00:00"},
                  {"CS14", "d", "2026-12-01 05:00:00"}, {"CS16", "D", "2026-12-01 08:30:00"},
                  {"CS15", "D", "2026-12-01 08:30:00"}, {"CS17", "D", "2026-11-30 23:00:00"}};
    for (const auto& p : posted) {
        testkit::ChargeSpec line;
        line.revenueId = QStringLiteral("OP");
        line.itemId = QStringLiteral("APPEN");
        line.refNum = QString::fromLatin1(p.refNum);
        line.drCr = QString::fromLatin1(p.drCr ? p.drCr : "");
        line.transDate = QString::fromLatin1(p.transDate);
        testkit::addCharge(db, line);
        // ChargeSpec can only carry an empty side, so a null DrCr is written afterwards.
        if (!p.drCr)
            db.execute("UPDATE Billing..tbBillDailyBill SET DrCr = NULL WHERE RefNum = ?",
                       {line.refNum});
    }
    QStringList listed;
    for (db::Recordset lines = db.call("Billing..spBilling_ComputeRUV", {"100001"}); !lines.eof();
         lines.next())
        listed << lines.text("Refnum");
    EXPECT_EQ(listed, QStringList({"CS17", "CS15", "CS16", "CS4", "CS10"}));
}

} // namespace
