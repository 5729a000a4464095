/*
 * Reads the package window's data through stored procedures, and writes a finished package back
 * inside one database transaction. The readers return recordsets for the sheet to fill.
 * PostPackage combines a PackagePosting with the PackageSheet's grids and shown figures. It first
 * withdraws the visit's earlier save, then stores unused items, actual charges and two summary
 * lines, and then posts charge lines under a single slip number before committing. Figures travel
 * as the sheet's display text and are re-parsed and rewritten as "0.00" on the way out.
 */
#include "discounts/package_save.h"

#include "app/number_series.h"
#include "app/text_helpers.h"
#include "base/numbers.h"
#include "db/connection.h"
#include "db/recordset.h"
#include "discounts/package_sheet.h"
#include "workspace/charge_posting.h"
#include "workspace/charge_rules.h"

#include <QDateTime>

namespace discounts {

namespace {

// Re-parses a shown figure and rewrites it with two decimals and no grouping, the form the charge
// procedure receives.
QString twoDecimals(const QString& text) {
    return base::formatNumber(app::ToCurrency(text), QStringLiteral("0.00"));
}

} // namespace

// Blank text gives an empty string. Text that neither format parses passes through unchanged, cut
// to 23 characters.
QString packageLineDate(const QString& shown) {
    if (shown.trimmed().isEmpty())
        return QString();
    QDateTime when = QDateTime::fromString(shown.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!when.isValid())
        when = QDateTime::fromString(shown.trimmed(), Qt::ISODate);
    if (!when.isValid())
        return shown.left(23);
    return when.toString(QStringLiteral("MM/dd/yyyy HH:mm:ss")).left(23);
}

// A deal of "5000.00" against actual charges of "5200.00" gives "-200.00".
QString packageDifferenceText(const QString& deal, const QString& actual) {
    return base::formatNumber(app::ToCurrency(deal) - app::ToCurrency(actual),
                              QStringLiteral("0.00"));
}

// The item list is taken from the first procedure; the second runs afterwards and its result is
// discarded.
db::Recordset packageItems(db::Connection& c, const QString& packageCode) {
    db::Recordset items =
        c.call(QStringLiteral("BILLING..spPre_SearchPackageDetailsII"), {packageCode});
    c.call(QStringLiteral("BILLING..spPre_SearchPackageDetails_WithUpdate"), {packageCode});
    return items;
}

db::Recordset packageCharges(db::Connection& c, const QString& idNum, const QString& packageCode) {
    return c.call(QStringLiteral("BILLING..spPre_MyPackage"), {idNum, packageCode});
}

db::Recordset allCharges(db::Connection& c, const QString& idNum) {
    // Only this reader trims the visit number; packageCharges passes it as given.
    return c.call(QStringLiteral("BILLING..spLoadAllPackageII"), {idNum.trimmed()});
}

// Only the first row in ItemOrder supplies the price.
std::optional<base::Money> packagePrice(db::Connection& c, const QString& packageCode) {
    const db::Recordset rows =
        c.query(QStringLiteral("SELECT TotalGross AS PackageGross FROM "
                               "Build_File..tbcoadmpackage_items WHERE packageid = ? "
                               "ORDER BY ItemOrder"),
                {packageCode});
    if (rows.eof())
        return std::nullopt;
    return rows.money(QStringLiteral("PackageGross"));
}

void PostPackage(db::Connection& c, const PackagePosting& p, const PackageSheet& sheet) {
    auto tx = c.transaction();
    // The slip number is drawn inside the transaction, and every charge line posted below shares
    // it.
    const QString slip =
        workspace::billSlipNumber(app::GetChargeSlipNumber(c, true), p.idNum, p.birPrintSequence);
    const QString difference = packageDifferenceText(sheet.lblPackageDeal, sheet.lblActualPackage);
    const QString id = p.idNum.trimmed();
    const QString code = p.packageCode.trimmed();
    const QString type = workspace::patientType(p.idNum);
    // Each posted line carries the patient type, the shared slip, "D" and "PK", and differs only
    // in revenue code, item, quantity and amount.
    const auto charge = [&](const QString& revenue, const QString& item, const QString& quantity,
                            const QString& amount) {
        c.call(QStringLiteral("BILLING..sp_PARS_SaveCharges"),
               {type, p.idNum, p.hospNum, slip, revenue, item, quantity, amount, p.employeeCode,
                p.room, QStringLiteral("D"), QString(), QString(), p.accountNum,
                QStringLiteral("PK"), p.packageCode});
    };

    // Inpatient type "I" and the other types reverse the earlier save through different
    // procedures.
    c.call(type == QLatin1String("I") ? QStringLiteral("BILLING..spPre_SavePDeal_Reverse")
                                      : QStringLiteral("BILLING..spPre_SavePDealOut_Reverse"),
           {id, p.employeeCode});
    c.call(QStringLiteral("BILLING..spPre_ClearPackageUnused"), {id});
    const SheetGrid& items = sheet.details;
    // Rows without the "*" mark are the package items no charge covered. Each is stored as unused,
    // and also charged on its own when chargeUnusedItems is set.
    for (int r = 1; r < items.rows(); ++r) {
        if (!items.text(r, pkg::kMark).isEmpty())
            continue;
        c.call(QStringLiteral("BILLING..spPre_SavePackageUnused"),
               {id, items.text(r, pkg::kRevId).trimmed(), items.text(r, pkg::kCode).trimmed(),
                items.text(r, pkg::kDescription).trimmed(), items.text(r, pkg::kAmount).trimmed(),
                items.text(r, pkg::kQty).trimmed(), code});
        if (p.chargeUnusedItems)
            charge(items.text(r, pkg::kRevId), items.text(r, pkg::kCode),
                   twoDecimals(items.text(r, pkg::kQty)), twoDecimals(items.text(r, pkg::kAmount)));
    }
    // The actual charges replace any stored ones, each with its reference number and its date
    // converted by packageLineDate.
    c.call(QStringLiteral("BILLING..spPre_ClearPackage"), {id});
    const SheetGrid& charges = sheet.actual;
    for (int r = 1; r < charges.rows(); ++r)
        c.call(QStringLiteral("BILLING..spPre_SavePackage"),
               {id, charges.text(r, pkg::kRevId).trimmed(), charges.text(r, pkg::kCode).trimmed(),
                charges.text(r, pkg::kDescription).trimmed(),
                charges.text(r, pkg::kAmount).trimmed(), charges.text(r, pkg::kQty).trimmed(), code,
                charges.text(r, pkg::kRefNum).trimmed(), QString(),
                packageLineDate(charges.text(r, pkg::kDate))});
    // Two summary lines under the package name follow: first the charges' total, then the price
    // less that total.
    for (const QString& amount : {twoDecimals(sheet.lblActualPackage), difference})
        c.call(QStringLiteral("BILLING..spPre_SavePackage"),
               {id, QString(), QString(), p.packageName.trimmed(), amount, QString(), code,
                QString(), QString(), QString()});
    // Without individual charging, one "PK" line charges the not-charged total instead.
    if (!p.chargeUnusedItems)
        charge(QStringLiteral("PK"), QString(), QStringLiteral("1"),
               twoDecimals(sheet.txtNotCharged));
    // The package's discount (its income when negative) takes the bill to the package price:
    // it is posted as a credit, whatever the code's own debit or credit setting.
    charge(QStringLiteral("EP"), QString(), QStringLiteral("1"),
           base::formatNumber(-app::ToCurrency(sheet.txtDiscount), QStringLiteral("0.00")));
    // The package save procedure runs last, and the commit follows only after every call above has
    // returned.
    c.call(QStringLiteral("BILLING..sp_Bill_SavePackage"), {p.packageCode, p.idNum});
    tx.commit();
}

} // namespace discounts
