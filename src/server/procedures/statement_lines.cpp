#include "base/convert.h"
#include "base/money.h"
#include "db/connection.h"
#include "db/procedure_registry.h"
#include "server/procedures/bill_figures.h"
#include "server/procedures/procedures.h"

#include <QDate>
#include <QHash>

#include <algorithm>

namespace server {

namespace {

using base::Money;

QVariant money(const Money& amount) {
    return QVariant::fromValue(amount);
}

// The bill in sections whose amounts add up to the balance: charges, less discounts and
// PHIC, doctors' fees, less their discounts and PHIC, less what was paid.
db::Recordset billLines(db::Connection& c, const QString& idNum) {
    db::Recordset rows({QStringLiteral("Section"), QStringLiteral("SectionNo"),
                        QStringLiteral("Description"), QStringLiteral("Amount")},
                       {});
    const auto add = [&rows](int no, const char* section, const QVariant& description,
                             const Money& amount) {
        if (!amount.isZero())
            rows.addRow({QString::fromLatin1(section), no, description, money(amount)});
    };
    db::Recordset charges = bill::hospitalCharges(c, idNum);
    for (; !charges.eof(); charges.next())
        add(0, "HOSPITAL CHARGES", charges.field("Description"), charges.money("Amount"));
    for (db::Recordset r = bill::hospitalDiscounts(c, idNum); !r.eof(); r.next())
        add(1, "LESS: DISCOUNTS", r.field("Description"), -r.money("Amount"));
    for (charges.moveFirst(); !charges.eof(); charges.next())
        add(2, "LESS: PHIC", charges.field("Description"), -charges.money("PHIC"));
    db::Recordset fees = bill::doctorFees(c, idNum);
    for (; !fees.eof(); fees.next())
        add(3, "PROFESSIONAL FEES", fees.field("Description"), fees.money("Amount"));
    for (fees.moveFirst(); !fees.eof(); fees.next())
        add(4, "LESS: DOCTORS' DISCOUNTS", fees.field("Description"), -fees.money("Discount"));
    for (fees.moveFirst(); !fees.eof(); fees.next())
        add(5, "LESS: PHIC ON PROFESSIONAL FEES", fees.field("Description"), -fees.money("PHIC"));
    for (db::Recordset r = bill::payments(c, idNum); !r.eof(); r.next())
        add(6, "LESS: PAYMENTS", QStringLiteral("OR # ") + r.text("RefNum"), -r.money("Amount"));
    for (db::Recordset r = bill::doctorPayments(c, idNum); !r.eof(); r.next())
        add(6, "LESS: PAYMENTS",
            QStringLiteral("PAID TO ") + r.text("Description") + QStringLiteral(" # ") +
                r.text("RefNum"),
            -r.money("Amount"));
    return rows;
}

// The doctors' fees as the workspace owes them (after their discounts and PHIC), less what
// was paid to the doctors; then the other accounts' shares the caller passes as (name,
// amount) pairs, those without a name left out, in a column of their own: a share is not owed
// on the fees.
db::Recordset medicalFeeLines(db::Connection& c, const QVariantList& a) {
    const QString idNum = base::toText(a.value(0));
    db::Recordset rows({QStringLiteral("Section"), QStringLiteral("Description"),
                        QStringLiteral("Amount"), QStringLiteral("Share")},
                       {});
    const QString fees = QStringLiteral("PROFESSIONAL FEES");
    for (db::Recordset r = bill::doctorFees(c, idNum); !r.eof(); r.next())
        if (!r.money("Excess").isZero())
            rows.addRow({fees, r.field("Description"), r.field("Excess"), {}});
    for (db::Recordset r = bill::doctorPayments(c, idNum); !r.eof(); r.next())
        rows.addRow({fees,
                     QStringLiteral("PAID TO ") + r.text("Description") + QStringLiteral(" # ") +
                         r.text("RefNum"),
                     money(-r.money("Amount")), {}});
    for (int i = 1; i + 1 < a.size(); i += 2) {
        const QString name = base::toText(a.value(i)).trimmed();
        if (!name.isEmpty())
            rows.addRow({QStringLiteral("SHARES OF THE OTHER ACCOUNTS"), name, {},
                         money(base::Money::fromVariant(a.value(i + 1)))});
    }
    return rows;
}

enum class LedgerOrder { Date, Department, Encoder, DateRange };

// What PHIC covers of each department's (each doctor's, by `key`) charges posted up to a
// time: PHIC takes a department's charges in posting order, up to its share.
QHash<QString, Money> phicCovered(db::Recordset r, const char* key) {
    QHash<QString, Money> covered;
    for (; !r.eof(); r.next())
        covered.insert(r.text(key),
                       std::max(Money(), std::min(r.money("PHIC"), r.money("Amount"))));
    return covered;
}

// Every posted line of the admission (for a date range, those posted in it), followed by
// PHIC's share of each department and doctor (for a date range, what it covers of the lines
// in the range), so that the ledger over the whole stay ends at what is left to pay.
db::Recordset ledgerLines(db::Connection& c, const QVariantList& a, LedgerOrder order) {
    const QString idNum = base::toText(a.value(0)).trimmed();
    QString sql =
        QStringLiteral("SELECT B.TransDate, B.RefNum, COALESCE(R.Description, B.RevenueID) AS "
                       "Department, B.ItemID, B.Quantity, B.Amount, COALESCE(B.UserID, '') AS "
                       "UserID, B.LineID FROM %1 B LEFT JOIN Build_File..tbCoRevenueCode R "
                       "ON R.RevenueID = B.RevenueID WHERE B.IDNum = ?")
            .arg(bill::ledgerTable(idNum));
    QVariantList args{idNum};
    // PHIC's part of the lines posted from `before` (exclusive) up to `upTo`.
    QString before;
    QString upTo;
    if (order == LedgerOrder::DateRange) {
        sql += QStringLiteral(" AND SUBSTR(B.TransDate, 1, 10) BETWEEN SUBSTR(?, 1, 10) "
                              "AND SUBSTR(?, 1, 10)");
        args << a.value(1) << a.value(2);
        const QDate start =
            QDate::fromString(base::toText(a.value(1)).left(10), Qt::ISODate);
        const QDate end = QDate::fromString(base::toText(a.value(2)).left(10), Qt::ISODate);
        if (!start.isValid() || !end.isValid() || end < start)
            before = upTo = QStringLiteral("0000-00-00");
        else {
            before = start.addDays(-1).toString(Qt::ISODate) + QStringLiteral(" 23:59:59");
            upTo = end.toString(Qt::ISODate) + QStringLiteral(" 23:59:59");
        }
    }
    struct Row {
        QVector<QVariant> values;
        bool phic = false;
        qint64 lineId = 0;
    };
    QVector<Row> rows;
    for (db::Recordset r = c.query(sql, args); !r.eof(); r.next())
        rows.push_back(
            {{r.field("TransDate"), r.field("RefNum"), r.field("Department"), r.field("ItemID"),
              r.field("Quantity"), r.field("Amount"), r.field("UserID")},
             false,
             r.field("LineID").toLongLong()});
    const auto phicLine = [&rows](const QVariant& department, const QVariant& item,
                                  const Money& phic) {
        if (!phic.isZero())
            rows.push_back({{QVariant(), QStringLiteral("PHIC"), department, item, QVariant(),
                             money(-phic), QStringLiteral("PHIC")},
                            true});
    };
    // The whole share, or what it covers up to the range's end less what it covered before.
    const auto inRange = [&](db::Recordset (*read)(db::Connection&, const QString&,
                                                   const QString&),
                             const char* key) {
        QHash<QString, Money> part;
        if (upTo.isEmpty())
            return part;
        part = phicCovered(read(c, idNum, upTo), key);
        const QHash<QString, Money> earlier = phicCovered(read(c, idNum, before), key);
        for (auto it = part.begin(); it != part.end(); ++it)
            it.value() -= earlier.value(it.key());
        return part;
    };
    const QHash<QString, Money> departmentPart = inRange(bill::hospitalCharges, "RevenueID");
    for (db::Recordset r = bill::hospitalCharges(c, idNum); !r.eof(); r.next())
        phicLine(r.field("Description"), QString(),
                 upTo.isEmpty() ? r.money("PHIC") : departmentPart.value(r.text("RevenueID")));
    const QHash<QString, Money> doctorPart = inRange(bill::doctorFees, "ItemID");
    for (db::Recordset r = bill::doctorFees(c, idNum); !r.eof(); r.next()) {
        const Money phic = upTo.isEmpty() ? r.money("PHIC") : doctorPart.value(r.text("ItemID"));
        if (phic.isZero())
            continue;
        const QVariant department =
            c.scalar("SELECT COALESCE(MAX(Description), ?) FROM Build_File..tbCoRevenueCode "
                     "WHERE RevenueID = ?",
                     {r.field("RevenueID"), r.field("RevenueID")});
        phicLine(department, r.field("ItemID"), phic);
    }
    const auto key = [order](const Row& row) {
        const QString group = order == LedgerOrder::Encoder ? base::toText(row.values[6])
                              : order == LedgerOrder::Date  ? QString()
                                                            : base::toText(row.values[2]);
        return std::make_tuple(group, row.phic, base::toText(row.values[0]), row.lineId);
    };
    std::stable_sort(rows.begin(), rows.end(),
                     [&key](const Row& x, const Row& y) { return key(x) < key(y); });
    db::Recordset result({QStringLiteral("TransDate"), QStringLiteral("RefNum"),
                          QStringLiteral("Department"), QStringLiteral("ItemID"),
                          QStringLiteral("Quantity"), QStringLiteral("Amount"),
                          QStringLiteral("UserID")},
                         {});
    for (const Row& row : rows)
        result.addRow(row.values);
    return result;
}

} // namespace

void registerStatementLines(db::ProcedureRegistry& registry) {
    // (IDNum) rows Section, SectionNo, Description, Amount: the bill in sections whose amounts
    // add up to the balance.
    registry.add(QStringLiteral("Billing..sp_SOA_LoadBill"),
                 [](db::Connection& c, const QVariantList& a) {
                     return billLines(c, base::toText(a.value(0)));
                 });
    // (IDNum, then up to six pairs of account name and share) rows Section, Description,
    // Amount, Share: the doctors' fees still owed, then the other accounts' shares.
    registry.add(QStringLiteral("Billing..sp_SOA_LoadMedicalFee"), medicalFeeLines);
    // (IDNum[, start, end]) rows TransDate, RefNum, Department, ItemID, Quantity, Amount,
    // UserID: the patient's ledger in the order its name says.
    const std::pair<const char*, LedgerOrder> ledgers[] = {
        {"Billing..sp_SOA_LedgerByDate", LedgerOrder::Date},
        {"Billing..sp_SOA_LedgerByDepartment", LedgerOrder::Department},
        {"Billing..sp_SOA_LedgerByEncoder", LedgerOrder::Encoder},
        {"Billing..sp_SOA_LedgerByDateRange", LedgerOrder::DateRange}};
    for (const auto& [name, order] : ledgers)
        registry.add(QString::fromLatin1(name), [order](db::Connection& c, const QVariantList& a) {
            return ledgerLines(c, a, order);
        });
}

} // namespace server
