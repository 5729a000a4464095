/*
 * Runs RefundStore and AllocationStore against a test database. Refund tests cover vouchers
 * numbered from a one-row series table, the bill lines posted under each number, rollback when a
 * posting fails, limits on the credit left to refund, and concurrent issuing from separate
 * connections. Allocation tests post deposit allocations and adjustments against company
 * remittances. RefundStore::issue takes a save callback, and returning false from it refuses the
 * issue. Fixtures seed either one paid admission or the demo data, and helpers read bill lines and
 * row counts back for comparison.
 */
#include "accounts/allocation_store.h"
#include "accounts/refund_store.h"
#include "builders.h"
#include "concurrent_draws.h"
#include "data_folder.h"
#include "db/db_error.h"
#include "server/demo/demo_data.h"
#include "server/procedures/bill_figures.h"
#include "staging.h"

#include <gtest/gtest.h>

using namespace accounts;

namespace {

class RefundStoreTest : public testkit::DatabaseTest {
protected:
    // Admission 100001 paid 100,000.00 with nothing charged, and 5,000.00 to doctor D01.
    void SetUp() override {
        // The series row starts with a null last number, so the first voucher drawn is number 1.
        db.execute("INSERT INTO Billing..tbBillRefundVoucherNumber (LastRVNum) VALUES (NULL)");
        testkit::addDoctor(db, "D01", "SANTOS", "ANA");
        // These two seeded postings, the 100,000.00 payment and the -5,000.00 doctor's payment,
        // are the kPaidLines.
        testkit::addPayment(db, {.amount = base::Money::fromDouble(100000)});
        db.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, LGRP) "
                   "VALUES ('DP', 'DOCTOR''S PAYMENT', 'P', 'S')");
        testkit::addCharge(db, {.revenueId = "DP",
                                .itemId = "D01",
                                .refNum = "DP0000001",
                                .amount = base::Money::fromDouble(-5000),
                                .drCr = "P"});
    }
    // Counts the bill rows present before any issue, to prove that a refused or failed issue added
    // none.
    static constexpr int kPaidLines = 2;

    // The number stays "NEW" until issue draws a real one and writes it back into the voucher.
    RefundVoucher voucher(const QString& type, double amount = 1000, double tax = 0) {
        RefundVoucher v;
        v.number = "NEW";
        v.idNum = "100001";
        v.hospNum = "H0001";
        v.amount = amount;
        v.type = type;
        v.doctorCode = "D01";
        v.accountNum = "C0001";
        v.tax = tax;
        v.recipient = "JUAN DELA CRUZ";
        v.relationship = "SELF";
        v.employeeCode = "1001";
        return v;
    }

    // The callback saves the voucher that issue hands it and returns true, so the issue goes
    // ahead. match turns on revenue matching for type I.
    RefundStore::Outcome issue(RefundVoucher& v, double payment, bool match = false) {
        RefundStore store(db);
        RefundIssue details{"C0001", payment, "Shock wave", match, "1001"};
        return store.issue(v, details, [&](const RefundVoucher& saved) {
            store.saveVoucher(saved);
            return true;
        });
    }

    // "code amount item kind account" per line of the reference, in posting order.
    QStringList billLines(const QString& refNum) {
        // A line with a blank ItemID shows two adjacent spaces in its joined text.
        QStringList lines;
        for (db::Recordset r = db.query("SELECT RevenueID, Amount, ItemID, DrCr, AccountNum, "
                                        "HospNum FROM Billing..tbBillDailyBill WHERE RefNum = ? "
                                        "ORDER BY LineID",
                                        {refNum});
             !r.eof(); r.next())
            lines << QStringList{r.text("RevenueID"), r.money("Amount").toString(),
                                 r.text("ItemID"), r.text("DrCr"), r.text("AccountNum")}
                         .join(' ');
        return lines;
    }

    // The table name is spliced into the SQL text, so it is only ever given fixed names.
    int count(const char* table) {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)))
            .toInt();
    }
};

