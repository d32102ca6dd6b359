#pragma once

namespace core {

// Fills the company settings, the per-charge tables and gQBFactor from the
// first Company row. With no row it opens the company settings screen for
// first-time entry and changes nothing in memory. NULL reads as an empty
// text, 0 or false.
void LoadCompanySettings();

} // namespace core
