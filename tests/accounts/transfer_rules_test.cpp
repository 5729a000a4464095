/*
 * Unit tests of the transfer-partition rules, run on TransferState values built in memory with no
 * window or database. They cover reading and rounding amounts, recomputing the primary slot from
 * the bill, refusing bad shares and totals, clearing repeated accounts and moving fee rows between
 * slots. They also cover checking a partition before save, building the procedure arguments for
 * the save and placing loaded rows into slots. Most tests build a state with editor, change some
 * slots, call one rule and read the slots back. In these tests slot 3 is the primary of the first
 * generation and slot 13 the primary of the second.
 */
#include "accounts/transfer_rules.h"

#include "app/session.h"
#include "db/connection.h"
#include "program_session.h"

#include <gtest/gtest.h>

using namespace accounts;
using workspace::Generation;

namespace {

// Builds an empty state of the given generation for admission 260003, with the bill's hospital and
// fee amounts as text. The defaults make a 12,000.00 bill: 10,000 hospital plus 2,000 fees.
TransferState editor(Generation g, const QString& hospital = "10000", const QString& fees = "2000") {
    TransferState s;
    s.kind = transferKind(g);
    s.idNum = "260003";
    s.billHospital = hospital;
    s.billFees = fees;
    return s;
}

// editorAmount reads the leading number and stops at the first character it cannot use. For
// example, "1.2.3" gives 1.2 and "1,234abc" gives only 1, while "12,500.00" gives 12500. Text with
// no leading number gives 0.
TEST(TransferAmounts, ReadsTheNumberAtTheStart) {
    const std::pair<const char*, double> cases[] = {
        {"12,500.00", 12500}, {"1.2.3", 1.2}, {"12abc", 12}, {"1,234abc", 1},
        {"abc", 0},           {"", 0},        {"-250.5", -250.5}};
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(editorAmount(text).toDouble(), value) << text;
}

// sentAmount rounds to two decimals, so 2,500.505 goes up to 2500.51 while 2,500.5049 stays at
// 2500.5. Unreadable or empty text is sent as 0.
TEST(TransferAmounts, SentAsTwoDecimals) {
    const std::pair<const char*, double> cases[] = {
        {"2,500.505", 2500.51}, {"2,500.5049", 2500.5}, {"abc", 0}, {"", 0}};
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(sentAmount(text), value) << text;
}

// One recomputePrimary case: the bill's hospital and fee text, the partition slots to fill with
// total, hospital and fee, and the primary's expected total, hospital and fee.
struct PrimaryCase {
    QString hospital, fees;
    QVector<std::pair<int, QStringList>> partition; // slot: total, hospital, fee
    QStringList primary;
};

// The primary gets the bill less every partition. In the second case the total is 12,000 - 3,500 -
// 1,000 = 7,500.00, the hospital share 10,000 - 3,000 - 1,000 = 6,000.00 and the fee 2,000 - 500 =
// 1,500.00. An empty fee box counts as zero, and an empty bill leaves the primary negative.
TEST(TransferAmounts, PrimaryAtOpening) {
    const PrimaryCase cases[] = {
        {"10000", "2000", {}, {"12,000.00", "10,000.00", "2,000.00"}},
        {"10000",
         "2000",
         {{0, {"3,500.00", "3,000.00", "500.00"}}, {1, {"1,000.00", "1,000.00", ""}}},
         {"7,500.00", "6,000.00", "1,500.00"}},
        {"10000", "2000", {{0, {"2,000.00", "1,500.00", ""}}}, {"10,000.00", "8,500.00", "2,000.00"}},
        {"", "", {{1, {"3,500.00", "3,000.00", "500.00"}}}, {"-3,500.00", "-3,000.00", "-500.00"}},
    };
    for (const auto& c : cases) {
        TransferState s = editor(Generation::First, c.hospital, c.fees);
        for (const auto& [slot, v] : c.partition)
            s.slot(slot) = {"A", "", v[0], v[1], v[2], {}};
        recomputePrimary(s, true);
        const TransferSlot p = s.slotAt(3);
        EXPECT_EQ(QStringList({p.total, p.hospital, p.fee}), c.primary);
    }
}

TEST(TransferAmounts, HospitalShareKeepsTotalsInStep) {
    const std::tuple<QString, QString, QString, QStringList> cases[] = {
        {"2500", "2,500.00", "3,000.00", {"7,500.00", "1,500.00", "9,000.00"}},
        {"1,250.50", "1,250.50", "1,750.50", {"8,749.50", "1,500.00", "10,249.50"}},
        {"12000", "12,000.00", "12,500.00", {"-2,000.00", "1,500.00", "-500.00"}},
        {"", "", "500.00", {"10,000.00", "1,500.00", "11,500.00"}},
    };
    for (const auto& [typed, box, total, primary] : cases) {
        TransferState s = editor(Generation::First);
        s.slot(0) = {"ACME", "", "", typed, "500", {}};
        s.slot(3).fee = "1,500.00";
        // An empty result means the share was accepted; a refusal comes back as the message to
        // show.
        EXPECT_FALSE(hospitalShareLeft(s, 0, "Billing"));
        EXPECT_EQ(s.slotAt(0).hospital, box);
        EXPECT_EQ(s.slotAt(0).total, total);
        const TransferSlot p = s.slotAt(3);
        EXPECT_EQ(QStringList({p.hospital, p.fee, p.total}), primary);
    }
}

// Text that is not a plain non-negative amount is refused, including text editorAmount would
// partly read, such as 12abc or 1.2.3, an exponent, and any negative. The refusal is a critical
// message under the caller's title, and it leaves both the slot total and the primary's hospital
// share unchanged.
TEST(TransferAmounts, AHospitalShareThatIsNoAmountOrNegativeIsRefusedAndChangesNothing) {
    for (const char* typed : {"1.2.3", "abc", "12abc", "1,2,3", "1e20", "-5", "-0.01"}) {
        TransferState s = editor(Generation::First);
        s.slot(0) = {"ACME", "", "700", typed, "500", {}};
        // Settles the primary against the slot first, so the snapshot taken next is a consistent
        // state to compare with.
        recomputePrimary(s, false);
        const TransferState before = s;
        const auto refusal = hospitalShareLeft(s, 0, "Billing");
        ASSERT_TRUE(refusal) << typed;
        EXPECT_EQ(refusal->text, "Please check the amount entered!");
        EXPECT_EQ(refusal->title, "Billing");
        EXPECT_EQ(refusal->icon, ui::Icon::Critical);
        EXPECT_EQ(s.slotAt(0).total, "700") << typed;
        EXPECT_EQ(s.slotAt(3).hospital, before.slotAt(3).hospital) << typed;
    }
}

// Against the default 12,000.00 bill, an empty total and any amount up to the bill are accepted.
// One cent over draws the over-bill message, and text that is not an amount draws the amount
// message.
TEST(TransferAmounts, ASlotTotalMustBeAnAmountNoGreaterThanTheBill) {
    const std::pair<const char*, const char*> cases[] = {
        {"", nullptr},
        {"12,000.00", nullptr},
        {"500", nullptr},
        {"12,000.01", "You are not allowed to allocate amount greater than the total bill"},
        {"1e20", "Please check the amount entered!"},
        {"abc", "Please check the amount entered!"},
        {"1,2,3", "Please check the amount entered!"},
    };
    for (const auto& [total, message] : cases) {
        TransferState s = editor(Generation::First);
        s.slot(0).total = total;
        const auto refusal = slotTotalLeft(s, 0, "Billing");
        // A null expected message means no refusal; both sides fall back to a null QString, so one
        // comparison covers both outcomes.
        EXPECT_EQ(refusal ? refusal->text : QString(), message ? QString(message) : QString())
            << total;
    }
}

// When two slots hold the same account, the other slot is cleared and the primary keeps its own.
// Here slot 4 loses A to slot 0, and slot 1, not slot 3, loses P. A true result means something
// was cleared.
TEST(TransferAccounts, DuplicatesClearTheLaterSlot) {
    TransferState s = editor(Generation::First);
    s.slot(3).account = "P";
    s.slot(0).account = "A";
    s.slot(4).account = "A";
    s.slot(1).account = "P";
    EXPECT_TRUE(clearDuplicates(s));
    EXPECT_EQ(s.slotAt(4).account, "");
    EXPECT_EQ(s.slotAt(1).account, "");
    EXPECT_EQ(s.slotAt(0).account, "A");

    // B in slots 1 and 2 is kept in the lower slot. Slot 5's A survives next to slot 4's "A " with
    // its trailing space; slot 4 itself is not checked.
    TransferState t = editor(Generation::First);
    t.slot(1).account = "B";
    t.slot(2).account = "B";
    t.slot(4).account = "A ";
    t.slot(5).account = "A";
    EXPECT_TRUE(clearDuplicates(t));
    EXPECT_EQ(t.slotAt(1).account, "B");
    EXPECT_EQ(t.slotAt(2).account, "");
    EXPECT_EQ(t.slotAt(5).account, "A");
}

TEST(TransferMoves, AddAndRemoveKeepEveryTotal) {
    TransferState s = editor(Generation::First);
    s.slot(3) = {"P01", "", "900.00", "400.00", "500.00", {{"D01", "RAMOS", "150", "MD"}}};
    s.slot(0) = {"ACME", "", "0.00", "0.00", "0.00", {}};
    EXPECT_TRUE(addFee(s, 0, 0, "150"));
    EXPECT_EQ(s.slotAt(3).total, "750.00");
    EXPECT_EQ(s.slotAt(3).fee, "350.00");
    EXPECT_TRUE(s.slotAt(3).fees.isEmpty());
    EXPECT_EQ(s.slotAt(0).total, "150.00");
    EXPECT_EQ(s.slotAt(0).fee, "150.00");
    ASSERT_EQ(s.slotAt(0).fees.size(), 1);
    EXPECT_EQ(s.slotAt(0).fees[0].amount, "150");

    // movePrefill offers the row's amount as a plain number without grouping or trailing zeros:
    // 1,234.50 becomes 1234.5.
    s.slot(3).fees = {{"D02", "CRUZ", "1,234.50", "MD"}};
    EXPECT_EQ(movePrefill(s.slotAt(3).fees[0]), "1234.5");
    // Refused amounts: zero, negative, not a number, empty, and 1234.51, which is more than the
    // row's 1234.5.
    for (const char* refused : {"0", "-5", "abc", "", "1234.51"})
        EXPECT_FALSE(addFee(s, 1, 0, refused)) << refused;
    // A partial move splits the row: 1000 goes to slot 1 and 1234.5 - 1000 = 234.5 stays with the
    // primary.
    EXPECT_TRUE(addFee(s, 1, 0, "1000"));
    EXPECT_EQ(s.slotAt(3).fees[0].amount, "234.5");
    EXPECT_EQ(s.slotAt(1).fees[0].amount, "1000");
    // removeFee gives the moved 1000 back to the primary's row, restoring 1234.5 and emptying slot
    // 1's list.
    removeFee(s, 1, 0);
    EXPECT_EQ(s.slotAt(3).fees[0].amount, "1234.5");
    EXPECT_TRUE(s.slotAt(1).fees.isEmpty());
    // The totals still sum to the primary's opening 900: 750 + 150 + 0. Fee moves only shift money
    // between slots.
    const base::Money sum = editorAmount(s.slotAt(3).total) + editorAmount(s.slotAt(0).total) +
                            editorAmount(s.slotAt(1).total);
    EXPECT_EQ(sum, editorAmount("900"));
}

// A partition that passes validatePartition. The primary's 9,000 plus slot 0's 3,000 make the
// 12,000 bill, with hospital 7,500 + 2,500 = 10,000 and fees 1,500 + 500 = 2,000.
TransferState balanced(Generation g) {
    TransferState s = editor(g, "10000", "2000");
    const int primary = s.primary();
    s.slot(primary) = {"P", "", "9,000.00", "7,500.00", "1,500.00", {}};
    s.slot(0) = {"ACME", "", "3000", "2500", "500", {}};
    return s;
}

// Each case breaks the balanced state one way and expects that exact message, so the checks' order
// decides which text comes back.
TEST(TransferSave, ChecksFirstFailureWins) {
    const QString title = "Billing";
    struct Case {
        const char* name;
        Generation g;
        std::function<void(TransferState&)> change;
        QString text;
    };
    const QString blank =
        "You cannot save blank account. Please check your entry before proceeding!";
    const Case cases[] = {
        {"v1 slot 0 empty", Generation::First, [](TransferState& s) { s.slot(0).account = ""; }, blank},
        {"primary empty", Generation::First, [](TransferState& s) { s.slot(3).account = ""; },
         "Please enter the primary account of the patient!"},
        {"v1 slot 4 fee", Generation::First, [](TransferState& s) { s.slot(4).fee = "500"; },
         "Please remove doctor(s) on 4th partition."},
        {"v2 slots 3 and 5", Generation::Second,
         [](TransferState& s) { s.slot(3).fee = "1"; s.slot(5).fee = "1"; },
         "Please remove doctor(s) on 6th partition."},
        {"blank account amount", Generation::First, [](TransferState& s) { s.slot(1).hospital = "500"; }, blank},
        {"negative primary", Generation::First,
         [](TransferState& s) {
             // The sum is still 12,500 - 500 = 12,000, so only the check against a negative
             // primary or an over-bill slot can refuse this.
             s.slot(3).hospital = "-2000";
             s.slot(3).total = "-500";
             s.slot(0) = {"ACME", "", "12500", "12000", "500", {}};
         },
         "You are not allowed to allocate amount greater than the total bill"},
        {"not equal", Generation::First, [](TransferState& s) { s.slot(0).total = "3000.01"; },
         "Partitioned amounts is not equal to total bill!"},
    };
    for (const Case& c : cases) {
        TransferState s = balanced(c.g);
        c.change(s);
        const auto refusal = validatePartition(s, title);
        ASSERT_TRUE(refusal) << c.name;
        EXPECT_EQ(refusal->text, c.text) << c.name;
    }
    // The second generation accepts a partition that leaves slot 0 empty and uses slot 2 instead.
    TransferState v2 = balanced(Generation::Second);
    v2.slot(2) = v2.slot(0);
    v2.slot(0) = {};
    EXPECT_FALSE(validatePartition(v2, title));
    // A bill of 1234.5678 balances against a primary of 1,234.57, so the bill's extra decimals do
    // not make the partition unequal.
    TransferState odd = editor(Generation::First, "1234.5678", "0");
    odd.slot(3) = {"P", "", "1,234.57", "1234.57", "0", {}};
    odd.slot(0).account = "A";
    EXPECT_FALSE(validatePartition(odd, title));
}

// The first generation's 26 values are a leading value not checked here, six accounts with the
// primary first, six totals, the user id at 13, six hospital shares and six fees. The six slots go
// in the order 3, 0, 1, 2, 4, 5, and empty amounts are sent as 0.0.
TEST(TransferSave, CallArguments) {
    TransferState s = editor(Generation::First);
    s.slot(3) = {"P01", "", "9,000.00", "7,500.00", "1,500.00", {}};
    // The doctor code " D01 " is sent trimmed, and the row with no code is left out of the fee
    // calls.
    s.slot(0) = {"ACME", "", "3000", "2500", "500", {{" D01 ", "X", "500", ""}, {"", "", "", ""}}};
    s.slot(4) = {"BETA", "", "", "", "", {}};
    const QVariantList a = partitionArguments(s, "1001");
    ASSERT_EQ(a.size(), 26);
    EXPECT_EQ(a.mid(1, 6), QVariantList({"P01", "ACME", "", "", "BETA", ""}));
    EXPECT_EQ(a.mid(7, 6), QVariantList({9000.0, 3000.0, 0.0, 0.0, 0.0, 0.0}));
    EXPECT_EQ(a.value(13), "1001");
    EXPECT_EQ(a.mid(14, 6), QVariantList({7500.0, 2500.0, 0.0, 0.0, 0.0, 0.0}));
    EXPECT_EQ(a.mid(20, 6), QVariantList({1500.0, 500.0, 0.0, 0.0, 0.0, 0.0}));
    // Each fee call holds admission, doctor code, account, primary account, amount and user. The
    // primary's own D02 row is not sent in the first generation.
    s.slot(3).fees = {{"D02", "Y", "1000", ""}};
    EXPECT_EQ(feeCallArguments(s, "1001"),
              QVector<QVariantList>({{"260003", "D01", "ACME", "P01", 500.0, "1001"}}));

    // The second generation sends 46 values in groups of 11: accounts from 1, totals from 12,
    // hospital shares from 24 and fees from 35, with the primary first in each group. Slot 3
    // therefore sits at 5, 16, 28 and 39. Here the primary's own fee row, copied into slot 13, is
    // sent as a second fee call.
    TransferState v2 = editor(Generation::Second);
    v2.slot(13) = s.slotAt(3);
    v2.slot(0) = s.slotAt(0);
    v2.slot(3) = {"C3", "", "1", "2", "3", {}};
    const QVariantList b = partitionArguments(v2, "1001");
    ASSERT_EQ(b.size(), 46);
    EXPECT_EQ(b.value(1), "P01");
    EXPECT_EQ(b.value(5), "C3");
    EXPECT_EQ(b.value(16), 1.0);
    EXPECT_EQ(b.value(28), 2.0);
    EXPECT_EQ(b.value(39), 3.0);
    EXPECT_EQ(b.value(12), 9000.0);
    EXPECT_EQ(feeCallArguments(v2, "1001").size(), 2);
    EXPECT_EQ(feeCallArguments(v2, "1001").last(),
              QVariantList({"260003", "D02", "P01", "P01", 1000.0, "1001"}));
    // The recompute procedure follows the admission number: one ending in B is sent to the
    // outpatient procedure.
    EXPECT_EQ(recomputeProcedure("12345"), "Billing..sp_Pars_RecomputeInpatient");
    EXPECT_EQ(recomputeProcedure("12345B"), "Billing..sp_Pars_RecomputeOutpatient");
}

// Builds a loaded row: primary flag, stored slot index, account, a company name made from the
// account, amount, and two more values left empty.
LoadedRow row(bool primary, const QString& account, QVariant index = {}, QVariant amount = {}) {
    return {primary, index, account, "CO " + account, amount, {}, {}};
}

// Rows with no stored index fill slots 0, 1, 2, 4 and 5 in order. The seventh row has no slot
// left. The primary row does not replace the account already in slot 3. A row without an amount
// leaves the slot's total as it was: slot 1 keeps "keep", while slot 0's 1 becomes 1.00.
TEST(TransferLoad, FirstGenerationPlacement) {
    TransferState s = editor(Generation::First);
    s.slot(3).account = "OWN";
    s.slot(1).total = "keep";
    placeRows(s, {row(true, "P"), row(false, "A", {}, 1), row(false, "B"), row(false, "C"),
                  row(false, "D"), row(false, "E"), row(false, "F")});
    EXPECT_EQ(s.slotAt(3).account, "OWN");
    EXPECT_EQ(s.slotAt(0).total, "1.00");
    EXPECT_EQ(s.slotAt(1).total, "keep");
    const std::pair<int, QString> placed[] = {{0, "A"}, {1, "B"}, {2, "C"}, {4, "D"}, {5, "E"}};
    for (const auto& [slot, account] : placed)
        EXPECT_EQ(s.slotAt(slot).account, account);
}

// A bill the ten-account editor split among eight companies, in its slots 0-3 and 5-8, and a
// slot without an account (no company's): the first generation's five partition slots take the
// first five; the other three are kept, their shares off the primary's, and the save sends every
// company in the slot it is stored in, with its fee list.
TEST(TransferLoad, FirstGenerationKeepsTheCompaniesPastItsSlots) {
    TransferState s = editor(Generation::First, "10000", "2000");
    // The primary's stored 8400 is the 12,000 bill less the eight companies' 100 + 200 + ... + 800
    // = 3,600.
    QVector<LoadedRow> rows{row(true, "P", {}, 8400)};
    const int storedSlots[] = {0, 1, 2, 3, 5, 6, 7, 8};
    for (int k = 0; k < 8; ++k)
        rows << LoadedRow{false, storedSlots[k], QStringLiteral("A%1").arg(k),
                          QStringLiteral("CO %1").arg(k), 100 * (k + 1), 100 * (k + 1), 0};
    // A row with a blank account, stored at index 4, is slipped in among them. It takes no
    // partition and is not counted as a company.
    rows.insert(4, row(false, " ", 4, 50));
    placeRows(s, rows);
    const std::pair<int, QString> shown[] = {{0, "A0"}, {1, "A1"}, {2, "A2"}, {4, "A3"}, {5, "A4"}};
    for (const auto& [slot, account] : shown)
        EXPECT_EQ(s.slotAt(slot).account, account);
    // Companies past the five partitions are kept aside under their stored index, with totals
    // formatted like the boxes.
    ASSERT_EQ(s.unshown.keys(), QList<int>({6, 7, 8}));
    EXPECT_EQ(s.unshown.value(8).account, "A7");
    EXPECT_EQ(s.unshown.value(8).total, "800.00");
    EXPECT_EQ(unshownCompaniesNote(s),
              "This bill is split among 8 companies; the partitions here show the first 5. The "
              "other 3 are kept as they are saved: CO 5 (600.00), CO 6 (700.00), CO 7 (800.00).");

    // The kept companies' shares still count against the primary: 12,000 - 3,600 = 8,400.00 total
    // and 10,000 - 3,600 = 6,400.00 hospital.
    recomputePrimary(s, true);
    EXPECT_EQ(s.slotAt(3).total, "8,400.00");
    EXPECT_EQ(s.slotAt(3).hospital, "6,400.00");
    s.slot(3).account = "P";
    EXPECT_FALSE(validatePartition(s, "Billing"));

    // A partition slot naming a company kept past them again is cleared; the kept one stays.
    s.slot(4).account = "A6";
    // Repeated accounts are also checked against the kept companies, and the kept company always
    // wins.
    EXPECT_TRUE(clearDuplicates(s));
    EXPECT_EQ(s.slotAt(4).account, "");
    EXPECT_EQ(s.unshown.value(7).account, "A6");
    s.slot(4).account = "B3";

    // With kept companies the save uses the larger procedure and its 46-value layout, sending each
    // company at its stored index. B3 takes the place of A3, which was loaded from index 3. Index
    // 4, the blank row's, is sent empty. 24 and 33 are the hospital shares of the primary and of
    // A7.
    EXPECT_EQ(partitionProcedure(s), "Billing..sp_PARS_MultipleCompany_Ver2");
    const QVariantList a = partitionArguments(s, "1001");
    ASSERT_EQ(a.size(), 46);
    EXPECT_EQ(a.mid(1, 11),
              QVariantList({"P", "A0", "A1", "A2", "B3", "", "A4", "A5", "A6", "A7", ""}));
    EXPECT_EQ(a.mid(12, 11), QVariantList({8400.0, 100.0, 200.0, 300.0, 400.0, 0.0, 500.0, 600.0,
                                           700.0, 800.0, 0.0}));
    EXPECT_EQ(a.value(24), 6400.0);
    EXPECT_EQ(a.value(33), 800.0);
    // Fee rows of kept companies are sent as well, each with the primary account as the fourth
    // value.
    s.slot(0).fees = {{"D01", "X", "100", ""}};
    s.unshown[8].fees = {{"D02", "Y", "250", ""}};
    EXPECT_EQ(feeCallArguments(s, "1001"),
              QVector<QVariantList>({{"260003", "D01", "A0", "P", 100.0, "1001"},
                                     {"260003", "D02", "A7", "P", 250.0, "1001"}}));

    // Five companies or fewer: the first generation's own save.
    TransferState five = editor(Generation::First);
    // The primary and three companies fit the partitions, so nothing is kept aside, the note is
    // empty and the first generation's own procedure is used.
    placeRows(five, rows.mid(0, 4));
    EXPECT_TRUE(five.unshown.isEmpty());
    EXPECT_EQ(unshownCompaniesNote(five), "");
    EXPECT_EQ(partitionProcedure(five), "Billing..sp_PARS_MultipleCompany");
}

// With no stored index, the second generation fills slots 0, 1, 2 and 4, so D lands in slot 4 and
// slot 3 stays empty.
TEST(TransferLoad, SecondGenerationPlacement) {
    TransferState s = editor(Generation::Second);
    placeRows(s, {row(false, "A"), row(false, "B"), row(false, "C"), row(false, "D")});
    EXPECT_EQ(s.slotAt(4).account, "D");
    EXPECT_EQ(s.slotAt(3).account, "");

    TransferState t = editor(Generation::Second);
    // A stored index given as text is used like a number. The primary goes to slot 13 whatever its
    // index. An index of 12 creates no slot box.
    placeRows(t, {row(false, "A", 5), row(false, "B", "3"), row(false, "C"), row(true, "P", 7),
                  row(false, "X", "12")});
    EXPECT_EQ(t.slotAt(5).account, "A");
    EXPECT_EQ(t.slotAt(3).account, "B");
    EXPECT_EQ(t.slotAt(2).account, "C");
    EXPECT_EQ(t.slotAt(13).account, "P");
    EXPECT_FALSE(t.slotBoxes.contains(12));

    TransferState u = editor(Generation::Second);
    // Two rows stored at index 1: the later one sets the account and company. Because it has no
    // amount, the earlier row's 100.00 total stays.
    placeRows(u, {row(false, "A", 1, 100), row(false, "B", 1)});
    EXPECT_EQ(u.slotAt(1).account, "B");
    EXPECT_EQ(u.slotAt(1).company, "CO B");
    EXPECT_EQ(u.slotAt(1).total, "100.00");
}

} // namespace
