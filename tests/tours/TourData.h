#pragma once

#include "platform/db/Database.h"

#include <QDate>
#include <QString>

// Rows for the tour editor's tests: customers, buses, drivers, tours and their lines.
namespace tourdata {

inline qint64 addCustomer(const QString& name, db::Values more = {})
{
    more.push_back({"Name", name});
    more.push_back({"Inactive", 0});
    return db::insert("Customer", more);
}

inline qint64 addBus(const QString& name, int inactive = 0)
{
    return db::insert("Bus", {{"Name", name}, {"Type", "Bus"}, {"Inactive", inactive}});
}

inline qint64 addDriver(const QString& name, int inactive = 0)
{
    return db::insert("Driver", {{"Name", name}, {"Inactive", inactive}});
}

inline qint64 addTour(const QVariant& customerId, const QString& name, const QString& status,
                      db::Values more = {})
{
    more.push_back({"CustomerID", customerId});
    more.push_back({"TourName", name});
    more.push_back({"Status", status});
    return db::insert("Tour", more);
}

// Line `line` of a tour: the bus on the given days, and any further columns.
inline void addLine(qint64 tourId, int line, const QVariant& busId, const QDate& start, const QDate& end,
                    db::Values more = {})
{
    more.push_back({"ID", line});
    more.push_back({"TourID", tourId});
    more.push_back({"BusID", busId});
    more.push_back({"StartDate", start});
    more.push_back({"EndDate", end});
    db::insertRow("TourItems", more);
}

} // namespace tourdata
