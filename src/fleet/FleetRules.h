#pragma once

#include "core/PickLists.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

class QObject;
class QWidget;

namespace platform {
class PickList;
} // namespace platform

// What the fleet screens share: their paired lists and the type-ahead of
// their name lists, the refusals of a save or delete without the right, and
// how their money boxes are read.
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

// Empties both lists and fills them again with addPaired.
void refillPaired(platform::PickList* names, platform::PickList* ids,
                  const std::vector<core::PickEntry>& entries);

// Hands every character typed into the list to the screen's key handler
// (cmbX_KeyPress), which passes it on to the type-ahead; the list itself
// never sees it. `context` ends the connection with the screen.
void onKeyPress(platform::PickList* list, QObject* context, std::function<void(int& KeyAscii)> handler);

// Sets the Tab order: each control after the one before it.
void tabOrder(std::initializer_list<QWidget*> controls);

// The id at the chosen position of `names`; nothing when none is chosen.
std::optional<qint64> chosenId(const platform::PickList* names, const platform::PickList* ids);

// Asks for the right to save (any one of `permissions`); without it shows
// "Invalid Permission" and returns false.
bool maySave(const QStringList& permissions);
inline bool maySave(const QString& permission)
{
    return maySave(QStringList{permission});
}

// Asks for the right to delete; without it shows "Invalid Permission" and returns false.
bool mayDelete(const QString& permission);

// Asks the "Delete Confirmation" question (Yes/No, no icon); true on Yes.
bool confirmDelete(const QString& question);

// Shows the screen's "Required Fields" refusal.
void refuseRequired(const QString& message);

} // namespace fleet
