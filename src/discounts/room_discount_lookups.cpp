/*
 * Reads the discount rules' room rates, class grants, per-item rates, accommodation days and
 * per-day ranges through the one connection the object holds. Four of the look-ups leave what they
 * read in the public fields. IsDiscountRange compares against mAllowDiscountPerDay, which
 * IsDiscountRevenue sets when it finds a row, so the range check depends on that value being set
 * first. Discount and revenue codes lose their trailing blanks before they reach the queries.
 */
#include "discounts/room_discount_lookups.h"

#include "base/convert.h"
#include "base/dates.h"
#include "db/connection.h"

#include <QSet>

namespace discounts {

namespace {

// Codes are compared as the hospital's server compares them: trailing blanks ignored.
QString trimmedCode(const QString& text) {
    QString code = text;
    // Only spaces are chopped, and only at the end: "RA  " becomes "RA", while leading blanks and
    // tabs stay.
    while (code.endsWith(QLatin1Char(' ')))
        code.chop(1);
    return code;
}

} // namespace

double RoomDiscountLookups::GetRoomRate(const QString& strRoomID) {
    return base::toDouble(m_c.scalar(
        "SELECT COALESCE(RoomRate, 0) FROM Build_File..tbcoRoom WHERE RoomID = ?", {strRoomID}));
}

double RoomDiscountLookups::GetRoomClassRate(const QString& strRoomClassID) {
    return base::toDouble(m_c.scalar(
        "SELECT MAX(RoomRate) FROM Build_File..tbcoRoom WHERE RoomClassID = ?", {strRoomClassID}));
}

QString RoomDiscountLookups::GetRoomClassID(const QString& strDiscountType) {
    const db::Recordset rs =
        m_c.query("SELECT isOPD, isWard, issemiPrivate, isPrivate, isSuite "
                  "FROM Build_File..tbCoDiscountRates WHERE upper(DiscountType) = upper(?) "
                  "AND RevenueID = 'RA'",
                  {trimmedCode(strDiscountType)});
    if (rs.eof())
        return {};
    // The flags are tried in this order and the first set one wins, its position giving the
    // letter: isOPD "A", isWard "B", issemiPrivate "C", isPrivate "D", isSuite "E"; a row with
    // both isWard and isPrivate set yields "B".
    const QStringList flags{"isOPD", "isWard", "issemiPrivate", "isPrivate", "isSuite"};
    for (int i = 0; i < flags.size(); ++i)
        if (rs.flag(flags[i]))
            return QString(QLatin1Char(char('A' + i)));
    return {};
}

QString RoomDiscountLookups::DiscountSettings(const QString& strDiscountType) {
    const db::Recordset rs = m_c.query(
        "SELECT COALESCE(NoofDays, 0) AS NoofDays, COALESCE(BeyondDiscount, 0) AS BeyondDiscount "
        "FROM Build_File..tbCoDiscountRates WHERE upper(DiscountType) = upper(?) "
        "AND RevenueID = 'RA'",
        {trimmedCode(strDiscountType)});
    // Without a row both fields are reset to 0, so values from an earlier discount type never
    // carry over.
    mRANoOfDays = rs.eof() ? 0 : rs.number("NoofDays");
    mRABeyondDiscount = rs.eof() ? 0 : rs.number("BeyondDiscount");
    return {};
}

bool RoomDiscountLookups::IsDiscountPerItem(const QString& strDiscountType,
                                            const QString& strRevenueID, const QString& strItemID) {
    // mPerItemRate is overwritten on every call; ExamID is matched as given, untrimmed, unlike the
    // two codes.
    mPerItemRate = base::toDouble(
        m_c.scalar("SELECT COALESCE(Rate, 0) FROM Build_File..tbCoDiscount_PerItem "
                   "WHERE upper(DiscountCode) = upper(?) AND RevenueID = ? AND ExamID = ?",
                   {trimmedCode(strDiscountType), trimmedCode(strRevenueID), strItemID}));
    return mPerItemRate > 0;
}

double RoomDiscountLookups::GetRADays(const QString& strIDNum) {
    db::Recordset rs = m_c.query(
        "SELECT TransDate FROM Billing..tbBillDailyBill WHERE IDNum = ? AND RevenueID = 'RA'",
        {strIDNum});
    // The set counts each calendar day once: three "RA" charges on the same day at different times
    // add 1, not 3; rows whose TransDate does not parse are skipped.
    QSet<QDate> days;
    for (; !rs.eof(); rs.next())
        if (const auto when = base::parseDateTime(rs.text("TransDate")))
            days.insert(when->date());
    mRADays = double(days.size());
    return mRADays;
}

bool RoomDiscountLookups::IsDiscountRevenue(const QString& strRevenueID) {
    const db::Recordset rs = m_c.query(
        "SELECT AllowDiscountPerDay FROM Build_File..tbCoRevenueCode WHERE LGRP = 'D' "
        "AND billingactive = 'Y' AND isAllowedDiscountPerDay = '1' AND upper(RevenueID) = upper(?)",
        {trimmedCode(strRevenueID)});
    if (rs.eof())
        return false;
    mAllowDiscountPerDay = rs.number("AllowDiscountPerDay");
    return true;
}

bool RoomDiscountLookups::IsDiscountRange(const QString& strIDNum) {
    const db::Recordset rs =
        m_c.query("SELECT A.AdmDate AS AdmDate, COALESCE(B.Class, '') AS Class "
                  "FROM Patient_Data..tbPatient A LEFT JOIN Build_File..tbcoCompany B "
                  "ON A.AccountNum = B.AccountNum WHERE A.IDNum = ?",
                  {strIDNum});
    if (rs.eof())
        return false;
    // Only companies of class "Y" are limited by days; a patient with no company gets "" from the
    // COALESCE and is always in range.
    if (rs.text("Class") != QLatin1String("Y"))
        return true;
    const auto admitted = base::parseDateTime(rs.text("AdmDate"));
    if (!admitted)
        return false;
    const qint64 days = admitted->date().daysTo(m_c.serverNow().date());
    // The limit is exclusive: with mAllowDiscountPerDay at 3, days 0 to 2 are in range and day 3
    // is not; at its start value 0, no class "Y" admission is in range.
    return double(days) < mAllowDiscountPerDay;
}

} // namespace discounts
