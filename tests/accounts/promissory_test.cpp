/*
 * Checks the promissory-note rules as plain functions, then PromissoryStore against fresh demo
 * data. The rule tests fix number padding and parsing, the recomputed amount chain, and the
 * argument and report lists, whose length depends on the client code. The store tests cover
 * numbering, saving with the TOXA flags, rollback when a flag update is refused, and co-maker
 * saving, search and deletion.
 */
#include "accounts/promissory_rules.h"
#include "accounts/promissory_store.h"
#include "data_folder.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/procedure_registry.h"
#include "server/demo/demo_data.h"
#include "staging.h"

#include <gtest/gtest.h>

using namespace accounts;

namespace {

// Numbers pad to eight digits but never truncate: null starts at 1, and 100000000 stays nine
// digits long. saveNumber drops commas and reads the leading number, so "12abc" gives 12, "1.2.3"
// gives 1.2 and text with no number gives 0.
TEST(PromissoryRules, NumbersAndTheirForms) {
    EXPECT_EQ(nextPnNumber(QVariant()), "00000001");
    EXPECT_EQ(nextPnNumber(42), "00000042");
    EXPECT_EQ(nextPnNumber(100000000), "100000000");
    const std::pair<const char*, double> saved[] = {
        {"1,234.50", 1234.5}, {"12abc", 12}, {"abc", 0}, {"", 0}, {"1.2.3", 1.2}, {"-200", -200}};
    for (const auto& [text, number] : saved)
        EXPECT_DOUBLE_EQ(saveNumber(text), number) << text;
}

// Negative, exponent, badly grouped and empty texts are refused, and so is "1,000,000,000". Plain
// and comma-grouped amounts of zero or more pass.
TEST(PromissoryRules, TheNoteAmountIsAnAmountOfZeroOrMore) {
    for (const char* amount : {"0", "1,500.00", "2500"})
        EXPECT_TRUE(isNoteAmount(amount)) << amount;
    for (const char* amount : {"", "abc", "-5", "1e20", "1,2,3", "1,000,000,000"})
        EXPECT_FALSE(isNoteAmount(amount)) << amount;
}

// Amount is Total plus PF, and Total is the AR balance less the deductions: 800 + 100 = 900, then
// LOA 50 gives 750 and 850. Typing into Total is overridden by the recomputed 750, while a typed
// Amount stays as typed, "999". A badly grouped PF "1,00" empties Amount. A Total can go negative:
// 100 - 300 = -200. Empty guarantees count as zero, and 0.1 + 0.2 shows "0.30".
TEST(PromissoryRules, AmountChainsRunToTheirEnds) {
    using B = NoteAmounts;
    NoteAmounts amounts;
    amounts.set(B::ARBalance, "800");
    amounts.set(B::Total, "800");
    amounts.set(B::PF, "100");
    EXPECT_EQ(amounts.text(B::Amount), "900.00");
    struct Step {
        B::Box box;
        const char* typed;
        const char* deduction;
        const char* total;
        const char* amount;
    };
    const Step steps[] = {{B::LOA, "50", "50.00", "750.00", "850.00"},
                          {B::Total, "5", "50.00", "750.00", "850.00"},
                          {B::Amount, "999", "50.00", "750.00", "999"},
                          {B::PF, "0", "50.00", "750.00", "750.00"},
                          {B::PF, "1,00", "50.00", "750.00", ""},
                          {B::PF, "1,000", "50.00", "750.00", "1,750.00"}};
    for (const Step& step : steps) {
        amounts.set(step.box, step.typed);
        EXPECT_EQ(amounts.text(B::Deduction), step.deduction) << step.typed;
        EXPECT_EQ(amounts.text(B::Total), step.total) << step.typed;
        EXPECT_EQ(amounts.text(B::Amount), step.amount) << step.typed;
    }
    NoteAmounts negative;
    negative.set(B::ARBalance, "100");
    negative.set(B::PF, "0");
    negative.set(B::LOA, "300");
    EXPECT_EQ(negative.text(B::Total), "-200.00");
    EXPECT_EQ(negative.text(B::Amount), "-200.00");

    NoteAmounts guarantees;
    guarantees.set(B::Guarantee1, "100");
    guarantees.set(B::Guarantee2, "200");
    guarantees.set(B::Guarantee3, "50");
    guarantees.set(B::Guarantee4, "0");
    EXPECT_EQ(guarantees.text(B::GuaranteeTotal), "350.00");
    guarantees.set(B::Guarantee2, "");
    EXPECT_EQ(guarantees.text(B::GuaranteeTotal), "150.00");
    NoteAmounts tenths;
    tenths.set(B::LOA, "0.1");
    tenths.set(B::MBF, "0.2");
    EXPECT_EQ(tenths.text(B::Deduction), "0.30");
}

// The form carries padded texts, comma amounts and maker codes 000001 to 000005, so the argument
// tests can show which fields are trimmed or parsed.
NoteForm sampleForm() {
    NoteForm f;
    f.admissionNumber = "260001";
    f.hospNum = "H000101";
    f.patientName = "BAUTISTA, ROSARIO L";
    f.pnNumber = "00000001";
    f.dueDate = QDate(2027, 1, 15);
    f.noticeDate = QDate(2026, 12, 12);
    f.remarks = " late ";
    f.amount = "850";
    f.total = "750";
    f.pf = "1,234.50";
    f.interestRate = "0";
    f.additional[0] = " x ";
    f.additionalValue = {"1", "2", "3", "4", "5", "6"};
    f.scheduleAmount[0] = "1,500";
    for (auto& d : f.scheduleDate)
        d = QDate(2026, 12, 12);
    for (int row = 1; row <= 5; ++row)
        f.makers[row][1] = QStringLiteral("00000%1").arg(row);
    f.makers[1][2] = "BAUTISTA, PEDRO L";
    f.makers[3][2] = "NOT SAVED";
    return f;
}

// QEN gives 70 arguments; DEFAULT and PRV append the six additional values, for 76. Remarks are
// trimmed at slot 6 but the additional text at 33 is not. Slot 3 is the first maker's name, and
// "1,234.50" is parsed to 1234.5 at slot 14. The TOXA list is the five flags as 0 or 1, followed
// by the admission number.
TEST(PromissoryRules, SaveArgumentsByClient) {
    const NoteForm f = sampleForm();
    const QVariantList plain = noteSaveArguments(f, "QEN");
    ASSERT_EQ(plain.size(), 70);
    EXPECT_EQ(plain[6].toString(), "late");
    EXPECT_EQ(plain[33].toString(), " x ");
    EXPECT_EQ(plain[20].toString(), "");
    EXPECT_EQ(plain[3].toString(), "BAUTISTA, PEDRO L");
    EXPECT_EQ(plain[30].toString(), "000003");
    EXPECT_DOUBLE_EQ(plain[14].toDouble(), 1234.5);
    EXPECT_EQ(plain[1].toDate(), QDate(2027, 1, 15));
    for (const char* client : {"DEFAULT", "PRV"}) {
        const QVariantList wide = noteSaveArguments(f, client);
        ASSERT_EQ(wide.size(), 76);
        EXPECT_EQ(wide[70].toString(), "1");
        EXPECT_EQ(wide[75].toString(), "6");
    }
    NoteForm toxa = f;
    toxa.toxa = {true, false, false, false, true};
    EXPECT_EQ(toxaArguments(toxa), (QVariantList{1, 0, 0, 0, 1, "260001"}));
}

// An empty amount is sent as 0, and the notice date is sent as MM/dd/yyyy text. Slot 25 is a real
// bool, and the schedule amount "1,500" becomes 1500. PF and the interest rate go to the report as
// typed text. The doctors' note has seven values with the fee parsed at slot 4: "05.00" gives 5
// and empty gives 0.
TEST(PromissoryRules, ReportValueLists) {
    NoteForm f = sampleForm();
    f.amount = "";
    const QVariantList note = noteReportValues(f, "REPRINT", "HOSPITAL", "ADDRESS");
    ASSERT_EQ(note.size(), 70);
    EXPECT_EQ(note[2].toDouble(), 0);
    EXPECT_EQ(note[3].toString(), "12/12/2026");
    EXPECT_EQ(note[12].toString(), "BAUTISTA, PEDRO L");
    EXPECT_EQ(note[21].toString(), "REPRINT");
    EXPECT_EQ(note[25].userType(), QMetaType::Bool);
    EXPECT_FALSE(note[25].toBool());
    EXPECT_DOUBLE_EQ(note[53].toDouble(), 1500);
    EXPECT_EQ(note[68].toString(), "1,234.50");
    EXPECT_EQ(note[69].toString(), "0");
    const std::pair<const char*, double> fees[] = {{"1,234.50", 1234.5}, {"05.00", 5}, {"", 0}};
    for (const auto& [pf, fee] : fees) {
        f.pf = pf;
        const QVariantList doctors = doctorsNoteValues(f, "CARMEN R. DELA PAZ");
        ASSERT_EQ(doctors.size(), 7);
        EXPECT_DOUBLE_EQ(doctors[4].toDouble(), fee) << pf;
    }
}

// The name keeps its trailing space when the middle name is empty. A code that matches no rows is
// invalid. An empty code with exactly one row takes that row, and the other cases open the list. A
// street of one space counts as filled, so the check goes on to ask.
TEST(PromissoryRules, CoMakerTextsAndChecks) {
    EXPECT_EQ(coMakerName("DELA CRUZ", "JUAN", "P"), "DELA CRUZ, JUAN P");
    EXPECT_EQ(coMakerName("DELA CRUZ", "JUAN", ""), "DELA CRUZ, JUAN ");
    EXPECT_EQ(coMakerAddress("BRGY 1", "1200"), "BRGY 1 1200");
    EXPECT_EQ(coMakerSearch("", 1), CoMakerSearch::TakeRow);
    EXPECT_EQ(coMakerSearch("X9", 0), CoMakerSearch::InvalidCode);
    EXPECT_EQ(coMakerSearch("", 0), CoMakerSearch::OpenList);
    EXPECT_EQ(coMakerSearch("X", 3), CoMakerSearch::OpenList);
    EXPECT_EQ(coMakerCheck("", "A", "S"), CoMakerCheck::NamesMissing);
    EXPECT_EQ(coMakerCheck("A", "B", ""), CoMakerCheck::StreetMissing);
    EXPECT_EQ(coMakerCheck("A", "B", " "), CoMakerCheck::Ask);
    EXPECT_EQ(backQuoted("O'NEIL"), "O`NEIL");
}

class PromissoryStoreTest : public testkit::DatabaseTest {
protected:
    void SetUp() override { server::demo::fillDemoData(db); }
    PromissoryStore store{db};
};

// An empty table starts at 00000001. Saving with true wrote the next number, 00000002, back into
// the form, replacing its own. Numbering follows the highest numeric PnNumber (41 gives 42,
// 99999999 gives 100000000) and passes over the non-numeric "X".
TEST_F(PromissoryStoreTest, NumberingAndATakenNumber) {
    EXPECT_EQ(store.nextPnNumber(), "00000001");
    NoteForm first = sampleForm();
    store.saveNote(first, "QEN", true);
    EXPECT_EQ(store.nextPnNumber(), "00000002");
    NoteForm second = sampleForm();
    second.admissionNumber = "260002";
    store.saveNote(second, "QEN", true);
    EXPECT_EQ(second.pnNumber, "00000002");
    db.execute("UPDATE Billing..tbParsPromisory SET PnNumber = '00000041' WHERE IDNum = '260002'");
    EXPECT_EQ(store.nextPnNumber(), "00000042");
    db.execute("UPDATE Billing..tbParsPromisory SET PnNumber = '99999999' WHERE IDNum = '260002'");
    EXPECT_EQ(store.nextPnNumber(), "100000000");
    db.execute("UPDATE Billing..tbParsPromisory SET PnNumber = 'X' WHERE IDNum = '260001'");
    EXPECT_EQ(store.nextPnNumber(), "100000000");
    EXPECT_TRUE(store.noteExists("260001"));
    EXPECT_FALSE(store.noteExists("260003"));
}

// The first PRV save stores the additional values with TCT at 0. The TOXA save with false updates
// the same row, so the table still holds one note, now carrying the five flags.
TEST_F(PromissoryStoreTest, StoredWithEveryArgumentAndTheToxaFlags) {
    NoteForm f = sampleForm();
    f.toxa = {true, false, false, false, true};
    store.saveNote(f, "PRV", true);
    db::Recordset row = store.note("260001");
    ASSERT_FALSE(row.eof());
    EXPECT_EQ(row.text("MakerName"), "BAUTISTA, PEDRO L");
    EXPECT_EQ(row.text("DueDate"), "2027-01-15");
    EXPECT_EQ(row.text("Additional1"), " x ");
    EXPECT_EQ(row.text("AdditionalValue6"), "6");
    EXPECT_EQ(row.integer("TCT"), 0);
    store.saveNote(f, "TOXA", false);
    row = store.note("260001");
    EXPECT_EQ(QStringList({row.text("TCT"), row.text("RCM"), row.text("CHM"), row.text("PostDated"),
                           row.text("Others")}),
              (QStringList{"1", "0", "0", "0", "1"}));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbParsPromisory").toInt(), 1);
}

// Updates of TCT are refused, so a TOXA save that creates the note must roll back its insert as
// well.
TEST_F(PromissoryStoreTest, ARefusedFlagUpdateLeavesNoNote) {
    testkit::refuseWrites(db, "refuseFlags", "Billing..tbParsPromisory", "UPDATE OF TCT",
                          "refused");
    NoteForm f = sampleForm();
    EXPECT_THROW(store.saveNote(f, "TOXA", true), db::DbError);
    EXPECT_FALSE(store.noteExists("260001"));
}

// The code "NEW" asks for a fresh code, 000004. The employer's apostrophe is stored back-quoted
// and the clerk is recorded. The empty search returns all four co-makers and "DELA" matches one.
// Deleting the same code twice, deleting "NEW", or saving under an unknown code each throws.
TEST_F(PromissoryStoreTest, CoMakersSavedDrawnAndDeleted) {
    const QStringList fields{"NEW",  "REYES", "ANA",        "M",      "BRGY 2", "4000",
                             "0917", "WIFE",  "O'BRIEN CO", "MAKATI", "02-1"};
    const QString code = store.saveCoMaker(fields, "1001");
    EXPECT_EQ(code, "000004");
    db::Recordset row = store.coMaker(code);
    ASSERT_FALSE(row.eof());
    EXPECT_EQ(row.text("Employer Name"), "O`BRIEN CO");
    EXPECT_EQ(
        db.scalar("SELECT UserID FROM Billing..tbParsCoMaker WHERE code = ?", {code}).toString(),
        "1001");
    const db::Recordset byName = db.call("Billing..sp_Pars_Load_CoMakers", {"DELA"});
    ASSERT_EQ(byName.recordCount(), 1);
    EXPECT_EQ(byName.text("code"), "000002");
    EXPECT_EQ(db.call("Billing..sp_Pars_Load_CoMakers", {""}).recordCount(), 4);
    store.deleteCoMaker(code);
    EXPECT_THROW(store.deleteCoMaker(code), db::DbError);
    EXPECT_THROW(store.deleteCoMaker("NEW"), db::DbError);
    QStringList unknown = fields;
    unknown[0] = "999999";
    EXPECT_THROW(store.saveCoMaker(unknown, "1001"), db::DbError);
}

} // namespace
