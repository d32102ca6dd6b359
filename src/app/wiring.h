#pragma once

namespace app {

// Registers every subsystem's screens and menu commands with the main window.
void registerScreens();

} // namespace app
