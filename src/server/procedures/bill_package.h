#pragma once

#include "db/recordset.h"

#include <QString>

namespace db {
class Connection;
}

// The package deal a bill is posted under, read the same way by the package statements.
namespace server::bill {

struct Package {
    QString code; // empty when the bill has no package
    QString name;
};
// The package the bill's package save registered, else the one the admission or visit was
// given.
Package package(db::Connection& c, const QString& idNum);

// Package, RevenueID, Department, ItemID, Description, Quantity, Amount: the items of the
// bill's package in their order; no rows without a package.
db::Recordset packageItems(db::Connection& c, const QString& idNum);

// Moves the package statement's work lines of the departments the package includes into a
// section of their own, headed by the package's name.
void sectionPackageLines(db::Connection& c, const QString& idNum, const QString& source);

} // namespace server::bill
