#pragma once

namespace maintenance {

// Registers the fleet maintenance screens with core::Screens.
void registerScreens();

} // namespace maintenance
