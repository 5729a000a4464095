#pragma once

#include <QString>

namespace soa {

// The drug lines (revenue group "D", credit codes left out) of the admission's ledger, or of
// the visit's, with the location of their revenue code, as a derived table (IDNum,
// LocationID) to be named with an alias; the revenue codes live in another file, which a view
// cannot reach.
QString billingDrugsSOA(bool outPatient);

} // namespace soa
