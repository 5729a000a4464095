/*
 * Checks the maintenance rules as plain functions, then MaintenanceStore against a database
 * refilled with demo data for each test. The rule tests fix how texts, amounts and switches pick
 * procedures, boxes and icons. The store tests run consolidation, account, flag, bill-up-to and
 * room-transfer writes, then read the results back through the stored procedures. Failure cases
 * swap one procedure in the ProcedureRegistry for one that throws and restore it afterwards, then
 * check that nothing from the earlier steps was kept.
 */
#include "accounts/maintenance_rules.h"
#include "accounts/maintenance_store.h"
#include "data_folder.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/procedure_registry.h"
#include "server/demo/demo_data.h"
#include "server/procedures/bill_figures.h"

#include <gtest/gtest.h>

using namespace accounts;
using base::Money;

namespace {

// A leading P selects the GUTE variant whether or not a trailing B follows. A trailing B alone
// selects OutPatient, and anything else, including empty text, gets the plain procedure. Matching
// is case-sensitive, so "p123b" falls through to the plain one.
TEST(MaintenanceRules, ConfinementBillVariantByNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"P123B", "Billing..sp_PARS_LoadConfinementBill_GUTE"},
        {"123B", "Billing..sp_PARS_LoadConfinementBill_OutPatient"},
        {"P123", "Billing..sp_PARS_LoadConfinementBill_GUTE"},
        {"123", "Billing..sp_PARS_LoadConfinementBill"},
        {"", "Billing..sp_PARS_LoadConfinementBill"},
        {"p123b", "Billing..sp_PARS_LoadConfinementBill"},
    };
    for (const auto& [number, procedure] : cases)
        EXPECT_EQ(confinementBillProcedure(number), procedure) << number;
}

// Refusal needs both figures to read as zero. An empty hospital text counts as zero, so "0.00"
// with "" is refused while "150.00" with "" is not.
TEST(MaintenanceRules, ZeroConsolidationReadsLeadingNumbers) {
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"0.00", "0.00", true},
        {"0.00", "1,234.50", false},
        {"150.00", "", false},
        {"0.00", "", true},
    };
    for (const auto& [total, hospital, refused] : cases)
        EXPECT_EQ(zeroConsolidation(total, hospital), refused) << total << " " << hospital;
}

// A blank code is joined to the name with no separator ("  " + "ACME"), and two empty texts give
// empty. townText trims the town before adding ", ", so two empty inputs still give ", ". Bill
// totals round to two places with thousands separators: 1234.567 + 0 shows "1,234.57".
TEST(MaintenanceRules, TextsOfTheHeaderBoxes) {
    EXPECT_EQ(companyText("C001", "ACME"), "C001 - ACME");
    EXPECT_EQ(companyText("  ", "ACME"), "  ACME");
    EXPECT_EQ(companyText("", ""), "");
    EXPECT_EQ(townText(" Makati ", "Metro Manila"), "Makati, Metro Manila");
    EXPECT_EQ(townText("", QString()), ", ");
    EXPECT_EQ(dateText(QDateTime()), "");
    EXPECT_EQ(dateText(QDateTime(QDate(2024, 3, 5), QTime(14, 0))), "03/05/2024");
    const BillTotals totals = billTotals(1234.567, 0);
    EXPECT_EQ(totals.hospitalBill, "1,234.57");
    EXPECT_EQ(totals.medicalFee, "0.00");
    EXPECT_EQ(totals.total, "1,234.57");
}

