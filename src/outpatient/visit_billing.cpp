/*
 * Closes or recalls an out-patient visit's bill and turns each outcome into the text and title the
 * window shows. closeOrRecallVisitBill takes a request filled from the window and runs the two
 * visit-table checks and the pending-request check. It then hands the close or recall itself to
 * the shared billing component, and the close runs inside closeBillWhole together with the
 * control-number and statement-user settings. RedeemVisitPoints applies the same closed-bill test,
 * a non-blank billing date, before any loyalty redemption.
 */
#include "outpatient/visit_billing.h"

#include "app/program_state.h"
#include "components/billing.h"
#include "db/connection.h"
#include "ui/prompts.h"
#include "workspace/bill_close.h"
#include "workspace/entry_page.h"
#include "workspace/loyalty_redemption.h"
#include "workspace/visit_header.h"

namespace outpatient {

// Any visit row with a non-blank AdmNum counts as consolidated; no matching row at all gives
// false.
bool isConsolidated(db::Connection& c, const QString& admissionNumber) {
    return !c.query("SELECT AdmNum FROM Patient_Data..tbOutPatient WHERE IDNum = ? AND "
                    "COALESCE(AdmNum, '') <> ''",
                    {admissionNumber})
                .eof();
}

bool hasDepositTag(db::Connection& c, const QString& admissionNumber) {
    // Stored dates compare as text in one form; an empty or zero date is no tag.
    return !c.query("SELECT ExpirationDate FROM Patient_Data..tbOutPatient WHERE IDNum = ? AND "
                    "ExpirationDate IS NOT NULL AND "
                    "substr(ExpirationDate, 1, 10) <> '1900-01-01' AND "
                    "datetime(ExpirationDate) > datetime(AdmDate)",
                    {admissionNumber})
                .eof();
}

VisitBillResult closeOrRecallVisitBill(db::Connection& c, const VisitBillRequest& r) {
    components::clsBilling& billing = *app::gBilling;
    // A non-blank billing date means the bill is already closed, so this branch recalls; a
    // consolidated visit is refused before the billing component is ever called.
    if (!r.billingDate.trimmed().isEmpty()) {
        if (isConsolidated(c, r.admissionNumber))
            return {VisitBillOutcome::Consolidated, {}};
        return {billing.RecallBill(r.admissionNumber, r.dcrDate, r.billingDate, r.serverDate,
                                   r.employeeCode)
                    ? VisitBillOutcome::Recalled
                    : VisitBillOutcome::NotRecalled,
                {}};
    }
    // The refusals run in this order and all before closeAgreed, so the user is asked only about a
    // close that nothing blocks; an unset closeAgreed closes without asking.
    if (workspace::CheckOPDRequests(r.admissionNumber))
        return {VisitBillOutcome::PendingRequests, {}};
    if (hasDepositTag(c, r.admissionNumber))
        return {VisitBillOutcome::DepositTag, {}};
    if (r.closeAgreed && !r.closeAgreed())
        return {VisitBillOutcome::NotClosed, {}};
    workspace::BillClosing closing;
    closing.idNum = r.admissionNumber;
    // A control number is drawn only for one client code, and only when the page shows none yet;
    // another client code alone sets the statement user.
    closing.controlNumber = r.clientCode == QLatin1String("TOXA") && r.controlNumberShown.isEmpty();
    closing.today = r.today;
    closing.statementUser = r.clientCode == QLatin1String("RAVO");
    closing.employeeName = r.employeeName;
    const workspace::ClosedBill closed = workspace::closeBillWhole(
        c,
        [&] {
            return billing.CloseBill(r.admissionNumber, r.dcrDate, r.billingDate, r.hospNum,
                                     r.employeeCode);
        },
        closing);
    // The outcome follows closeBillWhole's report, and its control number is passed back as it
    // stands.
    return {closed.closed ? VisitBillOutcome::Closed : VisitBillOutcome::NotClosed,
            closed.controlNumber};
}

// NotRecalled and NotClosed fall out of the switch to an empty text, which the declarations read
// as no message to show.
QString visitBillMessage(VisitBillOutcome outcome) {
    switch (outcome) {
    case VisitBillOutcome::Consolidated:
        return QStringLiteral("You are not allowed to Recall the Patient's bill since its been "
                              "consolidated with an In-Patient Account! Unconsolidated it first "
                              "before proceeding with the Transaction.");
    case VisitBillOutcome::Recalled:
        return QStringLiteral("The patient's financial account has been opened.");
    case VisitBillOutcome::PendingRequests:
        return QStringLiteral("You are not allowed to Close Bill. The Patient still have pending "
                              "requests!.\nContact Assigned Department for further notice!");
    case VisitBillOutcome::DepositTag:
        return QStringLiteral("You are not allowed to Close Bill. The Patient has been tag for "
                              "Deposit with Expiration!.\nContact OPD Department for further "
                              "notice!");
    case VisitBillOutcome::Closed:
        return QStringLiteral("The patient's financial account has been closed.");
    case VisitBillOutcome::NotRecalled:
    case VisitBillOutcome::NotClosed:
        break;
    }
    return {};
}

// Recalled, Closed and both failure outcomes all take the default Notification title.
QString visitBillTitle(VisitBillOutcome outcome) {
    switch (outcome) {
    case VisitBillOutcome::Consolidated:
        return QStringLiteral("MESSAGE");
    case VisitBillOutcome::PendingRequests:
    case VisitBillOutcome::DepositTag:
        return QStringLiteral("Important!");
    default:
        return QStringLiteral("Notification");
    }
}

bool RedeemVisitPoints(db::Connection& c, const QString& kind, const QString& billMode,
                       const QString& billingDate, const workspace::LoyaltyAccount& account,
                       workspace::LoyaltyPrompts& prompts) {
    // The redemption is reached only for an open bill; a refused visit gets the notice and a false
    // result.
    if (!billingDate.trimmed().isEmpty()) {
        ui::message(QStringLiteral("Notification"), workspace::closedBillMessage(), ui::Icon::None);
        return false;
    }
    workspace::RedeemLoyaltyPoints(c, kind, billMode, account, workspace::outPatientLoyalty(),
                                   prompts);
    return true;
}

} // namespace outpatient
