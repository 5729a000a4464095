#pragma once

#include "base/money.h"

#include <QString>
#include <optional>

class QWidget;

namespace db {
class Connection;
}

namespace workspace {

// What tells one workspace's redemption from another's.
struct LoyaltySettings {
    // "I" for the admissions' ledger, "O" for the visits'.
    QString patientType;
    // The caption of the refusal for a bill with discounts.
    QString discountMessageTitle;
    // The amount the points may pay is shown before the dialog.
    bool showServices = false;
};
LoyaltySettings inPatientLoyalty();
LoyaltySettings outPatientLoyalty();

// The header texts of the account as they stand, and the clerk.
struct LoyaltyAccount {
    QString idNum;
    QString hospNum;
    QString room;
    QString employeeCode;
};

// What the clerk is asked during a redemption.
class LoyaltyPrompts {
public:
    virtual ~LoyaltyPrompts() = default;
    struct Redemption {
        bool accepted = false;
        QString cardNo;
        base::Money amount;
    };
    // The redemption dialog on the amount the points may pay; nullopt when it cannot be shown.
    virtual std::optional<Redemption> redeem(const QString& loyaltyCode,
                                             const base::Money& services) = 0;
    struct Posted {
        QString itemId;
        QString refnum;
        base::Money amount;
    };
    // One posted line of the code picked by the clerk; nullopt when none was.
    virtual std::optional<Posted> pickPosted(const QString& patientType, const QString& loyaltyCode,
                                             const QString& idNum) = 0;
};

// The loyalty dialog opened by name, and the billing component's posted-line picker.
class StandardLoyaltyPrompts : public LoyaltyPrompts {
public:
    explicit StandardLoyaltyPrompts(QWidget* parent) : m_parent(parent) {}
    std::optional<Redemption> redeem(const QString& loyaltyCode,
                                     const base::Money& services) override;
    std::optional<Posted> pickPosted(const QString& patientType, const QString& loyaltyCode,
                                     const QString& idNum) override;

private:
    QWidget* m_parent;
};

// Takes a posted redemption back, once: its credit line reversed and the points returned, in
// one transaction. False, with nothing written, when it was already taken back (by this
// workstation or another one, even at the same moment).
bool takeBackRedemption(db::Connection& connection, const QString& loyaltyCode,
                        const LoyaltyPrompts::Posted& posted, const LoyaltyAccount& account,
                        const LoyaltySettings& settings);

// Pays part of the bill with loyalty points ("VR" the patient's card, "DL" a doctor's points);
// in Adjust Bill mode takes a posted redemption back, once: one already taken back is refused
// with a message. The credit line and the points statement are one transaction: both stand or
// neither does.
void RedeemLoyaltyPoints(db::Connection& connection, const QString& loyaltyCode,
                         const QString& billMode, const LoyaltyAccount& account,
                         const LoyaltySettings& settings, LoyaltyPrompts& prompts);

} // namespace workspace
