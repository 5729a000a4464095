#include "data_folder.h"
#include "ui/error_boundary.h"
#include "ui/prompts.h"

#include <QCursor>
#include <QGuiApplication>

namespace {

// Another workstation holds a write lock; the question about it is answered after `meanwhile`
// runs, and what was asked is kept.
class HeldSaveResponder : public ui::Responder {
public:
    HeldSaveResponder(QList<ui::Answer> answers, std::function<void()> meanwhile)
        : m_answers(std::move(answers)), m_meanwhile(std::move(meanwhile)), m_scope(*this) {}

    ui::Answer message(const QString&, const QString& text, ui::Icon, ui::Buttons buttons,
                       std::optional<ui::Answer>) override {
        asked << text;
        offered << buttons;
        const QCursor* cursor = QGuiApplication::overrideCursor();
        busyWhileAsking = busyWhileAsking || (cursor && cursor->shape() == Qt::WaitCursor);
        if (m_answers.size() == 1 && m_meanwhile)
            m_meanwhile();
        return m_answers.takeFirst();
    }
    std::optional<QString> input(const QString&, const QString&, const QString&, bool) override {
        return std::nullopt;
    }
    int showModal(QDialog&) override { return 0; }

    QStringList asked;
    QList<ui::Buttons> offered;
    bool busyWhileAsking = false;

private:
    QList<ui::Answer> m_answers;
    std::function<void()> m_meanwhile;
    ui::ResponderScope m_scope;
};

// How the other workstation holds the data: writing, or in the middle of reading.
enum class Hold { Write, Read };

class HeldSave : public testkit::DatabaseTest, public testing::WithParamInterface<Hold> {
protected:
    void SetUp() override {
        // On the server a reader never holds up a writer.
        if (GetParam() == Hold::Read)
            SKIP_ON_SERVER();
        db.setBusyTimeout(100);
        other = folder.openAnother();
        if (GetParam() == Hold::Write) {
            held.emplace(other->transaction());
            other->execute("INSERT INTO Patient_Data..tbMaster (HospNum) VALUES ('OTHER')");
        } else {
            other->execute("BEGIN");
            other->scalar("SELECT COUNT(*) FROM Billing..tbBillDailyBill");
        }
    }

    // The other workstation ends its transaction.
    void letGo() {
        if (held)
            held->commit();
        else
            other->execute("COMMIT");
    }

    // A save of two rows in two files: held by a writer it cannot start, held by a reader it
    // cannot commit.
    void save() {
        ++attempts;
        auto tx = db.transaction();
        db.execute("INSERT INTO Billing..tbBillDailyBill (IDNum, Amount) VALUES ('100001', 5)");
        db.execute("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum) VALUES ('100001', 'H')");
        tx.commit();
    }

    int rows(const char* table) {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
    }

    std::unique_ptr<db::Connection> other;
    std::optional<db::Transaction> held;
    int attempts = 0;
};

TEST_P(HeldSave, RetryAfterTheOtherWorkstationLetGoSavesOnce) {
    HeldSaveResponder responder({ui::Answer::Retry, ui::Answer::Retry},
                                [this] { letGo(); });
    EXPECT_TRUE(ui::guarded([this] { save(); }, "Save"));
    EXPECT_EQ(attempts, 3);
    ASSERT_EQ(responder.asked.size(), 2);
    // One sentence, in the program's own words.
    EXPECT_EQ(responder.asked[0], "Another workstation holds the data, so nothing of this was "
                                  "saved: Retry to try again, or Cancel to give up.");
    EXPECT_EQ(responder.offered[0], ui::Buttons::RetryCancel);
    EXPECT_FALSE(responder.busyWhileAsking);
    EXPECT_EQ(rows("Billing..tbBillDailyBill"), 1);
    EXPECT_EQ(rows("Patient_Data..tbPatient"), 1);
}

TEST_P(HeldSave, CancelLeavesNothingHalfSaved) {
    HeldSaveResponder responder({ui::Answer::Cancel}, {});
    EXPECT_FALSE(ui::guarded([this] { save(); }, "Save"));
    EXPECT_EQ(attempts, 1);
    EXPECT_FALSE(db.inTransaction());
    letGo();
    EXPECT_EQ(rows("Billing..tbBillDailyBill"), 0);
    EXPECT_EQ(rows("Patient_Data..tbPatient"), 0);
}

INSTANTIATE_TEST_SUITE_P(Holds, HeldSave, testing::Values(Hold::Write, Hold::Read));

} // namespace
