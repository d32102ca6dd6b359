/*
 * Registers the document category entry screen with core::Screens, under its form name, with a
 * factory that creates it.
 */
#include "documents/DocumentScreens.h"

#include "core/Screen.h"
#include "documents/FrmDocumentCategoryEntry.h"

namespace documents {

void registerScreens()
{
    core::Screens::registerScreen("frmDocumentCategoryEntry", [] { return new FrmDocumentCategoryEntry; });
}

} // namespace documents