TEST_F(RefundStoreTest, NewVoucherDrawsTheNextNumberAndPostsItsLinesUnderIt) {
    // Type D with 100 tax and 900 paid posts the three lines from the rules test under the first
    // drawn number.
    RefundVoucher v = voucher("D", 1000, 100);
    ASSERT_EQ(issue(v, 900), RefundStore::Outcome::Issued);
    EXPECT_EQ(v.number, "00000001B");
    EXPECT_EQ(billLines("00000001B"), (QStringList{"RV 1000.00 D01 D C0001", "FP 900.00 D01 P C0001",
                                                   "WD 100.00 D01 P C0001"}));
    RefundStore store(db);
    // The lookup ignores case and trailing spaces in the number.
    const auto found = store.find("00000001b  ");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->type, "D");
    // The doctor's name comes back as "DR. " followed by last name, a comma and the first name.
    EXPECT_EQ(found->doctorName, "DR. SANTOS, ANA");
    EXPECT_EQ(found->tax, base::Money::fromDouble(100));
    EXPECT_EQ(found->idNum, "100001");

    // Setting the last number to 41 makes the next draw 42.
    db.execute("UPDATE Billing..tbBillRefundVoucherNumber SET LastRVNum = 41");
    RefundVoucher next = voucher("E");
    ASSERT_EQ(issue(next, 0), RefundStore::Outcome::Issued);
    EXPECT_EQ(next.number, "00000042B");
    // Type E posts its offset line with no item. A specification row is also written under the
    // same number and code, with the issue's details text upper-cased and the negated amount.
    EXPECT_EQ(billLines("00000042B"), (QStringList{"RV 1000.00 D01 D C0001", "CA -1000.00  D C0001"}));
    const db::Recordset spec = db.query("SELECT * FROM Billing..tbBillSpecialProcedureSpecification");
    ASSERT_FALSE(spec.eof());
    EXPECT_EQ(spec.text("RefNum"), "00000042B");
    EXPECT_EQ(spec.text("Specification"), "SHOCK WAVE");
    EXPECT_EQ(spec.text("RevenueID"), "CA");
    EXPECT_EQ(spec.money("Amount"), base::Money::fromDouble(-1000));
}

TEST_F(RefundStoreTest, TypeIPaysUnderTheMatchedCode) {
    db.execute("INSERT INTO Billing..tbBilling_RevenueMatch (RevenueID, MatchID) VALUES ('RD', 'RX')");
    RefundVoucher v = voucher("I");
    ASSERT_EQ(issue(v, 900, true), RefundStore::Outcome::Issued);
    EXPECT_EQ(billLines(v.number), (QStringList{"FP -1000.00 D01 D C0001", "RX 900.00 D01 P C0001"}));
    RefundVoucher off = voucher("I");
    ASSERT_EQ(issue(off, 900, false), RefundStore::Outcome::Issued);
    EXPECT_EQ(billLines(off.number), (QStringList{"FP -1000.00 D01 D C0001", "RD 900.00 D01 P C0001"}));
}

TEST_F(RefundStoreTest, AFailedLastPostingLeavesNoVoucherNoLineAndTheNumberUndrawn) {
    // A trigger refuses the WD insert, which is the last of type D's three lines. The whole issue
    // must roll back, leaving no voucher, only the seeded lines and a null last number.
    testkit::refuseWrites(db, "refuseTax", "Billing..tbBillDailyBill", "INSERT",
                          "posting refused", "NEW.RevenueID = 'WD'");
    RefundVoucher v = voucher("D", 1000, 100);
    EXPECT_THROW(issue(v, 900), db::DbError);
    EXPECT_EQ(count("Billing..tbBillRefundVoucher"), 0);
    EXPECT_EQ(count("Billing..tbBillDailyBill"), kPaidLines);
    EXPECT_TRUE(db.scalar("SELECT LastRVNum FROM Billing..tbBillRefundVoucherNumber").isNull());
}

