#include "core/CoreScreens.h"

#include "core/FrmAbout.h"
#include "core/FrmCompanyInfo.h"
#include "core/FrmLogin.h"
#include "core/FrmUserEntry.h"
#include "core/Screen.h"
#include "core/TypeAhead.h"

namespace core {

void registerCoreScreens()
{
    // Every pick list completes what is typed from its own items.
    installTypeAhead();
    Screens::registerScreen("frmLogin", [] { return new FrmLogin; });
    Screens::registerScreen("frmAbout", [] { return new FrmAbout; });
    Screens::registerScreen("frmCompanyInfo", [] { return new FrmCompanyInfo; });
    Screens::registerScreen("frmUserEntry", [] { return new FrmUserEntry; });
}

} // namespace core
