#include "app/wiring.h"

#include "core/CoreScreens.h"
#include "tours/TourScreens.h"

namespace app {

void registerScreens()
{
    core::registerCoreScreens();
    tours::registerScreens();
    // Each subsystem adds its registration call here as its screens arrive.
}

} // namespace app
