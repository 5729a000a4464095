#pragma once

namespace db {
class Connection;
}

namespace server::demo {

// Ultrasound counts as a special procedure, so the ultrasound lines of the admissions 260002
// and 260003 take a written specification. Two package deals, the check-up with a group of
// three tests, and a visit (000461B) whose charges are mostly of the check-up.
void packagesDemo(db::Connection& c);

} // namespace server::demo
