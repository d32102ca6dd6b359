#pragma once

#include <QString>

#include <functional>

namespace platform {
class Grid;
} // namespace platform

// The maintenance-field grid on the bus screen's "Servolog" tab is filled and
// saved by the maintenance subsystem, which builds on fleet: it installs
// this hook when it registers its screens. Without it the grid keeps only
// its header row and its Save does nothing.
namespace fleet {

struct FieldGridHook {
    // Fills the grid (its header row already in place) with every field and
    // the bus's values; busId is empty when no bus is chosen.
    std::function<void(platform::Grid* grid, const QString& busId)> load;
    // Checks the grid's rows and writes them for the bus.
    std::function<void(platform::Grid* grid, const QString& busId)> save;
};

void setFieldGridHook(FieldGridHook hook);
const FieldGridHook& fieldGridHook();

} // namespace fleet
