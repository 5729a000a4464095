#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace discounts {

// The room, rate and range look-ups of the discount rules; four of them leave their value in
// the state below, which keeps it until the next call.
class RoomDiscountLookups {
public:
    explicit RoomDiscountLookups(db::Connection& connection) : m_c(connection) {}

    // The room's rate; 0 when the room has no row.
    double GetRoomRate(const QString& strRoomID);
    // The highest room rate of the class; 0 when none.
    double GetRoomClassRate(const QString& strRoomClassID);
    // The room class letter "A".."E" that the type's "RA" row grants; "" when none.
    QString GetRoomClassID(const QString& strDiscountType);
    // Sets mRANoOfDays and mRABeyondDiscount (0 without an "RA" row); returns "".
    QString DiscountSettings(const QString& strDiscountType);
    // True for a per-item rate above 0; sets mPerItemRate (0 without a row).
    bool IsDiscountPerItem(const QString& strDiscountType, const QString& strRevenueID,
                           const QString& strItemID);
    // Distinct calendar days with room-accommodation charges; sets mRADays.
    double GetRADays(const QString& strIDNum);
    // True when the code is an active discount revenue allowed per day; sets
    // mAllowDiscountPerDay then.
    bool IsDiscountRevenue(const QString& strRevenueID);
    // True when the admission's company is not of class "Y", or is and fewer days than
    // mAllowDiscountPerDay have passed since the admission.
    bool IsDiscountRange(const QString& strIDNum);

    double mRANoOfDays = 0;
    double mRABeyondDiscount = 0;
    double mRADays = 0;
    double mPerItemRate = 0;
    double mAllowDiscountPerDay = 0;

private:
    db::Connection& m_c;
};

} // namespace discounts
