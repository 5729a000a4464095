/*
 * Checks the table-driven user settings rules with no database: how a form type picks the settings
 * page, kind, department and boxes to enable; how ticked boxes become the 35 arguments of the
 * first version's save and the 21 of the second's; which boxes each Check All box covers; and the
 * exact match for the user's own row.
 */
#include "mainmenu/user_settings_rules.h"

#include <gtest/gtest.h>

namespace {

using namespace mainmenu;

// Inclusive at both ends, so range(0, 8) yields nine boxes.
QList<int> range(int first, int last) {
    QList<int> boxes;
    for (int i = first; i <= last; ++i)
        boxes << i;
    return boxes;
}

TEST(UserSettingsRules, FormTypeChoosesPageKindDepartmentAndTheBoxesItSwitches) {
    struct Case {
        const char* formType;
        std::optional<int> page;
        const char* kind;
        const char* department;
        QList<int> boxes;
    };
    // The form type matches in any case; the empty type selects page 1 with kind "2", while
    // BILLING and unknown types select no page, with BILLING still enabling its boxes.
    const QList<Case> cases{
        {"", 1, "2", "2", {}},
        {"cashier", 0, "1", "47", range(0, 8)},
        {"Pars", 2, "3", "2", range(26, 40)},
        {"BILLING", std::nullopt, "", "2", range(9, 25) << 41 << 42},
        {"X", std::nullopt, "", "2", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formType);
        const SettingsPage page = settingsPage(QString::fromLatin1(c.formType));
        EXPECT_EQ(page.page, c.page);
        EXPECT_EQ(page.kind, QString::fromLatin1(c.kind));
        EXPECT_EQ(page.department, QString::fromLatin1(c.department));
        EXPECT_EQ(page.enableBoxes, c.boxes);
    }
}

TEST(UserSettingsRules, APageSavesItsOwnBoxesInTheProcedureOrderAndZeroElsewhere) {
    struct Case {
        const char* name;
        int page;
        QList<int> ticked;
        QList<int> ones; // argument positions (1-based) holding 1
        const char* kind;
    };
    // 16 boxes from 10 to 25, plus 41, 42 and Reset Partation, give the nineteen billing flags.
    QList<int> billingAll = range(10, 25) << 41 << 42 << kChkResetPartation;
    const QList<Case> cases{
        {"billing, all nineteen", 1, billingAll, range(2, 17) << 31 << 32 << 34, "2"},
        {"billing, update bill and reset", 1, {24, kChkResetPartation}, {10, 34}, "2"},
        {"cashier, edit OR and reports", 0, {0, 7}, {3, 18}, "1"},
        {"PARS, CI file and manual AR", 2, {34, 35}, {27, 28}, "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QHash<int, bool> ticks;
        for (int box : c.ticked)
            ticks.insert(box, true);
        const QVariantList args = saveArguments(QStringLiteral("E001"), c.page, ticks);
        ASSERT_EQ(args.size(), 35);
        EXPECT_EQ(args[0], QVariant(QStringLiteral("E001")));
        EXPECT_EQ(args[29], QVariant(QString::fromLatin1(c.kind)));
        for (int position = 2; position <= 35; ++position) {
            // Position 30 carries the kind text, checked at args[29], and position 1 carries the
            // user ID.
            if (position == 30)
                continue;
            EXPECT_EQ(args[position - 1].toInt(), c.ones.contains(position) ? 1 : 0)
                << "argument " << position;
        }
    }
}

TEST(UserSettingsRules, SecondVersionPassesTheNineteenBillingFlagsOnly) {
    // ORCancellation is passed as ticked, yet only positions 3 (Verify), 18 (AdjustBill) and 21
    // (ResetPartation) are expected true, so it is not among the nineteen flags.
    const QVariantList args = billingV2Arguments(
        QStringLiteral("E001"), {{QStringLiteral("Verify"), true},
                                 {QStringLiteral("AdjustBill"), true},
                                 {QStringLiteral("ResetPartation"), true},
                                 {QStringLiteral("ORCancellation"), true}});
    ASSERT_EQ(args.size(), 21);
    EXPECT_EQ(args[0], QVariant(QStringLiteral("E001")));
    EXPECT_EQ(args[1], QVariant(QStringLiteral("2")));
    for (int position = 3; position <= 21; ++position)
        EXPECT_EQ(args[position - 1].toBool(), position == 3 || position == 18 || position == 21)
            << "argument " << position;
}

TEST(UserSettingsRules, CheckAllBoxesCoverTheirPage) {
    // Each key is a Check All box: 8 covers 0 to 7, 9 covers the nineteen billing boxes, and 26
    // covers 27 to 40.
    QHash<int, QList<int>> expected{{8, range(0, 7)},
                                    {9, range(10, 25) << 41 << 42 << kChkResetPartation},
                                    {26, range(27, 40)}};
    ASSERT_EQ(checkAllBoxes().size(), 3);
    for (const CheckAllBox& all : checkAllBoxes())
        EXPECT_EQ(all.boxes, expected.value(all.index)) << all.index;
}

TEST(UserSettingsRules, OnlyTheExactSessionCodeIsTheOwnRow) {
    EXPECT_TRUE(isOwnRow(QStringLiteral("E001"), QStringLiteral("E001")));
    // A difference in case or a trailing blank is enough to make the row another user's.
    EXPECT_FALSE(isOwnRow(QStringLiteral("e001"), QStringLiteral("E001")));
    EXPECT_FALSE(isOwnRow(QStringLiteral("E001 "), QStringLiteral("E001")));
}

} // namespace
