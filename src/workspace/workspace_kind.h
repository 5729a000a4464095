#pragma once

namespace workspace {

// The four patient workspaces: two generations of the in-patient and the out-patient one.
enum class Generation { First, Second };
enum class PatientKind { InPatient, OutPatient };

struct WorkspaceKind {
    Generation generation;
    PatientKind patient;
    bool operator==(const WorkspaceKind&) const = default;
};

} // namespace workspace
