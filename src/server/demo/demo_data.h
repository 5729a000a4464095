#pragma once

#include <QVariantList>

class QString;

namespace db {
class Connection;
}

namespace server::demo {

// Which generation of the workspaces the demo hospital opens its bills in.
enum class DemoGeneration { First, Second };

// Fills a new data folder with a small demo hospital: its settings row, demo users, code
// tables, and a few patients with admissions, visits, charges and payments; the second
// generation adds only the switch that turns it on.
void fillDemoData(db::Connection& connection, DemoGeneration generation = DemoGeneration::First);

// Parts of the demo hospital kept in files of their own.
void userSettingsDemo(db::Connection& c);
void dischargeNoticesDemo(db::Connection& c);
void payerStatementsDemo(db::Connection& c);

// One posted bill line of `table` (IDNum, HospNum, RevenueID, ItemID, RefNum, TransDate,
// Quantity, Amount, DrCr), entered by the demo's user 1001.
void postLine(db::Connection& c, const QString& table, const QVariantList& values);

} // namespace server::demo
