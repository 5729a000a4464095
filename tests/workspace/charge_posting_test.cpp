/*
 * Runs SaveTransactionEntries against a session database holding one patient and one admission,
 * then reads Billing..tbBillDailyBill and the charge-slip counter back to check what each save
 * posted. The tests cover slip references for new charges, negated adjustments, the extra VT line
 * for a doctor's fee, voids that reverse matched lines, and text saved verbatim. They also check
 * that a refused stored procedure rolls the whole save back. Behaviour is switched through
 * process-wide app flags and the client code, so the fixture clears them before and after each
 * test.
 */
#include "app/program_state.h"
#include "db/db_error.h"
#include "db/procedure_registry.h"
#include "refused_call.h"
#include "session_fixture.h"
#include "workspace/charge_posting.h"
#include "workspace/entry_page.h"

#include <gtest/gtest.h>

using namespace workspace;

namespace {

// With the flag at 1, BI plus 2 is put in front of the slip for an all-digit admission number such
// as 12345, and BI plus 1 for OPD-7; with 0 the slip passes through unchanged.
TEST(BillSlips, TheBirNumberingPutsTheKindOfBillInFront) {
    EXPECT_EQ(billSlipNumber("000000000000042", "12345", 1), "BI2000000000000042");
    EXPECT_EQ(billSlipNumber("000000000000042", "OPD-7", 1), "BI1000000000000042");
    EXPECT_EQ(billSlipNumber("PK42", "OPD-7", 1), "BI1PK42");
    EXPECT_EQ(billSlipNumber("C000042BI", "12345", 0), "C000042BI");
}

class ChargePosting : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        logIn();
        testkit::addPatient(db);
        testkit::addAdmission(db);
        // These globals outlive a test, so a flag left on by one test would change the postings of
        // the next; TearDown clears them again.
        app::gActivateRevenueMatch = app::gActivatePHICSOA = app::gActivateVatDoctor =
            app::gActivateBIRPrintSequence = 0;
        app::gClientCode.clear();
    }
    void TearDown() override {
        app::gActivateRevenueMatch = app::gActivatePHICSOA = app::gActivateVatDoctor =
            app::gActivateBIRPrintSequence = 0;
        SessionTest::TearDown();
    }

    // Builds one grid line with a quantity of 1; kind D is the default, and the doctor's-fee lines
    // below use P.
    static EntryLine line(const QString& code, const QString& item, const QString& amount,
                          const QString& ref = {}, const QString& kind = QStringLiteral("D")) {
        EntryLine l;
        l[colDeptCode] = code;
        l[colItemCode] = item;
        l[colDocNum] = ref;
        l[colQuantity] = QStringLiteral("1");
        l[colAmount] = amount;
        l[colKind] = kind;
        return l;
    }

    // The tests below find 1001 stored as the UserID and 101 as the RoomID of posted lines.
    PostingAccount account() const {
        return {QStringLiteral("100001"), QStringLiteral("H0001"),
                QStringLiteral("1001"),   QString(),
                QStringLiteral("101"),    QStringLiteral("N")};
    }

    // RevenueID, RefNum and Amount (four places) of the admission's lines, in posting order.
    QStringList posted(const QString& idNum = QStringLiteral("100001")) {
        QStringList out;
        for (db::Recordset r = db.query("SELECT RevenueID, RefNum, Amount FROM "
                                        "Billing..tbBillDailyBill WHERE IDNum = ? ORDER BY LineID",
                                        {idNum});
             !r.eof(); r.next())
            out << r.text("RevenueID") + "|" + r.text("RefNum") + "|" +
                       r.money("Amount").toFixed4();
        return out;
    }

    QString lastSlip() {
        return db.scalar("SELECT LastChargeSlipNumber FROM Billing..tbBillChargeSlip").toString();
    }
};

TEST_F(ChargePosting, NewChargesShareOneSlipAndEmptyLinesAreSkipped) {
    SaveTransactionEntries(updateBillMode(), account(),
                           {line("LB", "CBC", "250.00"), line("", "", ""),
                            line("XR", "CXR", "1,000.00"), line("PH", "P1", "30")});
    // The one drawn slip, C000001BI, covers all three charges; the blank line posts nothing, and
    // 1,000.00 is read past its thousands separator.
    EXPECT_EQ(posted(), QStringList({"LB|C000001BI|250.0000", "XR|C000001BI|1000.0000",
                                     "PH|C000001BI|30.0000"}));
    const db::Recordset first = db.query(
        "SELECT UserID, RoomID, Quantity, TransDate FROM Billing..tbBillDailyBill LIMIT 1");
    EXPECT_EQ(first.text("UserID"), "1001");
    EXPECT_EQ(first.text("RoomID"), "101");
    EXPECT_FALSE(first.text("TransDate").isEmpty());
}

