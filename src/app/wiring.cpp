#include "app/wiring.h"

#include "core/CoreScreens.h"
#include "customers/CustomerScreens.h"
#include "documents/DocumentScreens.h"
#include "fleet/FleetScreens.h"
#include "invoicing/InvoicingScreens.h"
#include "reports/ReportScreens.h"
#include "tours/TourScreens.h"

namespace app {

void registerScreens()
{
    core::registerCoreScreens();
    invoicing::registerScreens();
    reports::registerScreens();
    documents::registerScreens();
    tours::registerScreens();
    customers::registerScreens();
    fleet::registerScreens();
    // Each subsystem adds its registration call here as its screens arrive.
}

} // namespace app
