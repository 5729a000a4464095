/*
 * Redeems loyalty or card points against a bill and takes back a redemption posted earlier. In
 * adjustment mode `RedeemLoyaltyPoints` lets the user pick a posted line and reverses it through
 * `takeBackRedemption`. Otherwise it reads the bill's services and discount, refuses when there is
 * a discount, asks for an amount and posts it. Both paths end in `post`, which writes the charge
 * line and the matching points call in one transaction. `LoyaltyPrompts` supplies the amount and
 * the picked line; `StandardLoyaltyPrompts` takes them from a registered dialog and the billing
 * component.
 */
#include "workspace/loyalty_redemption.h"

#include "app/application_title.h"
#include "app/number_series.h"
#include "app/program_state.h"
#include "app/window_registry.h"
#include "base/numbers.h"
#include "components/billing.h"
#include "db/connection.h"
#include "db/retry.h"
#include "db/row_lock.h"
#include "ui/prompts.h"
#include "workspace/charge_posting.h"
#include "workspace/charge_rules.h"

#include <QDialog>
#include <QVariant>
#include <memory>

namespace workspace {

namespace {

// Used both for the stored amount and for rounding before the take-back comparison.
QString twoDecimals(const base::Money& amount) {
    return base::formatNumber(amount, QStringLiteral("0.00"));
}

// The account's posted line of the code under that reference and item, net of its reversals:
// what is left to take back (negative, a credit), zero once it was taken back.
base::Money stillRedeemed(db::Connection& c, const QString& patientType, const QString& code,
                          const QString& idNum, const QString& reference, const QString& item) {
    // Starts at zero and sums only lines whose reference and item match after trimming both sides;
    // with no match, the result is zero.
    base::Money left;
    for (db::Recordset r = c.call(QStringLiteral("BILLING..sp_PARS_LoadPostedCharges"),
                                  {patientType, code, idNum});
         !r.eof(); r.next())
        if (r.text(QStringLiteral("RefNum")).trimmed() == reference.trimmed() &&
            r.text(QStringLiteral("ItemID")).trimmed() == item.trimmed())
            left += r.money(QStringLiteral("Amount"));
    return left;
}

// The credit line and the points statement, together. `points` are those the card pays with
// (negative when they go back to it); the line is the credit they give the bill, stored with
// the sign of every credit, under the slip of the redemption.
void post(db::Connection& c, const QString& code, const QString& item, const base::Money& points,
          const QString& card, const QString& reference, const LoyaltyAccount& account,
          const LoyaltySettings& settings) {
    // The charge line and the points call are committed together.
    auto tx = c.transaction();
    // A reversal goes under the reference of the redemption it takes back, whatever it is.
    const QString slip = points < base::Money()
                             ? reference
                             : billSlipNumber(app::GetChargeSlipNumber(c, false), account.idNum,
                                              app::gActivateBIRPrintSequence);
    // The line stores `-points`: redeeming 150.00 stores "-150.00", and its reversal with -150.00
    // stores "150.00", so the two sum to zero.
    c.call(QStringLiteral("Billing..sp_PARS_SaveCharges"),
           {settings.patientType, account.idNum, account.hospNum, slip, code, item,
            QStringLiteral("1"), twoDecimals(-points), account.employeeCode, account.room,
            QStringLiteral("C"), QString(), QString()});
    // VR deducts through the card-transaction procedure; every other code goes to the doctors'
    // loyalty procedure with the redemption's reference.
    if (code == QLatin1String("VR"))
        c.call(QStringLiteral("Billing..spCash_Insert_CardTransaction_Deduct"),
               {account.hospNum, account.idNum, account.employeeCode, account.idNum, card,
                points.toDouble()});
    else
        c.call(QStringLiteral("Billing..spDoctors_LoyaltyRedeem"),
               {card, account.idNum, settings.patientType, reference, QString(), points.toDouble(),
                0.0});
    tx.commit();
}

} // namespace

// In-patient: type "I", the discount refusal titled with the application title, services not
// shown.
LoyaltySettings inPatientLoyalty() {
    return {QStringLiteral("I"), app::applicationTitle(), false};
}

// Out-patient: type "O", an untitled refusal, and the services amount shown before the dialog.
LoyaltySettings outPatientLoyalty() {
    return {QStringLiteral("O"), QString(), true};
}

std::optional<LoyaltyPrompts::Redemption>
StandardLoyaltyPrompts::redeem(const QString& loyaltyCode, const base::Money& services) {
    // The window is created by name and deleted on return through `window`. If it is not a dialog,
    // the user is told, and nullopt is returned.
    const QString name = QStringLiteral("frmLoyaltyCardRedeem");
    std::unique_ptr<QWidget> window(app::windows().createWindow(name, m_parent));
    auto* dialog = qobject_cast<QDialog*>(window.get());
    if (!dialog) {
        app::WindowRegistry::sayNotAvailable(name);
        return std::nullopt;
    }
    // Inputs go in as properties; Amount and CardNo are read back only when the dialog sets
    // Accepted.
    dialog->setProperty("LoyaltyCode", loyaltyCode);
    dialog->setProperty("UsedPoints", 0);
    dialog->setProperty("Amount", QVariant::fromValue(base::Money()));
    dialog->setProperty("ChargeSlip", QVariant::fromValue(services));
    dialog->setProperty("CardNo", QString());
    ui::showModal(*dialog);
    Redemption answer;
    answer.accepted = dialog->property("Accepted").toBool();
    if (answer.accepted) {
        answer.cardNo = dialog->property("CardNo").toString();
        answer.amount = base::Money::fromVariant(dialog->property("Amount"));
    }
    return answer;
}

std::optional<LoyaltyPrompts::Posted> StandardLoyaltyPrompts::pickPosted(const QString& patientType,
                                                                         const QString& loyaltyCode,
                                                                         const QString& idNum) {
    // Validation fills the component's ItemID, Refnum and Amount; when it returns false, nothing
    // is picked.
    components::RevenueCode& code = app::gBilling->clsRevenueCode;
    if (!code.ValidatePostedTransactions(patientType, loyaltyCode, idNum))
        return std::nullopt;
    return Posted{code.ItemID, code.Refnum, code.Amount};
}

bool takeBackRedemption(db::Connection& c, const QString& loyaltyCode,
                        const LoyaltyPrompts::Posted& posted, const LoyaltyAccount& account,
                        const LoyaltySettings& settings) {
    // Taken back to the cent the line shows; the credit was stored negative.
    const base::Money credit = base::Money::fromString(twoDecimals(posted.amount));
    // `retrySave` runs the body again on a retryable failure, so every read repeats under the new
    // lock.
    return db::retrySave(c, [&] {
        auto tx = c.transaction();
        // Read again under the bill's lock: another workstation may have taken it back since
        // the list was shown, and the points go back once.
        db::lockBill(c, account.idNum);
        const base::Money left = stillRedeemed(c, settings.patientType, loyaltyCode,
                                               account.idNum, posted.refnum, posted.itemId);
        // Refused when the picked amount is not a credit, or when the rounded remainder is above
        // it. With a credit of -150.00, a remainder of -150.00 goes ahead, while 0.00 (already
        // reversed) is refused.
        if (!(credit < base::Money()) || base::Money::fromString(twoDecimals(left)) > credit)
            return false;
        // VR takes the points back to the hospital number, and other codes to the line's item.
        const QString card = loyaltyCode == QLatin1String("VR") ? account.hospNum : posted.itemId;
        // The negative credit makes `post` reuse the redemption's reference and store a positive
        // line.
        post(c, loyaltyCode, posted.itemId, credit, card, posted.refnum, account, settings);
        tx.commit();
        return true;
    });
}

void RedeemLoyaltyPoints(db::Connection& connection, const QString& loyaltyCode,
                         const QString& billMode, const LoyaltyAccount& account,
                         const LoyaltySettings& settings, LoyaltyPrompts& prompts) {
    // When nothing is picked, the call returns silently; only a refused take-back shows the
    // message.
    if (billMode == adjustBillMode()) {
        const auto posted = prompts.pickPosted(settings.patientType, loyaltyCode, account.idNum);
        if (posted && !takeBackRedemption(connection, loyaltyCode, *posted, account, settings))
            ui::message(QString(), QStringLiteral("This redemption was already taken back."),
                        ui::Icon::Information);
        return;
    }
    // Without a result row, both stay zero, and the zero services end the redemption below.
    base::Money services;
    base::Money discount;
    const db::Recordset bill = connection.call(
        QStringLiteral("Billing..sp_PARS_ComputeHospitalBill_Loyalty"), {account.idNum});
    if (!bill.eof()) {
        services = bill.money(QStringLiteral("Services"));
        discount = bill.money(QStringLiteral("Discount"));
    }
    if (!discount.isZero()) {
        ui::message(settings.discountMessageTitle,
                    QStringLiteral("Redemtion of points is not allowed because the patient "
                                   "availed of other discounts."),
                    ui::Icon::Information);
        return;
    }
    if (settings.showServices)
        ui::message(QString(), twoDecimals(services), ui::Icon::None);
    // Nothing is redeemed unless services are above zero.
    if (!(base::Money() < services))
        return;
    const auto answer = prompts.redeem(loyaltyCode, services);
    // A missing dialog, a cancel or a zero amount posts nothing.
    if (!answer || !answer->accepted || answer->amount.isZero())
        return;
    // DL records the card number as the line's item; other codes leave it empty. The empty
    // reference makes `post` draw a new slip number.
    const QString item = loyaltyCode == QLatin1String("DL") ? answer->cardNo : QString();
    post(connection, loyaltyCode, item, answer->amount, answer->cardNo, QString(), account,
         settings);
}

} // namespace workspace