// Switch 0 makes one plain call carrying the sum, 1000.10 + 200.20 = 1200.30. Switches 1 and 2
// both split it into an HB call then a PF call, each with its own amount, in that order.
TEST(MaintenanceRules, ConsolidationCallsBySwitch) {
    const Money hb = Money::fromString("1000.10");
    const Money mf = Money::fromString("200.20");
    const auto one = consolidationCalls(0, hb, mf);
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one[0].procedure, "Billing..sp_BILLING_Consolidate");
    EXPECT_EQ(one[0].amount, Money::fromString("1200.30"));
    for (int splitSwitch : {1, 2}) {
        const auto two = consolidationCalls(splitSwitch, hb, mf);
        ASSERT_EQ(two.size(), 2);
        EXPECT_EQ(two[0].procedure, "Billing..sp_BILLING_Consolidate_HB");
        EXPECT_EQ(two[0].amount, hb);
        EXPECT_EQ(two[1].procedure, "Billing..sp_BILLING_Consolidate_PF");
        EXPECT_EQ(two[1].amount, mf);
    }
}

// An empty hospital number means no row, with no idNum carried. An idNum ending in B is a visit,
// not an admission, and keeps both numbers for the message. Anything else opens.
TEST(MaintenanceRules, WaitingListRowChoice) {
    using O = WaitingListChoice::Outcome;
    EXPECT_EQ(chooseWaitingListRow("H1", "905").outcome, O::Open);
    const WaitingListChoice visit = chooseWaitingListRow("H1", "905B");
    EXPECT_EQ(visit.outcome, O::NotAdmission);
    EXPECT_EQ(visit.idNum, "905B");
    EXPECT_EQ(visit.hospNum, "H1");
    EXPECT_EQ(chooseWaitingListRow("", "905").outcome, O::NoRow);
    EXPECT_TRUE(chooseWaitingListRow("", "905").idNum.isEmpty());
}

// Only the empty-date case shows the open icon and is ticked. A billed date, or a null value,
// shows billed and is not ticked, whatever the flag (0 or 2 here).
TEST(MaintenanceRules, OverCreditListRow) {
    const auto open = creditListRow(QString(""), 1);
    EXPECT_EQ(open.icon, BillIcon::Open);
    EXPECT_TRUE(open.ticked);
    const auto billed = creditListRow(QString("03/05/2024"), 0);
    EXPECT_EQ(billed.icon, BillIcon::Billed);
    EXPECT_FALSE(billed.ticked);
    const auto null = creditListRow(QVariant(), 2);
    EXPECT_EQ(null.icon, BillIcon::Billed);
    EXPECT_FALSE(null.ticked);
}

// The price takes the amount's sign: -1500 with 1800 gives "-1800", and a zero amount returns the
// price text as typed. Either text being non-numeric gives no value. Rate names are
// case-sensitive, so "rate c" gives -1. Marks toggle only on a text that reads "0" after trimming.
TEST(MaintenanceRules, RepricingAndMarks) {
    const std::tuple<const char*, const char*, std::optional<QString>> cases[] = {
        {"-1500", "1800", QString("-1800")},
        {"0", "1800.00", QString("1800.00")},
        {"-1250", "1250.5", QString("-1250.5")},
        {"500", "abc", std::nullopt},
        {"abc", "500", std::nullopt},
    };
    for (const auto& [amount, price, expected] : cases)
        EXPECT_EQ(repricedAmount(amount, price), expected) << amount << " " << price;
    EXPECT_EQ(rateColumn("Rate A"), 12);
    EXPECT_EQ(rateColumn("Rate C"), 14);
    EXPECT_EQ(rateColumn("Rate H"), 19);
    EXPECT_EQ(rateColumn("rate c"), -1);
    EXPECT_TRUE(toggleMarks("0"));
    EXPECT_TRUE(toggleMarks(" 0 "));
    EXPECT_FALSE(toggleMarks("1"));
    EXPECT_FALSE(toggleMarks(""));
}

