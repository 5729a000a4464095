/*
 * Seeds discount reference rows and posts one senior-citizen discount through the discount
 * window's own stored procedures.
 */
#include "server/demo/discount_forms_demo.h"

#include "db/connection.h"

namespace server::demo {

void discountFormsDemo(db::Connection& c) {
    // Two levels for the senior citizen's discount; the other types have none.
    c.execute("INSERT INTO Build_File..tbCoDiscountLevel (DiscountType, LevelCode, Description) "
              "VALUES ('CF', 'A', 'FULL DISCOUNT'), ('CF', 'B', 'PARTIAL DISCOUNT')");
    // Each row is a rate code, a description and five rates, for Rate1 to Rate5 in order.
    const QList<QVariantList> entries{{"BDAY", "BIRTHDAY PROMO", 5, 5, 10, 10, 5},
                                      {"EMP", "EMPLOYEE", 20, 15, 10, 10, 20},
                                      {"GOV", "GOVERNMENT EMPLOYEE", 10, 10, 5, 5, 10}};
    for (const auto& row : entries)
        c.execute("INSERT INTO Billing..tbDiscountRateEntry (RateCode, Description, Rate1, "
                  "Rate2, Rate3, Rate4, Rate5) VALUES (?, ?, ?, ?, ?, ?, ?)",
                  row);
    // Only rows of type 'EM' are changed: their DiscountCode copies the type and their subtype
    // becomes empty.
    c.execute("UPDATE Build_File..tbCoDiscountRates SET DiscountCode = DiscountType, "
              "SubType = '' WHERE DiscountType = 'EM'");
}

void seniorDiscountDemo(db::Connection& c) {
    // The control number is 'D' followed by the ControlNum the procedure returns, and that one
    // value links the details, the bill line and the date update below.
    const QString control =
        QStringLiteral("D") +
        c.call(QStringLiteral("Billing..sp_BILLING_GetNewControlNum")).text("ControlNum");
    c.call(QStringLiteral("Billing..sp_BILLING_SaveDiscountDetails_New"),
           {"260001", "CF", "ROOM AND BOARD", "500.00", "10500.00", control, "3000.00", "RB",
            "H000101", ""});
    c.call(
        QStringLiteral("Billing..sp_PARS_SaveCharges_Discount"),
        {"I", "260001", "H000101", control, "CF", "", "1", "500.00", "1001", "201", "C", "", ""});
    // Finds the line the charge procedure posted by its control number and overwrites its
    // TransDate with a fixed demo time.
    c.execute("UPDATE Billing..tbBillDailyBill SET TransDate = '2026-12-10 18:00:00' "
              "WHERE IDNum = '260001' AND RefNum = ?",
              {control});
}

} // namespace server::demo
