/*
 * Checks the prompt layer that stands between the program and its message boxes. connectGuarded
 * runs a slot inside the error boundary, so a throw is shown and the connection keeps working.
 * ScriptedResponder answers ask, input and showModal from queued replies, falls back to defaults
 * once they run out, and records every prompt. dialogResponder drives a real message box, where
 * Enter picks the default button.
 */
#include "data_folder.h"
#include "db/db_error.h"
#include "ui/error_boundary.h"
#include "ui/scripted_responder.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using testkit::DatabaseTest;

TEST_F(DatabaseTest, ErrorInsideAHandlerIsShownAndLeavesTheDataAsItWas) {
    ui::ScriptedResponder responder;
    QPushButton button;
    int clicks = 0;
    // A throw from the slot is caught and shown with the title "Error" and the exception's text.
    ui::connectGuarded(&button, &QPushButton::clicked, &button, [&] {
        ++clicks;
        // The transaction is never committed before the throw unwinds it, and the count below
        // shows the insert did not stay.
        auto tx = db.transaction();
        db.execute("INSERT INTO Patient_Data..tbMaster (HospNum) VALUES ('H1')");
        throw db::DbError("Disk full");
    });

    QTest::mouseClick(&button, Qt::LeftButton);
    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_EQ(responder.prompts()[0].title, "Error");
    EXPECT_EQ(responder.prompts()[0].text, "Disk full");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Patient_Data..tbMaster").toInt(), 0);

    // The window stays usable: the next click runs the handler again.
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(responder.prompts().size(), 2);
}

TEST(ScriptedResponder, AnswersFromItsScriptAndRecordsEveryPrompt) {
    ui::ScriptedResponder responder;
    // Each scripted reply is used once, by the first call of its kind.
    responder.answer(ui::Answer::No);
    responder.type(QStringLiteral("secret"));
    responder.onModal([](QDialog& d) {
        d.setProperty("seen", true);
        return int(QDialog::Accepted);
    });

    EXPECT_EQ(ui::ask("Verification", "Save?"), ui::Answer::No);
    // With the script used up and no default button named, ask returns Yes, the first button.
    EXPECT_EQ(ui::ask("Verification", "Again?"), ui::Answer::Yes); // unscripted: first button
    EXPECT_EQ(ui::input("Password", "Enter password", {}, true), std::optional<QString>("secret"));
    // The typed text was used by the call above, so this one gets nullopt.
    EXPECT_EQ(ui::input("Password", "Enter password"), std::nullopt);
    QDialog dialog;
    EXPECT_EQ(ui::showModal(dialog), QDialog::Accepted);
    EXPECT_TRUE(dialog.property("seen").toBool());
    // With no modal handler left, the dialog counts as rejected.
    EXPECT_EQ(ui::showModal(dialog), QDialog::Rejected);
    // Every prompt is recorded in order; the two modal dialogs appear as empty strings, making six
    // entries.
    EXPECT_EQ(responder.texts(),
              QStringList({"Save?", "Again?", "Enter password", "Enter password", "", ""}));
}

TEST(Prompts, EnterAnswersTheDefaultButtonOfAQuestion) {
    ui::ScriptedResponder responder;
    EXPECT_EQ(
        ui::ask("Verification", "Revoke?", ui::Buttons::YesNo, ui::Icon::Warning, ui::Answer::No),
        ui::Answer::No);
    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_EQ(responder.prompts()[0].defaultButton, std::optional(ui::Answer::No));

    // The real message box: Enter presses the named default, or the first button.
    const auto pressEnter = [](std::optional<ui::Answer> defaultButton) {
        // The zero timer fires only once the box's own event loop runs, so Enter lands on the open
        // box.
        QTimer::singleShot(0, [] {
            if (QWidget* box = QApplication::activeModalWidget())
                QTest::keyClick(box, Qt::Key_Return);
        });
        return ui::dialogResponder().message("Verification", "Revoke?", ui::Icon::Warning,
                                             ui::Buttons::YesNo, defaultButton);
    };
    EXPECT_EQ(pressEnter(ui::Answer::No), ui::Answer::No);
    // With no default named, Enter presses Yes, the first button.
    EXPECT_EQ(pressEnter(std::nullopt), ui::Answer::Yes);
}

} // namespace
