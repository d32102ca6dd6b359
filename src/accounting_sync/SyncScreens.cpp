#include "accounting_sync/SyncScreens.h"

#include "core/Screen.h"

namespace accounting_sync {

void registerScreens()
{
}

} // namespace accounting_sync
