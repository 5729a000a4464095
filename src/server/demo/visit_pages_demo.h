#pragma once

namespace db {
class Connection;
}

namespace server::demo {

// A visit with a discharge notice, and a loyalty-card holder's visit with points redeemed.
void visitPagesDemo(db::Connection& c);

} // namespace server::demo
