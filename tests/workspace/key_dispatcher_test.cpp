/*
 * Drives workspace::KeyDispatcher both through real key clicks and through direct dispatch calls.
 * The fixture places a button and two line edits in a shown, active window. It registers three
 * entries, each made of a key, its modifiers, an optional button getter and an action that bumps
 * its own counter. Escape typed in the first line edit is left to that box. The second suite gives
 * an entry a fifth field set to true and checks that the entry then fires whatever modifiers come
 * with the key.
 */
#include "workspace/key_dispatcher.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class Keys : public ::testing::Test {
protected:
    Keys() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(button);
        layout->addWidget(entry);
        layout->addWidget(other);
        // F3 is tied to the button, so it fires only while that button is enabled; the empty
        // getter leaves Escape and Ctrl+L without any button to gate them.
        keys = new workspace::KeyDispatcher(
            window, {{Qt::Key_F3, Qt::NoModifier, [this] { return button; }, [this] { ++f3; }},
                     {Qt::Key_Escape, Qt::NoModifier, {}, [this] { ++escapes; }},
                     {Qt::Key_L, Qt::ControlModifier, {}, [this] { ++locks; }}});
        keys->keepEscapeIn(entry);
        window.show();
        QApplication::setActiveWindow(&window);
    }
    // Focus is set before the click so the key starts at that widget, which the in-box Escape rule
    // and the typed-text check depend on.
    void press(QWidget* focus, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key(key), modifiers);
    }

    QWidget window;
    QPushButton* button = new QPushButton(QStringLiteral("Update Bill"));
    QLineEdit* entry = new QLineEdit;
    QLineEdit* other = new QLineEdit;
    workspace::KeyDispatcher* keys;
    int f3 = 0, escapes = 0, locks = 0;
};

TEST_F(Keys, AKeyActsOnlyWhileItsButtonIsEnabled) {
    press(other, Qt::Key_F3);
    EXPECT_EQ(f3, 1);
    button->setEnabled(false);
    press(other, Qt::Key_F3);
    EXPECT_EQ(f3, 1);
}

TEST_F(Keys, EscapeInTheEntryBoxStaysWithTheBox) {
    press(entry, Qt::Key_Escape);
    EXPECT_EQ(escapes, 0);
    press(other, Qt::Key_Escape);
    EXPECT_EQ(escapes, 1);
}

// Only the exact Control press counts. The unmatched presses pass on: the plain L types into the
// box, while the Ctrl+Shift press adds no text.
TEST_F(Keys, TheLockNeedsExactlyControl) {
    press(other, Qt::Key_L, Qt::ControlModifier);
    press(other, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    press(other, Qt::Key_L);
    EXPECT_EQ(locks, 1);
    EXPECT_EQ(other->text(), "l");
}

// A dialog the workspace opened has the keyboard: its Esc and Alt+X are its own.
TEST_F(Keys, KeysOfADialogTheWindowOpenedStayWithTheDialog) {
    QDialog dialog(&window);
    auto* box = new QLineEdit(&dialog);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    press(box, Qt::Key_Escape);
    press(box, Qt::Key_X, Qt::AltModifier);
    press(box, Qt::Key_F3);
    EXPECT_EQ(escapes, 0);
    EXPECT_EQ(f3, 0);
}

TEST_F(Keys, KeysOutsideTheTableReachTheFocusedControl) {
    // dispatch returns whether the table took the key; false leaves the key for the focused
    // control.
    EXPECT_FALSE(keys->dispatch(Qt::Key_F8, Qt::NoModifier, other));
    EXPECT_FALSE(keys->dispatch(Qt::Key_F12, Qt::NoModifier, other));
    EXPECT_TRUE(keys->dispatch(Qt::Key_F3, Qt::NoModifier, other));
}

} // namespace

namespace {

TEST(KeyDispatcherModifiers, AKeyForAnyModifiersActsWithEach) {
    QWidget window;
    auto* field = new QLineEdit(&window);
    int f3 = 0;
    auto* keys = new workspace::KeyDispatcher(
        window, {{Qt::Key_F3, Qt::NoModifier, {}, [&f3] { ++f3; }, true}});
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier),
          Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)})
        EXPECT_TRUE(keys->dispatch(Qt::Key_F3, modifiers, field));
    EXPECT_EQ(f3, 3);
}

} // namespace
