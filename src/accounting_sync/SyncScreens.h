#pragma once

namespace accounting_sync {

// Registers the accounting sync screens with core::Screens.
void registerScreens();

} // namespace accounting_sync