TEST_F(RefundStoreTest, ARefusedSaveOrAMissingSeriesWritesNothing) {
    RefundStore store(db);
    RefundVoucher v = voucher("A");
    // A callback that returns false gives SaveRefused, and neither the voucher number nor the
    // series changes.
    EXPECT_EQ(store.issue(v, {}, [](const RefundVoucher&) { return false; }),
              RefundStore::Outcome::SaveRefused);
    EXPECT_EQ(v.number, "NEW");
    EXPECT_TRUE(db.scalar("SELECT LastRVNum FROM Billing..tbBillRefundVoucherNumber").isNull());
    // Once the series row is gone, issue reports NotSetUp and writes nothing, and it does not
    // recreate the row.
    db.execute("DELETE FROM Billing..tbBillRefundVoucherNumber");
    EXPECT_FALSE(store.seriesReady());
    EXPECT_EQ(issue(v, 0), RefundStore::Outcome::NotSetUp);
    EXPECT_EQ(count("Billing..tbBillRefundVoucher"), 0);
    EXPECT_EQ(count("Billing..tbBillDailyBill"), kPaidLines);
    EXPECT_EQ(count("Billing..tbBillRefundVoucherNumber"), 0);
}

TEST_F(RefundStoreTest, TwoWorkstationsIssuingAtOnceGetDifferentNumbers) {
    // Two connections each issue twenty type-A vouchers. All 40 must succeed and be saved, and the
    // list must hold no repeated number.
    const QStringList drawn =
        testkit::drawConcurrently(folder, 2, 20, [](db::Connection& c) {
            RefundStore store(c);
            RefundVoucher v;
            v.number = "NEW";
            v.idNum = "100001";
            v.type = "A";
            v.amount = 10;
            return store.issue(v, {}, [&](const RefundVoucher& s) {
                store.saveVoucher(s);
                return true;
            }) == RefundStore::Outcome::Issued
                       ? v.number
                       : QStringLiteral("refused");
        });
    EXPECT_EQ(drawn.size(), 40);
    EXPECT_EQ(testkit::repeated(drawn), "");
    EXPECT_EQ(count("Billing..tbBillRefundVoucher"), 40);
}

TEST_F(RefundStoreTest, ARefundAboveTheCreditLeftIsRefusedAndWritesNothing) {
    RefundStore store(db);
    // The credit counts the 100,000.00 payment plus the 5,000.00 paid out to the doctor, giving
    // 105,000.00. After 104,000.00 and 600.00, 400.00 is left.
    EXPECT_EQ(store.refundable("100001", "A", ""), base::Money::fromDouble(105000));
    RefundVoucher first = voucher("A", 104000);
    ASSERT_EQ(issue(first, 0), RefundStore::Outcome::Issued);
    // Passed on to an outside payee: the bill's balance stays, the credit is still spent.
    RefundVoucher passedOn = voucher("E", 600);
    ASSERT_EQ(issue(passedOn, 0), RefundStore::Outcome::Issued);
    EXPECT_EQ(store.refundable("100001", "B", ""), base::Money::fromDouble(400));
    // Each non-doctor type at 400.01 is refused. left() reports the 400.00 it was checked against,
    // the number stays NEW, and no number is drawn, so the last number remains 2.
    for (const char* type : {"A", "B", "C", "E", "H"}) {
        RefundVoucher more = voucher(type, 400.01);
        RefundStore issuing(db);
        EXPECT_EQ(issuing.issue(more, {"C0001", 0, "", false, "1001"},
                                [&](const RefundVoucher& v) {
                                    issuing.saveVoucher(v);
                                    return true;
                                }),
                  RefundStore::Outcome::AboveWhatIsLeft)
            << type;
        EXPECT_EQ(issuing.left(), base::Money::fromDouble(400)) << type;
        EXPECT_EQ(more.number, "NEW");
    }
    EXPECT_EQ(count("Billing..tbBillRefundVoucher"), 2);
    EXPECT_EQ(db.scalar("SELECT LastRVNum FROM Billing..tbBillRefundVoucherNumber").toInt(), 2);
    // Exactly the remainder is accepted and leaves zero.
    RefundVoucher rest = voucher("A", 400);
    ASSERT_EQ(issue(rest, 0), RefundStore::Outcome::Issued);
    EXPECT_EQ(store.refundable("100001", "A", ""), base::Money());
}

