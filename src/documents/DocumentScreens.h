#pragma once

namespace documents {

// Registers the document store's screens with core::Screens.
void registerScreens();

} // namespace documents
