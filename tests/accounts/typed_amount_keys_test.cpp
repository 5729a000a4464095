// Every box outside the grids where a clerk types an amount, in both generations of its window,
// fed the same texts key by key as the clerk types them: the box's keys never turn a mistyped
// amount into another number, and the one amount parse takes the whole text or refuses it with
// the box keeping what was typed.
#include "accounts/frmPromisory.h"
#include "accounts/frmTransferAccount.h"
#include "accounts/transfer_rules.h"
#include "base/money.h"
#include "app/session.h"
#include "db/connection.h"
#include "inpatient/close_open_account_page.h"
#include "inpatient/inpatient_shell.h"
#include "inpatient/payment_notices.h"
#include "inpatient/payment_request_page.h"
#include "inpatient_workspace.h"
#include "lookup/frmCareOf.h"
#include "maintenance_fixture.h"
#include "soa/statements.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

namespace {

using base::Money;

// What the letters are handed, in place of the report viewer.
class LetterSpy : public soa::ReportSink {
public:
    void LoadReport(const QString&, const QVariantList& values) override { last = values; }
    void LoadSubreport(const QString&, const QVariantList&) override {}
    void ShowReport(bool, const QString&, bool, bool) override {}
    QVariantList last;
};

class TypedAmountKeys;

// One amount box of one window.
struct KeyedBox {
    std::string name;
    // Opens the window afresh and returns the box; the window lives in `keep`.
    std::function<QLineEdit*(TypedAmountKeys&, std::shared_ptr<QWidget>& keep)> open;
    // Does what takes the box's amount (Save, Print, OK, leaving it) and returns the amount
    // taken: stored, printed or kept for the save; nullopt when nothing was taken.
    std::function<std::optional<Money>(TypedAmountKeys&, QLineEdit& box)> take;
    // The message of a refusal.
    QString refusal;
    // Its keys take the minus sign (and the parse then refuses it).
    bool signedKeys = false;
    // What an empty box means: 0, or refused.
    std::optional<Money> blank;
};

class TypedAmountKeys : public DemoAccountsTest {
public:
    std::optional<Money> creditStatus(const char* column) {
        const QVariant value = session().scalar(
            QStringLiteral("SELECT %1 FROM Billing..tbBillCreditStatus WHERE IDNum = '260003'")
                .arg(QLatin1String(column)));
        return value.isNull() ? std::nullopt : std::optional<Money>(Money::fromVariant(value));
    }
    db::Connection& session() { return app::session(); }
    LetterSpy letters;
};

QLineEdit* workspaceBox(std::shared_ptr<QWidget>& keep, const char* window, const char* box) {
    QPointer<inpatient::InPatientShell> shell = testkit::openInPatientShell(
        QString::fromLatin1(window), QStringLiteral("260003"), QStringLiteral("H000103"));
    EXPECT_TRUE(shell);
    if (!shell)
        return nullptr;
    keep = std::shared_ptr<QWidget>(shell.data(), [](QWidget* w) { testkit::closeWindow(w); });
    return shell->findChild<QLineEdit*>(QString::fromLatin1(box));
}

// The Close/Open Account page's Save, read back from what it stored.
KeyedBox accountPageBox(const char* window, const char* box, const char* column,
                        const char* refusal, std::optional<Money> blank) {
    return {std::string(window) + " " + box,
            [window, box](TypedAmountKeys& t, std::shared_ptr<QWidget>& keep) {
                t.session().execute("DELETE FROM Billing..tbBillCreditStatus");
                return workspaceBox(keep, window, box);
            },
            [column](TypedAmountKeys& t, QLineEdit& edit) {
                t.session().execute("DELETE FROM Billing..tbBillCreditStatus");
                auto* page = qobject_cast<inpatient::CloseOpenAccountPage*>(
                    edit.parentWidget());
                page->cmdSave->click();
                return t.creditStatus(column);
            },
            QString::fromLatin1(refusal), true, blank};
}

// The Request for Payment page's Print, read from the letter's deposit requested.
KeyedBox forDepositBox(const char* window) {
    return {std::string(window) + " txtForDeposit",
            [window](TypedAmountKeys& t, std::shared_ptr<QWidget>& keep) {
                QLineEdit* box = workspaceBox(keep, window, "txtForDeposit");
                keep.get()->findChild<inpatient::PaymentNotices*>()->setReportSink(t.letters);
                return box;
            },
            [](TypedAmountKeys& t, QLineEdit& edit) -> std::optional<Money> {
                t.letters.last.clear();
                edit.window()->findChild<QPushButton*>("cmdRequestForPayment")->click();
                if (t.letters.last.isEmpty())
                    return std::nullopt;
                return Money::fromDouble(t.letters.last.value(12).toDouble());
            },
            QStringLiteral("Please check the amount entered!"), true, Money()};
}

// The partition editor's first partition: its hospital share as the save sends it.
template <typename Window> KeyedBox partitionShareBox(const char* name) {
    return {std::string(name) + " hospital share",
            [](TypedAmountKeys&, std::shared_ptr<QWidget>& keep) -> QLineEdit* {
                auto window = std::make_shared<Window>();
                keep = window;
                window->setAdmissionNumber(QStringLiteral("260003"));
                window->setHospNum(QStringLiteral("H000103"));
                window->show();
                const int slot = window->state().layout().others.first();
                return window->txtHospital[slot];
            },
            [](TypedAmountKeys&, QLineEdit& edit) -> std::optional<Money> {
                auto* window = qobject_cast<accounts::TransferAccountEditor*>(edit.window());
                const int slot = window->state().layout().others.first();
                if (!window->HospitalShareLeft(slot))
                    return std::nullopt;
                return Money::fromDouble(accounts::sentAmount(window->state().slotAt(slot).hospital));
            },
            QStringLiteral("Please check the amount entered!"), false, Money()};
}

// A box of the promissory note of demo admission 260001, read back from the note saved.
KeyedBox promissoryBox(const char* box, const char* column) {
    return {std::string("Promissory Note ") + box,
            [box](TypedAmountKeys& t, std::shared_ptr<QWidget>& keep) {
                t.session().execute("DELETE FROM Billing..tbParsPromisory");
                auto window = std::make_shared<accounts::frmPromisory>();
                keep = window;
                window->setAdmissionNumber("260001");
                window->setHospNum("H000101");
                window->setPatientName("BAUTISTA, ROSARIO L");
                window->show();
                return window->findChild<QLineEdit*>(QString::fromLatin1(box));
            },
            [column](TypedAmountKeys& t, QLineEdit& edit) -> std::optional<Money> {
                qobject_cast<accounts::frmPromisory*>(edit.window())->cmdOptions[0]->click();
                const QVariant value = t.session().scalar(
                    QStringLiteral("SELECT %1 FROM Billing..tbParsPromisory WHERE IDNum = "
                                   "'260001'")
                        .arg(QLatin1String(column)));
                if (!value.isValid())
                    return std::nullopt;
                return Money::fromVariant(value);
            },
            QStringLiteral("Please enter a valid amount"), false, Money()};
}

KeyedBox careOfBox() {
    return {"C/O Company txtAmount",
            [](TypedAmountKeys&, std::shared_ptr<QWidget>& keep) {
                auto dialog = std::make_shared<lookup::frmCareOf>();
                keep = dialog;
                return dialog->txtAmount;
            },
            [](TypedAmountKeys&, QLineEdit& edit) -> std::optional<Money> {
                auto* dialog = qobject_cast<lookup::frmCareOf*>(edit.window());
                dialog->Valid = false;
                dialog->cmdOptions[0]->click();
                if (!dialog->Valid)
                    return std::nullopt;
                return Money::fromDouble(dialog->Amount);
            },
            QStringLiteral("Please check the amount entered!"), false, Money()};
}

std::vector<KeyedBox> keyedBoxes() {
    std::vector<KeyedBox> boxes;
    for (const char* window : {"frmInPatientV1", "frmInPatient"}) {
        boxes.push_back(accountPageBox(window, "txtCreditLimit", "CreditLimit",
                                       "Please enter a valid amount in Credit Limit.",
                                       std::nullopt));
        boxes.push_back(accountPageBox(window, "txtCheck", "CheckAmount",
                                       "Please check the amount entered!", Money()));
        boxes.push_back(forDepositBox(window));
    }
    boxes.push_back(partitionShareBox<accounts::frmTransferAccount>("Partition Account"));
    boxes.push_back(partitionShareBox<accounts::frmTransferAccountV2>("Partition Account (2)"));
    boxes.push_back(promissoryBox("txtLOA", "loa"));
    boxes.push_back(promissoryBox("txtDeduction", "deduction"));
    boxes.push_back(careOfBox());
    return boxes;
}

TEST_F(TypedAmountKeys, EveryBoxTakesTheWholeTypedAmountOrRefusesItKeepingTheText) {
    const Money refused = Money::fromDouble(-999);
    for (const KeyedBox& box : keyedBoxes()) {
        const struct {
            const char* typed;
            // What the box holds once typed: its keys drop what is never part of an amount.
            const char* held;
            std::optional<Money> taken;
        } cases[] = {
            {"2,0001,500.00", "2,0001,500.00", std::nullopt},
            {"1,00", "1,00", std::nullopt},
            {"1,0000", "1,0000", std::nullopt},
            {"1,000.50", "1,000.50", Money::fromDouble(1000.5)},
            {".5", ".5", Money::fromDouble(0.5)},
            {"0.005", "0.005", std::nullopt},
            {"1e3", "13", Money::fromDouble(13)},
            {"-1", box.signedKeys ? "-1" : "1",
             box.signedKeys ? std::nullopt : std::optional<Money>(Money::fromDouble(1))},
            {"", "", box.blank},
        };
        for (const auto& c : cases) {
            const std::string label = box.name + ": \"" + c.typed + "\"";
            std::shared_ptr<QWidget> keep;
            QLineEdit* edit = box.open(*this, keep);
            ASSERT_TRUE(edit) << label;
            edit->clear();
            QTest::keyClicks(edit, QString::fromLatin1(c.typed));
            EXPECT_EQ(edit->text(), QString::fromLatin1(c.held)) << label;
            responder.clear();
            const std::optional<Money> taken = box.take(*this, *edit);
            EXPECT_EQ(taken.value_or(refused), c.taken.value_or(refused)) << label;
            if (!c.taken) {
                EXPECT_EQ(responder.texts().value(0), box.refusal) << label;
                EXPECT_EQ(edit->text(), QString::fromLatin1(c.held)) << label;
            }
        }
    }
}

} // namespace
