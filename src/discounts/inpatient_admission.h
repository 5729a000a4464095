#pragma once

#include <QString>

namespace discounts {

// The admission open in the in-patient workspace of the second variant, as the amount or
// percentage discount window reads it: its admission number and room boxes as they stand.
class InPatientAdmission {
public:
    virtual ~InPatientAdmission() = default;
    virtual QString idNum() const = 0;
    virtual QString room() const = 0;
};

// The open workspace hands its admission over here, and takes it back when it closes.
void registerOpenAdmission(InPatientAdmission* open);
// Forgets `open` if it is the one registered.
void unregisterOpenAdmission(const InPatientAdmission* open);
// The open admission; with none open, empty texts.
InPatientAdmission& openAdmission();

} // namespace discounts
