#pragma once

#include "base/money.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace discounts {

// What the save reads of the window: its properties, the computed grid and the total boxes.
struct DiscountSave {
    QString idNum;
    QString hospNum;
    QString account;
    QString roomNo;
    QString idNumText; // as shown in txtIDNum
    QString discType;
    QString subType;
    QVector<QStringList> rows; // grid rows 1..N
    QString discountText;      // txtDiscount
    QString profDiscountText;  // txtProfDiscount
    base::Money profDiscount;  // the computation's doctors' fee discount
    QString totalSeniorText;   // the discount of the type saved earlier
    QString totalSeniorTag;    // and its reference number
    QString vatText;
    bool vatTicked = false;
    bool perItem = false;
    qint16 activatePHICSOA = 0;
    qint16 activateAutoVatPharmacy = 0;
    QString employeeCode;
};

struct SaveOutcome {
    QString controlNum;
    // The hospital part or the doctors' part is not zero.
    bool saved = false;
};

// Draws the "D" control number, replaces the type's stored details, posts the doctors' fee
// lines, reverses the earlier discount of the type, posts the VAT line and the hospital part
// (split by problem code for separate claims): all on the session's connection in one
// transaction, so a failure leaves nothing.
SaveOutcome SaveDiscount(const DiscountSave& save);

} // namespace discounts
