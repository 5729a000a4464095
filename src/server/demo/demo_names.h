#pragma once

namespace db {
class Connection;
}

namespace server::demo {

// Patients whose names carry letters beyond A to Z, for the patient list's name search
// (admissions 260031 and 260032, visit 000531B).
void namesBeyondAToZ(db::Connection& c);

} // namespace server::demo
