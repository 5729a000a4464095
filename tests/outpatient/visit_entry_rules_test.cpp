// Where a visit's charge entry and posting part from an admission's, over the shared code.
#include "app/program_state.h"
#include "components/code_records.h"
#include "db/db_error.h"
#include "db/procedure_registry.h"
#include "session_fixture.h"
#include "workspace/charge_entry_grid.h"
#include "workspace/charge_posting.h"
#include "workspace/entry_page.h"

#include <gtest/gtest.h>

using namespace workspace;

namespace {

// Passed to every rule call below so the results are a visit's; one call leaves it to the default
// to show the difference.
constexpr EntryRules kVisit = EntryRules::Visit;

// Each case gives the kind setting, WithItems, DrCr and code, and expects the Price and Item Code
// locks and the next column. A nullopt means the rule leaves that lock as it was. With the setting
// off, an empty WithItems leaves both locks and goes to Item Code. With it on, an empty value acts
// like N: LB locks Price, RM locks Item Code and moves to Doc. Num, and a P-kind MD locks neither.
TEST(VisitEntryRules, DeptCodeInUpdateBill) {
    struct Case {
        bool emptyByKind; // the second generation's setting
        const char *withItems, *drCr, *code;
        std::optional<bool> lockPrice, lockItemCode;
        int next;
    };
    const Case cases[] = {
        {false, "Y", "D", "LB", false, false, colItemCode},
        {false, "N", "P", "MD", false, false, colItemCode}, // an admission leaves Price as it is
        {false, "N", "D", "LB", true, false, colItemCode},
        {false, "N", "D", "RM", false, true, colDocNum},
        {false, "", "D", "LB", std::nullopt, std::nullopt, colItemCode},
        {false, "", "D", "RM", std::nullopt, std::nullopt, colItemCode},
        {true, "Y", "D", "LB", false, false, colItemCode},
        {true, "N", "P", "MD", false, false, colItemCode},
        {true, "N", "D", "LB", true, false, colItemCode},
        {true, "N", "D", "RM", false, true, colDocNum},
        {true, "", "D", "LB", true, false, colItemCode},
        {true, "", "D", "RM", false, true, colDocNum},
        {true, "", "P", "MD", false, false, colItemCode},
    };
    for (const Case& c : cases) {
        const DeptCodeRule rule =
            deptCodeRule(c.withItems, c.drCr, c.code, "", kVisit, c.emptyByKind);
        // Failure label: the setting as 0 or 1 followed by the three strings, for example 1NDLB.
        const std::string at = std::to_string(c.emptyByKind) + c.withItems + c.drCr + c.code;
        EXPECT_EQ(rule.lockPrice, c.lockPrice) << at;
        EXPECT_EQ(rule.lockItemCode, c.lockItemCode) << at;
        EXPECT_EQ(rule.nextColumn, c.next) << at;
    }
    // With the visit argument left to its default, a P-kind code gets no Price lock at all
    // (nullopt), where the visit cases above get false.
    EXPECT_EQ(deptCodeRule("N", "P", "MD", "").lockPrice, std::nullopt);
    // No client prices a visit's room line from a room rate.
    const DeptCodeRule room = deptCodeRule("N", "D", "RA", "ZUMA", kVisit);
    EXPECT_FALSE(room.priceFromRoomRate);
    EXPECT_FALSE(room.lockAmount);
}

// The code is passed twice, as the line's code and as the last accepted one. XR locks Price and
// moves to Quantity unless WithItems is Y, which leaves Price open and moves to Price. An empty
// WithItems acts like N here. MD goes straight to Amount, and PH goes to Price.
TEST(VisitEntryRules, DocNumGoesByTheLastAcceptedCode) {
    struct Case {
        const char *withItems, *code;
        bool lockPrice;
        int next;
    };
    const Case cases[] = {{"N", "XR", true, colQuantity},
                          {"", "XR", true, colQuantity},
                          {"Y", "XR", false, colPrice},
                          {"N", "MD", false, colAmount},
                          {"N", "PH", false, colPrice}};
    for (const Case& c : cases) {
        const DocNumRule rule = docNumRule(c.withItems, c.code, c.code, kVisit);
        EXPECT_EQ(rule.lockPrice, c.lockPrice) << c.withItems << c.code;
        EXPECT_EQ(rule.nextColumn, c.next) << c.withItems << c.code;
    }
}

// PY and FP are refused as payments only when the reference starts with OR in upper case. CS9 and
// or1 pass, and so does a non-payment code with an OR reference. Price is amount divided by
// quantity: 1500 / 3 = 500.00, with the amount shown as 1,500.00. With quantity 0 the price equals
// the amount, 500.00.
TEST(VisitEntryRules, AdjustPick) {
    using R = AdjustPick::Refusal;
    const base::Money none;
    EXPECT_EQ(adjustPick("PY", "OR123", 1, none, kVisit).refusal, R::Payment);
    EXPECT_EQ(adjustPick("FP", "OR9", 1, none, kVisit).refusal, R::Payment);
    EXPECT_EQ(adjustPick("PY", "CS9", 1, none, kVisit).refusal, R::None);
    EXPECT_EQ(adjustPick("FP", "or1", 1, none, kVisit).refusal, R::None);
    EXPECT_EQ(adjustPick("LB", "OR5", 1, none, kVisit).refusal, R::None);
    // A visit's posted line of negative quantity may be picked.
    EXPECT_EQ(adjustPick("LB", "C1", -1, none, kVisit).refusal, R::None);
    AdjustPick pick = adjustPick("LB", "C1", 3, base::Money::fromString("1500"), kVisit);
    EXPECT_EQ(pick.price, "500.00");
    EXPECT_EQ(pick.amount, "1,500.00");
    pick = adjustPick("LB", "C1", 0, base::Money::fromString("500"), kVisit);
    EXPECT_EQ(pick.price, "500.00");
}

// The drawing function counts its calls and always returns S. In Update Bill each case draws once.
// Every line gets S except that a first line carrying a reference gets an empty one. In Adjust
// Bill each line keeps its own Doc. Num, and one draw happens only when a line's reference is
// empty.
TEST(VisitEntryRules, ReferencesPerMode) {
    struct Case {
        QString mode;
        QStringList docNums;
        QStringList references;
        int draws;
    };
    const QString u = updateBillMode(), a = adjustBillMode();
    const Case cases[] = {
        {u, {"", "", ""}, {"S", "S", "S"}, 1},
        {u, {"", "R7", ""}, {"S", "S", "S"}, 1},
        {u, {"R7", ""}, {"", "S"}, 1},
        {a, {"R5", ""}, {"R5", ""}, 1},
        {a, {"R5"}, {"R5"}, 0},
    };
    for (const Case& c : cases) {
        int draws = 0;
        SlipReferences refs(
            [&draws] {
                ++draws;
                return QStringLiteral("S");
            },
            kVisit);
        QStringList got;
        for (const QString& d : c.docNums)
            got << refs.forLine(c.mode, d);
        EXPECT_EQ(got, c.references) << c.mode.toStdString() << c.docNums.join(',').toStdString();
        EXPECT_EQ(draws, c.draws) << c.docNums.join(',').toStdString();
    }
}

// Update Bill, matched regardless of case, keeps the amount as typed. Any other mode, including an
// empty one, negates it: 1,250.00 becomes 1250.00 or -1250.00. Text that does not parse gives
// 0.00.
TEST(VisitEntryRules, PostedAmounts) {
    EXPECT_EQ(postedAmountText("UPDATE BILL", "1,250.00"), "1250.00");
    EXPECT_EQ(postedAmountText("ADJUST BILL", "1,250.00"), "-1250.00");
    EXPECT_EQ(postedAmountText("update bill", "100"), "100.00");
    EXPECT_EQ(postedAmountText("", "150"), "-150.00");
    EXPECT_EQ(postedAmountText("ADJUST BILL", "abc"), "0.00");
}

// The visit page takes 15 items in a 40-row, 16-column grid. Its save passes 13 arguments per line
// and a reversal 20, and its slips start with BI1. The admission page's limit message names 40
// items and its slips start with BI2.
TEST(VisitEntryRules, SettingsOfTheVisitsPage) {
    const EntryPageSettings page = outPatientEntryPage();
    EXPECT_EQ(page.grid.limitMessage, "Data entry is limited to 15 items only.");
    EXPECT_EQ(page.grid.rowCount, 40);
    EXPECT_EQ(page.grid.columnCount, 16);
    EXPECT_EQ(page.grid.phicRefusal,
              "Cannot proceed on charging PHIC Expiration date has reached its limit!");
    EXPECT_EQ(page.posting.saveChargesArguments, 13);
    EXPECT_EQ(page.posting.reversalArguments, 20);
    EXPECT_EQ(page.posting.slipPrefix, "BI1");
    EXPECT_EQ(page.deleteRowCaption, "Delete");
    EXPECT_FALSE(page.auditRemarks);
    EXPECT_FALSE(page.grid.emptyWithItemsByKind);
    // The second generation's page differs only in its fifteen lines and the empty WithItems.
    const EntryPageSettings second = secondOutPatientEntryPage();
    EXPECT_EQ(second.grid.rowCount, 16);
    EXPECT_TRUE(second.grid.emptyWithItemsByKind);
    EXPECT_EQ(second.grid.limitMessage, page.grid.limitMessage);
    EXPECT_EQ(second.grid.columnCount, page.grid.columnCount);
    EXPECT_EQ(second.grid.adjustNextColumn, page.grid.adjustNextColumn);
    EXPECT_EQ(second.posting.slipPrefix, page.posting.slipPrefix);
    EXPECT_EQ(second.deleteRowCaption, page.deleteRowCaption);
    const EntryPageSettings admission = inPatientEntryPage();
    EXPECT_EQ(admission.grid.limitMessage, "Data entry is limited to 40 items only.");
    EXPECT_EQ(admission.posting.slipPrefix, "BI2");
}

// C gives RateC rounded to two places (350.456 becomes 350.46), A gives RateA, and B, left unset
// on the item, gives 0.
TEST(VisitEntryRules, RateLetterPrices) {
    components::RatedItem item;
    item.RateA = base::Money::fromString("1250.5");
    item.RateC = base::Money::fromString("350.456");
    EXPECT_DOUBLE_EQ(roomClassPrice("C", item), 350.46);
    EXPECT_DOUBLE_EQ(roomClassPrice("A", item), 1250.5);
    EXPECT_DOUBLE_EQ(roomClassPrice("B", item), 0);
}

// Posting a visit's lines through the landed stand-ins.
class VisitPosting : public SessionTest {
protected:
    // Clears the four activation flags and the client code so each test turns on only what it
    // needs. The save procedure is then wrapped to record how many arguments each posted line
    // carries.
    void SetUp() override {
        SessionTest::SetUp();
        logIn();
        testkit::addPatient(db);
        testkit::AdmissionSpec visit;
        visit.idNum = QStringLiteral("OP1");
        testkit::addAdmission(db, visit);
        app::gActivateRevenueMatch = app::gActivatePHICSOA = app::gActivateVatDoctor =
            app::gActivateBIRPrintSequence = 0;
        app::gClientCode.clear();
        // Counts the arguments of every posted line.
        auto& registry = db::ProcedureRegistry::instance();
        // Kept in the fixture so the wrapper can forward to it and TearDown can re-register it.
        m_original = *registry.find(kSave);
        registry.add(kSave, [this](db::Connection& c, const QVariantList& lines) {
            for (const QVariant& line : lines)
                argumentCounts << int(line.toList().size());
            // Forwards to the original so the lines are still written and posted() can read them.
            return m_original(c, lines);
        });
    }
    // The flags are program-wide globals, so they are cleared again to keep them from leaking into
    // later tests.
    void TearDown() override {
        db::ProcedureRegistry::instance().add(kSave, m_original);
        app::gActivateRevenueMatch = app::gActivatePHICSOA = app::gActivateVatDoctor =
            app::gActivateBIRPrintSequence = 0;
        SessionTest::TearDown();
    }

