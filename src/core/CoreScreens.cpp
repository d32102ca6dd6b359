#include "core/CoreScreens.h"

#include "core/FrmAbout.h"
#include "core/FrmLogin.h"
#include "core/Screen.h"

namespace core {

void registerCoreScreens()
{
    Screens::registerScreen("frmLogin", [] { return new FrmLogin; });
    Screens::registerScreen("frmAbout", [] { return new FrmAbout; });
}

} // namespace core
