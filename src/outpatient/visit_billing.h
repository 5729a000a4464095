#pragma once

#include <QDate>
#include <QString>

#include <functional>

namespace db {
class Connection;
}

namespace workspace {
struct LoyaltyAccount;
class LoyaltyPrompts;
} // namespace workspace

// Closing and recalling a visit's bill, free of the window.
namespace outpatient {

enum class VisitBillOutcome {
    Consolidated, // recall refused: the visit was consolidated into an admission
    Recalled,
    NotRecalled,
    PendingRequests, // close refused
    DepositTag,      // close refused
    Closed,
    NotClosed,
};

struct VisitBillResult {
    VisitBillOutcome outcome = VisitBillOutcome::NotClosed;
    // The control number drawn with the close; empty when none was.
    QString controlNumber;
};

// What the close and the recall read from the window and the session.
struct VisitBillRequest {
    QString admissionNumber;
    QString hospNum;
    QString dcrDate; // the header's texts
    QString billingDate;
    QString serverDate; // the start-up date
    QString employeeCode;
    QString employeeName;
    QString clientCode;
    // The control number the statement page shows.
    QString controlNumberShown;
    QDate today;
    // Asked once nothing refuses the close; false leaves the bill open. Unset: no question.
    std::function<bool()> closeAgreed;
};

// The visit was consolidated into an admission (a recall is refused).
bool isConsolidated(db::Connection& c, const QString& admissionNumber);
// The visit is tagged for a deposit whose expiry falls after the visit's start.
bool hasDepositTag(db::Connection& c, const QString& admissionNumber);

// Recalls a closed bill (a billing date in the header), or closes an open one. The close, the
// control number (TOXA, when none is shown) and the statement's user name (RAVO) stand or
// fall together; a failure raises and leaves the bill open.
VisitBillResult closeOrRecallVisitBill(db::Connection& c, const VisitBillRequest& request);

// The messages the window shows for an outcome, with their titles; empty for none.
QString visitBillMessage(VisitBillOutcome outcome);
QString visitBillTitle(VisitBillOutcome outcome);

// Loyalty points on the visit ("VR" the card's, "DL" a doctor's); a billed visit (billing date
// shown) is refused with the closed-bill notice, so no points go onto a closed bill.
// Returns false when refused.
bool RedeemVisitPoints(db::Connection& c, const QString& kind, const QString& billMode,
                       const QString& billingDate, const workspace::LoyaltyAccount& account,
                       workspace::LoyaltyPrompts& prompts);

} // namespace outpatient
