// Every box where a clerk types money, a quantity, a rate or points, fed the same texts: each
// reads them through the one amount parse, takes a well-formed amount as typed and refuses the
// rest; nothing is rewritten into another figure.
#include "accounts/account_report_rules.h"
#include "accounts/allocation_rules.h"
#include "accounts/promissory_rules.h"
#include "accounts/refund_rules.h"
#include "accounts/transfer_rules.h"
#include "base/typed_amount.h"
#include "builders.h"
#include "discounts/discount_form_rules.h"
#include "discounts/discount_rules.h"
#include "inpatient/account_rules.h"
#include "partition/loa_info.h"
#include "program_session.h"
#include "ui/ctlGrid.h"
#include "workspace/charge_rules.h"
#include "workspace/fee_adjustment.h"
#include "workspace/visit_header.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using base::Money;
using Read = std::function<std::optional<Money>(const QString&)>;

// What a box keeps of the typed text: the amount its save sends, or nullopt when refused.
struct Box {
    // The name labels each failure message.
    const char* name;
    // read feeds the typed text through the box's own check and save path.
    Read read;
    // What an empty box means: 0, or refused.
    std::optional<Money> blank;
    // A box of signed amounts takes "-5".
    bool negative = false;
};

// This adapts a parse that yields a double, so a refused nullopt stays nullopt.
std::optional<Money> money(std::optional<double> value) {
    return value ? std::optional<Money>(Money::fromDouble(*value)) : std::nullopt;
}

// Commas are stripped from a copy before Money::fromString, so "1,234.50" reads as 1234.50.
std::optional<Money> moneyText(const std::optional<QString>& text) {
    return text ? std::optional<Money>(Money::fromString(QString(*text).remove(u','))) : std::nullopt;
}

class TypedBoxes : public testkit::ProgramSessionTest {
protected:
    // Admission OP123 is the visit row that the visit credit limit box saves into and reads back.
    void SetUp() override {
        ProgramSessionTest::SetUp();
        testkit::addPatient(db);
        testkit::addAdmission(db, {.idNum = QStringLiteral("OP123")});
    }

