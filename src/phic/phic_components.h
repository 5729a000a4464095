#pragma once

namespace components {
class clsMedicare;
class MedType;
class Doctor;
} // namespace components

namespace phic {

// The program-wide PHIC, PHIC-type and doctor components; a use that finds one missing
// creates it on the session's connection.
components::clsMedicare& medicare();
components::MedType& medType();
components::Doctor& doctor();

} // namespace phic
