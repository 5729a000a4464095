#include "stub_grid_host.h"
#include "ui/scripted_responder.h"
#include "workspace/charge_entry_grid.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace workspace;

namespace {

const QString kRefused = QStringLiteral("Please check the amount entered!");
const QString kTooLarge = QStringLiteral("A line's amount cannot be more than 9,999,999.99.");

// One OXYGEN line at 100.00 a unit, its price open to typing.
class EntryGridTyping : public ::testing::Test {
protected:
    void SetUp() override {
        grid.setCell(1, colDeptCode, QStringLiteral("RS"));
        grid.setCell(1, colItemCode, QStringLiteral("OXY"));
        grid.setCell(1, colDescription, QStringLiteral("OXYGEN"));
        grid.setCell(1, colPrice, QStringLiteral("100.00"));
        grid.EntryColumnLocked[colPrice] = false;
    }

    // Opens the box on the line's cell and types as the clerk does, over the selected text.
    void typeAt(int column, const QString& keys) {
        grid.setCurrentCell(1, column);
        grid.EnterCell(false);
        QTest::keyClicks(grid.txtRevenueEntry, keys);
    }
    void enter() { QTest::keyClick(grid.txtRevenueEntry, Qt::Key_Return); }

    testkit::StubGridHost host{QStringLiteral("1001")};
    ChargeEntryGrid grid{host, {}};
    ui::ScriptedResponder responder;
};

struct Typed {
    int column;
    const char* keys;
    // What the line holds after Enter; the message when the box refused the text instead.
    const char* quantity;
    const char* amount;
    const QString* told;
};

// The same inputs in every amount cell of the line: the comma reaches the box and the one
// amount rule judges the whole text; no line goes past what the grid shows.
TEST_F(EntryGridTyping, EnterTakesTheTypedAmountOrRefusesItWhole) {
    const Typed cases[] = {
        {colQuantity, "2,0001,500.00", "", "", &kRefused},
        {colQuantity, "1,0000", "", "", &kRefused},
        {colQuantity, "-1", "", "", &kRefused},
        {colQuantity, "1,500", "1500", "150,000.00", nullptr},
        {colQuantity, "2.5", "2.5", "250.00", nullptr},
        {colQuantity, "100000", "", "", &kTooLarge},
        {colQuantity, "99999.99", "99999.99", "9,999,999.00", nullptr},
        {colAmount, "1,00", "", "", &kRefused},
        {colAmount, "10,000,000", "", "", &kTooLarge},
        {colAmount, "1,234.5", "", "1,234.50", nullptr},
    };
    for (const Typed& c : cases) {
        grid.setCell(1, colQuantity, QString());
        grid.setCell(1, colAmount, QString());
        responder.clear();
        typeAt(c.column, QString::fromLatin1(c.keys));
        ASSERT_EQ(grid.txtRevenueEntry->text(), QString::fromLatin1(c.keys));
        enter();
        EXPECT_EQ(grid.cell(1, colQuantity), QString::fromLatin1(c.quantity)) << c.keys;
        EXPECT_EQ(grid.cell(1, colAmount), QString::fromLatin1(c.amount)) << c.keys;
        if (c.told) {
            EXPECT_EQ(responder.texts(), QStringList{*c.told}) << c.keys;
            // Refused, the text stays selected: what is typed next replaces it.
            EXPECT_EQ(grid.txtRevenueEntry->selectedText(), QString::fromLatin1(c.keys));
        } else {
            EXPECT_TRUE(responder.texts().isEmpty()) << c.keys;
        }
    }
}

TEST_F(EntryGridTyping, ARefusedPriceIsSelectedSoThatTypingReplacesIt) {
    typeAt(colPrice, QStringLiteral("1,00"));
    enter();
    EXPECT_EQ(responder.texts(), QStringList{kRefused});
    EXPECT_EQ(grid.cell(1, colPrice), QStringLiteral("100.00"));
    QTest::keyClicks(grid.txtRevenueEntry, QStringLiteral("250"));
    EXPECT_EQ(grid.txtRevenueEntry->text(), QStringLiteral("250"));
    enter();
    EXPECT_EQ(grid.cell(1, colPrice), QStringLiteral("250.00"));

    responder.clear();
    typeAt(colPrice, QStringLiteral("10,000,000"));
    enter();
    EXPECT_EQ(responder.texts(), QStringList{kTooLarge});
    EXPECT_EQ(grid.cell(1, colPrice), QStringLiteral("250.00"));
}

// The save's check takes what the open box shows, as Enter would, or stops with its refusal:
// never a save of another quantity than the one on the screen.
TEST_F(EntryGridTyping, TheSaveTakesTheOpenBoxOrStops) {
    const struct {
        const char* keys;
        bool saves;
        const char* quantity;
        const char* amount;
    } cases[] = {
        {"3", true, "3", "300.00"},
        {"-1", false, "", ""},
        {"2,0001,500.00", false, "", ""},
    };
    for (const auto& c : cases) {
        grid.setCell(1, colQuantity, QString());
        grid.setCell(1, colAmount, QString());
        responder.clear();
        typeAt(colQuantity, QString::fromLatin1(c.keys));
        EXPECT_EQ(grid.ValidateEntryAmounts(), c.saves) << c.keys;
        EXPECT_EQ(grid.cell(1, colQuantity), QString::fromLatin1(c.quantity)) << c.keys;
        EXPECT_EQ(grid.cell(1, colAmount), QString::fromLatin1(c.amount)) << c.keys;
        EXPECT_EQ(responder.texts(),
                  c.saves ? QStringList() : QStringList{kRefused}) << c.keys;
    }
}

TEST(EntryRules, ALineStaysWithinWhatTheGridShows) {
    EXPECT_EQ(filterEntryKey(2, ","), ",");
    EXPECT_EQ(filterEntryKey(2, "e"), "");
    const struct {
        const char* quantity;
        const char* price;
        bool fits;
    } cases[] = {
        {"1", "9999999.99", true},   {"1", "10000000", false},  {"20001500", "100", false},
        {"99999.99", "100", true},   {"2", "-5000000", false},  {"", "10000000", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lineAmountFits(QString::fromLatin1(c.quantity), QString::fromLatin1(c.price)),
                  c.fits)
            << c.quantity << " x " << c.price;
}

} // namespace
