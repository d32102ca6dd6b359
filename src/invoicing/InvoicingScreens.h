#pragma once

namespace invoicing {

// Registers the invoicing screens by form name.
void registerScreens();

} // namespace invoicing
