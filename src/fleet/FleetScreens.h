#pragma once

namespace fleet {

// Registers the fleet's screens with core::Screens.
void registerScreens();

} // namespace fleet
