#pragma once

#include "core/Screen.h"

#include <QStringList>

namespace testsupport {

// Stand in for the tour and route editors that the calendars open: each
// records what it is asked to show.
class TourEditorStandIn : public core::Screen {
    Q_OBJECT
public:
    TourEditorStandIn()
        : Screen("frmRentalEntry")
    {}
    Q_INVOKABLE void FillForm(const QString& TourID) { calls << TourID; }
    QStringList calls;
};

class RouteEditorStandIn : public core::Screen {
    Q_OBJECT
public:
    RouteEditorStandIn()
        : Screen("frmRouteEntry")
    {}
    Q_INVOKABLE void FillForm(const QString& TourID, const QString& BusID) { calls << TourID + "/" + BusID; }
    QStringList calls;
};

} // namespace testsupport
