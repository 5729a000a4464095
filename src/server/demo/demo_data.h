#pragma once

namespace db {
class Connection;
}

namespace server::demo {

// Fills a new data folder with a small demo hospital: its settings row, demo users, code
// tables, and a few patients with admissions, visits, charges and payments.
void fillDemoData(db::Connection& connection);

// Parts of the demo hospital kept in files of their own.
void userSettingsDemo(db::Connection& c);
void dischargeNoticesDemo(db::Connection& c);
void payerStatementsDemo(db::Connection& c);

} // namespace server::demo
