#include "customers/CustomerScreens.h"

#include "core/Screen.h"
#include "customers/FrmCustomerEntry2.h"
#include "customers/FrmTourContacts.h"

namespace customers {

void registerScreens()
{
    core::Screens::registerScreen("frmCustomerEntry2", [] { return new FrmCustomerEntry2; });
    core::Screens::registerScreen("frmTourContacts", [] { return new FrmTourContacts; });
}

} // namespace customers
