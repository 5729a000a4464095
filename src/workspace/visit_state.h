#pragma once

#include "workspace/admission_state.h"

#include <array>

namespace workspace {

// What an out-patient workspace keeps of the visit besides the shared state: the guarantor
// slots as the statements read them and the visit's partition master.
struct VisitState : AdmissionState {
    // A visit has no room; its patient class is a single blank.
    QString PatientClass = QStringLiteral(" ");
    QString Room;

    // Indexed by slot; slot 3 is the primary account.
    std::array<QString, 6> SlotCompany;
    std::array<QString, 6> SlotAccountNum;
    std::array<double, 6> SlotAmount{};
    // What the bill's payers past the slots carry (a bill the ten-account editor split among
    // more than five companies).
    double LaterPayersAmount = 0;

    // The visit's row of the partition master, as read (untrimmed; NULL reads "").
    QString PrimaryAccount;
    QString PrimaryCompany;
    std::array<QString, 5> Account;
    std::array<QString, 5> AccountName;
};

} // namespace workspace
