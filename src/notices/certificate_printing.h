#pragma once

#include <QString>

namespace notices {

// Prints the certificate of that number in the kind's report, signed by the hospital's
// administrator, in the modal viewer; returns when the viewer is closed. Report failures reach
// the caller.
void printCertificate(int kind, const QString& number);

} // namespace notices
