/*
 * Runs each subsystem's screen registration in turn, so every form name is known before the main
 * window needs it.
 */
#include "app/wiring.h"

#include "core/CoreScreens.h"
#include "customers/CustomerScreens.h"
#include "documents/DocumentScreens.h"
#include "fleet/FleetScreens.h"
#include "invoicing/InvoicingScreens.h"
#include "reports/ReportScreens.h"
#include "tours/TourScreens.h"
#include "schedules/ScheduleScreens.h"
#include "maintenance/MaintenanceScreens.h"
#include "accounting_sync/SyncScreens.h"

namespace app {

void registerScreens()
{
    // Core goes first: it installs the type-ahead for pick lists and registers login, about,
    // company settings and user entry.
    core::registerCoreScreens();
    invoicing::registerScreens();
    reports::registerScreens();
    documents::registerScreens();
    tours::registerScreens();
    customers::registerScreens();
    fleet::registerScreens();
    schedules::registerScreens();
    maintenance::registerScreens();
    accounting_sync::registerScreens();
    // Each subsystem adds its registration call here as its screens arrive.
}

} // namespace app
