#include "maintenance/MaintenanceScreens.h"

#include "core/Screen.h"
#include "maintenance/FieldGrid.h"
#include "maintenance/FrmServologFieldEntry.h"
#include "maintenance/FrmServologPM.h"

namespace maintenance {

void registerScreens()
{
    core::Screens::registerScreen("frmServologFieldEntry", [] { return new FrmServologFieldEntry; });
    core::Screens::registerScreen("frmServologPM", [] { return new FrmServologPM; });
    installFieldGridHook();
}

} // namespace maintenance
