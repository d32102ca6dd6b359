#include "core/CoreScreens.h"

#include "core/Screen.h"

namespace core {

void registerCoreScreens()
{
    // One line per screen: Screens::registerScreen("frmName", [] { return new FrmName; });
}

} // namespace core
