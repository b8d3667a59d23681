/*
 * Collects the wiring callbacks during static initialisation and later runs them in registration
 * order.
 */
#include "wiring.h"

namespace ta::app {

namespace {

// Built on first use, so a Wiring in another file can register before this file's statics exist.
std::vector<WireScreens>& wirings() {
    static std::vector<WireScreens> all;
    return all;
}

}  // namespace

Wiring::Wiring(WireScreens wire) {
    wirings().push_back(std::move(wire));
}

void WireAllScreens(core::windows::MDI_MAIN& main, ui::Messages& messages) {
    for (const WireScreens& wire : wirings()) wire(main, messages);
}

}  // namespace ta::app
