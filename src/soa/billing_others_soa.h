#pragma once

#include <QString>

namespace soa {

// The bill's posted lines as a derived table (IDNum, RevenueID, LGRP, DrCr, ItemID, RefNum,
// Amount), LGRP joined from the revenue codes: the in-patient ledger or the out-patient one.
QString billingOthersSOA(bool outPatient);
// The drug lines (revenue group "D", credit codes left out) with the location of their revenue code (IDNum,
// LocationID).
QString billingDrugsSOA(bool outPatient);

} // namespace soa