TEST_F(RefundStoreTest, AProfessionalFeeRefundIsHeldToWhatWasPaidToThatDoctor) {
    testkit::addDoctor(db, "D02", "REYES", "BEN");
    RefundStore store(db);
    EXPECT_EQ(store.refundable("100001", "J", "D01"), base::Money::fromDouble(5000));
    EXPECT_EQ(store.refundable("100001", "I", "D02"), base::Money());
    RefundVoucher other = voucher("J", 1);
    other.doctorCode = "D02";
    EXPECT_EQ(issue(other, 0), RefundStore::Outcome::AboveWhatIsLeft);
    RefundVoucher first = voucher("J", 3000);
    ASSERT_EQ(issue(first, 0), RefundStore::Outcome::Issued);
    RefundVoucher second = voucher("I", 2000.01);
    EXPECT_EQ(issue(second, 0), RefundStore::Outcome::AboveWhatIsLeft);
    RefundVoucher last = voucher("I", 2000);
    EXPECT_EQ(issue(last, 0), RefundStore::Outcome::Issued);
    EXPECT_EQ(store.refundable("100001", "J", "D01"), base::Money());
}

// The demo's 260041, paid 1,250.00 in excess.
class RefundDemo : public testkit::DatabaseTest {
protected:
    // Fills the standard demo data, which includes admission 260041 with its 1,250.00 excess.
    void SetUp() override { server::demo::fillDemoData(db); }
};

TEST_F(RefundDemo, TwoWorkstationsAtOnceCannotRefundMoreThanTheExcess) {
    // Two connections each try three 1,250.00 refunds at once. Exactly one is issued, the other
    // five see 0.00 left, and the vouchers total the excess.
    const QStringList outcomes = testkit::drawConcurrently(folder, 2, 3, [](db::Connection& c) {
        RefundStore store(c);
        RefundVoucher v{"NEW",     "260041", "H000441", 1250,   "A",   "",
                        "H000441", 0,        "LORNA",   "SELF", "1001"};
        const auto outcome =
            store.issue(v, {"H000441", 0, "", false, "1001"}, [&](const RefundVoucher& s) {
                store.saveVoucher(s);
                return true;
            });
        return outcome == RefundStore::Outcome::Issued
                   ? QStringLiteral("issued")
                   : QStringLiteral("refused, left ") + store.left().toString();
    });
    EXPECT_EQ(outcomes.count("issued"), 1) << outcomes.join(", ").toStdString();
    EXPECT_EQ(outcomes.count("refused, left 0.00"), 5) << outcomes.join(", ").toStdString();
    EXPECT_EQ(db.scalar("SELECT SUM(RefundAmount) FROM Billing..tbBillRefundVoucher").toDouble(),
              1250);
    EXPECT_EQ(RefundStore(db).refundable("260041", "A", ""), base::Money());
}

TEST_F(RefundDemo, TheExcessIsRefundedInPartsUpToItsWholeAndNoFurther) {
    RefundStore store(db);
    const auto issue = [&](double amount, const QString& type) {
        RefundVoucher v{"NEW",     "260041", "H000441", amount, type,  "",
                        "H000441", 0,        "LORNA",   "SELF", "1001"};
        return store.issue(v, {"H000441", 0, "", false, "1001"}, [&](const RefundVoucher& s) {
            store.saveVoucher(s);
            return true;
        });
    };
    // Different types draw on the same excess. 5,000.00 is refused, then 1,000.00 leaves 250.00,
    // so 250.01 is refused while 250.00 is issued, and after that even 0.01 is refused.
    EXPECT_EQ(store.refundable("260041", "A", ""), base::Money::fromDouble(1250));
    EXPECT_EQ(issue(5000, "A"), RefundStore::Outcome::AboveWhatIsLeft);
    EXPECT_EQ(issue(1000, "B"), RefundStore::Outcome::Issued);
    EXPECT_EQ(issue(250.01, "H"), RefundStore::Outcome::AboveWhatIsLeft);
    EXPECT_EQ(store.left(), base::Money::fromDouble(250));
    EXPECT_EQ(issue(250, "H"), RefundStore::Outcome::Issued);
    EXPECT_EQ(issue(0.01, "A"), RefundStore::Outcome::AboveWhatIsLeft);
    EXPECT_EQ(db.scalar("SELECT SUM(RefundAmount) FROM Billing..tbBillRefundVoucher").toDouble(),
              1250);
}

