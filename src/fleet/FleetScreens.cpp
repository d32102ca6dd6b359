#include "fleet/FleetScreens.h"

#include "core/Screen.h"
#include "fleet/FrmBusEntry.h"
#include "fleet/FrmDriverEntry.h"
#include "fleet/FrmOwnerEntry.h"

namespace fleet {

void registerScreens()
{
    core::Screens::registerScreen("frmOwnerEntry", [] { return new FrmOwnerEntry; });
    core::Screens::registerScreen("frmDriverEntry", [] { return new FrmDriverEntry; });
    core::Screens::registerScreen("frmBusEntry", [] { return new FrmBusEntry; });
}

} // namespace fleet
