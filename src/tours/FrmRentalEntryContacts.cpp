#include "tours/FrmRentalEntry.h"

#include "core/PopupKeys.h"
#include "core/Screen.h"

#include <QLineEdit>

namespace tours {

// Opens the contacts of the tour shown (of no tour while it is unsaved) and
// stays disabled until the contacts screen closes and enables it again.
void FrmRentalEntry::LoadContacts()
{
    core::Screen* contacts = core::Screens::load("frmTourContacts");
    if (!contacts)
        return;
    core::callWithKey(contacts, "LoadContacts", txtID->text());
    setEnabled(false);
}

void FrmRentalEntry::btnContacts_Click()
{
    LoadContacts();
}

} // namespace tours
