#pragma once

#include "core/Screen.h"
#include "platform/Grid.h"

#include <QStringList>

// Stands in for the maintenance navigator, whose ticket grid the pop-up
// commands "Open Bus" and "Open Driver" read (bus id in column 4, driver id in 6).
namespace fleettest {

class StandInNavigator : public core::Screen {
public:
    StandInNavigator()
        : core::Screen("frmServologNavigator")
    {
        auto* g = new platform::Grid(this);
        g->setObjectName("vsfgTickets");
        g->setCols(8);
        g->setRows(1);
        g->setFixedRows(1);
    }
};

inline void registerStandInNavigator()
{
    if (!core::Screens::isRegistered("frmServologNavigator"))
        core::Screens::registerScreen("frmServologNavigator", [] { return new StandInNavigator; });
}

// Opens the navigator with one ticket row for the bus and driver, and makes it current.
inline void showTicket(const QString& busId, const QString& driverId)
{
    core::Screen* nav = core::Screens::load("frmServologNavigator");
    auto* g = nav->findChild<platform::Grid*>("vsfgTickets");
    g->addItem(QStringList{"1", "", "", "", busId, "", driverId, ""});
    g->setRow(g->rows() - 1);
}

} // namespace fleettest
