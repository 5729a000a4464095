/*
 * Registers two procedure names that answer revenue-code searches against
 * Build_File..tbCoRevenueCode, both through searchRevenue. The kPARS and kAll constants decide
 * whether only billing-active codes count, which extra columns mode "1" returns, and the name used
 * in errors. Mode "1" fetches one code by exact comparison, while modes "2" and "0" count or list
 * the codes whose ID or name begins with the typed text, escaped so that wildcards match
 * literally.
 */
#include "server/procedures/revenue_search.h"

#include "db/connection.h"
#include "db/db_error.h"
#include "db/procedure_registry.h"
#include "server/procedures/procedures.h"

namespace server {

namespace {

QString arg(const QVariantList& args, int position) {
    // Positions are 1-based, and a position past the end gives an empty string; with only a mode
    // passed, position 2 yields "", so mode "2" counts every code.
    return position <= args.size() ? args[position - 1].toString() : QString();
}

// A LIKE pattern that takes the typed text literally.
QString literalPattern(const QString& text) {
    QString escaped = text;
    // The backslash is doubled first so the escapes added for % and _ are not doubled again;
    // "10%_a" becomes "10\%\_a", which the ESCAPE '\' clauses match literally.
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return escaped;
}

const RevenueSearch kPARS{QStringLiteral("sp_PARS_SearchRevenue"), true,
                          QStringLiteral("ARCode AS ACode, ARAdjustCode")};
const RevenueSearch kAll{QStringLiteral("sp_PARS_SearchAllRevenues"), false,
                         QStringLiteral("ARCode AS ACode, ARAdjustCode")};

} // namespace

db::Recordset searchRevenue(db::Connection& c, const QVariantList& args,
                            const RevenueSearch& search) {
    const QString mode = arg(args, 1);
    const QString code = arg(args, 2);
    // The prefix ends in "AND " so it splices in front of each WHERE condition; for kAll it is
    // empty.
    const QString active =
        search.billingActiveOnly ? QStringLiteral("billingactive = 'Y' AND ") : QString();
    if (mode == QLatin1String("1"))
        return c.query(QStringLiteral("SELECT RevenueID, ItemName AS Revenue, WithItems, "
                                      "SearchInventory, LocationID, DrCr, LGRP, %1 "
                                      "FROM Build_File..tbCoRevenueCode WHERE %2"
                                      "UPPER(RTRIM(RevenueID)) = UPPER(RTRIM(?))")
                           .arg(search.receivableColumns, active),
                       {code});
    // "AB" becomes "AB%", matching IDs or names that start with AB.
    const QString begins = literalPattern(code) + QLatin1Char('%');
    const QString filter =
        QStringLiteral("FROM Build_File..tbCoRevenueCode WHERE %1"
                       "(RevenueID LIKE ? ESCAPE '\\' OR ItemName LIKE ? ESCAPE '\\')")
            .arg(active);
    if (mode == QLatin1String("2"))
        return c.query(QStringLiteral("SELECT COUNT(*) AS RecCount ") + filter, {begins, begins});
    if (mode == QLatin1String("0"))
        return c.query(QStringLiteral("SELECT ItemName AS Description, RevenueID ") + filter +
                           QStringLiteral(" ORDER BY RevenueID"),
                       {begins, begins});
    // Any other mode, including an empty one, throws with the search's procedure name.
    throw db::DbError(QStringLiteral("%1: unknown mode '%2'.").arg(search.name, mode));
}

void registerRevenueSearch(db::ProcedureRegistry& registry) {
    // The revenue-code searches of the PARS side: the codes open to billing, and every code.
    registry.add(
        QStringLiteral("BILLING..sp_PARS_SearchRevenue"),
        [](db::Connection& c, const QVariantList& args) { return searchRevenue(c, args, kPARS); });
    registry.add(
        QStringLiteral("BILLING..sp_PARS_SearchAllRevenues"),
        [](db::Connection& c, const QVariantList& args) { return searchRevenue(c, args, kAll); });
}

} // namespace server
