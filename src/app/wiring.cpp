#include "app/wiring.h"

#include "core/CoreScreens.h"

namespace app {

void registerScreens()
{
    core::registerCoreScreens();
    // Each subsystem adds its registration call here as its screens arrive.
}

} // namespace app
