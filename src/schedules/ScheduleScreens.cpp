/*
 * Makes the four schedule and route screens known to core::Screens by name, each with a factory
 * that builds a new instance of its form on every call.
 */
#include "schedules/ScheduleScreens.h"

#include "core/Screen.h"
#include "schedules/FrmDriverNavigator.h"
#include "schedules/FrmRouteEntry.h"
#include "schedules/FrmRouteNavigator.h"
#include "schedules/FrmScheduleNavigator.h"

namespace schedules {

void registerScreens()
{
    core::Screens::registerScreen("frmScheduleNavigator", [] { return new FrmScheduleNavigator; });
    core::Screens::registerScreen("frmRouteEntry", [] { return new FrmRouteEntry; });
    core::Screens::registerScreen("frmDriverNavigator", [] { return new FrmDriverNavigator; });
    core::Screens::registerScreen("frmRouteNavigator", [] { return new FrmRouteNavigator; });
}

} // namespace schedules
