#pragma once

#include "app/program_state.h"
#include "grid_typing.h"
#include "ui/ctlGrid.h"
#include "ui/scripted_responder.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace testkit {

// A partition editor's Close (`close`) and close box with a share not saved in `grid`'s cell:
// typed in the open cell, then taken into it. Every way out asks, "No" keeps the window and the
// share, and only "Yes" closes, with nothing stored (`storedRows` counts what a save writes).
inline void expectEveryCloseAsksBeforeDroppingAShare(QDialog& editor, QAbstractButton& close,
                                                     ui::ScriptedResponder& responder,
                                                     ui::ctlGrid& grid, int row, int col,
                                                     const QString& share,
                                                     const std::function<int()>& storedRows) {
    const QString typed = QStringLiteral("Discard the share typed in the open cell?");
    const QString taken = QStringLiteral("Discard the shares entered and not saved?");
    const auto closeBy = [&](bool closeBox, ui::Answer answer) {
        responder.clear();
        responder.answer(answer);
        if (closeBox)
            editor.close();
        else
            close.click();
    };

    grid.setRow(row);
    grid.setCol(col);
    grid.ShowEntry();
    grid.entry()->clear();
    QTest::keyClicks(grid.entry(), share);
    closeBy(false, ui::Answer::No);
    EXPECT_EQ(responder.texts(), QStringList{typed});
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(grid.TextEntry(), share);

    QTest::keyClick(grid.entry(), Qt::Key_Return);
    const QString shown = grid.GetText(row, col);
    EXPECT_FALSE(shown.isEmpty());
    for (const bool closeBox : {false, true, false}) {
        SCOPED_TRACE(closeBox ? "close box" : "Close");
        closeBy(closeBox, ui::Answer::No);
        EXPECT_EQ(responder.texts(), QStringList{taken});
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(grid.GetText(row, col), shown);
    }
    closeBy(true, ui::Answer::Yes);
    EXPECT_EQ(responder.texts(), QStringList{taken});
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(editor.result(), int(QDialog::Rejected));
    EXPECT_EQ(storedRows(), 0);
}

// A share taken into `grid`'s cell and kept at a Close (answered "No"), then the next account
// picked in "Account Name(s)" (`accounts`, on its first entry): the pick asks as the close did;
// "No" keeps the share and the first account, "Yes" loads the next account's shares over it.
inline void expectAnAccountPickAsksBeforeDroppingAShare(QAbstractButton& close, QComboBox& accounts,
                                                        ui::ScriptedResponder& responder,
                                                        ui::ctlGrid& grid, int row, int col,
                                                        const QString& share) {
    const QStringList taken{QStringLiteral("Discard the shares entered and not saved?")};
    ASSERT_EQ(accounts.currentIndex(), 0);
    const QString firstAccount = app::gSOAAccountNum;
    typeInto(&grid, row, col, share);
    const QString shown = grid.GetText(row, col);
    responder.clear();
    responder.answer(ui::Answer::No);
    close.click();
    ASSERT_EQ(responder.texts(), taken);

    const auto pickNext = [&](ui::Answer answer) {
        responder.clear();
        responder.answer(answer);
        QTest::keyClick(&accounts, Qt::Key_Down);
    };
    pickNext(ui::Answer::No);
    EXPECT_EQ(responder.texts(), taken);
    EXPECT_EQ(accounts.currentIndex(), 0);
    EXPECT_EQ(app::gSOAAccountNum, firstAccount);
    EXPECT_EQ(grid.GetText(row, col), shown);

    pickNext(ui::Answer::Yes);
    EXPECT_EQ(responder.texts(), taken);
    EXPECT_EQ(accounts.currentIndex(), 1);
    EXPECT_NE(app::gSOAAccountNum, firstAccount);
    EXPECT_NE(grid.GetText(row, col), shown);

    // Nothing typed since: back to the first account without a question.
    responder.clear();
    QTest::keyClick(&accounts, Qt::Key_Up);
    EXPECT_TRUE(responder.prompts().isEmpty());
    EXPECT_EQ(accounts.currentIndex(), 0);
    EXPECT_EQ(app::gSOAAccountNum, firstAccount);
}

} // namespace testkit