// Only the first line adds to the totals. The second has no reference number, and the third has
// none of the three amounts. An empty list gives three empty texts, not "0.00". billUpTo drops the
// seconds: 14:30:45 becomes 14:30.
TEST(MaintenanceRules, RoomTransferTotalsSkipLinesThatDoNotPost) {
    const QVector<TransferLine> lines{
        {"R1", "100.00", "150.00", "50.00", {}},
        {"", "200.00", "260.00", "60.00", {}},
        {"R3", "", "", "", {}}};
    EXPECT_EQ(transferTotalTexts(transferTotals(lines)),
              (QStringList{"100.00", "150.00", "50.00"}));
    EXPECT_EQ(transferTotalTexts(transferTotals({})), (QStringList{"", "", ""}));
    EXPECT_EQ(debitMemo(41), "RU41");
    EXPECT_EQ(billUpTo(QDate(2023, 3, 15), QTime(14, 30, 45)),
              QDateTime(QDate(2023, 3, 15), QTime(14, 30)));
}

// The demo data: admission 260001 of patient H000101, whose visit 000454B holds a chest X-ray.
class MaintenanceStoreTest : public testkit::DatabaseTest {
protected:
    // Each test starts from freshly filled demo data, so writes made by one test are not seen by
    // the next.
    void SetUp() override { server::demo::fillDemoData(db); }

    // Returns "count sum" of an id's rows in the given Billing table, with the sum 0 when there
    // are none. This lets one string compare a bill before and after a write.
    QString bill(const QString& table, const QString& idNum) {
        return db
            .scalar(QStringLiteral("SELECT COUNT(*) || ' ' || COALESCE(SUM(Amount), 0) "
                                   "FROM Billing..%1 WHERE IDNum = ?")
                        .arg(table),
                    {idNum})
            .toString();
    }
    // Reads the link from both sides: the visit's AdmNum, a slash, then the admission's OPDIDNum,
    // with null shown as empty. "/" means unlinked and "260001/000454B" means linked both ways.
    QString link() {
        return db
            .scalar("SELECT COALESCE(o.AdmNum, '') || '/' || COALESCE((SELECT OPDIDNum FROM "
                    "Billing..tbBillCreditStatus WHERE IDNum = '260001'), '') FROM "
                    "Patient_Data..tbOutPatient o WHERE o.IDNum = '000454B'")
            .toString();
    }
    int count(const char* sql) { return db.scalar(QString::fromLatin1(sql)).toInt(); }
    // Reads the column from the first row of the plain procedure. It gives -1 when there is no
    // row, so a missing bill cannot pass as a zero one.
    Money confinement(const char* column, const QString& idNum) {
        const db::Recordset row = db.call("Billing..sp_PARS_LoadConfinementBill", {idNum});
        return row.eof() ? Money::fromDouble(-1) : row.money(QString::fromLatin1(column));
    }

    MaintenanceStore store{db};
};

// The plain procedure also serves the visit number: 780 hospital bill and no fee. Unknown numbers
// give no row from either variant.
TEST_F(MaintenanceStoreTest, ConfinementBillOfAVisitAndOfAnUnknownNumber) {
    EXPECT_EQ(confinement("HospitalBill", "000454B"), Money::fromDouble(780));
    EXPECT_EQ(confinement("ProfFee", "000454B"), Money());
    EXPECT_TRUE(db.call("Billing..sp_PARS_LoadConfinementBill", {"999999"}).eof());
    EXPECT_TRUE(db.call("Billing..sp_PARS_LoadConfinementBill_OutPatient", {"X1B"}).eof());
    EXPECT_EQ(confinement("ProfFee", "260002"), Money::fromDouble(3000));
}

// Admission 260001 waits with visit 000454B at 780.00 until it is consolidated, then drops out of
// the list.
TEST_F(MaintenanceStoreTest, WaitingListAndPollOfferTheVisitUntilConsolidated) {
    const db::Recordset list = db.call("Billing..sp_BILLING_LoadPatientForConsolidation");
    ASSERT_FALSE(list.eof());
    EXPECT_EQ(list.field(0).toString(), "H000101");
    EXPECT_EQ(list.field(2).toString(), "260001");
    EXPECT_EQ(list.text("OPDIDNum"), "000454B");
    EXPECT_EQ(list.text("OPDTotalBill"), "780.00");
    // The poll counts admission-visit pairs, the list admissions: they agree on whether any wait.
    EXPECT_FALSE(db.call("Billing..sp_BILLING_CheckPatientsForConsolidation").eof());

    store.consolidate("260001", "000454B", "H000101", 0, Money::fromDouble(780), Money(), "1001");
    for (db::Recordset r = db.call("Billing..sp_BILLING_LoadPatientForConsolidation"); !r.eof();
         r.next())
        EXPECT_NE(r.text("IDNum"), "260001");
    // The poll may still offer other pairs, so only its first row is checked, and only when it
    // returns one.
    EXPECT_TRUE(db.call("Billing..sp_BILLING_CheckPatientsForConsolidation").eof() ||
                db.call("Billing..sp_BILLING_CheckPatientsForConsolidation").text("IDNum") !=
                    "260001");
}

