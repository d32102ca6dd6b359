#pragma once

#include "core/PickLists.h"

#include <QString>

#include <optional>

#include <vector>

namespace platform {
class PickList;
} // namespace platform

// What the three fleet screens share: their paired lists, the refusal of a
// save without the right, and how their money boxes are read.
namespace fleet {

// The amount a money or percent box stands for: a plain number as typed, or
// one written with a currency sign, grouping or parentheses for a negative
// amount ("$1,234.50" is 1234.5, "($12.00)" is -12); 0 when the box is
// empty or holds no amount.
double amountOf(const QString& boxText);

// True when both commission boxes read non-zero: a user may fill one, never both.
bool commissionConflict(const QString& percentText, const QString& amountText);

// Adds each entry's name to `names` and its id to the hidden `ids`, position by position.
void addPaired(platform::PickList* names, platform::PickList* ids,
               const std::vector<core::PickEntry>& entries);

// The id at the chosen position of `names`; nothing when none is chosen.
std::optional<qint64> chosenId(const platform::PickList* names, const platform::PickList* ids);

// Asks for the right to save; without it shows "Invalid Permission" and returns false.
bool maySave(const QString& permission);

// Shows the screen's "Required Fields" refusal.
void refuseRequired(const QString& message);

} // namespace fleet