    // Quantity is always 1. The kind defaults to D and the reference to empty.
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

    static PostingAccount account() {
        return {QStringLiteral("OP1"),
                QStringLiteral("H0001"),
                QStringLiteral("1001"),
                QString(),
                QString(),
                QStringLiteral("N")};
    }

    // Posts through SaveTransactionEntries with the fixed account and visitPosting's settings.
    void save(const QString& mode, const std::vector<EntryLine>& lines) {
        SaveTransactionEntries(mode, account(), lines, visitPosting());
    }

    // RevenueID, RefNum, Amount and RequestDocID of the visit's lines, in posting order.
    QStringList posted() {
        QStringList out;
        for (db::Recordset r = db.query("SELECT RevenueID, RefNum, Amount, RequestDocID, "
                                        "PackageCode, DoctorsShare FROM Billing..tbBillOPDailyOut "
                                        "WHERE IDNum = 'OP1' ORDER BY LineID");
             !r.eof(); r.next())
            out << QStringList{r.text("RevenueID"),          r.text("RefNum"),
                               r.money("Amount").toString(), r.text("RequestDocID"),
                               r.text("PackageCode"),        r.text("DoctorsShare")}
                       .join('|');
        return out;
    }

    // Empty while no slip number has been stored.
    QString lastSlip() {
        return db.scalar("SELECT LastChargeSlipNumber FROM Billing..tbBillChargeSlip").toString();
    }