// Visit 000460B owes its 2750 charges less a 1000 payment, that is 1750. Consolidating 1550 + 1200
// = 2750 of charges moves the full 1750 balance onto admission 260003, which shows the payment
// moved too. Unconsolidating must return both balances for either switch.
TEST_F(MaintenanceStoreTest, TheVisitsPaymentGoesWithItsCharges) {
    using server::bill::figures;
    const Money admission = figures(db, "260003").balance();
    const Money visit = figures(db, "000460B").balance();
    ASSERT_EQ(visit, Money::fromDouble(2750 - 1000));
    for (int splitSwitch : {0, 1}) {
        SCOPED_TRACE(splitSwitch);
        store.consolidate("260003", "000460B", "H000103", splitSwitch, Money::fromDouble(1550),
                          Money::fromDouble(1200), "1001");
        EXPECT_EQ(figures(db, "260003").balance(), admission + visit);
        EXPECT_EQ(figures(db, "000460B").balance(), Money());
        db.call("Billing..sp_BILLING_UnConsolidate", {"260003", "H000103", "1001"});
        EXPECT_EQ(figures(db, "260003").balance(), admission);
        EXPECT_EQ(figures(db, "000460B").balance(), visit);
    }
}

// Each pass ends by unconsolidating, so the split pass starts from the same state as the plain
// one. A second consolidation of an already linked pair must throw.
TEST_F(MaintenanceStoreTest, PlainAndSplitConsolidationThenUnconsolidation) {
    const QString admission = bill("tbBillDailyBill", "260001");
    const QString visit = bill("tbBillOPDailyOut", "000454B");
    const Money before = confinement("HospitalBill", "260001");
    for (int splitSwitch : {0, 1}) {
        store.consolidate("260001", "000454B", "H000101", splitSwitch, Money::fromDouble(780),
                          Money(), "1001");
        EXPECT_EQ(link(), "260001/000454B");
        EXPECT_EQ(confinement("HospitalBill", "260001"), before + Money::fromDouble(780));
        EXPECT_EQ(confinement("HospitalBill", "000454B"), Money());
        EXPECT_EQ(db.scalar("SELECT Amount FROM Billing..tbBillConsolidation").toDouble(), 780);
        EXPECT_TRUE(db.call("BILLING..sp_BILLING_LoadOPDCharges", {"000454B"}).recordCount() == 1);
        EXPECT_THROW(store.consolidate("260001", "000454B", "H000101", splitSwitch,
                                       Money::fromDouble(780), Money(), "1001"),
                     db::DbError);

        db.call("Billing..sp_BILLING_UnConsolidate", {"260001", "H000101", "1001"});
        EXPECT_EQ(bill("tbBillDailyBill", "260001"), admission);
        EXPECT_EQ(bill("tbBillOPDailyOut", "000454B"), visit);
        EXPECT_EQ(link(), "/");
        EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillConsolidation"), 0);
    }
}

