#pragma once

#include "data_folder.h"

#include <QStringList>
#include <functional>
#include <string>

namespace db {
class Connection;
}

namespace testkit {

// How many times each workstation tries in the tests of saves made at the same moment.
inline constexpr int kAttemptsEach = 200;

// A fresh folder holding the demo's data, whose bills several workstations work at once.
class DemoFolderTest : public DatabaseTest {
protected:
    void SetUp() override;
};

// Several workstations, each a thread with its own connection to the folder, released at the
// same moment and each drawing `draws` times with `draw`. Returns every value drawn; a draw that
// failed adds "error: " and its message instead, so that it shows in the comparison.
QStringList drawConcurrently(const DataFolder& folder, int workstations, int draws,
                             const std::function<QString(db::Connection&)>& draw);

// The values that occur more than once, separated by blanks ("" when none).
std::string repeated(const QStringList& values);

} // namespace testkit
