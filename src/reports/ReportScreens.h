#pragma once

namespace reports {

// Registers the screens and report procedures of the reports and lease
// documents: the report viewer, the lease screens and the report procedures
// by name.
void registerScreens();

} // namespace reports
