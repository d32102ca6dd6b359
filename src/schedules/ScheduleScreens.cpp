#include "schedules/ScheduleScreens.h"

#include "core/Screen.h"
#include "schedules/FrmScheduleNavigator.h"

namespace schedules {

void registerScreens()
{
    core::Screens::registerScreen("frmScheduleNavigator", [] { return new FrmScheduleNavigator; });
}

} // namespace schedules
