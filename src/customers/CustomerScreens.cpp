/*
 * Registers seven screen names with core::Screens, each paired with a lambda that builds a new
 * instance of the matching form class.
 */
#include "customers/CustomerScreens.h"

#include "core/Screen.h"
#include "customers/FrmCustomerEntry2.h"
#include "customers/FrmCustomerNavigator.h"
#include "customers/FrmEmailManager.h"
#include "customers/FrmTaskEntry.h"
#include "customers/FrmTaskNavigator.h"
#include "customers/FrmTaskTypeEntry.h"
#include "customers/FrmTourContacts.h"

namespace customers {

void registerScreens()
{
    // Each lambda creates a new form with new on every call; none keeps or shares an instance, so
    // every request by a name gets its own screen object.
    core::Screens::registerScreen("frmCustomerEntry2", [] { return new FrmCustomerEntry2; });
    core::Screens::registerScreen("frmTourContacts", [] { return new FrmTourContacts; });
    core::Screens::registerScreen("frmCustomerNavigator", [] { return new FrmCustomerNavigator; });
    core::Screens::registerScreen("frmTaskEntry", [] { return new FrmTaskEntry; });
    core::Screens::registerScreen("frmTaskTypeEntry", [] { return new FrmTaskTypeEntry; });
    core::Screens::registerScreen("frmTaskNavigator", [] { return new FrmTaskNavigator; });
    core::Screens::registerScreen("frmEmailManager", [] { return new FrmEmailManager; });
}

} // namespace customers