    // negative defaults to false. Only the charge entry Price and Amount box and the partition
    // share cell take signed amounts.
    std::vector<Box> boxes() {
        using namespace inpatient;
        // A default Money serves as the blank value for boxes where an empty text means 0.
        const Money zero;
        return {
            {"visit CREDIT LIMIT",
             [this](const QString& t) -> std::optional<Money> {
                 // CreditLine is cleared before each save, so a value left by an earlier case
                 // cannot be read back as this one's.
                 db.execute("UPDATE Patient_Data..tbOutPatient SET CreditLine = NULL");
                 // A true result is treated as a refusal, and then nothing is read back.
                 if (workspace::saveVisitCreditLimit("OP123", t))
                     return std::nullopt;
                 return Money::fromVariant(db.scalar(
                     "SELECT CreditLine FROM Patient_Data..tbOutPatient WHERE IDNum = 'OP123'"));
             },
             std::nullopt},
            {"Credit Limit (page 4)",
             [](const QString& t) { return money(account::creditLimitArgument(t)); },
             std::nullopt},
            {"Check, Card and LOA (page 4)",
             [](const QString& t) { return money(account::guaranteeArgument(t)); }, zero},
            {"live credit limit (page 4)",
             [](const QString& t) -> std::optional<Money> {
                 // An empty shown limit counts as a refusal, and a shown limit has its formatting
                 // commas removed.
                 const QString shown = account::creditLimit("0.00", t, "", "");
                 return shown.isEmpty() ? std::nullopt : moneyText(shown);
             },
             zero},
            {"LOA amount", [](const QString& t) { return money(partition::LoaRules::amount(t)); },
             std::nullopt},
            {"refund Amount",
             [](const QString& t) -> std::optional<Money> {
                 // Each refund check is read the same way: a true result refuses. Only an accepted
                 // text reaches typedRefundAmount.
                 if (accounts::checkRefundAmount(t, "0.00"))
                     return std::nullopt;
                 return accounts::typedRefundAmount(t);
             },
             std::nullopt},
            {"refund Payment",
             [](const QString& t) -> std::optional<Money> {
                 // The other arguments are fixed, so the typed payment is the only input that
                 // varies between cases.
                 if (accounts::checkRefundPayment("99999", t, "0"))
                     return std::nullopt;
                 return accounts::typedRefundAmount(t);
             },
             std::nullopt},
            {"refund Withholding Tax",
             [](const QString& t) -> std::optional<Money> {
                 if (accounts::checkRefundTax("99999", "0", t))
                     return std::nullopt;
                 return accounts::typedRefundAmount(t);
             },
             std::nullopt},
            {"promissory note Amount",
             [](const QString& t) -> std::optional<Money> {
                 // saveNumber only ever sees text that isNoteAmount has already accepted.
                 if (!accounts::isNoteAmount(t))
                     return std::nullopt;
                 return Money::fromDouble(accounts::saveNumber(t));
             },
             std::nullopt},
            {"promissory note deductions and guarantees",
             [](const QString& t) { return accounts::noteBoxAmount(t); }, zero},
            {"charge entry Price and Amount",
             [](const QString& t) { return workspace::entryAmount(t); }, zero, true},
            {"charge entry Quantity", [](const QString& t) { return workspace::entryQuantity(t); },
             std::nullopt},
            {"doctor's fee on the statement page",
             [](const QString& t) -> std::optional<Money> {
                 // The typed fee is the fifth field of an otherwise fixed row. Only the NotANumber
                 // outcome counts as a refusal; every other outcome is read from amountCell.
                 const auto r = workspace::adjustFee(
                     {"", "0.00", "0.00", "D1", t, "0.00", "0.00", "0.00"});
                 if (r.outcome == workspace::FeeOutcome::NotANumber)
                     return std::nullopt;
                 return Money::fromString(r.amountCell);
             },
             zero},
            {"discount rate",
             [](const QString& t) { return moneyText(discounts::rateArgument(t)); },
             std::nullopt},
            {"partition share cell",
             [](const QString& t) -> std::optional<Money> {
                 // committedText applies the SignedNumber cell kind and yields nullopt when the
                 // cell will not commit the text.
                 const auto kept = ui::ctlGrid::committedText(ui::ctlGrid::SignedNumber, t);
                 return kept ? moneyText(kept) : std::nullopt;
             },
             zero, true},
            {"allocation of deposit amount",
             [](const QString& t) -> std::optional<Money> {
                 using Outcome = accounts::AllocationAmountCheck::Outcome;
                 const auto check = accounts::checkAllocationAmount(t);
                 // An empty box gives the Nothing outcome, read as 0. Any outcome other than
                 // Accepted refuses.
                 if (check.outcome == Outcome::Nothing)
                     return Money();
                 if (check.outcome != Outcome::Accepted)
                     return std::nullopt;
                 return Money::fromString(check.text);
             },
             zero},
            {"request for payment amount",
             [](const QString& t) -> std::optional<Money> {
                 if (!accounts::isValidRequestAmount(t))
                     return std::nullopt;
                 // The formatted request amount carries commas, which moneyText strips.
                 return moneyText(accounts::formatRequestAmount(t));
             },
             std::nullopt},
            {"discount entry",
             [](const QString& t) { return discounts::acceptedEntry(t, "99999"); }, std::nullopt},
            {"partition editor hospital share",
             [](const QString& t) -> std::optional<Money> {
                 // The state gets a fixed hospital bill and no fees. The typed text goes into the
                 // first of the layout's other slots, a truthy hospitalShareLeft refuses it, and
                 // otherwise the slot's stored text is read back.
                 accounts::TransferState s;
                 s.billHospital = "99999";
                 s.billFees = "0";
                 const int other = s.layout().others.first();
                 s.slot(other).hospital = t;
                 if (accounts::hospitalShareLeft(s, other, "Billing"))
                     return std::nullopt;
                 return accounts::editorAmount(s.slotAt(other).hospital);
             },
             zero},
        };
    }
};

// Every box gets the same seven texts. "1e20", "1,2,3", "abc" and "0.005" are refused everywhere,
// "-5" is taken only by signed boxes, an empty text follows the box's blank, and "1,234.50" is
// read as 1234.5 by all of them.
TEST_F(TypedBoxes, TakeAnAmountAsTypedAndRefuseTheRest) {
    for (const Box& box : boxes()) {
        const struct {
            const char* typed;
            std::optional<Money> kept;
        } cases[] = {
            {"1e20", std::nullopt},
            {"1,2,3", std::nullopt},
            {"-5", box.negative ? std::optional<Money>(Money::fromDouble(-5)) : std::nullopt},
            {"abc", std::nullopt},
            {"", box.blank},
            {"0.005", std::nullopt},
            {"1,234.50", Money::fromDouble(1234.5)},
        };
        // Each failure names the box and the typed text.
        for (const auto& c : cases)
            EXPECT_EQ(box.read(QString::fromLatin1(c.typed)), c.kept)
                << box.name << ": \"" << c.typed << "\"";
    }
}

} // namespace
