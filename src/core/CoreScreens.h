#pragma once

namespace core {

// Registers the screens of the core (login, settings, users, about) by form name.
void registerCoreScreens();

} // namespace core