// With switch 1 and a fee of 10 the PF call runs after the HB call. Its throw must roll back the
// HB part as well as the link and the consolidation row.
TEST_F(MaintenanceStoreTest, AFailingSecondPartLeavesNothing) {
    auto& registry = db::ProcedureRegistry::instance();
    // A copy of the real procedure is taken before it is replaced, so it can be put back.
    const db::Procedure kept = *registry.find("Billing..sp_BILLING_Consolidate_PF");
    registry.add("Billing..sp_BILLING_Consolidate_PF",
                 [](db::Connection&, const QVariantList&) -> db::Recordset {
                     throw db::DbError(QStringLiteral("refused"));
                 });
    const QString admission = bill("tbBillDailyBill", "260001");
    EXPECT_THROW(store.consolidate("260001", "000454B", "H000101", 1, Money::fromDouble(780),
                                   Money::fromDouble(10), "1001"),
                 db::DbError);
    // Restored right after the throwing call, before any check that could end the test, so later
    // tests get the real procedure.
    registry.add("Billing..sp_BILLING_Consolidate_PF", kept);
    EXPECT_EQ(bill("tbBillDailyBill", "260001"), admission);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillConsolidation"), 0);
    EXPECT_EQ(link(), "/");
}

// A visit number is accepted as well as an admission number. Only an unknown number throws.
// Admission 260002 is never touched and keeps the PERSONAL company.
TEST_F(MaintenanceStoreTest, AccountUpdateRefusesAnUnknownNumber) {
    store.updateAccount("260001", "C0001", "1001");
    EXPECT_EQ(db.scalar("SELECT AccountNum FROM Patient_Data..tbPatient WHERE IDNum = '260001'")
                  .toString(),
              "C0001");
    store.updateAccount("000454B", "H000101", "1001");
    EXPECT_THROW(store.updateAccount("NEW", "C0001", "1001"), db::DbError);
    const db::Recordset account =
        db.call("Billing..sp_PARS_LoadAccountNumFromtbPatient", {"260002"});
    EXPECT_EQ(account.text("Company"), "PERSONAL");
}

// The brace order of OtherFlags matches the columns OkeyNeuro, OkeyCathLab and OkeyRR, so {false,
// false, true} stores "0 0 1". The close/open account save is then called with mostly zero
// arguments, and it must leave both the flags and OPDIDNum as they were.
TEST_F(MaintenanceStoreTest, OtherFlagsInArgumentOrderAndKeptByTheAccountSave) {
    const std::pair<MaintenanceStore::OtherFlags, const char*> cases[] = {
        {{false, false, true}, "0 0 1"},
        {{true, true, false}, "1 1 0"},
        {{}, "0 0 0"},
    };
    EXPECT_FALSE(store.otherFlags("260002").neuro);
    for (const auto& [flags, stored] : cases) {
        store.saveOtherFlags("260002", flags);
        EXPECT_EQ(db.scalar("SELECT OkeyNeuro || ' ' || OkeyCathLab || ' ' || OkeyRR FROM "
                            "Billing..tbBillCreditStatus WHERE IDNum = '260002'")
                      .toString(),
                  stored);
    }
    store.saveOtherFlags("260002", {true, false, true});
    db.execute("UPDATE Billing..tbBillCreditStatus SET OPDIDNum = 'V1' WHERE IDNum = '260002'");
    QVariantList save(46, 0);
    save[0] = "260002";
    save[7] = "";
    save[9] = "";
    save[43] = "";
    db.call("Billing..sp_BILLING_CloseOpenAccount", save);
    const auto kept = store.otherFlags("260002");
    EXPECT_TRUE(kept.neuro);
    EXPECT_TRUE(kept.recoveryRoom);
    EXPECT_EQ(db.scalar("SELECT OPDIDNum FROM Billing..tbBillCreditStatus WHERE IDNum = '260002'")
                  .toString(),
              "V1");
}

