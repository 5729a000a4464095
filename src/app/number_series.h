#pragma once

#include <QString>
#include <QtGlobal>

namespace db {
class Connection;
}

namespace app {

// Each draw advances its counter and reads the new number in one transaction, so two
// workstations never get the same number; inside a caller's transaction the draw joins it, and
// a rolled-back save gives its number back.

// The next discount control number; the first draw creates the counter and gives 1.
qint32 GetNewControlNum();
// The next charge-slip number, formatted for the hospital (client code and
// gActivateBIRPrintSequence).
QString GetChargeSlipNumber(bool isPackage);
// The next reference number as text; "" when the counter row is missing.
QString GetNewRefNum();

// The same draws on a given connection (the ones above use the session's).
qint32 GetNewControlNum(db::Connection& c);
QString GetChargeSlipNumber(db::Connection& c, bool isPackage);
QString GetNewRefNum(db::Connection& c);

// The charge-slip format, first rule that applies: clients XAN and TIRANO "PK" (package) or
// "B" and the plain number; BIR print sequence on: 15 digits; else "C", 6 digits, "BI". Widths
// are minimums.
QString formatChargeSlipNumber(qint64 number, const QString& clientCode, bool isPackage,
                               qint16 birPrintSequence);

} // namespace app
