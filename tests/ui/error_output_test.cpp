/*
 * Checks that each failure caught by ui::guarded is both shown once through the responder and
 * written to Qt's message output as "context: text", and that ui::message writes out only messages
 * with a critical icon. ErrorOutput installs the keep handler for its own lifetime and points
 * gWritten at its list, so only lines sent while a guard lives are kept.
 */
#include "db/db_error.h"
#include "ui/error_boundary.h"
#include "ui/scripted_responder.h"

#include <gtest/gtest.h>

#include <QtGlobal>
#include <stdexcept>

namespace {

// Points at the live guard's list, and is null otherwise, so messages sent with no guard alive are
// dropped.
QStringList* gWritten = nullptr;

void keep(QtMsgType type, const QMessageLogContext&, const QString& text) {
    // Debug and warning messages are dropped here, so an ordinary warning never shows up as
    // written error output.
    if (gWritten && type >= QtCriticalMsg)
        *gWritten << text;
}

// What the program writes to its standard error while the guard lives (Qt's message handler is
// where that output goes).
class ErrorOutput {
public:
    // The handler it replaces is kept so the destructor can put it back before clearing gWritten.
    ErrorOutput() : m_previous(qInstallMessageHandler(keep)) { gWritten = &written; }
    ~ErrorOutput() {
        qInstallMessageHandler(m_previous);
        gWritten = nullptr;
    }
    QStringList written;

private:
    QtMessageHandler m_previous;
};

// The cases cover a database error, a standard exception and a thrown int; the int has no text, so
// the generic sentence is shown instead.
TEST(ErrorOutput, EveryErrorShownIsAlsoWrittenOut) {
    const struct {
        std::function<void()> failure;
        QString shown;
    } cases[] = {
        {[] { throw db::DbError("The database file Medicare.db is missing."); },
         "The database file Medicare.db is missing."},
        {[] { throw std::runtime_error("no template"); }, "no template"},
        {[] { throw 42; }, "An unexpected error occurred."},
    };
    // A fresh responder and guard for each case start both counts at zero.
    for (const auto& c : cases) {
        ui::ScriptedResponder responder;
        ErrorOutput output;
        EXPECT_FALSE(ui::guarded(c.failure, "Start-up"));
        ASSERT_EQ(responder.prompts().size(), 1);
        EXPECT_EQ(responder.prompts()[0].text, c.shown);
        // The written line is the context, a colon and a blank, then the shown text, e.g.
        // "Start-up: no template".
        EXPECT_EQ(output.written, QStringList{"Start-up: " + c.shown});
    }
}

TEST(ErrorOutput, ErrorMessagesAreWrittenOutAndOtherMessagesAreNot) {
    ui::ScriptedResponder responder;
    ErrorOutput output;
    // A callable that does not throw returns true and writes nothing.
    EXPECT_TRUE(ui::guarded([] {}));
    ui::message("Login", "Invalid employee code or password.", ui::Icon::Warning);
    ui::message("Information", "Report was successfully exported.");
    EXPECT_TRUE(output.written.isEmpty());
    ui::message("Critical Error", "The database file Station.db is missing.", ui::Icon::Critical);
    EXPECT_EQ(output.written,
              QStringList{"Critical Error: The database file Station.db is missing."});
    // All three messages were prompted, though only the critical one was written out.
    EXPECT_EQ(responder.prompts().size(), 3);
}

} // namespace
