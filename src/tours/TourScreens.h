#pragma once

namespace tours {

// Registers the tour screens with core::Screens.
void registerScreens();

} // namespace tours
