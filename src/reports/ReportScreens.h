#pragma once

namespace reports {

// Registers the screens and report procedures of the reports and lease documents.
void registerScreens();

} // namespace reports
