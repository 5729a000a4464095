#pragma once

namespace db {
class ProcedureRegistry;
}

namespace server {

// Makes every stored procedure and function of the embedded server callable; safe to call
// more than once.
void registerProcedures();

// One family of procedures each.
void registerNumberSeries(db::ProcedureRegistry& registry);

} // namespace server
