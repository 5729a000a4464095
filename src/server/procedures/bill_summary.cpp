#include "base/dates.h"
#include "db/connection.h"
#include "db/procedure_registry.h"
#include "server/procedures/bill_figures.h"
#include "server/procedures/procedures.h"

namespace server {

namespace {

const QStringList kColumns{QStringLiteral("Description"), QStringLiteral("Amount"),
                           QStringLiteral("PHIC"), QStringLiteral("Excess")};

// The hospital charges per department with PHIC's share of each, then the discounts per kind
// as negative amounts.
void addHospitalRows(db::Connection& c, const QString& idNum, db::Recordset& rows) {
    for (db::Recordset r = bill::hospitalCharges(c, idNum); !r.eof(); r.next())
        rows.addRow(
            {r.field("Description"), r.field("Amount"), r.field("PHIC"), r.field("Excess")});
    for (db::Recordset r = bill::hospitalDiscounts(c, idNum); !r.eof(); r.next()) {
        const QVariant amount = QVariant::fromValue(-r.money("Amount"));
        rows.addRow({r.field("Description"), amount, QVariant::fromValue(base::Money()), amount});
    }
}

// The doctors' fees net of their discounts, PHIC's share and what is left, per doctor (with
// the doctor's code where `rows` has a fifth column); doctors whose fees cancel out are left
// out.
void addFeeRows(db::Connection& c, const QString& idNum, db::Recordset& rows) {
    for (db::Recordset r = bill::doctorFees(c, idNum); !r.eof(); r.next()) {
        const base::Money net = r.money("Amount") - r.money("Discount");
        if (net.isZero())
            continue;
        QVector<QVariant> row{r.field("Description"), QVariant::fromValue(net), r.field("PHIC"),
                              r.field("Excess")};
        if (rows.columns().size() > row.size())
            row << r.field("ItemID");
        rows.addRow(row);
    }
}

// The bill before payments: the hospital rows, then the doctors' rows.
db::Recordset billRows(db::Connection& c, const QString& idNum) {
    db::Recordset rows(kColumns, {});
    addHospitalRows(c, idNum, rows);
    addFeeRows(c, idNum, rows);
    return rows;
}

} // namespace

void registerBillSummary(db::ProcedureRegistry& registry) {
    // (IDNum) rows Description (department), Amount, PHIC, Excess: the admission's hospital
    // charges summed per department with PHIC's share of each, then its discounts, one row
    // per kind, as negative amounts.
    registry.add(QStringLiteral("Billing..sp_BILLING_LoadCharges"),
                 [](db::Connection& c, const QVariantList& a) {
                     db::Recordset rows(kColumns, {});
                     addHospitalRows(c, a.value(0).toString(), rows);
                     return rows;
                 });
    // (IDNum) rows Description (receipt number), Amount (positive), TransDate (date-time): one
    // per payment line of the admission, by date.
    registry.add(QStringLiteral("Billing..sp_BILLING_LoadPayments"),
                 [](db::Connection& c, const QVariantList& a) {
                     db::Recordset lines = bill::payments(c, a.value(0).toString());
                     db::Recordset payments({QStringLiteral("Description"),
                                             QStringLiteral("Amount"), QStringLiteral("TransDate")},
                                            {});
                     for (; !lines.eof(); lines.next()) {
                         const auto when = base::parseDateTime(lines.text("TransDate"));
                         payments.addRow({lines.field("RefNum"), lines.field("Amount"),
                                          when ? QVariant(*when) : QVariant()});
                     }
                     return payments;
                 });
    // (IDNum) rows RefNum, ItemID (doctor code), Description (doctor), Amount (positive),
    // TransDate: what was paid to the doctors, by date.
    registry.add(QStringLiteral("Billing..sp_BILLING_LoadDoctorPayments"),
                 [](db::Connection& c, const QVariantList& a) {
                     return bill::doctorPayments(c, a.value(0).toString());
                 });
    // (IDNum) rows Description (doctor), Amount (net of the doctor's discount), PHIC, Excess,
    // ItemID (doctor code): the admission's doctors' fees per doctor with PHIC's share of
    // each; doctors whose fees cancel out are left out.
    registry.add(QStringLiteral("Billing..sp_BILLING_LoadPF"),
                 [](db::Connection& c, const QVariantList& a) {
                     db::Recordset rows(kColumns + QStringList{QStringLiteral("ItemID")}, {});
                     addFeeRows(c, a.value(0).toString(), rows);
                     return rows;
                 });
    // (IDNum) rows Description, Amount, PHIC, Excess: the hospital charges and discounts as
    // sp_BILLING_LoadCharges gives them, then the doctors' fees as sp_BILLING_LoadPF does; the
    // Excess column adds up to the bill before payments (its balance plus every payment).
    registry.add(QStringLiteral("Billing..sp_BILLING_LoadBillByDepartment"),
                 [](db::Connection& c, const QVariantList& a) {
                     return billRows(c, a.value(0).toString());
                 });
    // (IDNum) rows Description, Amount, PHIC, Excess: the rows of
    // sp_BILLING_LoadBillByDepartment, then every payment of the hospital and of the doctors as
    // a negative amount; the Excess column adds up to the bill's balance.
    registry.add(QStringLiteral("Billing..sp_SOA_LedgerNoCancellation"),
                 [](db::Connection& c, const QVariantList& a) {
                     const QString idNum = a.value(0).toString();
                     db::Recordset rows = billRows(c, idNum);
                     const auto paid = [&rows](const QString& description, base::Money amount) {
                         const QVariant less = QVariant::fromValue(-amount);
                         rows.addRow({description, less, QVariant::fromValue(base::Money()), less});
                     };
                     for (db::Recordset r = bill::payments(c, idNum); !r.eof(); r.next())
                         paid(QStringLiteral("OR # ") + r.text("RefNum"), r.money("Amount"));
                     for (db::Recordset r = bill::doctorPayments(c, idNum); !r.eof(); r.next())
                         paid(QStringLiteral("PAID TO ") + r.text("Description") +
                                  QStringLiteral(" # ") + r.text("RefNum"),
                              r.money("Amount"));
                     return rows;
                 });
}

} // namespace server
