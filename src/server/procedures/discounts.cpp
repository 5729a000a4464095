#include "base/convert.h"
#include "base/dates.h"
#include "base/money.h"
#include "db/connection.h"
#include "db/procedure_registry.h"
#include "server/procedures/procedures.h"

namespace server {

namespace {

using base::Money;

QString arg(const QVariantList& a, int i) {
    return base::toText(a.value(i));
}

bool isInPatient(const QString& idNum) {
    bool numeric = false;
    idNum.trimmed().toLongLong(&numeric);
    return numeric;
}

QString ledgerOf(const QString& idNum) {
    return isInPatient(idNum) ? QStringLiteral("Billing..tbBillDailyBill")
                              : QStringLiteral("Billing..tbBillOPDailyOut");
}

// Codes compare as the hospital's server compares them: case and trailing blanks ignored.
QString code(const QString& text) {
    QString c = text;
    while (c.endsWith(QLatin1Char(' ')))
        c.chop(1);
    return c.toUpper();
}

// The VAT part of a pharmacy or supplies line priced VAT-inclusive at 12%.
Money vatOf(const QString& revenueId, Money charges) {
    if (revenueId != QLatin1String("CS") && revenueId != QLatin1String("PH"))
        return Money();
    return (charges * (12.0 / 112.0)).roundTo(2);
}

// The senior-citizen discount of a line: 20% of what PHIC leaves, to the centavo; where the
// line's VAT is exempted, of that amount without the VAT, which the patient does not pay
// either.
Money seniorDiscountOf(Money charges, Money phic, Money exemptedVat) {
    return ((charges - exemptedVat - phic) * 0.2).roundTo(2);
}

// The senior and PWD types have the VAT of their lines exempted where the hospital posts the
// exemption and the discount window ticks it: on out-patient bills.
bool exemptsVat(db::Connection& c, const QString& idNum, const QString& type) {
    if (type != QLatin1String("CF") && type != QLatin1String("PW"))
        return false;
    if (isInPatient(idNum) ||
        !c.columnExists(QStringLiteral("Billing"), QStringLiteral("tbHospitalInfo"),
                        QStringLiteral("ActivateAutoVatPharmacy")))
        return false;
    return base::toInt(c.scalar("SELECT MAX(ActivateAutoVatPharmacy) "
                                "FROM Billing..tbHospitalInfo")) == 1;
}

enum class Group { All, Supplies, Medicines, Procedures };

bool inGroup(Group group, const QString& revenueId) {
    switch (group) {
    case Group::All:
        return true;
    case Group::Supplies:
        return revenueId == QLatin1String("CS");
    case Group::Medicines:
        return revenueId == QLatin1String("PH");
    case Group::Procedures:
        return revenueId != QLatin1String("CS") && revenueId != QLatin1String("PH");
    }
    return true;
}

struct SearchForm {
    bool perItem = false;   // one row per item instead of per revenue code
    bool byProblem = false; // lines kept apart by their problem code
    Group group = Group::All;
};

// The bill's charges to discount: hospital charges (DrCr 'D') and doctors' fees (DrCr 'P' under
// a group-'F' code), summed per revenue code (doctors' fees per doctor), in revenue order.
// Lines whose sum is not positive are not discountable (ReportItem 'N').
db::Recordset searchItems(db::Connection& c, const QVariantList& a, const SearchForm& form) {
    const QString idNum = arg(a, 0).trimmed();
    const QString type = code(arg(a, 2).trimmed());
    const QString ledger = ledgerOf(idNum);
    const QString itemKey =
        form.perItem ? QStringLiteral("B.ItemID")
                     : QStringLiteral("CASE WHEN B.RevenueID = 'MD' THEN B.ItemID ELSE '' END");
    const QString problemKey =
        form.byProblem ? QStringLiteral("COALESCE(B.PPCode, '')") : QStringLiteral("''");
    db::Recordset lines = c.query(
        QStringLiteral("SELECT B.RevenueID AS RevenueID, %2 AS ItemID, %3 AS PPCODE, "
                       "MAX(COALESCE(R.ItemName, R.Description, B.RevenueID)) AS Department, "
                       "MAX(COALESCE(D.LastName || ', ' || D.FirstName, '')) AS Doctor, "
                       "SUM(B.Amount) AS Charges "
                       "FROM %1 B "
                       "LEFT JOIN Build_File..tbCoRevenueCode R ON R.RevenueID = B.RevenueID "
                       "LEFT JOIN Build_File..tbCoDoctor D ON D.DoctorID = B.ItemID "
                       "WHERE B.IDNum = ? AND (B.DrCr = 'D' OR (B.DrCr = 'P' AND R.LGRP = 'F' "
                       "AND B.RevenueID <> 'FD')) "
                       "GROUP BY 1, 2, 3 ORDER BY 1, 2, 3")
            .arg(ledger, itemKey, problemKey),
        {idNum});

    QStringList columns{"RevenueID",    "ItemID",   "Description", "ReportItem",
                        "Charges",      "PHIC",     "ReportOrder", "SeniorDiscount",
                        "GSISDiscount", "WardRate", "ComputedVat", "PPCODE"};
    if (form.perItem)
        columns << QStringLiteral("IsSpecial") << QStringLiteral("LocationID");
    db::Recordset result(columns, {});
    int order = 0;
    QHash<QString, Money> phicLeft;
    const bool vatExempted = exemptsVat(c, idNum, type);
    for (; !lines.eof(); lines.next()) {
        const QString revenueId = lines.text("RevenueID");
        if (!inGroup(form.group, revenueId))
            continue;
        const QString itemId = lines.text("ItemID");
        const Money charges = lines.money("Charges");
        const bool doctor = revenueId == QLatin1String("MD");
        // PHIC's share of a department (or a doctor) goes to its lines in order, each line
        // taking at most its charges.
        const QString shareKey = doctor ? revenueId + QLatin1Char('|') + itemId : revenueId;
        if (!phicLeft.contains(shareKey))
            phicLeft.insert(shareKey,
                            doctor ? Money::fromVariant(
                                         c.scalar("SELECT SUM(Amount) FROM Medicare..tbMedicarePF "
                                                  "WHERE IDNum = ? AND DoctorCode = ?",
                                                  {idNum, itemId}))
                                   : Money::fromVariant(c.scalar(
                                         "SELECT SUM(Amount) FROM Medicare..tbMedicareCharges "
                                         "WHERE IDNum = ? AND RevenueID = ?",
                                         {idNum, revenueId})));
        Money& left = phicLeft[shareKey];
        Money phic = left < charges ? left : charges;
        if (phic < Money())
            phic = Money();
        left -= phic;
        const bool discountable = charges > Money();
        const Money gsisRate = Money::fromVariant(
            c.scalar("SELECT Rate FROM Build_File..tbCoDiscountRates WHERE DiscountType = 'GD' "
                     "AND RevenueID = ? AND COALESCE(AccountNum, '') = ''",
                     {revenueId}));
        QString description = lines.text("Department");
        if (doctor && !lines.text("Doctor").isEmpty())
            description = QStringLiteral("DR. ") + lines.text("Doctor");
        QVector<QVariant> row{
            revenueId,
            itemId,
            description,
            discountable ? QStringLiteral("Y") : QStringLiteral("N"),
            QVariant::fromValue(charges),
            QVariant::fromValue(phic),
            QString::number(++order),
            QVariant::fromValue(
                discountable ? seniorDiscountOf(charges, phic,
                                                vatExempted ? vatOf(revenueId, charges) : Money())
                             : Money()),
            QVariant::fromValue(charges * (gsisRate.toDouble() / 100.0)),
            QVariant::fromValue(charges),
            QVariant::fromValue(vatOf(revenueId, charges)),
            lines.text("PPCODE"),
        };
        if (form.perItem) {
            const bool special = !c.query("SELECT 1 FROM Build_File..tbCoDiscount_PerItem "
                                          "WHERE upper(DiscountCode) = ? AND RevenueID = ? "
                                          "AND ExamID = ?",
                                          {type, revenueId, itemId})
                                      .eof();
            row << (special ? QStringLiteral("1") : QStringLiteral("0")) << QString();
        }
        result.addRow(row);
    }
    return result;
}

// Posts one discount line: the amount lowers the bill (a credit), so a quantity of -1 with the
// negated amount cancels it.
void postDiscountLine(db::Connection& c, const QVariantList& a, const QString& problemCode) {
    const QString idNum = arg(a, 1).trimmed();
    const QString ledger = arg(a, 0) == QLatin1String("I")
                               ? QStringLiteral("Billing..tbBillDailyBill")
                               : QStringLiteral("Billing..tbBillOPDailyOut");
    const Money amount = Money::fromString(arg(a, 7));
    const QString drCr =
        arg(a, 10) == QLatin1String("P") ? QStringLiteral("P") : QStringLiteral("C");
    c.execute(QStringLiteral("INSERT INTO %1 (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, "
                             "Amount, UserID, RoomID, DrCr, PPCode, TransDate) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, GetDate())")
                  .arg(ledger),
              {idNum, arg(a, 2), arg(a, 3), arg(a, 4), arg(a, 5), base::toDouble(a.value(6)),
               QVariant::fromValue(-amount), arg(a, 8), arg(a, 9), drCr,
               problemCode.isEmpty() ? QVariant() : QVariant(problemCode)});
}

// The control number a detail was stored under, without its problem-code suffix.
QString baseControlNumber(const QString& controlNum) {
    const int pp = controlNum.indexOf(QLatin1String("PP"));
    return pp < 0 ? controlNum : controlNum.left(pp);
}

void storeDetail(db::Connection& c, const QVariantList& a, const QString& controlNum,
                 const QString& problemCode) {
    c.execute("INSERT INTO Billing..tbBillSeniorDiscount (IDNum, RevenueID, Description, Discount, "
              "Gross, ControlNum, PHIC, LineRevenueID, AccountNum, SubType, PPCode) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              {arg(a, 0).trimmed(), arg(a, 1), arg(a, 2),
               QVariant::fromValue(Money::fromString(arg(a, 3))),
               QVariant::fromValue(Money::fromString(arg(a, 4))), controlNum,
               QVariant::fromValue(Money::fromString(arg(a, 6))), arg(a, 7), arg(a, 8), arg(a, 9),
               problemCode});
}

db::Recordset discountTypes(db::Connection& c) {
    return c.query("SELECT RevenueID || '- ' || COALESCE(ItemName, Description, '') "
                   "AS DiscountType FROM Build_File..tbCoRevenueCode "
                   "WHERE LGRP = 'D' AND DrCr = 'C' AND billingactive = 'Y' "
                   "ORDER BY RevenueID");
}

} // namespace

