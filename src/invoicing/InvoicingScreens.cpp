/*
 * Registers three invoicing forms with the core screen registry under their form names. Each
 * factory returns a new form whenever the registry calls it.
 */
#include "invoicing/InvoicingScreens.h"

#include "core/Screen.h"
#include "invoicing/FrmCreateInvoices.h"
#include "invoicing/FrmManualInvoices.h"
#include "invoicing/FrmReceivePayment.h"

namespace invoicing {

void registerScreens()
{
    core::Screens::registerScreen("frmCreateInvoices", [] { return new FrmCreateInvoices; });
    core::Screens::registerScreen("frmManualInvoices", [] { return new FrmManualInvoices; });
    core::Screens::registerScreen("frmReceivePayment", [] { return new FrmReceivePayment; });
}

} // namespace invoicing