// Every refund type moves the patient's balance by exactly what was refunded and takes it off
// what is left to refund. Doctor D004 (10% withheld) is paid 3,500.00 on a fee of 3,000.00
// first, so that the doctor's-fee types have something to give back.
TEST_F(RefundDemo, ARefundMovesTheBalanceByItsAmountWhateverItsType) {
    // The 3,000.00 fee and the 3,500.00 payment leave D004 overpaid by 500.00 and move the balance
    // from -1,250.00 to -1,750.00.
    testkit::addCharge(db, {.idNum = "260041",
                            .revenueId = "MD",
                            .itemId = "D004",
                            .refNum = "CS0004411",
                            .amount = base::Money::fromDouble(3000),
                            .drCr = "P"});
    testkit::addCharge(db, {.idNum = "260041",
                            .revenueId = "DP",
                            .itemId = "D004",
                            .refNum = "DP0004411",
                            .amount = base::Money::fromDouble(-3500),
                            .drCr = "P"});
    struct Case {
        const char* type;
        double amount, payment, tax;
    };
    for (const Case& k :
         {Case{"A", 1000, 0, 0}, Case{"C", 1000, 1000, 0}, Case{"C", 1000, 900, 100},
          Case{"I", 500, 450, 50}, Case{"J", 500, 0, 0}}) {
        SCOPED_TRACE(k.type + QString(" %1/%2").arg(k.payment).arg(k.tax).toStdString());
        // Each case first removes earlier refund lines (reference numbers ending in B) and
        // vouchers, so it starts again from -1,750.00.
        db.execute("DELETE FROM Billing..tbBillDailyBill WHERE RefNum LIKE '%B'");
        db.execute("DELETE FROM Billing..tbBillRefundVoucher");
        RefundStore store(db);
        const base::Money before = server::bill::figures(db, "260041").balance();
        ASSERT_EQ(before, base::Money::fromDouble(-1750));
        // C with tax becomes D, so the limit is read for the type that will actually be issued.
        const QString type =
            typeWithTax(QString::fromLatin1(k.type), base::Money::fromDouble(k.tax));
        const base::Money leftBefore = store.refundable("260041", type, "D004");
        RefundVoucher v{"NEW",     "260041", "H000441", k.amount, type,  "D004",
                        "H000441", k.tax,    "LORNA",   "SELF",   "1001"};
        ASSERT_EQ(store.issue(v, {"H000441", k.payment, "", false, "1001"},
                              [&](const RefundVoucher& s) {
                                  store.saveVoucher(s);
                                  return true;
                              }),
                  RefundStore::Outcome::Issued);
        const base::Money refunded = base::Money::fromDouble(k.amount);
        // Whatever lines the type posts, the balance rises by exactly the amount (for example
        // -1,750.00 + 1,000.00 = -750.00), and what is left drops by it.
        EXPECT_EQ(server::bill::figures(db, "260041").balance(), before + refunded);
        EXPECT_EQ(store.refundable("260041", type, "D004"), leftBefore - refunded);
    }
}

TEST_F(RefundStoreTest, RecipientWithAnApostropheIsSavedAndFoundAsTyped) {
    RefundStore store(db);
    RefundVoucher v = voucher("A");
    // Saving under an explicit number that already exists replaces that row, so a second save
    // leaves one row carrying the latest recipient. Apostrophes round-trip as typed.
    v.number = "00000007B";
    v.recipient = "O'NEIL";
    v.relationship = "SON'S WIFE";
    store.saveVoucher(v);
    v.recipient = "MARY O'NEIL";
    store.saveVoucher(v); // a reprint saves again under the same number
    EXPECT_EQ(count("Billing..tbBillRefundVoucher"), 1);
    const auto found = store.find("00000007B");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->recipient, "MARY O'NEIL");
    EXPECT_EQ(found->relationship, "SON'S WIFE");
    // A number containing an apostrophe finds nothing.
    EXPECT_FALSE(store.find("0000'7B"));
    v.number = " new ";
    // Saving under a number that was never drawn throws.
    EXPECT_THROW(store.saveVoucher(v), db::DbError);
}

TEST_F(RefundStoreTest, WithholdingRateOnlyForDoctorsSubjectToIt) {
    // Only D01 carries a rate. The code is trimmed before lookup, and a doctor without a rate
    // gives nullopt.
    db.execute("UPDATE Build_File..tbCoDoctor SET WithHoldingRate = 0.1 WHERE DoctorID = 'D01'");
    testkit::addDoctor(db, "D02", "REYES", "BEN");
    RefundStore store(db);
    EXPECT_EQ(store.withholdingRate(" D01 "), std::optional<double>(0.1));
    EXPECT_EQ(store.withholdingRate("D02"), std::nullopt);
}

