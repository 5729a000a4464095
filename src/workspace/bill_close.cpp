/*
 * Closes a bill and stores what goes with the close as one transaction inside db::retrySave. The
 * caller's close step runs first, then the optional log entry, statement user, control number and
 * billing number. The result tells whether the close went through and carries any control number
 * drawn.
 */
#include "workspace/bill_close.h"

#include "app/patients.h"
#include "base/numbers.h"
#include "db/connection.h"
#include "db/retry.h"
#include "workspace/control_number.h"

namespace workspace {

ClosedBill closeBillWhole(db::Connection& c, const std::function<bool()>& close,
                          const BillClosing& closing) {
    return db::retrySave(c, [&] {
        ClosedBill result;
        auto tx = c.transaction();
        // A bill not open to close returns before the commit, with closed false and no control
        // number.
        if (!close())
            return result;
        if (!closing.logRemarks.isEmpty())
            app::gPatients.Update_LogFile(closing.logUser, closing.logRemarks);
        if (closing.statementUser)
            c.execute(QStringLiteral("UPDATE Patient_Data..%1 SET SOAUserName = ? WHERE IDNum = ?")
                          .arg(base::isNumeric(closing.idNum.trimmed())
                                   ? QStringLiteral("tbPatient")
                                   : QStringLiteral("tbOutPatient")),
                      {closing.employeeName, closing.idNum});
        if (closing.controlNumber)
            result.controlNumber = assignControlNumber(c, closing.idNum, closing.today);
        if (closing.billingNumber)
            c.call(QStringLiteral("BILLING..sp_BILLING_SaveBillingNum"),
                   {closing.idNum, closing.phClassCode});
        // closed is set only after the commit succeeds.
        tx.commit();
        result.closed = true;
        return result;
    });
}

} // namespace workspace
