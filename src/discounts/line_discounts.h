#pragma once

#include "discounts/discount_rules.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace db {
class Connection;
}

namespace discounts {

class RoomDiscountLookups;

// The main computation and its three item-group variants differ only in these.
struct LineGroup {
    QString perItemSearch;       // procedure of per-item mode
    bool mainGrid = true;        // problem codes, special marks and VAT are the main grid's
    QStringList netFlagNTypes;   // types whose column 7 is forced "N"
    QStringList seniorRuleTypes; // types discounted by the server's senior discount
    bool groupRoomCap = false;   // the supplies/medicines room cap

    static LineGroup main();
    static LineGroup supplies();
    static LineGroup medicines();
    static LineGroup procedures();
};

// The settings and window state a run reads.
struct LineRun {
    QString type;
    double rate = 0;
    QString idNum;     // the IDNum property
    QString idNumText; // as shown in txtIDNum
    QString account;
    QString subType;
    QString typeText; // the text of the type list
    QString roomText; // as shown in txtRoom
    bool perItem = false;
    bool vatTicked = false;
    QString clientCode;
    qint16 activatePHICSOA = 0;
    qint16 activateAutoVatPharmacy = 0;
    bool allowDiscountRange = false;
};

struct LineResult {
    int columns = 14;
    QVector<QStringList> rows; // grid rows 1..N
    QVector<bool> special;     // the legend picture per row
    Money totalCharges;
    Money totalPHIC;
    Money totalDiscount;
    Money profDiscount;
    Money vat;
};

// Fills the discount grid from the bill's charge lines and the type's rate rows.
LineResult ComputeLineDiscounts(db::Connection& c, RoomDiscountLookups& lookups, const LineRun& run,
                                const LineGroup& group);

} // namespace discounts
