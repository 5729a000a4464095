#pragma once

#include "base/money.h"

#include <QString>
#include <optional>

namespace db {
class Connection;
class Recordset;
} // namespace db

namespace discounts {

class PackageSheet;

// What the package window posts, beside its grids and figures.
struct PackagePosting {
    QString idNum;
    QString hospNum;
    QString room;
    QString accountNum;
    QString packageCode;
    QString packageName;
    QString employeeCode;
    bool chargeUnusedItems = false;
    int birPrintSequence = 0;
};

// A charge's date and time as the stored package line takes it ("MM/dd/yyyy HH:mm:ss").
QString packageLineDate(const QString& shown);
// The package price less the charges' total, "0.00".
QString packageDifferenceText(const QString& deal, const QString& actual);

// What the package window reads: the package's items, the visit's charges of the package
// (code as typed) and all of them, and the package price (nullopt when the code has none).
db::Recordset packageItems(db::Connection& connection, const QString& packageCode);
db::Recordset packageCharges(db::Connection& connection, const QString& idNum,
                             const QString& packageCode);
db::Recordset allCharges(db::Connection& connection, const QString& idNum);
std::optional<base::Money> packagePrice(db::Connection& connection, const QString& packageCode);

// Withdraws the visit's earlier package save and stores and posts this one, with the
// charge-slip number drawn inside: all of it or, on a failure, nothing.
void PostPackage(db::Connection& connection, const PackagePosting& posting,
                 const PackageSheet& sheet);

} // namespace discounts
