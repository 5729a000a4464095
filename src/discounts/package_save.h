#pragma once

#include <QString>

namespace db {
class Connection;
}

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

// The drawn charge-slip number, "BI2" (admission) or "BI1" (visit) in front under the BIR
// numbering.
QString packageSlipNumber(const QString& drawn, const QString& idNum, int birPrintSequence);
// A charge's date and time as the stored package line takes it ("MM/dd/yyyy HH:mm:ss").
QString packageLineDate(const QString& shown);
// The package price less the charges' total, "0.00".
QString packageDifferenceText(const QString& deal, const QString& actual);

// Withdraws the visit's earlier package save and stores and posts this one, with the
// charge-slip number drawn inside: all of it or, on a failure, nothing.
void PostPackage(db::Connection& connection, const PackagePosting& posting,
                 const PackageSheet& sheet);

} // namespace discounts
