/*
 * Registers one screen, frmQBSync, whose factory builds a new FrmQBSync on each call.
 */
#include "accounting_sync/SyncScreens.h"

#include "accounting_sync/FrmQBSync.h"
#include "core/Screen.h"

namespace accounting_sync {

void registerScreens()
{
    core::Screens::registerScreen("frmQBSync", [] { return new FrmQBSync; });
}

} // namespace accounting_sync