TEST_F(ChargePosting, OwnReferencesCarryOnInUpdateAndStandInAdjust) {
    app::gActivateBIRPrintSequence = 1;
    // With the BIR flag on, the first line's drawn slip becomes BI2 plus fifteen digits. The typed
    // R7 is trimmed and carries on to the blank line after it.
    SaveTransactionEntries(
        updateBillMode(), account(),
        {line("LB", "A", "10"), line("LB", "B", "20", " R7 "), line("LB", "C", "30")});
    EXPECT_EQ(posted(),
              QStringList({"LB|BI2000000000000001|10.0000", "LB|R7|20.0000", "LB|R7|30.0000"}));
    db.execute("DELETE FROM Billing..tbBillDailyBill");
    SaveTransactionEntries(adjustBillMode(), account(),
                           {line("LB", "A", "150"), line("LB", "B", "20", "R5")});
    // In adjust mode amounts are negated, and a blank reference stays blank instead of taking a
    // slip.
    EXPECT_EQ(posted(), QStringList({"LB||-150.0000", "LB|R5|-20.0000"}));
    // The adjustment drew a slip it did not use.
    EXPECT_EQ(lastSlip(), "2");
}

TEST_F(ChargePosting, DoctorsFeeCarriesItsVatLineOnlyWhenCharged) {
    app::gActivateVatDoctor = 1;
    SaveTransactionEntries(updateBillMode(), account(), {line("MD", "D1", "1,000.00", {}, "P")});
    // The VT line holds 1000 x 0.12 / 1.12 = 107.1429, has no reference and follows its fee.
    EXPECT_EQ(posted(), QStringList({"MD|C000001BI|1000.0000", "VT||107.1429"}));
    db.execute("DELETE FROM Billing..tbBillDailyBill");
    SaveTransactionEntries(adjustBillMode(), account(), {line("MD", "D1", "1000", "X1", "P")});
    // An adjusted doctor's fee posts alone, with no VT line.
    EXPECT_EQ(posted(), QStringList({"MD|X1|-1000.0000"}));
}

TEST_F(ChargePosting, AFailureHalfWayLeavesNothingPosted) {
    app::gActivateVatDoctor = 1;
    auto& registry = db::ProcedureRegistry::instance();
    const QString lines = QStringLiteral("Billing..sp_PARS_SaveChargeLines");
    const db::Procedure original = *registry.find(lines);
    // The registry is process-wide, so the save's line procedure is replaced here and put back
    // after the call.
    registry.add(lines, [](db::Connection&, const QVariantList&) -> db::Recordset {
        throw db::DbError(QStringLiteral("lines refused"));
    });
    EXPECT_THROW(
        SaveTransactionEntries(updateBillMode(), account(),
                               {line("LB", "CBC", "250"), line("MD", "D1", "1000", {}, "P"),
                                line("XR", "CXR", "100")}),
        db::DbError);
    registry.add(lines, original);
    // No lines and no counter row remain: whatever the save wrote before the refusal was undone,
    // including the slip it drew.
    EXPECT_TRUE(posted().isEmpty());
    EXPECT_TRUE(lastSlip().isEmpty());
}

TEST_F(ChargePosting, TypedTextIsSavedAsTyped) {
    SaveTransactionEntries(updateBillMode(), account(), {line("LB", "O'NEIL", "10", "SLIP'1")});
    const db::Recordset r = db.query("SELECT ItemID, RefNum FROM Billing..tbBillDailyBill");
    EXPECT_EQ(r.text("ItemID"), "O'NEIL");
    // Apostrophes reach the table unchanged in both the item code and the reference.
    EXPECT_EQ(r.text("RefNum"), "SLIP'1");
}

TEST_F(ChargePosting, AVoidReversesTheMatchedLinesOfThisAccountOnly) {
    app::gActivateRevenueMatch = 1;
    // Revenue matching maps VR to NULL and RD to XD.
    db.execute("INSERT INTO BILLING..tbBilling_RevenueMatch (RevenueID, MatchID) VALUES "
               "('VR', NULL), ('RD', 'XD')");
    testkit::AdmissionSpec other;
    other.idNum = QStringLiteral("100002");
    testkit::addAdmission(db, other);
    const auto charge = [this](const char* id, const char* code, const char* ref, double amount) {
        testkit::ChargeSpec c;
        c.idNum = QString::fromLatin1(id);
        c.revenueId = QString::fromLatin1(code);
        c.refNum = QString::fromLatin1(ref);
        c.amount = base::Money::fromDouble(amount);
        testkit::addCharge(db, c);
    };
    charge("100001", "FP", "R1", 100);
    charge("100001", "XD", "R1", 40);
    charge("100001", "LB", "R1", 500);
    charge("100001", "WD", "", 70);
    charge("100002", "FP", "R1", 900);

    // A NULL mapping keeps the void code "VR": a blank line reverses nothing.
    SaveTransactionEntries(adjustBillMode(), account(),
                           {line("VR", "V", "5", "R1"), line("", "", ""), line("RV", "V", "1")});
    // The void under R1 reverses this admission's FP and XD lines with R1, leaves LB and the
    // unreferenced WD alone, then posts itself negated; RV without a reference posts only its own
    // line.
    EXPECT_EQ(posted(),
              QStringList({"FP|R1|100.0000", "XD|R1|40.0000", "LB|R1|500.0000", "WD||70.0000",
                           "FP|R1|-100.0000", "XD|R1|-40.0000", "VR|R1|-5.0000", "RV||-1.0000"}));
    // The other admission's FP line under the same R1 is left untouched.
    EXPECT_EQ(posted("100002"), QStringList({"FP|R1|900.0000"}));
}

