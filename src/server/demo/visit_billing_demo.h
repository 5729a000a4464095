#pragma once

namespace db {
class Connection;
}

namespace server::demo {

// A visit whose bill cannot close yet: a nurse's request not yet charged.
void visitBillingDemo(db::Connection& c);

} // namespace server::demo
