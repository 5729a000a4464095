#pragma once

#include <QString>

namespace workspace {

// One of the examination sections ("XR", "LB", "US", "CT", "AU", "PT", "NU", "PA", "HS",
// "EL"), compared exactly: "xr" is no section.
bool IsExamSection(const QString& code);

// The code search's list kind of a section's examinations, the code taken in upper case; 0
// when the code is no section. Kind 21 (other revenue) is searched after it in every case.
int examListKind(const QString& code);
constexpr int otherRevenueListKind = 21;
constexpr int doctorListKind = 1;

} // namespace workspace
