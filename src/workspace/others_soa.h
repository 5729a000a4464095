#pragma once

#include <QString>

namespace workspace {

// The doctors' payment records of an account: its posted lines with the ledger group of their
// revenue code, as a derived table with the columns IDNUM, RevenueID, DrCr, ItemID, Lgrp,
// Amount and RefNum, to be named in a FROM clause with an alias. The admission's ledger for
// "I", the visit's for anything else. The revenue codes live in another database file, which
// a view cannot reach, so each query carries the join.
QString othersSOA(const QString& patientType);

} // namespace workspace
