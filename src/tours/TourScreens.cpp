/*
 * Makes the frmRentalEntry screen buildable by name through core::Screens.
 */
#include "tours/TourScreens.h"

#include "core/Screen.h"
#include "tours/FrmRentalEntry.h"

namespace tours {

void registerScreens()
{
    core::Screens::registerScreen("frmRentalEntry", [] { return new FrmRentalEntry; });
}

} // namespace tours
