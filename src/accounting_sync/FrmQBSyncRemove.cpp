#include "accounting_sync/FrmQBSync.h"

// Taking rows off the work lists by hand.
namespace accounting_sync {

void FrmQBSync::btnRemoveFromListInvoice_Click()
{
}

void FrmQBSync::btnRemoveFromListUpdate_Click()
{
}

void FrmQBSync::btnRemoveFromListDelete_Click()
{
}

void FrmQBSync::btnRemoveFromListPayments_Click()
{
}

} // namespace accounting_sync
