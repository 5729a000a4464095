#pragma once

#include <QDate>
#include <QString>

#include <functional>

namespace db {
class Connection;
}

namespace workspace {

// What closing a bill writes besides the close itself.
struct BillClosing {
    // The admission or visit number.
    QString idNum;
    // Appended to the log of `logUser`; nothing when empty.
    QString logRemarks;
    QString logUser;
    // Draws a control number for the bill (the client numbers its bills and none is shown yet).
    bool controlNumber = false;
    QDate today;
    // Keeps the closing clerk, `employeeName`, as the statement's user.
    bool statementUser = false;
    QString employeeName;
    // Gives an admission its billing number, of the classification `phClassCode`.
    bool billingNumber = false;
    QString phClassCode;
};

struct ClosedBill {
    bool closed = false;
    // The control number drawn with the close; empty when none was.
    QString controlNumber;
};

// Runs `close` (false when the bill was not open to close) and writes what `closing` names, as
// one transaction: a failure anywhere leaves the bill open with nothing of the close stored.
// Runs the whole of it again when it met another workstation's save; `close` asks nothing.
ClosedBill closeBillWhole(db::Connection& c, const std::function<bool()>& close,
                          const BillClosing& closing);

} // namespace workspace
