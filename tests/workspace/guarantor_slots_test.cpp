/*
 * Checks how guarantor rows are placed in the numbered slots of the guarantor boxes. slotLayout
 * gives the primary slot and the other slots for a workspace's generation and patient kind.
 * allocateSlots assigns rows to slots of that layout, and GuarantorSlotBoxes clears, loads and
 * marks the boxes of those slots. Placement tests feed rows built by row() and indexedRow()
 * straight to allocateSlots, while box tests fill or load the boxes and read back their texts and
 * tags. DemoSlots loads rows from the demo session's admissions through loadGuarantorRows.
 */
#include "session_fixture.h"
#include "workspace/guarantor_slot_boxes.h"
#include "workspace/guarantor_slots.h"

#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using workspace::GuarantorRow;

// A first-generation in-patient workspace, with primary slot 3 and others 0 to 5.
const workspace::WorkspaceKind kInPatientV1{workspace::Generation::First,
                                            workspace::PatientKind::InPatient};

// An unindexed row whose account and company are both the given text, with no amount and no fee.
GuarantorRow row(bool primary, const char* account) {
    return {primary, QString::fromLatin1(account), {}, {}, QString::fromLatin1(account), {}, {}};
}

QMap<QString, int> slotsOf(const QVector<GuarantorRow>& rows) {
    // Keyed by account, so a later row with the same account overwrites the slot of an earlier
    // one.
    QMap<QString, int> filled;
    for (const auto& a : workspace::allocateSlots(rows, workspace::slotLayout(kInPatientV1)))
        filled[a.row.accountNum] = a.slot;
    return filled;
}

// The primary goes to slot 3 wherever it stands, and A and B, the first and second others, take 0
// and 1.
TEST(SlotAllocation, PrimaryToSlotThreeOthersInOrder) {
    const QMap<QString, int> expected{{"A", 0}, {"P", 3}, {"B", 1}};
    EXPECT_EQ(slotsOf({row(false, "A"), row(true, "P"), row(false, "B")}), expected);
}

// Others run 0, 1, 2, 4, 5 around the primary slot, and once those five are full the sixth, F,
// gets no slot and no entry.
TEST(SlotAllocation, FiveOthersFillZeroToFiveSkippingThreeTheSixthIsDropped) {
    const QMap<QString, int> expected{{"A", 0}, {"B", 1}, {"C", 2}, {"D", 4}, {"E", 5}, {"P", 3}};
    EXPECT_EQ(slotsOf({row(false, "A"), row(false, "B"), row(false, "C"), row(false, "D"),
                       row(false, "E"), row(false, "F"), row(true, "P")}),
              expected);
}

// Both primaries come back, and the later one holds slot 3.
TEST(SlotAllocation, TheLastPrimaryRowWins) {
    const auto assigned = workspace::allocateSlots({row(true, "P1"), row(true, "P2")},
                                                   workspace::slotLayout(kInPatientV1));
    ASSERT_EQ(assigned.size(), 2);
    EXPECT_EQ(assigned.back().slot, 3);
    EXPECT_EQ(assigned.back().row.accountNum, QStringLiteral("P2"));
}

struct LayoutCase {
    workspace::Generation generation;
    workspace::PatientKind patient;
    QVector<int> order;
};

void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << "generation " << int(c.generation) << " kind " << int(c.patient);
}

class SlotLayouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(SlotLayouts, PrimaryFirstThenTheOthers) {
    EXPECT_EQ(workspace::slotLayout({GetParam().generation, GetParam().patient}).all(),
              GetParam().order);
}

