#include "ui/ctlGrid.h"
#include "ui/scripted_responder.h"
#include "ui/typed_text.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kTabbed = QStringLiteral("Blk 4") + QChar(0x0b) + QStringLiteral("Lot 7");

// A box, a grid's cell editor and a remarks box, as the clerk pastes into them from another
// program.
class TypedText : public ::testing::Test {
protected:
    void SetUp() override {
        ui::guardTypedText();
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addWidget(grid);
        layout->addWidget(remarks);
        grid->setCols(3);
        grid->setRows(3);
        window.show();
        grid->setRow(1);
        grid->setCol(1);
        grid->ShowEntry();
    }

    // Ctrl+V with `text` on the clipboard, and what follows it before the next key.
    void paste(QWidget* target, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }

    QWidget window;
    QLineEdit* box = new QLineEdit;
    ui::ctlGrid* grid = new ui::ctlGrid;
    QTextEdit* remarks = new QTextEdit;
    ui::ScriptedResponder responder;
};

TEST_F(TypedText, APastedControlCharacterIsRefusedInEveryKindOfBox) {
    QLineEdit* cell = grid->entry();
    ASSERT_TRUE(grid->isEditorVisible());
    const struct {
        QWidget* target;
        std::function<QString()> text;
    } boxes[] = {
        {box, [&] { return box->text(); }},
        {cell, [&] { return cell->text(); }},
        {remarks, [&] { return remarks->toPlainText(); }},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.target->metaObject()->className());
        responder.clear();
        paste(b.target, QStringLiteral("Lot 7 "));
        EXPECT_EQ(b.text(), "Lot 7 ");
        for (const QString& refused : {kTabbed, QStringLiteral("BELL") + QChar(7),
                                       QStringLiteral("ACU") + QChar(0) + QStringLiteral("ÑA")}) {
            paste(b.target, refused);
            EXPECT_EQ(b.text(), "Lot 7 ");
        }
        paste(b.target, QStringLiteral("Blk 4\tPhase\r\n2"));
        EXPECT_TRUE(b.text().startsWith("Lot 7 Blk 4")) << b.text().toStdString();
        ASSERT_EQ(responder.prompts().size(), 3);
        EXPECT_TRUE(responder.prompts()[0].text.contains("Blk 4[U+000B]Lot 7"))
            << responder.prompts()[0].text.toStdString();
        for (const ui::Prompt& told : responder.prompts())
            EXPECT_TRUE(told.text.contains("control character")) << told.text.toStdString();
    }
}

// A name pasted from a spreadsheet or a letter into a one-line box (a box, a grid's cell editor)
// reads as one line: each run of tabs and line breaks is one blank, and the clerk types on
// after it. A remarks box keeps its lines; a tab the program wrote into a box stays.
TEST_F(TypedText, TabsAndLineBreaksPastedIntoOneLineBecomeOneBlank) {
    const QString pasted = QStringLiteral("JUAN\tDE\r\nLA CRUZ");
    QLineEdit* cell = grid->entry();
    for (QLineEdit* line : {box, cell}) {
        SCOPED_TRACE(line->metaObject()->className());
        line->clear();
        paste(line, QStringLiteral("Mr. "));
        paste(line, pasted);
        QTest::keyClicks(line, " SR.");
        EXPECT_EQ(line->text(), "Mr. JUAN DE LA CRUZ SR.");
    }
    paste(remarks, pasted);
    EXPECT_TRUE(remarks->toPlainText().endsWith("JUAN\tDE\nLA CRUZ"))
        << remarks->toPlainText().toStdString();

    box->setText("Blk 4\tLot 7");
    box->setCursorPosition(0);
    paste(box, QStringLiteral("A\t"));
    EXPECT_EQ(box->text(), "A Blk 4\tLot 7");
    EXPECT_TRUE(responder.prompts().isEmpty());
}

// What the program wrote into a box (a stored address) stays there as it is; the clerk types
// around it and Enter still goes through, but a further control character is refused.
TEST_F(TypedText, StoredTextKeepsItsControlCharacterWhileTheClerkEditsAroundIt) {
    bool entered = false;
    QObject::connect(box, &QLineEdit::returnPressed, [&] { entered = true; });
    box->setText(kTabbed);
    QTest::keyClicks(box, " B");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->text(), kTabbed + " B");
    EXPECT_TRUE(entered);
    remarks->setPlainText(kTabbed);
    remarks->moveCursor(QTextCursor::End);
    QTest::keyClicks(remarks, " B");
    QCoreApplication::processEvents();
    EXPECT_EQ(remarks->toPlainText(), kTabbed + " B");
    EXPECT_TRUE(responder.prompts().isEmpty());

    paste(box, QString(QChar(7)));
    EXPECT_EQ(box->text(), kTabbed + " B");
    EXPECT_EQ(responder.prompts().size(), 1);
}

} // namespace
