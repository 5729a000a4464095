/*
 * Runs the charge-entry stored procedures against a test database and checks what they return or
 * write: revenue-code search, charge and doctor VAT posting, posted-charge pick lists,
 * discount-detail deletes, doctor bill search, nurse discharge notices and hourly rates, and the
 * demo data these screens read. Each fixture seeds its rows in SetUp, and each test adds what it
 * needs through the testkit builders or plain SQL before calling one procedure. The results are
 * then read back by column name or position. The last tests show that the pick list nets
 * cancellations per slip and item, while a line with a negative quantity is listed as it was
 * posted.
 */
#include "builders.h"
#include "data_folder.h"
#include "server/demo/demo_data.h"

#include <QDateTime>

namespace {

using testkit::DatabaseTest;

// Three codes are open to billing and ZZ is closed. Its name "LABEL" starts with L, so any search
// that lists ZZ shows the billing flag was ignored.
class ChargeEntryProcedures : public DatabaseTest {
protected:
    void SetUp() override {
        testkit::addPatient(db);
        testkit::addAdmission(db);
        testkit::addRevenueCode(db, {.revenueId = "LB", .itemName = "LABORATORY"});
        testkit::addRevenueCode(db, {.revenueId = "LX", .itemName = "LAB EXTRA"});
        testkit::addRevenueCode(db, {.revenueId = "XR", .itemName = "X-RAY"});
        testkit::addRevenueCode(db, {.revenueId = "ZZ", .itemName = "LABEL", .billingActive = "N"});
    }

    // Mode "0" is the list. Field 1 of each row holds the revenue code, and field 0 holds the name
    // (the test below reads "X-RAY" there).
    QStringList codes(const QString& mode, const QString& code) {
        QStringList found;
        for (auto rs = db.call("BILLING..sp_BILLING_SearchRevenue", {mode, code}); !rs.eof();
             rs.next())
            found << rs.field(1).toString();
        return found;
    }

    // Mode "2" returns one row whose RecCount column holds the number of matches. It uses the same
    // begins-with rule as the list in mode "0".
    int count(const QString& code) {
        return db.call("BILLING..sp_BILLING_SearchRevenue", {"2", code}).integer("RecCount");
    }

