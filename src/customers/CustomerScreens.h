#pragma once

namespace customers {

// Registers the customer and tour-contact screens with core::Screens.
void registerScreens();

} // namespace customers