TEST_F(ChargePosting, EachGenerationPutsTheBirMarkOnItsOwnSideOfTheSlip) {
    const PostingSettings first = inPatientEntryPage().posting;
    const PostingSettings second = secondInPatientEntryPage().posting;
    // Second generation: 42 is zero-padded to fifteen digits with BI2 after it, a typed X1 carries
    // on to later lines, and adjust leaves blanks blank. The client code alone chooses the
    // C000042BI or B42 form, and B42 takes BI2 only with the flag on. The first generation puts
    // BI2 in front.
    const struct {
        const PostingSettings* settings;
        const char* client;
        int bir;
        QString mode;
        QStringList own;
        QStringList references;
    } cases[] = {
        {&second, "", 1, updateBillMode(), {"", "X1", ""},
         {"000000000000042BI2", "X1", "X1"}},
        {&second, "", 1, updateBillMode(), {"", ""}, {"000000000000042BI2", "000000000000042BI2"}},
        {&second, "", 1, adjustBillMode(), {"", "R5"}, {"", "R5"}},
        {&second, "QEN", 0, updateBillMode(), {""}, {"C000042BI"}},
        {&second, "XAN", 0, updateBillMode(), {""}, {"B42"}},
        {&second, "XAN", 1, updateBillMode(), {""}, {"B42BI2"}},
        {&first, "", 1, updateBillMode(), {"", ""}, {"BI2000000000000042", "BI2000000000000042"}},
    };
    for (const auto& c : cases) {
        db.execute("DELETE FROM Billing..tbBillDailyBill");
        db.execute("DELETE FROM Billing..tbBillChargeSlip");
        // Each case starts the counter at 41, so the single slip drawn is 42 and lastSlip reads 42
        // even where no line uses it.
        db.execute("INSERT INTO Billing..tbBillChargeSlip (LastChargeSlipNumber) VALUES (41)");
        app::gClientCode = QString::fromLatin1(c.client);
        app::gActivateBIRPrintSequence = c.bir;
        std::vector<EntryLine> lines;
        for (const QString& own : c.own)
            lines.push_back(line("LB", "CBC", "10", own));
        // The fourth argument selects the generation's posting settings; the earlier tests call
        // the overload without it.
        SaveTransactionEntries(c.mode, account(), lines, *c.settings);
        QStringList references;
        for (db::Recordset r = db.query("SELECT RefNum FROM Billing..tbBillDailyBill ORDER BY "
                                        "LineID");
             !r.eof(); r.next())
            references << r.text("RefNum");
        EXPECT_EQ(references, c.references) << c.client << " " << c.mode.toStdString();
        EXPECT_EQ(lastSlip(), "42") << c.client << " " << c.mode.toStdString();
    }
}

TEST_F(ChargePosting, RefusedLinesUndoTheWholeSecondGenerationSave) {
    app::gActivateVatDoctor = 1;
    // Two senior-discount rows for this admission show a further table the save changes.
    db.execute("INSERT INTO Billing..tbBillSeniorDiscount (IDNum, RevenueID) VALUES "
               "('100001', 'LB'), ('100001', 'XR')");
    const std::vector<EntryLine> lines{line("LB", "CBC", "250"), line("MD", "D1", "1000", {}, "P"),
                                       line("XR", "CXR", "100")};
    const PostingSettings second = secondInPatientEntryPage().posting;
    {
        // While this guard is alive the line procedure is refused; the block ends it before the
        // retry.
        const testkit::RefusedCall refused(QStringLiteral("Billing..sp_PARS_SaveChargeLines"), 1,
                                           QStringLiteral("lines refused"));
        EXPECT_THROW(SaveTransactionEntries(updateBillMode(), account(), lines, second),
                     db::DbError);
    }
    EXPECT_TRUE(posted().isEmpty());
    EXPECT_TRUE(lastSlip().isEmpty());
    // The failed save left both discount rows in place.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbBillSeniorDiscount").toInt(), 2);

    SaveTransactionEntries(updateBillMode(), account(), lines, second);
    EXPECT_EQ(posted(), QStringList({"LB|C000001BI|250.0000", "MD|C000001BI|1000.0000",
                                     "VT||107.1429", "XR|C000001BI|100.0000"}));
    // The successful save removed both discount rows, and VT sits directly after its fee, before
    // XR.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbBillSeniorDiscount").toInt(), 0);
}

TEST_F(ChargePosting, ADocumentNumberWithAnApostropheIsStoredAsTyped) {
    SaveTransactionEntries(updateBillMode(), account(), {line("LB", "CBC", "10", "O'BRIEN-1")},
                           secondInPatientEntryPage().posting);
    // The apostrophe also survives the second generation's path.
    EXPECT_EQ(posted(), QStringList({"LB|O'BRIEN-1|10.0000"}));
}

} // namespace
