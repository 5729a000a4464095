#pragma once

#include <QString>
#include <utility>

namespace db {
class Connection;
}

namespace soa {

// Prepares the senior-citizen discount details of a bill that has none yet and has a "CF"
// discount posted (in-patient or out-patient lines by the number). True when it prepared.
bool prepareSeniorDiscountDetails(db::Connection& c, const QString& idNum);

// The name and address of the patient's own account; "" for what is missing.
std::pair<QString, QString> accountNameOf(db::Connection& c, const QString& hospNum);

// The admission date as the promissory note takes it: "MM/dd/yyyy", a text that is not a
// date as it is.
QString confinementDate(const QString& admDate);

} // namespace soa