class AllocationStoreTest : public testkit::DatabaseTest {
protected:
    // Seeds one admission on account C0001 with one 500.00 charge, plus two remittances of
    // 1,000.00 (OR-5001) and 3,000.00 (OR-5002) from the same company.
    void SetUp() override {
        testkit::addPatient(db);
        testkit::addAdmission(db, {.accountNum = "C0001"});
        testkit::addCharge(db);
        db.execute("INSERT INTO Build_File..tbcoCompany (AccountNum, Company) VALUES "
                   "('C0001', 'LAGUNA MUTUAL')");
        db.execute("INSERT INTO Billing..tbParsCompanyPayment (ORNum, AccountNum, CompanyID, "
                   "TransDate, CheckNum, Amount, CollectorID) VALUES "
                   "('OR-5001', 'C0001', 'LM', '2026-12-01 09:00:00', 'CHK-1', 1000, 'COL1'), "
                   "('OR-5002', 'C0001', 'LM', '2026-12-02 09:00:00', 'CHK-2', 3000, 'COL1')");
    }

    AllocationInput input(const QString& mode, const QString& amount) {
        // The fields are mode, admission, hospital number, company, OR number, account, typed
        // amount, receivable and employee. Every post draws on OR-5001.
        return {mode, "100001", "H0001", "LM", "OR-5001", "C0001", amount, "5000", "1001"};
    }

    QString remaining(const QString& orNumber) {
        return AllocationStore(db).remainingRemittance(orNumber, "P")->toString();
    }

    // Payments post as negative PY amounts, so the sum is negated to read as a positive total
    // paid.
    base::Money paid() {
        return db.query("SELECT SUM(-Amount) AS Paid FROM Billing..tbBillDailyBill "
                        "WHERE IDNum = '100001' AND RevenueID = 'PY'")
            .money("Paid");
    }
};

TEST_F(AllocationStoreTest, PaymentsAreListedNewestFirstWithTheirRemainingRemittance) {
    AllocationStore store(db);
    // An empty OR number lists all payments, newest first. The mode does not hide a matching OR,
    // and an unknown OR lists none.
    db::Recordset all = store.payments("", "P");
    ASSERT_EQ(all.recordCount(), 2);
    EXPECT_EQ(all.text("ORNum"), "OR-5002");
    EXPECT_EQ(all.text("Company"), "LAGUNA MUTUAL");
    EXPECT_EQ(all.text("Amount"), "3000");
    EXPECT_EQ(store.payments("OR-5001", "A").recordCount(), 1);
    EXPECT_EQ(store.payments("OR-9", "P").recordCount(), 0);
    // Patients come back with fixed leading columns. A non-matching last name excludes the
    // patient, and an empty account lists no one.
    const db::Recordset patients = store.patients("C0001", {}, "P", "OR-5001");
    ASSERT_EQ(patients.recordCount(), 1);
    EXPECT_EQ(patients.columns().mid(0, 8),
              (QStringList{"HospNum", "PatientName", "Room", "Balance", "AccountNum", "IDNum",
                           "AdmDate", "DcrDate"}));
    EXPECT_EQ(patients.text("IDNum"), "100001");
    EXPECT_EQ(store.patients("C0001", {"DELA", "", ""}, "P", "").recordCount(), 1);
    EXPECT_EQ(store.patients("C0001", {"CRUZ", "", ""}, "P", "").recordCount(), 0);
    EXPECT_EQ(store.patients("", {}, "P", "").recordCount(), 0);
}

TEST_F(AllocationStoreTest, AllocationPaysTheBillAndAnAdjustmentTakesItBack) {
    AllocationStore store(db);
    // Allocating 500.00 leaves 500.00 of the remittance, writes a payment line and a company line,
    // and pays the charge down to zero. Adjusting the same 500.00 restores both the remittance and
    // the amount paid.
    ASSERT_EQ(store.post(input("P", "500.00")), AllocationStore::Outcome::Posted);
    EXPECT_EQ(remaining("OR-5001"), "500.00");
    EXPECT_EQ(paid(), base::Money::fromDouble(500));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbParsAllocationLedger").toInt(), 2);
    EXPECT_EQ(db.query("SELECT Balance FROM Billing..tbParsReceivableInfo WHERE IDNum = '100001'")
                  .money("Balance"),
              base::Money::fromDouble(0)); // the 500.00 charge, paid

    ASSERT_EQ(store.post(input("A", "500.00")), AllocationStore::Outcome::Posted);
    EXPECT_EQ(remaining("OR-5001"), "1000.00");
    EXPECT_EQ(paid(), base::Money());
}

