#include "maintenance/MaintenanceScreens.h"

#include "core/Screen.h"

namespace maintenance {

void registerScreens()
{
}

} // namespace maintenance
