#include "schedules/ScheduleScreens.h"

#include "core/Screen.h"

namespace schedules {

void registerScreens()
{
}

} // namespace schedules
