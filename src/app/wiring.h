#pragma once
// How each screen area joins the main window: a file src/app/wire_<area>.cpp holds a static
// Wiring that connects its menu items and toolbar buttons (setScreen / setCommand) and the
// hooks by which its windows open other areas' windows; the libraries it needs are named in
// src/app/wire_<area>.cmake. Areas so never edit one shared file.

#include <functional>
#include <vector>

namespace ta::ui {
class Messages;
}
namespace ta::core::windows {
class MDI_MAIN;
}

namespace ta::app {

using WireScreens = std::function<void(core::windows::MDI_MAIN& main, ui::Messages& messages)>;

struct Wiring {
    explicit Wiring(WireScreens wire);
};

// Runs every area's wiring once the main window stands.
void WireAllScreens(core::windows::MDI_MAIN& main, ui::Messages& messages);

}  // namespace ta::app
