#pragma once

#include "base/money.h"

#include <QString>

class QWidget;

namespace db {
class Connection;
}

namespace lookup {

// One priced professional-fee item of the doctor-bill master, chosen through the
// "Professional Fee" pick window.
class clsDoctorBill {
public:
    // `connection` is the session's connection, on which every query runs.
    explicit clsDoctorBill(db::Connection& connection) : m_connection(connection) {}

    base::Money Amount;
    QString Description;
    // The ID of the loaded doctor bill.
    qint32 DocCode = 0;
    // A second ID; only callers and the reset change it.
    qint32 DocBillID = 0;

    // Shows the doctor's bill items matching `SearchKey`; true when one was chosen and loaded.
    // `DoctorID` passes as text.
    bool SearchDocBill(const QString& DoctorID, const QString& SearchKey,
                       QWidget* parent = nullptr);
    // True when the record holds that bill (or was reset for 0); an unknown ID resets it.
    bool LoadDoctorBill(qint32 DoctorBillID);

private:
    void reset();

    db::Connection& m_connection;
};

} // namespace lookup
