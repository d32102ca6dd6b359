#pragma once

#include <QString>

namespace platform {
class Grid;
} // namespace platform

// The maintenance values of the chosen bus on the bus screen's "Servolog" tab.
namespace maintenance {

// Lays out the header row and one row per field definition with the bus's
// value and notes (none without a bus); Value and Notes are edited in place.
void LoadFieldGrid(platform::Grid* grid, const QString& busId);

// Checks the rows from the top (the first that fails is told, made current,
// and nothing is written), writes them all for the bus, reloads the grid and
// scrolls back to where it stood. Without a bus nothing happens.
void SaveFieldGrid(platform::Grid* grid, const QString& busId);

// Makes the bus screen fill and save its grid with the two above.
void installFieldGridHook();

} // namespace maintenance
