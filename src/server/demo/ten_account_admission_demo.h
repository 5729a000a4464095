#pragma once

namespace db {
class Connection;
}

namespace server::demo {

// Admission 260004 split by the ten-account editor: three companies in its slots 0, 3 and 7,
// the patient's own account primary.
void tenAccountAdmissionDemo(db::Connection& c);

} // namespace server::demo
