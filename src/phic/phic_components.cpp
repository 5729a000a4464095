/*
 * Gives lazy access to three program-wide components held in app globals. ensure creates a missing
 * one and connects it to the session, so every later call returns that same object.
 */
#include "phic/phic_components.h"

#include "app/program_state.h"
#include "app/session.h"
#include "components/medicare.h"

namespace phic {

namespace {

template <typename Component> Component& ensure(std::unique_ptr<Component>& component) {
    if (!component) {
        component = std::make_unique<Component>();
        component->InitConnection(app::session());
    }
    return *component;
}

} // namespace

components::clsMedicare& medicare() {
    return ensure(app::gMedicare);
}

components::MedType& medType() {
    return ensure(app::gMedType);
}

components::Doctor& doctor() {
    return ensure(app::gDoctor);
}

} // namespace phic