    // Twenty positional values in the order sp_PARS_SaveCharges takes them: type, IDNum, HospNum,
    // RefNum, RevenueID, ItemID, quantity, amount, user, room and DrCr, then RequestDocID at
    // position 13, PackageCode at 16 and DoctorsShare last. The apostrophe in "DR'S NOTE" must
    // come back unchanged.
    QVariantList saveArgs(const QString& type, const QString& idNum, const QString& amount) {
        return {type, idNum, "H0001",     "CS0000042", "LB", "CBC",   "2", amount, "1001", "201",
                "D",  "",    "DR'S NOTE", "",          "",   "PKG01", "",  "",     "",     "N"};
    }
};

// In exact mode, case and trailing blanks are ignored but leading blanks are not. ZZ gives no row
// even when typed exactly, because it is closed to billing.
TEST_F(ChargeEntryProcedures, ExactModeIgnoresCaseAndTrailingBlanksButNotLeadingOnes) {
    EXPECT_EQ(db.call("BILLING..sp_BILLING_SearchRevenue", {"1", "lb  "}).recordCount(), 1);
    EXPECT_EQ(db.call("BILLING..sp_BILLING_SearchRevenue", {"1", " LB"}).recordCount(), 0);
    EXPECT_EQ(db.call("BILLING..sp_BILLING_SearchRevenue", {"1", "ZZ"}).recordCount(), 0);
    const auto row = db.call("BILLING..sp_BILLING_SearchRevenue", {"1", "LB"});
    EXPECT_EQ(row.text("Revenue"), "LABORATORY");
    EXPECT_TRUE(row.isNull("LocationID"));
    EXPECT_EQ(row.text("ARCode"), "AR1");
}

// The code or the name may start with the typed text, and matching ignores case. "x-r" finds XR
// only through its name "X-RAY".
TEST_F(ChargeEntryProcedures, CountAndListShareTheBeginsWithRule) {
    EXPECT_EQ(count("L"), 2);   // LB, LX; ZZ "LABEL" is closed to billing
    EXPECT_EQ(count("x-r"), 1); // by name
    EXPECT_EQ(count(""), 3);    // every open code
    EXPECT_EQ(count("%"), 0);   // typed text is literal
    EXPECT_EQ(count("L'"), 0);  // an apostrophe is just a character
    EXPECT_EQ(codes("0", "L"), QStringList({"LB", "LX"}));
    EXPECT_EQ(codes("0", ""), QStringList({"LB", "LX", "XR"}));
    EXPECT_EQ(db.call("BILLING..sp_BILLING_SearchRevenue", {"0", "X"}).field(0).toString(),
              "X-RAY");
}

// TransDate is stored as text to the second, so the check allows one second before the server time
// read ahead of the call.
TEST_F(ChargeEntryProcedures, SaveChargesPostsTheTwentyArgumentsAsTyped) {
    const QDateTime before = db.serverNow();
    db.call("Billing..sp_PARS_SaveCharges", saveArgs("I", "100001", "1250.50"));
    const auto line = db.query("SELECT * FROM Billing..tbBillDailyBill");
    ASSERT_EQ(line.recordCount(), 1);
    EXPECT_EQ(line.text("RefNum"), "CS0000042");
    EXPECT_EQ(line.text("RevenueID"), "LB");
    EXPECT_EQ(line.text("ItemID"), "CBC");
    EXPECT_EQ(line.number("Quantity"), 2);
    EXPECT_EQ(line.money("Amount"), base::Money::fromString("1250.50"));
    EXPECT_EQ(line.text("RoomID"), "201");
    EXPECT_EQ(line.text("DrCr"), "D");
    EXPECT_EQ(line.text("RequestDocID"), "DR'S NOTE");
    EXPECT_EQ(line.text("PackageCode"), "PKG01");
    EXPECT_EQ(line.text("DoctorsShare"), "N");
    EXPECT_EQ(line.text("UserID"), "1001");
    EXPECT_GE(QDateTime::fromString(line.text("TransDate"), "yyyy-MM-dd HH:mm:ss"),
              before.addSecs(-1));
}

// Type "O" sends the line to tbBillOPDailyOut and nothing to tbBillDailyBill. The negative amount
// is kept as given.
TEST_F(ChargeEntryProcedures, SaveChargesPostsOutPatientsOnTheirOwnLedger) {
    db.call("Billing..sp_PARS_SaveCharges", saveArgs("O", "000451B", "-150.00"));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbBillDailyBill").toInt(), 0);
    EXPECT_EQ(base::Money::fromVariant(db.scalar("SELECT Amount FROM Billing..tbBillOPDailyOut")),
              base::Money::fromString("-150"));
}

// Amount 107.142857142857 is stored rounded to 107.1429, so the amount keeps four decimals.
TEST_F(ChargeEntryProcedures, DoctorVatKeepsFourDecimals) {
    db.call("Billing..sp_PARS_SaveDoctor_Vat", {"I", "100001", "H0001", "", "VT", "D001", "1",
                                                "107.142857142857", "1001", "", "P", "", ""});
    const auto line = db.query("SELECT * FROM Billing..tbBillDailyBill");
    EXPECT_EQ(line.text("RevenueID"), "VT");
    EXPECT_EQ(line.text("ItemID"), "D001");
    EXPECT_EQ(line.text("DrCr"), "P");
    EXPECT_EQ(line.money("Amount").toFixed4(), "107.1429");
}

// The LB lines are CS2 and then CS1/FBS, with an XR line posted between them. Only the two LB
// lines are returned, CS2 first: this is posting order, not RefNum order. ItemName comes from the
// exam table (section LB, exam CBC), and AccountNum comes from the patient row.
TEST_F(ChargeEntryProcedures, PostedChargesListTheCodesLinesInPostingOrder) {
    db.execute("INSERT INTO Build_File..tbcoExamination (SectionID, ExamID, Description) "
               "VALUES ('LB', 'CBC', 'COMPLETE BLOOD COUNT')");
    db.execute("UPDATE Patient_Data..tbPatient SET AccountNum = 'C0002'");
    testkit::addCharge(
        db, {.refNum = "CS2", .amount = base::Money::fromString("1250.5"), .quantity = 3});
    testkit::addCharge(db, {.revenueId = "XR", .itemId = "CHEST"});
    testkit::addCharge(db, {.itemId = "FBS", .refNum = "CS1"});
    auto rows = db.call("BILLING..sp_PARS_LoadPostedCharges", {"I", "LB", "100001"});
    ASSERT_EQ(rows.recordCount(), 2);
    EXPECT_EQ(rows.columns(), QStringList({"TransDate", "ItemID", "ItemName", "Quantity", "Amount",
                                           "RefNum", "RoomID", "RequestDocID", "AccountNum"}));
    EXPECT_EQ(rows.text("ItemName"), "COMPLETE BLOOD COUNT");
    EXPECT_EQ(rows.field(3).toInt(), 3);
    EXPECT_EQ(rows.money("Amount"), base::Money::fromString("1250.5"));
    EXPECT_EQ(rows.text("RefNum"), "CS2");
    EXPECT_EQ(rows.text("AccountNum"), "C0002");
    rows.next();
    EXPECT_EQ(rows.text("ItemID"), "FBS");
    // The lines sit on the in-patient ledger, so asking with type "O" finds none.
    EXPECT_EQ(db.call("BILLING..sp_PARS_LoadPostedCharges", {"O", "LB", "100001"}).recordCount(),
              0);
}

// fill seeds four rows: three for admission 100001 (CF/D1, CF/D2, PW/D1) and one for 100002.
TEST_F(ChargeEntryProcedures, DiscountDetailDeletesKeepToTheirAdmissionTypeAndReference) {
    const auto fill = [&] {
        db.execute("DELETE FROM Billing..tbBillSeniorDiscount");
        db.execute("INSERT INTO Billing..tbBillSeniorDiscount (IDNum, RevenueID, ControlNum) "
                   "VALUES ('100001', 'CF', 'D1'), ('100001', 'CF', 'D2'), "
                   "('100001', 'PW', 'D1'), ('100002', 'CF', 'D1')");
    };
    const auto left = [&] {
        return db.scalar("SELECT COUNT(*) FROM Billing..tbBillSeniorDiscount").toInt();
    };
    const QString plain = "Billing..sp_BILLING_DeleteExistingDiscountDetails";
    fill();
    // With only the IDNum, all three rows of 100001 go and the row of 100002 is left.
    db.call(plain, {"100001"});
    EXPECT_EQ(left(), 1);
    fill();
    // With "CF", only the two CF rows of 100001 go, leaving 2. With "LB" nothing matches and all 4
    // stay.
    db.call(plain, {"100001", "CF"});
    EXPECT_EQ(left(), 2);
    fill();
    db.call(plain, {"100001", "LB"});
    EXPECT_EQ(left(), 4);
    fill();
    // The _PPCODE variant also matches the control number, so only CF/D2 goes (4 → 3). A control
    // number holding quotes and OR text is compared as literal text and removes nothing.
    db.call("Billing..sp_BILLING_DeleteExistingDiscountDetails_PPCODE", {"100001", "CF", "D2"});
    EXPECT_EQ(left(), 3);
    db.call("Billing..sp_BILLING_DeleteExistingDiscountDetails_PPCODE",
            {"100001", "CF", "x' OR '1'='1"});
    EXPECT_EQ(left(), 3);
}

// For S001 there are three items. Listing all of them puts APPENDECTOMY (id 2) first, in
// description order, and field 2 holds the id. "SURG" finds only MINOR SURGERY (id 40000), because
// SURGERY ASSIST belongs to D001. The apostrophe in "O'NEIL" is matched as typed, and an item with
// a zero amount is still listed.
TEST_F(ChargeEntryProcedures, DoctorBillSearchFindsTheDoctorsItemsHoldingTheText) {
    testkit::addDoctorBill(db, 40000, "S001", "MINOR SURGERY", base::Money::fromString("8000"));
    testkit::addDoctorBill(db, 2, "S001", "APPENDECTOMY", base::Money::fromString("25000"));
    testkit::addDoctorBill(db, 3, "D001", "SURGERY ASSIST", base::Money::fromString("100"));
    testkit::addDoctorBill(db, 4, "S001", "O'NEIL'S PROCEDURE", base::Money());
    auto all = db.call("Build_File..sp_Bui_SearchDoctorBill", {"S001", ""});
    ASSERT_EQ(all.recordCount(), 3);
    EXPECT_EQ(all.text("Description"), "APPENDECTOMY");
    EXPECT_EQ(all.field(2).toInt(), 2);
    auto some = db.call("Build_File..sp_Bui_SearchDoctorBill", {"S001", "SURG"});
    ASSERT_EQ(some.recordCount(), 1);
    EXPECT_EQ(some.field(2).toInt(), 40000);
    EXPECT_EQ(db.call("Build_File..sp_Bui_SearchDoctorBill", {"S001", "O'NEIL"}).recordCount(), 1);
}

class DischargeOrders : public DatabaseTest {
protected:
    void SetUp() override {
        testkit::addPatient(db);
        testkit::addAdmission(db);
    }
    // Inserts one pending ("P") notice dated 2026-12-01 12:00:00. rate and billUpTo may be null
    // QVariants, and the remarks carry surrounding blanks.
    void notice(const QVariant& rate, const QVariant& billUpTo) {
        db.execute("INSERT INTO Station..tbNurseDischargeNotice (IDNum, RecordStatus, NoticeDate, "
                   "HourlyRate, BillUpTo, nurse, Remarks) "
                   "VALUES ('100001', 'P', '2026-12-01 12:00:00', ?, ?, 'ROSA LIM', ' HOME ')",
                   {rate, billUpTo});
    }
};

// Before any notice the search is empty. After one, the _New procedure returns the status, the
// nurse's name, a null BilledDate and the listed columns. The older procedure returns NoticeDate
// as text.
TEST_F(DischargeOrders, OrdersComeFromTheNoticeWithTheNursesName) {
    EXPECT_TRUE(db.call("Billing..sp_billing_SearchNurseDischargeOrder_New", {"100001"}).eof());
    notice(QVariant(), QVariant());
    const auto order = db.call("Billing..sp_billing_SearchNurseDischargeOrder_New", {"100001"});
    ASSERT_FALSE(order.eof());
    EXPECT_EQ(order.text("RecordStatus"), "P");
    EXPECT_EQ(order.text("nurse"), "ROSA LIM");
    EXPECT_TRUE(order.isNull("BilledDate"));
    for (const char* column : {"OrderedDate", "BillUpTo", "MedicalFees", "FinalDiagnosis",
                               "Procedures", "OperationDate"})
        EXPECT_TRUE(order.hasField(column)) << column;
    EXPECT_EQ(
        db.call("Billing..sp_billing_SearchNurseDischargeOrder", {"100001"}).text("NoticeDate"),
        "2026-12-01 12:00:00");
}

// Amount is the rate times the hour count: 150 × 5 = 750, returned in a single row.
TEST_F(DischargeOrders, HourlyRateCountsWholeHoursUpToTheBillingTime) {
    notice(150, "2026-12-01 13:59:59");
    const auto rate = db.call("Billing..sp_Billing_GetHourlyRate", {"100001"});
    ASSERT_EQ(rate.recordCount(), 1);
    EXPECT_EQ(rate.money("HourlyRate"), base::Money::fromString("150"));
    EXPECT_EQ(rate.integer("HourCount"), 5);
    EXPECT_EQ(rate.money("Amount"), base::Money::fromString("750"));
}

// No notice gives no row. A notice with a null rate also gives no row, even when it has a billing
// time.
TEST_F(DischargeOrders, NoHourlyRateGivesNoRow) {
    EXPECT_TRUE(db.call("Billing..sp_Billing_GetHourlyRate", {"100001"}).eof());
    notice(QVariant(), "2026-12-01 13:00:00");
    EXPECT_TRUE(db.call("Billing..sp_Billing_GetHourlyRate", {"100001"}).eof());
}

// In the demo data, exact search finds "OP" but not "OR". Each of the ten exam sections has at
// least one exam, S001 has two doctor bills, and admission 260002 has an hourly rate.
TEST_F(DatabaseTest, DemoDataFillsTheChargeEntryTables) {
    server::demo::fillDemoData(db);
    EXPECT_EQ(db.call("BILLING..sp_BILLING_SearchRevenue", {"1", "OR"}).recordCount(), 0);
    EXPECT_EQ(db.call("BILLING..sp_BILLING_SearchRevenue", {"1", "OP"}).recordCount(), 1);
    for (const char* section : {"XR", "LB", "US", "CT", "AU", "PT", "NU", "PA", "HS", "EL"})
        EXPECT_GT(db.scalar("SELECT COUNT(*) FROM Build_File..tbcoExamination WHERE SectionID = ?",
                            {section})
                      .toInt(),
                  0)
            << section;
    EXPECT_EQ(db.call("Build_File..sp_Bui_SearchDoctorBill", {"S001", ""}).recordCount(), 2);
    EXPECT_EQ(db.call("Billing..sp_Billing_GetHourlyRate", {"260002"}).recordCount(), 1);
}

} // namespace

