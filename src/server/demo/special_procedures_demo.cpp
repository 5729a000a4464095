/*
 * Sets SpecialProcedure to 'Y' on revenue code US; packagesDemo runs the same UPDATE.
 */
#include "server/demo/special_procedures_demo.h"

#include "db/connection.h"

namespace server::demo {

void specialProceduresDemo(db::Connection& c) {
    c.execute("UPDATE Build_File..tbCoRevenueCode SET SpecialProcedure = 'Y' "
              "WHERE RevenueID = 'US'");
}

} // namespace server::demo
