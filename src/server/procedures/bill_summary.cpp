#include "base/dates.h"
#include "db/connection.h"
#include "db/procedure_registry.h"
#include "server/procedures/bill_figures.h"
#include "server/procedures/procedures.h"

namespace server {

void registerBillSummary(db::ProcedureRegistry& registry) {
    // (IDNum) rows Description (department), Amount, PHIC, Excess: the admission's hospital
    // charges summed per department with PHIC's share of each, then its discounts, one row
    // per kind, as negative amounts.
    registry.add(QStringLiteral("Billing..sp_BILLING_LoadCharges"),
                 [](db::Connection& c, const QVariantList& a) {
                     const QString idNum = a.value(0).toString();
                     db::Recordset rows({QStringLiteral("Description"), QStringLiteral("Amount"),
                                         QStringLiteral("PHIC"), QStringLiteral("Excess")},
                                        {});
                     for (db::Recordset r = bill::hospitalCharges(c, idNum); !r.eof(); r.next())
                         rows.addRow({r.field("Description"), r.field("Amount"), r.field("PHIC"),
                                      r.field("Excess")});
                     for (db::Recordset r = bill::hospitalDiscounts(c, idNum); !r.eof(); r.next()) {
                         const QVariant amount = QVariant::fromValue(-r.money("Amount"));
                         rows.addRow({r.field("Description"), amount,
                                      QVariant::fromValue(base::Money()), amount});
                     }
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
    // (IDNum) rows Description (doctor), Amount (net of the doctor's discount), PHIC, Excess,
    // ItemID (doctor code): the admission's doctors' fees per doctor with PHIC's share of
    // each; doctors whose fees cancel out are left out.
    registry.add(
        QStringLiteral("Billing..sp_BILLING_LoadPF"), [](db::Connection& c, const QVariantList& a) {
            db::Recordset rows({QStringLiteral("Description"), QStringLiteral("Amount"),
                                QStringLiteral("PHIC"), QStringLiteral("Excess"),
                                QStringLiteral("ItemID")},
                               {});
            for (db::Recordset r = bill::doctorFees(c, a.value(0).toString()); !r.eof(); r.next()) {
                const base::Money net = r.money("Amount") - r.money("Discount");
                if (net.isZero())
                    continue;
                rows.addRow({r.field("Description"), QVariant::fromValue(net), r.field("PHIC"),
                             r.field("Excess"), r.field("ItemID")});
            }
            return rows;
        });
}

} // namespace server
