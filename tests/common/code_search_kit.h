#pragma once

namespace lookup {
class RevenuePickLists;
}

namespace testkit {

// The code search and the revenue pick lists (`lists`, kept by the test) over the session's
// connection, as the program's start sets them up for Transaction Entry.
void startCodeSearch(lookup::RevenuePickLists& lists);

} // namespace testkit
