#include "invoicing/InvoicingScreens.h"

#include "core/Screen.h"
#include "invoicing/FrmCreateInvoices.h"
#include "invoicing/FrmReceivePayment.h"

namespace invoicing {

void registerScreens()
{
    core::Screens::registerScreen("frmCreateInvoices", [] { return new FrmCreateInvoices; });
    core::Screens::registerScreen("frmReceivePayment", [] { return new FrmReceivePayment; });
}

} // namespace invoicing
