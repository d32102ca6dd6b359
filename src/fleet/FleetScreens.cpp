/*
 * Makes the six fleet screens available to core::Screens under their form names.
 */
#include "fleet/FleetScreens.h"

#include "core/Screen.h"
#include "fleet/FrmBusEntry.h"
#include "fleet/FrmBusExpenseEntry.h"
#include "fleet/FrmBusExpenseNavigator.h"
#include "fleet/FrmDriverEntry.h"
#include "fleet/FrmExpenseCategoryEntry.h"
#include "fleet/FrmOwnerEntry.h"

namespace fleet {

void registerScreens()
{
    // Each factory returns a new screen on every call, keyed by the form name given here.
    core::Screens::registerScreen("frmOwnerEntry", [] { return new FrmOwnerEntry; });
    core::Screens::registerScreen("frmDriverEntry", [] { return new FrmDriverEntry; });
    core::Screens::registerScreen("frmBusEntry", [] { return new FrmBusEntry; });
    core::Screens::registerScreen("frmExpenseCategoryEntry", [] { return new FrmExpenseCategoryEntry; });
    core::Screens::registerScreen("frmBusExpenseEntry", [] { return new FrmBusExpenseEntry; });
    core::Screens::registerScreen("frmBusExpenseNavigator", [] { return new FrmBusExpenseNavigator; });
}

} // namespace fleet
