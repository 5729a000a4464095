/*
 * Keeps one process-wide pointer to the registered admission. openAdmission falls back to a static
 * object with an empty number and room, so callers never get null.
 */
#include "discounts/inpatient_admission.h"

namespace discounts {

namespace {

class NoAdmission : public InPatientAdmission {
public:
    QString idNum() const override { return {}; }
    QString room() const override { return {}; }
};

InPatientAdmission* g_open = nullptr;

} // namespace

void registerOpenAdmission(InPatientAdmission* open) {
    g_open = open;
}

void unregisterOpenAdmission(const InPatientAdmission* open) {
    // The comparison lets a closing workspace clear only its own registration.
    if (g_open == open)
        g_open = nullptr;
}

InPatientAdmission& openAdmission() {
    static NoAdmission none;
    return g_open ? *g_open : none;
}

} // namespace discounts
