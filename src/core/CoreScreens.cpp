#include "core/CoreScreens.h"

#include "core/FrmAbout.h"
#include "core/FrmLogin.h"
#include "core/Screen.h"
#include "core/TypeAhead.h"

namespace core {

void registerCoreScreens()
{
    // Every pick list completes what is typed from its own items.
    installTypeAhead();
    Screens::registerScreen("frmLogin", [] { return new FrmLogin; });
    Screens::registerScreen("frmAbout", [] { return new FrmAbout; });
}

} // namespace core