TEST_F(AllocationStoreTest, AnAllocationPastTheRemainingRemittanceIsRefused) {
    AllocationStore store(db);
    // The remittance is rechecked when posting: after 600.00, 400.01 is refused even if a list
    // still shows 1,000.00. An unknown OR counts as nothing remaining.
    ASSERT_EQ(store.post(input("P", "600.00")), AllocationStore::Outcome::Posted);
    // A second clerk still sees 1000 listed.
    EXPECT_EQ(store.post(input("P", "400.01")), AllocationStore::Outcome::AboveRemittance);
    EXPECT_EQ(remaining("OR-5001"), "400.00");
    EXPECT_EQ(store.post(input("P", "400.00")), AllocationStore::Outcome::Posted);
    EXPECT_EQ(remaining("OR-5001"), "0.00");
    AllocationInput gone = input("P", "1.00");
    gone.docNum = "OR-9999";
    EXPECT_EQ(store.post(gone), AllocationStore::Outcome::AboveRemittance);
}

TEST_F(AllocationStoreTest, AnAdjustmentTakesBackNoMoreThanWasAllocatedFromTheDeposit) {
    AllocationStore store(db);
    ASSERT_EQ(store.post(input("P", "600.00")), AllocationStore::Outcome::Posted);
    // An adjustment cannot exceed what was allocated from that deposit, and allocated() reports
    // that limit (600.00). Once it is all taken back, 0.01 is refused. The ledger's four lines are
    // two per successful post.
    EXPECT_EQ(store.post(input("A", "600.01")), AllocationStore::Outcome::AboveDeposit);
    EXPECT_EQ(store.allocated(), base::Money::fromDouble(600));
    EXPECT_EQ(remaining("OR-5001"), "400.00");
    EXPECT_EQ(store.post(input("A", "600.00")), AllocationStore::Outcome::Posted);
    EXPECT_EQ(remaining("OR-5001"), "1000.00");
    EXPECT_EQ(store.post(input("A", "0.01")), AllocationStore::Outcome::AboveDeposit);
    AllocationInput gone = input("A", "1.00");
    gone.docNum = "OR-9999";
    EXPECT_EQ(store.post(gone), AllocationStore::Outcome::AboveDeposit);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbParsAllocationLedger").toInt(), 4);
}

TEST_F(AllocationStoreTest, WhatIsNotAnAmountOfZeroOrMoreIsNeverPosted) {
    AllocationStore store(db);
    // In both modes, negative, malformed, exponent and oversized amounts are refused before any
    // write.
    for (const QString mode : {"P", "A"})
        for (const char* amount : {"-5", "ABC", "", "1,2,3", "1e20", "12ABC", "1,000,000,000"})
            EXPECT_EQ(store.post(input(mode, amount)), AllocationStore::Outcome::NotAnAmount)
                << amount;
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbParsAllocationLedger").toInt(), 0);
    EXPECT_EQ(paid(), base::Money());
    EXPECT_EQ(remaining("OR-5001"), "1000.00");
}

TEST_F(AllocationStoreTest, AFailedCompanyLineRollsBackThePaymentLine) {
    // A trigger refuses the company (AI) line, which comes after the payment line. The payment
    // line and the receivable row must be rolled back with it.
    testkit::refuseWrites(db, "refuseCompanyLine", "Billing..tbParsAllocationLedger", "INSERT",
                          "company line refused", "NEW.TransCode = 'AI'");
    AllocationStore store(db);
    EXPECT_THROW(store.post(input("P", "500.00")), db::DbError);
    EXPECT_EQ(paid(), base::Money());
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbParsAllocationLedger").toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbParsReceivableInfo").toInt(), 0);
}

} // namespace
