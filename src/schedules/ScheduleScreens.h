#pragma once

namespace schedules {

// Registers the calendars' and routes' screens with core::Screens.
void registerScreens();

} // namespace schedules
