/*
 * Returns the shared installation settings, login state, company and mail settings, accounting
 * constants, per-charge tables and screen-open flags to their starting values, so a new run or a
 * test starts empty.
 */
#include "core/Globals.h"

#include "core/InstallationSettings.h"

namespace core {

void resetGlobals()
{
    InstallationSettings::clear();
    gUserID = 0;
    gUserType.clear();
    gUsername.clear();
    // The loop runs over pointers so that each global string is cleared in place.
    for (QString* s :
         {&gCompanyName, &gCompanyAddress1, &gCompanyAddress2, &gCompanyCity, &gCompanyState, &gCompanyZip,
          &gCompanyPhone, &gCompanyFax, &gCompanyEmail, &gCompanyWebsite, &gMaintenanceEmail,
          &gEmailFromAddress, &gEmailFromName, &gEmailServer, &gEmailServerUser, &gEmailServerPassword})
        s->clear();
    gKeyPressDelay = 0.0;
    gTaxRate = 0.0;
    gQBFactor = 0.0;
    gQBOffset = 0.0;
    gDefaultRate.fill(0.0);
    gDefaultPayer.fill(QString());
    gTaxable.fill(false);
    gScheduleNavigatorOpen = false;
    gTaskNavigatorOpen = false;
    gRentalEntryOpen = false;
    gBusExpenseNavigatorOpen = false;
}

} // namespace core
