/*
 * Sets up the global code search and the revenue pick lists over the current user's connection, so
 * that code lookups work in a test as they do after program start.
 */
#include "code_search_kit.h"

#include "app/program_state.h"
#include "components/billing.h"
#include "components/code_search.h"
#include "components/current_user.h"
#include "components/revenue_code.h"
#include "lookup/revenue_pick_lists.h"

#include <memory>

namespace testkit {

void startCodeSearch(lookup::RevenuePickLists& lists) {
    app::gCodeSearch = std::make_unique<components::clsCodeSearch>();
    app::gCodeSearch->setSearchMode(true);
    app::gCodeSearch->setConnection(app::gCurrentUser->SQLConnection());
    // Both the standard pick list and the billing's revenue code keep a pointer to the caller's
    // `lists`, so it must outlive their use.
    components::RevenueCode::setStandardPickList(&lists);
    app::gBilling->clsRevenueCode.setPickList(&lists);
}

} // namespace testkit
