/*
 * Shared helpers for the fleet screens: reading money and percent boxes through
 * platform::LenientNumber, keeping a visible name list and a hidden id list in step, routing key
 * presses, setting Tab order, and the permission and confirmation message boxes. chosenId works
 * only because addPaired fills both lists at the same positions.
 */
#include "fleet/FleetRules.h"

#include "core/Lookups.h"
#include "core/Permissions.h"
#include "platform/MessageBox.h"
#include "platform/PickList.h"
#include "platform/TextFormat.h"

#include <QWidget>

namespace fleet {

double amountOf(const QString& boxText)
{
    return platform::LenientNumber(boxText).value_or(0);
}

bool commissionConflict(const QString& percentText, const QString& amountText)
{
    // Example: percent "5" with amount "$0.00" reads 5 and 0, so no conflict; "5" with "10" is a
    // conflict.
    return amountOf(percentText) != 0 && amountOf(amountText) != 0;
}

void addPaired(platform::PickList* names, platform::PickList* ids,
               const std::vector<core::PickEntry>& entries)
{
    for (const core::PickEntry& e : entries) {
        // The id is both the text and the data of the hidden entry, so index i in each list names
        // the same record.
        names->addItem(e.text, e.id);
        ids->addItem(e.id, e.id);
    }
}

void refillPaired(platform::PickList* names, platform::PickList* ids,
                  const std::vector<core::PickEntry>& entries)
{
    names->clearItems();
    ids->clearItems();
    addPaired(names, ids, entries);
}

void onKeyPress(platform::PickList* list, QObject* context, std::function<void(int& KeyAscii)> handler)
{
    QObject::connect(list, &platform::PickList::keyPressed, context,
                     [handler = std::move(handler)](int key, bool& swallow) {
                         handler(key);
                         swallow = true;
                     });
}

void tabOrder(std::initializer_list<QWidget*> controls)
{
    QWidget* before = nullptr;
    for (QWidget* c : controls) {
        // The first control only becomes the anchor, so a list of one control, or none, sets no
        // order.
        if (before)
            QWidget::setTabOrder(before, c);
        before = c;
    }
}

std::optional<qint64> chosenId(const platform::PickList* names, const platform::PickList* ids)
{
    // Empty text counts as no choice even when an index is still set.
    if (names->text().isEmpty() || names->listIndex() < 0)
        return std::nullopt;
    // Reads the hidden list at the name list's index, which relies on addPaired's matching
    // positions.
    return core::idFromText(ids->itemText(names->listIndex()));
}

bool maySave(const QStringList& permissions)
{
    // An empty list grants nothing and falls through to the refusal.
    for (const QString& permission : permissions)
        if (core::HasPermission(permission))
            return true;
    platform::MsgBox("You do not have permission to save this record.", "Invalid Permission",
                     platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
    return false;
}

bool mayDelete(const QString& permission)
{
    if (core::HasPermission(permission))
        return true;
    platform::MsgBox("You do not have permission to delete this record.", "Invalid Permission",
                     platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
    return false;
}

bool confirmDelete(const QString& question)
{
    return platform::MsgBox(question, "Delete Confirmation", platform::MsgButtons::YesNo) ==
           platform::MsgResult::Yes;
}

void refuseRequired(const QString& message)
{
    platform::MsgBox(message, "Required Fields");
}

} // namespace fleet
