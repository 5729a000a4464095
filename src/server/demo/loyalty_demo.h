#pragma once

namespace db {
class Connection;
}

namespace server::demo {

// A loyalty-card holder with points, and a redemption posted on her admission (260002) to take
// back in Adjust Bill mode.
void loyaltyDemo(db::Connection& c);

} // namespace server::demo
