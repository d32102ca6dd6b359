#include "app/wiring.h"

namespace app {

void registerScreens()
{
    // Each subsystem adds its registration call here as its screens arrive.
}

} // namespace app