void registerDiscounts(db::ProcedureRegistry& registry) {
    // ('3', '') rows DiscountType "CF- SENIOR CITIZEN": the active discount codes (credit codes
    // of group 'D'), by code. ('1', '') the same types as Code, Description "CF - SENIOR
    // CITIZEN"; ('2', type) the type's levels as Code, Description "A - FULL DISCOUNT".
    registry.add(QStringLiteral("Billing..sp_Billing_DiscType"),
                 [](db::Connection& c, const QVariantList& a) {
                     const QString selector = arg(a, 0).trimmed();
                     if (selector == QLatin1String("1"))
                         return c.query("SELECT RevenueID AS Code, RevenueID || ' - ' || "
                                        "COALESCE(ItemName, Description, '') AS Description "
                                        "FROM Build_File..tbCoRevenueCode "
                                        "WHERE LGRP = 'D' AND DrCr = 'C' AND billingactive = 'Y' "
                                        "ORDER BY RevenueID");
                     if (selector == QLatin1String("2"))
                         return c.query("SELECT LevelCode AS Code, LevelCode || ' - ' || "
                                        "COALESCE(Description, '') AS Description "
                                        "FROM Build_File..tbCoDiscountLevel "
                                        "WHERE upper(rtrim(DiscountType)) = ? ORDER BY LevelCode",
                                        {code(arg(a, 1))});
                     return discountTypes(c);
                 });
    // () rows DiscountType "CF- SENIOR CITIZEN": the discount types as the discount window
    // lists them.
    registry.add(QStringLiteral("Build_file..sp_Build_SearchDiscountType"),
                 [](db::Connection& c, const QVariantList&) { return discountTypes(c); });
    // (type, account, sub-type, '') rate rows: revenue code, rate %, net-of-PHIC "Y"/"N",
    // special rate %; the account's own rows, else the rows for every account.
    registry.add(
        QStringLiteral("BILLING..sp_Billing_LoadDiscountRates"),
        [](db::Connection& c, const QVariantList& a) {
            const QString type = code(arg(a, 0).trimmed());
            const auto rows = [&](const QString& account) {
                return c.query(
                    "SELECT RevenueID, COALESCE(Rate, 0) AS Rate, "
                    "CASE WHEN NetOfPHIC = 1 THEN 'Y' ELSE 'N' END AS NetOfPHIC, "
                    "COALESCE(SpecialRate, 0) AS SpecialRate "
                    "FROM Build_File..tbCoDiscountRates "
                    "WHERE upper(DiscountType) = ? AND COALESCE(AccountNum, '') = COALESCE(?, '') "
                    "AND RevenueID <> 'RA' ORDER BY RateID",
                    {type, account});
            };
            const QString account = arg(a, 1).trimmed();
            db::Recordset own = account.isEmpty() ? db::Recordset() : rows(account);
            return own.recordCount() > 0 ? own : rows(QString());
        });
    // (IDNum, type) at most one row Refnum, Amount: the type's discount saved earlier and what
    // of it is still on the bill (every line under its number, split lines included).
    registry.add(
        QStringLiteral("Billing..sp_Billing_SearchComputedDiscount"),
        [](db::Connection& c, const QVariantList& a) {
            const QString idNum = arg(a, 0).trimmed();
            db::Recordset result({QStringLiteral("Refnum"), QStringLiteral("Amount")}, {});
            // Each save replaces the type's details, so they carry one number.
            const QString stored = base::toText(c.scalar(
                "SELECT MIN(ControlNum) FROM Billing..tbBillSeniorDiscount WHERE IDNum = ? "
                "AND upper(RevenueID) = ?",
                {idNum, code(arg(a, 1).trimmed())}));
            if (stored.isEmpty())
                return result;
            const QString refNum = baseControlNumber(stored);
            const Money net = -Money::fromVariant(
                c.scalar(QStringLiteral("SELECT SUM(Amount) FROM %1 WHERE IDNum = ? AND "
                                        "(RefNum = ? OR RefNum LIKE ?)")
                             .arg(ledgerOf(idNum)),
                         {idNum, refNum, refNum + QStringLiteral("PP%")}));
            if (!net.isZero())
                result.addRow({refNum, QVariant::fromValue(net)});
            return result;
        });
    // (IDNum, '', type) nothing: the per-item searches read the bill directly.
    registry.add(QStringLiteral("Billing..Billing_InsertSeniorDiscount"),
                 [](db::Connection&, const QVariantList&) { return db::Recordset(); });
    // (IDNum, '', type) the bill's charge lines per revenue code (doctors' fees per doctor).
    registry.add(QStringLiteral("Billing..spBilling_SearchItemsForDiscount"),
                 [](db::Connection& c, const QVariantList& a) { return searchItems(c, a, {}); });
    // (IDNum, '', type, 'A' | '') as the plain search with PPCODE; 'A' keeps lines of
    // different problem codes apart.
    registry.add(QStringLiteral("Billing..spBilling_SearchItemsForDiscount_PPCODE"),
                 [](db::Connection& c, const QVariantList& a) {
                     return searchItems(c, a, {false, arg(a, 3) == QLatin1String("A")});
                 });
    // (IDNum, '', type) one row per item, with IsSpecial ("1" when the type has a per-item
    // rate for it), LocationID and PPCODE; the _CS, _PH and _Proc forms keep one item group.
    const QList<QPair<QString, Group>> perItem{{QString(), Group::All},
                                               {QStringLiteral("_CS"), Group::Supplies},
                                               {QStringLiteral("_PH"), Group::Medicines},
                                               {QStringLiteral("_Proc"), Group::Procedures}};
    for (const auto& form : perItem) {
        const Group group = form.second;
        registry.add(QStringLiteral("Billing..spBilling_SearchItemsForDiscount_PerItem") +
                         form.first,
                     [group](db::Connection& c, const QVariantList& a) {
                         return searchItems(c, a, {true, true, group});
                     });
    }
    // (IDNum) no row: no senior room-accommodation discount is kept apart.
    registry.add(QStringLiteral("BILLING..sp_BILLING_SeniorDiscountRA"),
                 [](db::Connection&, const QVariantList&) {
                     return db::Recordset({QStringLiteral("RoomDisc")}, {});
                 });
    // (IDNum, type, description, discount, gross, control number, PHIC, revenue code, account,
    // sub-type) stores one detail line.
    registry.add(QStringLiteral("Billing..sp_BILLING_SaveDiscountDetails_New"),
                 [](db::Connection& c, const QVariantList& a) {
                     storeDetail(c, a, arg(a, 5), QString());
                     return db::Recordset();
                 });
    // As _New, with the problem code as the 11th argument.
    registry.add(QStringLiteral("Billing..sp_BILLING_SaveDiscountDetails_New_PPCODE"),
                 [](db::Connection& c, const QVariantList& a) {
                     storeDetail(c, a, arg(a, 5), arg(a, 10));
                     return db::Recordset();
                 });
    // (IDNum, type, item, gross, discount, location, revenue code, control number, special
    // "True"/"False") stores one per-item line.
    registry.add(QStringLiteral("Billing..sp_Billing_SaveDiscountedItems"),
                 [](db::Connection& c, const QVariantList& a) {
                     c.execute("INSERT INTO Billing..tbBillSeniorDiscountItems (IDNum, RevenueID, "
                               "ItemID, Gross, Discount, LocationID, LineRevenueID, ControlNum, "
                               "IsSpecial) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                               {arg(a, 0).trimmed(), arg(a, 1), arg(a, 2),
                                QVariant::fromValue(Money::fromString(arg(a, 3))),
                                QVariant::fromValue(Money::fromString(arg(a, 4))), arg(a, 5),
                                arg(a, 6), arg(a, 7), base::toBool(a.value(8)) ? 1 : 0});
                     return db::Recordset();
                 });
    // (IDNum, control number, type, account) stores the per-item lines of the control number
    // summed per revenue code as detail lines.
    registry.add(
        QStringLiteral("Billing..sp_Billing_SaveDiscountPerRevenue"),
        [](db::Connection& c, const QVariantList& a) {
            c.execute("INSERT INTO Billing..tbBillSeniorDiscount (IDNum, RevenueID, Description, "
                      "Discount, Gross, ControlNum, PHIC, LineRevenueID, AccountNum, SubType, "
                      "PPCode) "
                      "SELECT I.IDNum, MAX(I.RevenueID), "
                      "MAX(COALESCE(R.ItemName, R.Description, I.LineRevenueID)), "
                      "SUM(I.Discount), SUM(I.Gross), I.ControlNum, 0, I.LineRevenueID, ?, '', '' "
                      "FROM Billing..tbBillSeniorDiscountItems I "
                      "LEFT JOIN Build_File..tbCoRevenueCode R ON R.RevenueID = I.LineRevenueID "
                      "WHERE I.IDNum = ? AND I.ControlNum = ? "
                      "GROUP BY I.IDNum, I.ControlNum, I.LineRevenueID",
                      {arg(a, 3), arg(a, 0).trimmed(), arg(a, 1)});
            return db::Recordset();
        });
    // 13 texts: kind "I"/"O", IDNum, HospNum, reference, revenue code, item, quantity, amount,
    // user, room, line kind "P"/"C", '', '': posts one discount line on the bill.
    registry.add(QStringLiteral("Billing..sp_PARS_SaveCharges_Discount"),
                 [](db::Connection& c, const QVariantList& a) {
                     postDiscountLine(c, a, QString());
                     return db::Recordset();
                 });
    // The same 13 texts: posts the VAT exemption of the pharmacy lines.
    registry.add(QStringLiteral("Billing..sp_PARS_SaveCharges_Discount_Vat"),
                 [](db::Connection& c, const QVariantList& a) {
                     QVariantList line = a;
                     line[5] = QStringLiteral("VAT");
                     postDiscountLine(c, line, QString());
                     return db::Recordset();
                 });
    // The 13 texts and the problem code: posts one line of a split discount.
    registry.add(QStringLiteral("Billing..sp_PARS_SaveCharges_Discount_PPCODE"),
                 [](db::Connection& c, const QVariantList& a) {
                     postDiscountLine(c, a, arg(a, 13));
                     return db::Recordset();
                 });
    // (BirthDate, now) one row Age: whole years completed; NULL without a birth date.
    registry.add(QStringLiteral("Patient_Data..fn_computeAgeInYear"), [](db::Connection&,
                                                                         const QVariantList& a) {
        db::Recordset result({QStringLiteral("Age")}, {});
        const auto birth = base::parseDateTime(arg(a, 0));
        const QDate now = a.value(1).toDateTime().date();
        if (!birth || !now.isValid()) {
            result.addRow({QVariant()});
            return result;
        }
        const QDate born = birth->date();
        int age = now.year() - born.year();
        if (now.month() < born.month() || (now.month() == born.month() && now.day() < born.day()))
            --age;
        result.addRow({age});
        return result;
    });
}

} // namespace server
