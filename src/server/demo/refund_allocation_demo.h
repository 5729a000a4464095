#pragma once

namespace db {
class Connection;
}

namespace server::demo {

// An admission paid in excess, the refund voucher number series, a doctor whose refunds are
// taxed, and two deposits of a guarantor company with admissions on that company's account.
void refundAndAllocationDemo(db::Connection& c);

} // namespace server::demo
