/*
 * Serves the revenue-code pick lists through the program's two shared windows, setting each one up
 * before showing it and returning nullopt when showFor reports no pick.
 */
#include "lookup/revenue_pick_lists.h"

#include "lookup/frmChargeSearcher.h"
#include "lookup/frmSearch.h"

#include <QApplication>

namespace lookup {

std::optional<QString> RevenuePickLists::pickCode(db::Connection& connection,
                                                  const QString& caption, const QString& criterion,
                                                  const components::SearchQuery& query) {
    frmSearch& window = frmSearch::shared();
    window.setConnection(&connection);
    window.SearchCaption = caption;
    window.Criteria = criterion;
    window.Query = query;
    // The shared window keeps whatever DisableSearch an earlier caller set, so it is reset here.
    window.DisableSearch = false;
    if (!window.showFor(QApplication::activeWindow()))
        return std::nullopt;
    return window.ResultCode;
}

std::optional<components::PostedCharge>
RevenuePickLists::pickPosted(db::Connection& connection, const QString& caption,
                             const QString& criterion, const components::SearchQuery& query) {
    frmChargeSearcher& window = frmChargeSearcher::shared();
    window.setConnection(&connection);
    window.SearchCaption = caption;
    window.Criteria = criterion;
    window.Query = query;
    if (!window.showFor(QApplication::activeWindow()))
        return std::nullopt;
    // The window is itself a PostedCharge; the cast selects that base, and the optional holds a
    // copy of it.
    return static_cast<const components::PostedCharge&>(window);
}

} // namespace lookup
