#include "schedules/ScheduleScreens.h"

#include "core/Screen.h"
#include "schedules/FrmRouteEntry.h"
#include "schedules/FrmScheduleNavigator.h"

namespace schedules {

void registerScreens()
{
    core::Screens::registerScreen("frmScheduleNavigator", [] { return new FrmScheduleNavigator; });
    core::Screens::registerScreen("frmRouteEntry", [] { return new FrmRouteEntry; });
}

} // namespace schedules
