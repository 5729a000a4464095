#pragma once

#include <QStringList>
#include <functional>
#include <string>

namespace db {
class Connection;
}

namespace testkit {

class DataFolder;

// Several workstations, each a thread with its own connection to the folder, released at the
// same moment and each drawing `draws` times with `draw`. Returns every value drawn; a draw that
// failed adds "error: " and its message instead, so that it shows in the comparison.
QStringList drawConcurrently(const DataFolder& folder, int workstations, int draws,
                             const std::function<QString(db::Connection&)>& draw);

// The values that occur more than once, separated by blanks ("" when none).
std::string repeated(const QStringList& values);

} // namespace testkit
