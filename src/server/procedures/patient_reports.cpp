#include "base/convert.h"
#include "base/dates.h"
#include "base/money.h"
#include "db/connection.h"
#include "db/procedure_registry.h"
#include "server/procedures/bill_figures.h"
#include "server/procedures/procedures.h"

namespace server {

namespace {

// A period bound as typed ("MM/dd/yyyy") in the ledger's date form; "" when not a date.
QString bound(const QVariant& value) {
    const auto when = base::parseDateTime(base::toText(value));
    return when ? base::sqlDate(when->date()) : QString();
}

// The admissions of a hospital number with their balance from the bill's figures; only those
// still owing when `owingOnly`, but for `except`.
db::Recordset admissionBalances(db::Connection& c, const QString& hospNum, bool owingOnly,
                                const QString& except = {}) {
    db::Recordset rows({QStringLiteral("IDNum"), QStringLiteral("AdmDate"),
                        QStringLiteral("DcrDate"), QStringLiteral("RoomID"),
                        QStringLiteral("HospitalBill"), QStringLiteral("MedicalFee"),
                        QStringLiteral("Balance")},
                       {});
    const QHash<QString, bill::Figures> figures = bill::figuresOf(
        c, QStringLiteral("SELECT IDNum FROM Patient_Data..tbPatient WHERE HospNum = ?"),
        {hospNum});
    for (db::Recordset r = c.query("SELECT IDNum, AdmDate, DcrDate, RoomID FROM "
                                   "Patient_Data..tbPatient WHERE HospNum = ? ORDER BY AdmDate",
                                   {hospNum});
         !r.eof(); r.next()) {
        const QString idNum = r.text(QStringLiteral("IDNum"));
        if (idNum == except)
            continue;
        const bill::Figures f = figures.value(idNum.trimmed());
        if (owingOnly && f.balance().isZero())
            continue;
        rows.addRow({idNum, r.field("AdmDate"), r.field("DcrDate"), r.field("RoomID"),
                     QVariant::fromValue(f.hospitalBill()), QVariant::fromValue(f.medicalFee()),
                     QVariant::fromValue(f.balance())});
    }
    return rows;
}

// The rooms of an admission in order: the room it was admitted to from the admission date,
// then each transfer's new room from the transfer.
db::Recordset roomHistory(db::Connection& c, const QString& idNum) {
    const db::Recordset admission =
        c.query("SELECT RoomID, AdmDate FROM Patient_Data..tbPatient WHERE IDNum = ?", {idNum});
    db::Recordset transfers =
        c.query("SELECT OldRoomID, NewRoomID, Transferdate FROM Patient_Data..tbAdmRoomTransfer "
                "WHERE IDNum = ? ORDER BY Transferdate",
                {idNum});
    struct Stay {
        QString room;
        QVariant from;
    };
    QVector<Stay> stays;
    if (!admission.eof()) {
        const QString first = transfers.eof() ? admission.text(QStringLiteral("RoomID"))
                                              : transfers.text(QStringLiteral("OldRoomID"));
        stays.push_back({first, admission.field("AdmDate")});
    }
    for (; !transfers.eof(); transfers.next())
        stays.push_back(
            {transfers.text(QStringLiteral("NewRoomID")), transfers.field("Transferdate")});
    db::Recordset rows({QStringLiteral("RoomID"), QStringLiteral("Description"),
                        QStringLiteral("RoomRate"), QStringLiteral("FromDate"),
                        QStringLiteral("ToDate")},
                       {});
    for (int i = 0; i < stays.size(); ++i) {
        const db::Recordset room =
            c.query("SELECT Description, RoomRate FROM Build_File..tbcoRoom WHERE RoomID = ?",
                    {stays[i].room});
        rows.addRow({stays[i].room, room.eof() ? QVariant() : room.field("Description"),
                     room.eof() ? QVariant() : room.field("RoomRate"), stays[i].from,
                     i + 1 < stays.size() ? stays[i + 1].from : QVariant()});
    }
    return rows;
}

} // namespace

void registerPatientReports(db::ProcedureRegistry& registry) {
    // (IDNum, RevenueID[, start, end]) rows TransDate, RefNum, Department, ItemID, Quantity,
    // Amount, UserID: the posted lines of one department, within the period when one is given
    // (an empty end leaves it open).
    registry.add(
        QStringLiteral("Billing..sp_SOA_LedgerByDepartmentSpecific"),
        [](db::Connection& c, const QVariantList& a) {
            const QString idNum = base::toText(a.value(0)).trimmed();
            return c.query(
                QStringLiteral(
                    "SELECT B.TransDate, B.RefNum, COALESCE(R.Description, B.RevenueID) AS "
                    "Department, B.ItemID, B.Quantity, B.Amount, COALESCE(B.UserID, '') AS UserID "
                    "FROM %1 B LEFT JOIN Build_File..tbCoRevenueCode R ON R.RevenueID = "
                    "B.RevenueID WHERE B.IDNum = ? AND B.RevenueID = ? "
                    "AND (? = '' OR SUBSTR(B.TransDate, 1, 10) >= SUBSTR(?, 1, 10)) "
                    "AND (? = '' OR SUBSTR(B.TransDate, 1, 10) <= SUBSTR(?, 1, 10)) "
                    "ORDER BY B.TransDate, B.LineID")
                    .arg(bill::ledgerTable(idNum)),
                {idNum, a.value(1), bound(a.value(2)), bound(a.value(2)), bound(a.value(3)),
                 bound(a.value(3))});
        });
    // (IDNum) writes the admission's senior-citizen discount detailed per charge line: the
    // items of a discount computed item by item, else the discount of the department.
    registry.add(QStringLiteral("Billing..spBilling_LoadSeniorDiscountDetails"),
                 [](db::Connection& c, const QVariantList& a) {
                     auto tx = c.transaction();
                     const QVariant id = base::toText(a.value(0)).trimmed();
                     c.execute("DELETE FROM Billing..tbBillSeniorDiscountDetails WHERE IDNum = ?",
                               {id});
                     c.execute("INSERT INTO Billing..tbBillSeniorDiscountDetails (IDNum, "
                               "RevenueID, ItemID, Gross, Discount) SELECT IDNum, "
                               "COALESCE(LineRevenueID, RevenueID), ItemID, Gross, Discount "
                               "FROM Billing..tbBillSeniorDiscountItems WHERE IDNum = ?",
                               {id});
                     c.execute("INSERT INTO Billing..tbBillSeniorDiscountDetails (IDNum, "
                               "RevenueID, ItemID, Gross, Discount) SELECT D.IDNum, "
                               "COALESCE(D.LineRevenueID, D.RevenueID), '', D.Gross, D.Discount "
                               "FROM Billing..tbBillSeniorDiscount D WHERE D.IDNum = ? AND NOT "
                               "EXISTS (SELECT 1 FROM Billing..tbBillSeniorDiscountItems I "
                               "WHERE I.IDNum = D.IDNum AND COALESCE(I.ControlNum, '') = "
                               "COALESCE(D.ControlNum, ''))",
                               {id});
                     tx.commit();
                     return db::Recordset();
                 });
    // (hospital number) rows IDNum, AdmDate, DcrDate, RoomID, HospitalBill, MedicalFee,
    // Balance: every admission of the patient.
    registry.add(QStringLiteral("Billing..sp_Report_ConfinementBalances"),
                 [](db::Connection& c, const QVariantList& a) {
                     return admissionBalances(c, base::toText(a.value(0)).trimmed(), false);
                 });
    // (hospital number) the same rows for the admissions still owing.
    registry.add(QStringLiteral("Billing..sp_Report_PatientOldAccounts"),
                 [](db::Connection& c, const QVariantList& a) {
                     return admissionBalances(c, base::toText(a.value(0)).trimmed(), true);
                 });
    // (IDNum) rows RoomID, Description, RoomRate, FromDate, ToDate: the rooms of the stay.
    registry.add(QStringLiteral("Billing..sp_Report_RoomHistory"),
                 [](db::Connection& c, const QVariantList& a) {
                     return roomHistory(c, base::toText(a.value(0)).trimmed());
                 });
}

} // namespace server
