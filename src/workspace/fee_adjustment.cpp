/*
 * Works out what an edited doctor's fee does to its row and totals, and posts such a change as a
 * bill line. adjustFee checks in order: closed bill, empty edit, text that is not a number,
 * unchanged fee, missing doctor, posting right. Only the last case reaching the end gives Posted,
 * with formatted cell texts. PostProfessionalFeeAdjustment posts the signed change text for the
 * doctor.
 */
#include "workspace/fee_adjustment.h"

#include "app/session.h"
#include "app/user_rights.h"
#include "base/numbers.h"
#include "base/typed_amount.h"
#include "db/connection.h"
#include "workspace/summary_totals.h"

namespace workspace {

FeeAdjustment adjustFee(const FeeAdjustmentInput& in) {
    FeeAdjustment out;
    if (!in.billingDate.isEmpty()) {
        out.outcome = FeeOutcome::BillClosed;
        return out;
    }
    // Enter without a fee typed only moves on.
    if (in.edit.trimmed().isEmpty())
        return out;
    const auto typed = base::parseAmount(in.edit, {.negative = false});
    if (!typed) {
        out.outcome = FeeOutcome::NotANumber;
        return out;
    }
    const double oldFee = readTwoDecimals(in.amountCell);
    const double newFee = typed->toDouble();
    // For example, an old cell of "1,200.00" and a typed 1500 give a change of 300, and each total
    // below grows by that same 300.
    out.change = newFee != oldFee ? newFee - oldFee : 0;
    if (out.change == 0) {
        out.outcome = FeeOutcome::Unchanged;
        return out;
    }
    // A fee line without a doctor would belong to nobody.
    if (in.doctorCode.trimmed().isEmpty()) {
        out.outcome = FeeOutcome::NoDoctor;
        return out;
    }
    // A refusal is reported as Unchanged with the change zeroed, so nothing moves and the caller
    // goes on to the next row.
    if (!app::mayProcess(app::postingRights())) {
        out.outcome = FeeOutcome::Unchanged;
        out.change = 0;
        return out;
    }
    out.outcome = FeeOutcome::Posted;
    out.changeText = base::generalNumber(out.change);
    // The fee grid shows its figures grouped, as it loads them.
    out.amountCell = amountText(newFee);
    // The excess is the new fee less the PHIC column: a fee of 1500 with 400 shown in PHIC gives
    // 1100.
    out.excessCell = amountText(newFee - readTwoDecimals(in.phicCell));
    out.amountPF = amountText(readTwoDecimals(in.amountPF) + out.change);
    out.excessPF = amountText(readTwoDecimals(in.excessPF) + out.change);
    out.totalDue = amountText(readTwoDecimals(in.totalDue) + out.change);
    return out;
}

void PostProfessionalFeeAdjustment(const QString& idNum, const QString& hospNum,
                                   const QString& doctorCode, const QString& changeText,
                                   const QString& employeeCode) {
    // A numeric bill number marks an admission ("I"), anything else a visit ("O"). The room
    // argument is always "OPD" here.
    const QString kind = base::isNumeric(idNum) ? QStringLiteral("I") : QStringLiteral("O");
    app::session().call("BILLING..sp_PARS_SaveCharges",
                        {kind, idNum, hospNum, QString(), QStringLiteral("MD"), doctorCode,
                         QStringLiteral("1"), changeText, employeeCode, QStringLiteral("OPD"),
                         QStringLiteral("P"), QString()});
}

} // namespace workspace
