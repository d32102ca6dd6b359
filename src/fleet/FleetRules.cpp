#include "fleet/FleetRules.h"

#include "core/Lookups.h"
#include "core/Permissions.h"
#include "platform/MessageBox.h"
#include "platform/PickList.h"
#include "platform/TextFormat.h"

namespace fleet {

double amountOf(const QString& boxText)
{
    return platform::LenientNumber(boxText).value_or(0);
}

bool commissionConflict(const QString& percentText, const QString& amountText)
{
    return amountOf(percentText) != 0 && amountOf(amountText) != 0;
}

void addPaired(platform::PickList* names, platform::PickList* ids,
               const std::vector<core::PickEntry>& entries)
{
    for (const core::PickEntry& e : entries) {
        names->addItem(e.text, e.id);
        ids->addItem(e.id, e.id);
    }
}

std::optional<qint64> chosenId(const platform::PickList* names, const platform::PickList* ids)
{
    if (names->text().isEmpty() || names->listIndex() < 0)
        return std::nullopt;
    return core::idFromText(ids->itemText(names->listIndex()));
}

bool maySave(const QString& permission)
{
    if (core::HasPermission(permission))
        return true;
    platform::MsgBox("You do not have permission to save this record.", "Invalid Permission",
                     platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
    return false;
}

void refuseRequired(const QString& message)
{
    platform::MsgBox(message, "Required Fields");
}

} // namespace fleet
