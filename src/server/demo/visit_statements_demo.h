#pragma once

namespace db {
class Connection;
}

namespace server::demo {

// An out-patient visit with charges in two departments, a doctor's fee and a payment, for the
// visit's statements of account.
void visitStatementsDemo(db::Connection& c);

} // namespace server::demo
