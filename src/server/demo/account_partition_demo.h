#pragma once

namespace db {
class Connection;
}

namespace server::demo {

// The doctors' fees of admission 260003 shared as its saved partition says: the fee lists add
// up to each company's fee share.
void accountPartitionDemo(db::Connection& c);

} // namespace server::demo