    // The save's lines, each with the arguments of Billing..sp_PARS_SaveCharges.
    const QString kSave = QStringLiteral("Billing..sp_PARS_SaveChargeLines");
    db::Procedure m_original;
    QList<int> argumentCounts;
};

// Both lines get the one slip BI1000000000000001, even the XR line typed with R7, and the
// requesting doctor D7 stays on the first line. Each line still carries 13 arguments with the BIR
// sequence and PHIC flags on.
TEST_F(VisitPosting, ThirteenArgumentsKeepTheRequestingDoctorUnderTheSlip) {
    app::gActivateBIRPrintSequence = 1;
    app::gActivatePHICSOA = 1;
    std::vector<EntryLine> lines{line("LB", "CBC", "250.00"), line("XR", "CXR", "1,000.00", "R7")};
    lines[0][colRequestDoc] = QStringLiteral("D7");
    save(updateBillMode(), lines);
    EXPECT_EQ(posted(), QStringList({"LB|BI1000000000000001|250.00|D7||",
                                     "XR|BI1000000000000001|1000.00|||"}));
    EXPECT_EQ(argumentCounts, QList<int>({13, 13}));
}

// The per-slip discount reset is replaced by a recorder. With PHIC statements on, the save must
// not call it and must still post its one line. The original is re-registered before the checks.
TEST_F(VisitPosting, NoPerSlipDiscountResetUnderPhicStatements) {
    app::gActivatePHICSOA = 1;
    QStringList called;
    auto& registry = db::ProcedureRegistry::instance();
    const QString perSlip =
        QStringLiteral("Billing..sp_BILLING_DeleteExistingDiscountDetails_PPCODE");
    const db::Procedure original = *registry.find(perSlip);
    registry.add(perSlip, [&called](db::Connection&, const QVariantList&) {
        called << QStringLiteral("PPCODE");
        return db::Recordset();
    });
    save(updateBillMode(), {line("LB", "CBC", "250.00")});
    registry.add(perSlip, original);
    EXPECT_TRUE(called.isEmpty());
    EXPECT_EQ(posted().size(), 1);
}

// FP lines with reference R1 exist on OP1 and on OP2. The Adjust Bill save reverses OP1's line at
// -100.00 and carries over its package code and doctor's-share flag, then posts RV negated to
// -1.00. One call has 20 arguments and one has 13. The OP2 line does not show because posted()
// reads OP1 only.
TEST_F(VisitPosting, AReversalPassesAllTwentyArguments) {
    db.execute("INSERT INTO Billing..tbBillOPDailyOut (IDNum, HospNum, RevenueID, ItemID, RefNum, "
               "Quantity, Amount, DrCr, PackageCode, DoctorsShare, TransDate) VALUES "
               "('OP1', 'H0001', 'FP', 'X', 'R1', 1, 100, 'C', 'PK1', 'Y', '2026-12-01'), "
               "('OP2', 'H0002', 'FP', 'X', 'R1', 1, 900, 'C', '', '', '2026-12-01')");
    save(adjustBillMode(), {line("RV", "V", "1", "R1"), line("", "", "", "R1")});
    EXPECT_EQ(posted(),
              QStringList({"FP|R1|100.00||PK1|Y", "FP|R1|-100.00||PK1|Y", "RV|R1|-1.00|||"}));
    EXPECT_EQ(argumentCounts, QList<int>({20, 13}));
    // Update Bill reverses nothing.
    argumentCounts.clear();
    save(updateBillMode(), {line("RV", "V", "1", "R1")});
    EXPECT_EQ(argumentCounts, QList<int>({13}));
}

// Replaces the counting wrapper with one that throws when any line holds BAD at index 5, which the
// third line's item gives it. The whole save fails, and no line or slip number remains.
TEST_F(VisitPosting, AFailingThirdLinePostsNothing) {
    auto& registry = db::ProcedureRegistry::instance();
    registry.add(kSave, [this](db::Connection& c, const QVariantList& lines) {
        for (const QVariant& line : lines)
            if (line.toList().value(5).toString() == QLatin1String("BAD"))
                throw db::DbError(QStringLiteral("line refused"));
        return m_original(c, lines);
    });
    EXPECT_THROW(save(updateBillMode(), {line("LB", "CBC", "250"), line("XR", "CXR", "100"),
                                         line("PH", "BAD", "30")}),
                 db::DbError);
    EXPECT_TRUE(posted().isEmpty());
    EXPECT_TRUE(lastSlip().isEmpty());
}

} // namespace
