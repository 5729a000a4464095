#include "base/convert.h"
#include "base/money.h"
#include "db/connection.h"
#include "db/procedure_registry.h"
#include "server/procedures/bill_figures.h"
#include "server/procedures/procedures.h"

namespace server {

namespace {

using base::Money;

QString text(const QVariantList& a, int i) {
    return base::toText(a.value(i));
}

QVariant money(Money amount) {
    return QVariant::fromValue(amount);
}

// (IDNum, discount type, rate as a fraction) RevenueID, Department, Gross, Discount: the
// account's charges per department and the type's discount of each; a rate of 0 takes the
// type's own rate of the department from the discount rates.
db::Recordset departmentDiscounts(db::Connection& c, const QVariantList& a) {
    const QString idNum = text(a, 0).trimmed();
    const QString type = text(a, 1).trimmed().toUpper();
    const double rate = base::toDouble(a.value(2));
    QHash<QString, double> ownRates;
    if (!(rate > 0))
        for (db::Recordset r = c.query("SELECT RevenueID, COALESCE(Rate, 0) AS Rate FROM "
                                       "Build_File..tbCoDiscountRates WHERE "
                                       "UPPER(DiscountType) = ? AND COALESCE(AccountNum, '') = '' "
                                       "ORDER BY RateID",
                                       {type});
             !r.eof(); r.next())
            if (!ownRates.contains(r.text("RevenueID")))
                ownRates.insert(r.text("RevenueID"), base::toDouble(r.field("Rate")) / 100.0);
    db::Recordset rows({QStringLiteral("RevenueID"), QStringLiteral("Department"),
                        QStringLiteral("Gross"), QStringLiteral("Discount")},
                       {});
    for (db::Recordset r = bill::hospitalCharges(c, idNum); !r.eof(); r.next()) {
        // Credits such as redeemed points are no department's charges.
        if (r.text("CodeDrCr") == QLatin1String("C"))
            continue;
        const Money gross = r.money("Amount");
        const double applied = rate > 0 ? rate : ownRates.value(r.text("RevenueID"), 0.0);
        rows.addRow({r.text("RevenueID"), r.text("Description"), money(gross),
                     money((gross * applied).roundTo(2))});
    }
    return rows;
}

} // namespace

void registerVisitDiscounts(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("Billing..sp_BILLING_SeniorDiscount"), departmentDiscounts);
    // (IDNum, discount type) Discount: what the account's posted lines of that type grant,
    // as a positive amount; 0 without any.
    registry.add(QStringLiteral("Billing.dbo.fn_GetSeniorDiscount"),
                 [](db::Connection& c, const QVariantList& a) {
                     const QString idNum = text(a, 0).trimmed();
                     const Money posted = Money::fromVariant(
                         c.scalar(QStringLiteral("SELECT SUM(Amount) FROM %1 WHERE IDNum = ? AND "
                                                 "UPPER(RevenueID) = ?")
                                      .arg(bill::ledgerTable(idNum)),
                                  {idNum, text(a, 1).trimmed().toUpper()}));
                     return db::Recordset({QStringLiteral("Discount")}, {{money(-posted)}});
                 });
    // (IDNum, type, department code, department name, discount, gross, control number) one
    // detail of a discount granted per department.
    registry.add(QStringLiteral("Billing..sp_BILLING_SaveDiscountDetails"),
                 [](db::Connection& c, const QVariantList& a) {
                     c.execute("INSERT INTO Billing..tbBillSeniorDiscount (IDNum, RevenueID, "
                               "LineRevenueID, Description, Discount, Gross, ControlNum) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?)",
                               {text(a, 0).trimmed(), text(a, 1), text(a, 2), text(a, 3),
                                money(Money::fromVariant(a.value(4))),
                                money(Money::fromVariant(a.value(5))), text(a, 6)});
                     return db::Recordset();
                 });
}

} // namespace server
