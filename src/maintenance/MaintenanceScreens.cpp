/*
 * Registers the five maintenance screens with core::Screens under their form names, each paired
 * with a factory lambda that builds a new screen object every time it is called, and then calls
 * installFieldGridHook once after the registrations.
 */
#include "maintenance/MaintenanceScreens.h"

#include "core/Screen.h"
#include "maintenance/FieldGrid.h"
#include "maintenance/FrmServologActionEntry.h"
#include "maintenance/FrmServologFieldEntry.h"
#include "maintenance/FrmServologNavigator.h"
#include "maintenance/FrmServologPM.h"
#include "maintenance/FrmServologTicketEntry.h"

namespace maintenance {

void registerScreens()
{
    core::Screens::registerScreen("frmServologFieldEntry", [] { return new FrmServologFieldEntry; });
    core::Screens::registerScreen("frmServologPM", [] { return new FrmServologPM; });
    core::Screens::registerScreen("frmServologTicketEntry", [] { return new FrmServologTicketEntry; });
    core::Screens::registerScreen("frmServologActionEntry", [] { return new FrmServologActionEntry; });
    core::Screens::registerScreen("frmServologNavigator", [] { return new FrmServologNavigator; });
    installFieldGridHook();
}

} // namespace maintenance