// The second-generation in-patient layout has primary 13 and others 0 to 9, and every other layout
// keeps 3 as primary.
INSTANTIATE_TEST_SUITE_P(Cases, SlotLayouts,
                         ::testing::Values(LayoutCase{workspace::Generation::First,
                                                      workspace::PatientKind::InPatient,
                                                      {3, 0, 1, 2, 4, 5}},
                                           LayoutCase{workspace::Generation::First,
                                                      workspace::PatientKind::OutPatient,
                                                      {3, 0, 1, 2, 4, 5}},
                                           LayoutCase{workspace::Generation::Second,
                                                      workspace::PatientKind::InPatient,
                                                      {13, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
                                           LayoutCase{workspace::Generation::Second,
                                                      workspace::PatientKind::OutPatient,
                                                      {3, 0, 1, 2, 4, 5, 6, 7, 8, 9, 10}}));

TEST(OpenSlots, WithNoWorkspaceOpenTheSlotsAreEmpty) {
    // With no workspace open, every reading is empty or false.
    workspace::GuarantorSlots& open = workspace::openSlots(kInPatientV1);
    EXPECT_TRUE(open.slotIndexes().isEmpty());
    EXPECT_EQ(open.billingDate(), QString());
    EXPECT_EQ(open.company(3), QString());
    EXPECT_FALSE(open.accountListVisible());
}

class SlotBoxes : public ::testing::Test {
protected:
    QWidget parent;
    // Declared after parent, so the parent exists when the boxes are built.
    workspace::GuarantorSlotBoxes boxes{workspace::slotLayout(kInPatientV1), &parent};
};

TEST_F(SlotBoxes, ClearingKeepsThePrimaryAmountAndEveryTag) {
    for (int slot : boxes.layout().all()) {
        boxes.txtAccountTransfer(slot)->setText(QStringLiteral("X"));
        boxes.txtCompany(slot)->setText(QStringLiteral("X"));
        boxes.txtTransferAmount(slot)->setText(QStringLiteral("1.00"));
        boxes.setTag(slot, QStringLiteral("2.00"));
    }
    // Clearing empties account, company and amount in every slot except slot 3's amount, and
    // leaves the tags, which hold the fees, alone.
    boxes.ClearGuarantorSlots();
    for (int slot : boxes.layout().all()) {
        EXPECT_EQ(boxes.txtAccountTransfer(slot)->text(), QString());
        EXPECT_EQ(boxes.txtCompany(slot)->text(), QString());
        EXPECT_EQ(boxes.txtTransferAmount(slot)->text(),
                  slot == 3 ? QStringLiteral("1.00") : QString());
        EXPECT_EQ(boxes.tag(slot), QStringLiteral("2.00"));
    }
}

TEST_F(SlotBoxes, NullAmountLeavesTheTextNullFeeLeavesTheTag) {
    boxes.setTag(0, QStringLiteral("9.00"));
    // C1 has neither amount nor fee, so slot 0 keeps an empty amount and its 9.00 tag. C2's 1234.5
    // and 800 show grouped, with two places.
    boxes.LoadGuarantorSlots(
        {{false, QStringLiteral("C1"), QVariant(), QVariant(), QStringLiteral("ACME"), {}, {}},
         {false, QStringLiteral("C2"), 1234.5, 800, QStringLiteral("BETA"), {}, {}}});
    EXPECT_EQ(boxes.txtTransferAmount(0)->text(), QString());
    EXPECT_EQ(boxes.tag(0), QStringLiteral("9.00"));
    EXPECT_EQ(boxes.txtTransferAmount(1)->text(), QStringLiteral("1,234.50"));
    EXPECT_EQ(boxes.tag(1), QStringLiteral("800.00"));
    EXPECT_EQ(boxes.txtCompany(1)->text(), QStringLiteral("BETA"));
}

class SecondInPatientSlotBoxes : public ::testing::Test {
protected:
    QWidget parent;
    // Second-generation in-patient boxes, with primary slot 13 and others 0 to 9.
    workspace::GuarantorSlotBoxes boxes{
        workspace::slotLayout({workspace::Generation::Second, workspace::PatientKind::InPatient}),
        &parent};

    void fillEverySlot() {
        for (int slot : boxes.layout().all()) {
            boxes.txtAccountTransfer(slot)->setText(QStringLiteral("X"));
            boxes.txtCompany(slot)->setText(QStringLiteral("X"));
            boxes.txtTransferAmount(slot)->setText(QStringLiteral("1.00"));
            boxes.setTag(slot, QStringLiteral("2.00"));
        }
    }
    // Unlike slot 3 of the first generation, which keeps only its amount, slot 13 keeps all three
    // texts while every other slot is emptied and all tags stay 2.00.
    void expectOnlyThePrimaryKept() {
        for (int slot : boxes.layout().others) {
            EXPECT_EQ(boxes.txtAccountTransfer(slot)->text(), QString()) << slot;
            EXPECT_EQ(boxes.txtCompany(slot)->text(), QString()) << slot;
            EXPECT_EQ(boxes.txtTransferAmount(slot)->text(), QString()) << slot;
        }
        for (int slot : boxes.layout().all())
            EXPECT_EQ(boxes.tag(slot), QStringLiteral("2.00")) << slot;
        EXPECT_EQ(boxes.txtAccountTransfer(13)->text(), QStringLiteral("X"));
        EXPECT_EQ(boxes.txtCompany(13)->text(), QStringLiteral("X"));
        EXPECT_EQ(boxes.txtTransferAmount(13)->text(), QStringLiteral("1.00"));
    }
};

TEST_F(SecondInPatientSlotBoxes, ClearingKeepsSlotThirteenAndEveryTag) {
    fillEverySlot();
    boxes.ClearGuarantorSlots();
    expectOnlyThePrimaryKept();
}

TEST_F(SecondInPatientSlotBoxes, LoadingNoRowsLeavesSlotThirteen) {
    fillEverySlot();
    // Loading no rows empties the other slots just as clearing does.
    boxes.LoadGuarantorSlots({});
    expectOnlyThePrimaryKept();
}

TEST_F(SecondInPatientSlotBoxes, RowsGoToTheirSlotsWithTheirAmountsAndFees) {
    // The primary row goes to 13 and shows an empty amount for its null one. The others go to the
    // slots in their last field, 3 and 7, and C1's fee of 1500 becomes the tag 1,500.00.
    boxes.LoadGuarantorSlots(
        {{true, QStringLiteral("H1"), QVariant(), QVariant(), QStringLiteral("OWN"), {}, {}},
         {false, QStringLiteral("C1"), 500, 1500, QStringLiteral("ACME"), QVariant(), 3},
         {false, QStringLiteral("C2"), 250, QVariant(), QStringLiteral("BETA"), QVariant(), 7}});
    EXPECT_EQ(boxes.txtAccountTransfer(13)->text(), QStringLiteral("H1"));
    EXPECT_EQ(boxes.txtTransferAmount(13)->text(), QString());
    EXPECT_EQ(boxes.txtCompany(3)->text(), QStringLiteral("ACME"));
    EXPECT_EQ(boxes.txtTransferAmount(3)->text(), QStringLiteral("500.00"));
    EXPECT_EQ(boxes.tag(3), QStringLiteral("1,500.00"));
    EXPECT_EQ(boxes.txtAccountTransfer(7)->text(), QStringLiteral("C2"));
    EXPECT_EQ(boxes.txtTransferAmount(7)->text(), QStringLiteral("250.00"));
}

struct PersonalCase {
    const char* hospNumShown;
    const char* company;
};

void PrintTo(const PersonalCase& c, std::ostream* out) {
    *out << '[' << c.hospNumShown << ']';
}

// Reuses the first-generation boxes, whose primary slot is 3.
class PersonalSlot : public SlotBoxes, public ::testing::WithParamInterface<PersonalCase> {};

TEST_P(PersonalSlot, OnlyAnExactMatchOfTheHospitalNumber) {
    boxes.txtAccountTransfer(3)->setText(QStringLiteral("H001"));
    boxes.txtCompany(3)->setText(QStringLiteral("OWN"));
    // PERSONAL replaces the company only when the given number equals slot 3's account exactly, so
    // a change of case or a trailing blank leaves OWN.
    boxes.markPersonal(QString::fromLatin1(GetParam().hospNumShown));
    EXPECT_EQ(boxes.txtCompany(3)->text(), QString::fromLatin1(GetParam().company));
}

INSTANTIATE_TEST_SUITE_P(Cases, PersonalSlot,
                         ::testing::Values(PersonalCase{"H001", "PERSONAL"},
                                           PersonalCase{"h001", "OWN"},
                                           PersonalCase{"H001 ", "OWN"}));

} // namespace

namespace {

// A row named by its account: "P..." is primary, "A@7" carries the editor's slot 7.
GuarantorRow indexedRow(const QString& spec) {
    // Splitting at '@' means "A@" yields an empty index text and "A" yields none at all.
    const QStringList parts = spec.split(QLatin1Char('@'));
    GuarantorRow r = row(spec.startsWith(QLatin1Char('P')), parts[0].toLatin1().constData());
    // Indexes 10 and -1 go in as numbers and every other index as its text, so both kinds of value
    // are covered.
    if (parts.size() > 1)
        r.accountIndex = parts[1] == QLatin1String("10")   ? QVariant(10)
                         : parts[1] == QLatin1String("-1") ? QVariant(-1)
                                                           : QVariant(parts[1]);
    return r;
}

struct PlacementCase {
    const char* name;
    workspace::Generation generation;
    QStringList rows;
    QMap<int, QString> expected; // the slot each account ends in; later rows replace earlier
    // Out-patient unless a case says otherwise.
    workspace::PatientKind patient = workspace::PatientKind::OutPatient;
};

class SlotPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(SlotPlacement, ByTheEditorsSlotOrTheRunningIndex) {
    QVector<GuarantorRow> rows;
    for (const QString& spec : GetParam().rows)
        rows.push_back(indexedRow(spec));
    // Keyed by slot, so where two rows share a slot the map shows the later one.
    QMap<int, QString> placed;
    const auto layout =
        workspace::slotLayout({GetParam().generation, GetParam().patient});
    for (const auto& a : workspace::allocateSlots(rows, layout))
        placed[a.slot] = a.row.accountNum;
    EXPECT_EQ(placed, GetParam().expected);
}

constexpr auto kFirst = workspace::Generation::First;
constexpr auto kSecond = workspace::Generation::Second;
constexpr auto kIn = workspace::PatientKind::InPatient;

// In the second-generation out-patient layout, indexes such as 0, 6, 7, 8 and 9 name their own
// slot, while 3, even with a trailing blank, maps to 10. Unindexed rows take running positions 0,
// 1, 2, 4, 5 and nothing after. Each non-primary row, indexed or skipped, uses up a position, so C
// in "P, A, B@7, C" gets 2. Indexes naming no slot, such as x, 12, -1 or the number 10, skip the
// row. In-patient takes the index as the slot, 13 included, and the first generation ignores
// indexes.
INSTANTIATE_TEST_SUITE_P(
    Cases, SlotPlacement,
    ::testing::Values(
        PlacementCase{"UnindexedSixthDropped",
                      kSecond,
                      {"P", "A", "B", "C", "D", "E", "F"},
                      {{3, "P"}, {0, "A"}, {1, "B"}, {2, "C"}, {4, "D"}, {5, "E"}}},
        PlacementCase{"IndexedSecondRowThirdInSlotTwo",
                      kSecond,
                      {"P", "A", "B@7", "C"},
                      {{3, "P"}, {0, "A"}, {7, "B"}, {2, "C"}}},
        PlacementCase{"IndexedAfterTheFifth",
                      kSecond,
                      {"A", "B", "C", "D", "E", "F@6", "G@8"},
                      {{0, "A"}, {1, "B"}, {2, "C"}, {4, "D"}, {5, "E"}, {6, "F"}, {8, "G"}}},
        PlacementCase{"EditorsSlotThreeToSlotTen",
                      kSecond,
                      {"P", "A@0", "B@3", "C@7"},
                      {{3, "P"}, {0, "A"}, {10, "B"}, {7, "C"}}},
        PlacementCase{"SlotNine", kSecond, {"A@9"}, {{9, "A"}}},
        PlacementCase{"IndexAsTextWithBlanks", kSecond, {"A@3 "}, {{10, "A"}}},
        PlacementCase{"IndexesNamingNoSlotAreSkipped",
                      kSecond,
                      {"A@x", "B@10", "C@12", "D@-1", "E"},
                      {{5, "E"}}},
        PlacementCase{"EmptyIndexIsNone", kSecond, {"A@", "B"}, {{0, "A"}, {1, "B"}}},
        PlacementCase{"TheLaterPrimary", kSecond, {"P1", "A", "P2"}, {{3, "P2"}, {0, "A"}}},
        PlacementCase{"TheFirstGenerationIgnoresIndexes",
                      kFirst,
                      {"P", "A@7", "B@3"},
                      {{3, "P"}, {0, "A"}, {1, "B"}}},
        PlacementCase{"InPatientIndexIsTheSlot",
                      kSecond,
                      {"P", "G1@4", "G2@0"},
                      {{13, "P"}, {4, "G1"}, {0, "G2"}},
                      kIn},
        PlacementCase{"InPatientRunningPositionTakesSlotThree",
                      kSecond,
                      {"A", "P", "B", "C@", "D", "E"},
                      {{0, "A"}, {13, "P"}, {1, "B"}, {2, "C"}, {3, "D"}, {4, "E"}},
                      kIn},
        PlacementCase{"InPatientIndexedRowStillCounts",
                      kSecond,
                      {"A@7", "B"},
                      {{7, "A"}, {1, "B"}},
                      kIn},
        PlacementCase{"InPatientIndexAsText", kSecond, {"A@3"}, {{3, "A"}}, kIn},
        PlacementCase{"InPatientIndexThirteenIsThePrimarySlot",
                      kSecond,
                      {"A@13"},
                      {{13, "A"}},
                      kIn},
        PlacementCase{"InPatientIndexNamingNoSlotSkipped",
                      kSecond,
                      {"X@11", "A", "Y@10", "Z@-1"},
                      {{1, "A"}},
                      kIn},
        PlacementCase{"InPatientEleventhUnindexedSkipped",
                      kSecond,
                      {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K"},
                      {{0, "A"},
                       {1, "B"},
                       {2, "C"},
                       {3, "D"},
                       {4, "E"},
                       {5, "F"},
                       {6, "G"},
                       {7, "H"},
                       {8, "I"},
                       {9, "J"}},
                      kIn}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// The demo's partitioned admissions as each generation's workspace places their accounts.
class DemoSlots : public DemoSessionTest {
protected:
    // Loads the admission's rows into in-patient boxes of the given generation and returns each
    // filled non-primary slot as account and amount.
    QMap<int, QString> placed(workspace::Generation generation, const char* idNum,
                              workspace::GuarantorProcedure procedure) {
        QWidget parent;
        workspace::GuarantorSlotBoxes boxes{
            workspace::slotLayout({generation, workspace::PatientKind::InPatient}), &parent};
        boxes.LoadGuarantorSlots(
            workspace::loadGuarantorRows(QString::fromLatin1(idNum), procedure));
        QMap<int, QString> accounts;
        for (int slot : boxes.layout().others)
            if (!boxes.txtAccountTransfer(slot)->text().isEmpty())
                accounts[slot] = boxes.txtAccountTransfer(slot)->text() + QLatin1Char(' ') +
                                 boxes.txtTransferAmount(slot)->text();
        return accounts;
    }
};

TEST_F(DemoSlots, TheTenAccountPartitionStandsInItsSlotsInTheSecondGeneration) {
    const QMap<int, QString> bySlot{
        {0, "C0002 1,500.00"}, {3, "C0001 1,000.00"}, {7, "C0003 800.00"}};
    // The second generation with Ver3 puts the accounts at 0, 3 and 7, out of row order, while the
    // first generation with Ver2 puts the same accounts and amounts at 0, 1 and 2.
    EXPECT_EQ(placed(workspace::Generation::Second, "260004", workspace::GuarantorProcedure::Ver3),
              bySlot);
    const QMap<int, QString> inOrder{
        {0, "C0002 1,500.00"}, {1, "C0001 1,000.00"}, {2, "C0003 800.00"}};
    EXPECT_EQ(placed(workspace::Generation::First, "260004", workspace::GuarantorProcedure::Ver2),
              inOrder);
}

TEST_F(DemoSlots, WithoutSlotRowsTheMastersAccountsFillTheFirstSlots) {
    // Both accounts come back by running position, 0 and 1, with their own amounts.
    const QMap<int, QString> expected{{0, "C0002 10,000.00"}, {1, "C0001 5,000.00"}};
    EXPECT_EQ(placed(workspace::Generation::Second, "260003", workspace::GuarantorProcedure::Ver3),
              expected);
}

} // namespace
