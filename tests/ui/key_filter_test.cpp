/*
 * Checks KeyRules, a chainable set of rules that upper-case, drop apostrophes, keep only a given
 * set of keys, move on with Enter, or run a callback on Esc. filteredText applies a rule set to
 * one typed string and returns the kept text, or nullopt when the key is dropped. filterKeys
 * attaches rules to a window or to a single box. The window tests show that a box's own rules
 * replace the window's rules for that box.
 */
#include "ui/key_filter.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using ui::KeyRules;

TEST(KeyRules, TypedTextIsKeptChangedOrDropped) {
    const auto upper = KeyRules().upperCased();
    const auto plain = KeyRules().withoutApostrophes();
    const auto amount = KeyRules().only(ui::amountKeys());
    // Upper-casing applies before the "ABC" check, so a typed "b" passes as "B" while "d" is
    // dropped.
    const auto letters = KeyRules().upperCased().only(QStringLiteral("ABC"));
    // Apostrophes pass unless withoutApostrophes is set. Amount keys keep digits, minus and comma,
    // plus the backspace, Ctrl+V and Return codes, and drop letters and blanks.
    const struct {
        KeyRules rules;
        QString typed;
        std::optional<QString> kept;
    } cases[] = {
        {upper, "a", "A"},           {upper, "ñ", "Ñ"},
        {upper, "5", "5"},           {upper, "'", "'"},
        {plain, "'", std::nullopt},  {plain, "a", "a"},
        {amount, "5", "5"},          {amount, "-", "-"},
        {amount, "a", std::nullopt}, {amount, ",", ","},
        {amount, " ", std::nullopt}, {amount, "\b", "\b"},
        {amount, "\x16", "\x16"},    {amount, "\r", "\r"},
        {letters, "b", "B"},         {letters, "d", std::nullopt},
        {KeyRules(), "'", "'"},
    };
    // The typed string is printed on failure, so the failing case can be named.
    for (const auto& c : cases)
        EXPECT_EQ(ui::filteredText(c.rules, c.typed), c.kept) << c.typed.toStdString();
}

class KeyFilterWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The boxes were created as children of window by their member initializers; the layout
        // only places them.
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : {static_cast<QWidget*>(name), static_cast<QWidget*>(amount),
                           static_cast<QWidget*>(tick), static_cast<QWidget*>(last)})
            layout->addWidget(w);
        // The window's rules reach every child box, but the amount box gets its own set next.
        ui::filterKeys(&window, KeyRules().withoutApostrophes().upperCased().movingOnWithEnter());
        ui::filterKeys(amount, KeyRules().only(ui::amountKeys()));
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QWidget window;
    QLineEdit* name = new QLineEdit(&window);
    QLineEdit* amount = new QLineEdit(&window);
    QCheckBox* tick = new QCheckBox(&window);
    QLineEdit* last = new QLineEdit(&window);
};

TEST_F(KeyFilterWindow, TheWindowSeesEveryKeyBeforeItsBoxes) {
    // The apostrophe is dropped and the rest upper-cased: "o'brien, ana" becomes "OBRIEN, ANA".
    QTest::keyClicks(name, "o'brien, ana");
    EXPECT_EQ(name->text(), "OBRIEN, ANA");
    // The nearer scope counts: the amount box takes amount keys only, the comma among them, as
    // typed; the amount rule judges the text whole.
    QTest::keyClicks(amount, "1a2,5.50-");
    // Only the letter is dropped; keys are judged one by one, so "12,5.50-" is kept although it is
    // no well-formed number.
    EXPECT_EQ(amount->text(), "12,5.50-");
}

TEST_F(KeyFilterWindow, EnterMovesOnAsTabDoes) {
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Return);
    // Return in the name box moves focus forward as Tab would.
    EXPECT_EQ(QApplication::focusWidget(), amount); // its own rules do not move on
    QTest::keyClick(amount, Qt::Key_Return);
    // The amount box's own rules lack movingOnWithEnter, so Return leaves focus where it is.
    EXPECT_EQ(QApplication::focusWidget(), amount);
    tick->setFocus();
    QTest::keyClick(tick, Qt::Key_Return);
    // Return on the check box moves on without toggling it.
    EXPECT_EQ(QApplication::focusWidget(), last);
    EXPECT_FALSE(tick->isChecked());
}

TEST(KeyFilterEscape, EscInAnEntryBoxCancelsTheEditNotTheDialog) {
    QDialog dialog;
    auto* entry = new QLineEdit(&dialog);
    auto* other = new QLineEdit(&dialog);
    int cancelled = 0;
    // The callback runs on Esc in this box alone, and the dialog stays open.
    ui::filterKeys(entry, KeyRules().escaping([&] {
        entry->clear();
        ++cancelled;
    }));
    dialog.show();
    QTest::keyClicks(entry, "12");
    QTest::keyClick(entry, Qt::Key_Escape);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(entry->text(), "");
    EXPECT_TRUE(dialog.isVisible());
    // Elsewhere Esc is the window's own.
    QTest::keyClick(other, Qt::Key_Escape);
    // In a box with no Esc rule the key reaches the dialog, which closes as rejected.
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

} // namespace