// The demo notice for 260002 loads as 14:15 with rate "150". Saving drops the seconds and reads
// "1,500.00" as 1500 with the clerk stored. Each malformed rate throws. An admission without a
// notice makes the save return false and the load return nothing.
TEST_F(MaintenanceStoreTest, BillUpToLoadAndSave) {
    const auto notice = store.billUpTo("260002");
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->billUpTo, QDateTime(QDate(2026, 12, 12), QTime(14, 15)));
    EXPECT_EQ(notice->hourlyRate, "150");

    EXPECT_TRUE(store.saveBillUpTo("260002", QDateTime(QDate(2023, 3, 15), QTime(14, 30, 45)),
                                   "1,500.00", "1001"));
    EXPECT_EQ(db.scalar("SELECT BillUpTo || ' ' || printf('%.2f', HourlyRate) || ' ' || "
                        "UpdBillUpToClerk FROM Station..tbNurseDischargeNotice "
                        "WHERE IDNum = '260002'")
                  .toString(),
              "2023-03-15 14:30:00 1500.00 1001");
    for (const char* rate : {"", "abc", "-150", "1e20", "1,2,3"})
        EXPECT_THROW(store.saveBillUpTo("260002", QDateTime::currentDateTime(), rate, "1001"),
                     db::DbError);
    EXPECT_FALSE(store.saveBillUpTo("999999", QDateTime::currentDateTime(), "1", "1001"));
    EXPECT_FALSE(store.billUpTo("999999"));
}

// The posting copies each clinical charge line of 260050, and their differences add up to 200. The
// first memo is RU1 and the hospital bill rises by exactly that 200. After posting, every line's
// Diff reads "0". Revoking restores the bill, clears the latest memo and leaves two trail entries.
TEST_F(MaintenanceStoreTest, RoomTransferPostingAndRevoke) {
    const db::Recordset lines = db.call("Billing..sp_Billing_LoadClinicalCharges", {"260050"});
    ASSERT_FALSE(lines.eof());
    MaintenanceStore::TransferPosting posting{
        "260050", "310", "201", "1001", QDateTime(QDate(2026, 12, 12), QTime(9, 0)), {}};
    for (db::Recordset r = lines; !r.eof(); r.next())
        posting.lines.append({r.text("Refnum"), r.text("Amount"), r.text("NewAmount"),
                              r.text("Diff"), r.text("ItemID")});
    const Money before = confinement("HospitalBill", "260050");
    Money difference;
    for (const auto& line : posting.lines)
        difference += Money::fromString(line.difference);

    EXPECT_EQ(difference, Money::fromDouble(200));
    EXPECT_EQ(store.postTransfer(posting), "RU1");
    EXPECT_EQ(confinement("HospitalBill", "260050"), before + difference);
    EXPECT_EQ(store.latestDebitMemo("260050"), "RU1");
    for (db::Recordset r = db.call("Billing..sp_Billing_LoadClinicalCharges", {"260050"}); !r.eof();
         r.next())
        EXPECT_EQ(r.text("Diff"), "0");

    store.revokeTransfer("260050", "310", "201", "1001",
                         QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
    EXPECT_EQ(confinement("HospitalBill", "260050"), before);
    EXPECT_EQ(store.latestDebitMemo("260050"), "");
    EXPECT_EQ(db.call("Billing..sp_Billing_LoadTransferTrail", {"260050"}).recordCount(), 2);
}

// The first two lines are valid and the third names no existing charge. The whole posting must
// roll back, leaving no new amounts, history or upgrade rows.
TEST_F(MaintenanceStoreTest, APostingWhoseThirdLineFailsLeavesNothing) {
    MaintenanceStore::TransferPosting posting{
        "260001", "301", "201", "1001", QDateTime(QDate(2026, 12, 12), QTime(9, 0)), {}};
    posting.lines = {{"CS0000002", "450", "500", "50", "CBC"},
                     {"CS0000003", "780", "800", "20", "CHEST PA"},
                     {"NO-SUCH", "1", "2", "1", "NOTHING"}};
    const QString admission = bill("tbBillDailyBill", "260001");
    EXPECT_THROW(store.postTransfer(posting), db::DbError);
    EXPECT_EQ(bill("tbBillDailyBill", "260001"), admission);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE NewAmount IS NOT NULL"),
              0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillRoomTransferHistory"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillRoomUpgrade"), 0);
}

} // namespace
