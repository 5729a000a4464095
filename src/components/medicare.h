#pragma once

#include "components/connected_component.h"

namespace components {

// PHIC benefit amounts and limits.
class clsMedicare : public ConnectedComponent {};

// PHIC case types and their rate sets.
class MedType : public ConnectedComponent {};

// Doctors' data for the PHIC estimate.
class Doctor : public ConnectedComponent {};

} // namespace components