namespace {

// The pick list of Adjust Bill offers what is left of each posting: earlier cancellations of
// the same slip and item are taken off, a posting cancelled in full is not offered again.
TEST_F(ChargeEntryProcedures, PostedChargesAreOfferedNetOfTheirCancellations) {
    // Each step posts one LB line on admission 100001 and then lists what the pick list offers,
    // with amounts at four decimals.
    struct Step {
        const char* refNum;
        double quantity;
        const char* amount;
        QStringList offered; // "ref quantity amount" after the step
    };
    // Trace: CS1 3 × 100.01, then a cancellation of 1 at -33.34 leaves CS1 2 at 66.67 (100.01 -
    // 33.34). CS2 450 less 450 drops CS2. The last cancellation of 2 at -66.67 empties the list. A
    // cancellation has a positive quantity and a negative amount, and both are subtracted.
    const Step steps[] = {
        {"CS1", 3, "100.01", {"CS1 3 100.0100"}},
        {"CS2", 1, "450", {"CS1 3 100.0100", "CS2 1 450.0000"}},
        {"CS1", 1, "-33.34", {"CS1 2 66.6700", "CS2 1 450.0000"}},
        {"CS2", 1, "-450", {"CS1 2 66.6700"}},
        // The last cancellation takes what remains.
        {"CS1", 2, "-66.67", {}},
    };
    for (const Step& step : steps) {
        testkit::addCharge(db, {.refNum = step.refNum,
                                .amount = base::Money::fromString(step.amount),
                                .quantity = step.quantity});
        QStringList offered;
        for (auto rows = db.call("BILLING..sp_PARS_LoadPostedCharges", {"I", "LB", "100001"});
             !rows.eof(); rows.next())
            offered << QStringLiteral("%1 %2 %3")
                           .arg(rows.text("RefNum"))
                           .arg(rows.field(3).toInt())
                           .arg(rows.money("Amount").toFixed4());
        EXPECT_EQ(offered, step.offered) << step.refNum << " " << step.amount;
    }
}

// A line posted with a negative quantity (a discount's own reversal) is offered as it is, for
// Adjust Bill to refuse.
TEST_F(ChargeEntryProcedures, NegativeQuantityLinesPassAsTheyAre) {
    // The two D1 lines would net to quantity 0 and amount 0, yet both are listed. The second, with
    // quantity -1, is offered as posted.
    testkit::addCharge(db,
                       {.refNum = "D1", .amount = base::Money::fromString("-200"), .quantity = 1});
    testkit::addCharge(db,
                       {.refNum = "D1", .amount = base::Money::fromString("200"), .quantity = -1});
    auto rows = db.call("BILLING..sp_PARS_LoadPostedCharges", {"I", "LB", "100001"});
    ASSERT_EQ(rows.recordCount(), 2);
    rows.next();
    EXPECT_EQ(rows.field(3).toInt(), -1);
}

// Every billing code of the demo hospital says whether it keeps items, so that charge entry
// takes its road: the exam sections lock the room-class price, doctors' fees go to the
// doctor's bill, medicines and supplies take an item.
TEST_F(DatabaseTest, DemoRevenueCodesKnowWhetherTheyKeepItems) {
    // Every demo code's WithItems is Y or N, and a null counts as neither. The listed exam, fee
    // and room codes say N, and the medicine and supply codes say Y.
    server::demo::fillDemoData(db);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Build_File..tbCoRevenueCode "
                        "WHERE COALESCE(WithItems, '') NOT IN ('Y', 'N')")
                  .toInt(),
              0);
    for (const char* code : {"XR", "LB", "US", "CT", "MD", "RB", "RA"})
        EXPECT_EQ(db.call("BILLING..sp_BILLING_SearchRevenue", {"1", code}).text("WithItems"), "N")
            << code;
    for (const char* code : {"PH", "OP", "MS", "CS"})
        EXPECT_EQ(db.call("BILLING..sp_BILLING_SearchRevenue", {"1", code}).text("WithItems"), "Y")
            << code;
}

} // namespace
