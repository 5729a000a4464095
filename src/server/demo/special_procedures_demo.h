#pragma once

namespace db {
class Connection;
}

namespace server::demo {

// Ultrasound counts as a special procedure, so the ultrasound lines of the admissions 260002
// and 260003 take a written specification.
void specialProceduresDemo(db::Connection& c);

} // namespace server::demo
