#pragma once

#include <QString>

namespace server {

// The PHIC category of a revenue line, by its line group: "1" room and board, "2" drugs, "4" the
// operating room; everything else is "3", examinations and other charges.
QString phicCategory(const QString& lineGroup);

} // namespace server
