#include "tours/TourStore.h"

#include "platform/db/Database.h"

namespace tours::store {

QStringList states()
{
    QStringList out;
    for (const db::Row& r : db::select("SELECT State FROM State ORDER BY State"))
        out << r.text("State");
    return out;
}

std::vector<NamedId> customers()
{
    std::vector<NamedId> out;
    for (const db::Row& r : db::select("SELECT ID, Name FROM Customer ORDER BY UPPER(Name), ID"))
        out.push_back({r.text("ID"), r.text("Name")});
    return out;
}

QStringList statuses()
{
    QStringList out;
    for (const db::Row& r : db::select("SELECT Status FROM TourStatus ORDER BY Status"))
        out << r.text("Status");
    return out;
}

std::vector<BusChoice> activeBuses()
{
    std::vector<BusChoice> out;
    for (const db::Row& r : db::select("SELECT ID, Name, Lease, CommAmount, CommPercent FROM Bus "
                                       "WHERE Inactive = 0 ORDER BY UPPER(Name) NULLS FIRST, ID"))
        out.push_back({r.text("ID"), r.text("Name"), r.number("Lease"), r.number("CommAmount"),
                       r.number("CommPercent")});
    return out;
}

std::vector<NamedId> activeDrivers()
{
    std::vector<NamedId> out;
    for (const db::Row& r : db::select("SELECT ID, Name FROM Driver "
                                       "WHERE Inactive = 0 ORDER BY UPPER(Name) NULLS FIRST, ID"))
        out.push_back({r.text("ID"), r.text("Name")});
    return out;
}

std::vector<TourChoice> tourChoices()
{
    std::vector<TourChoice> out;
    for (const db::Row& r :
         db::select("SELECT Customer.Name AS CustomerName, Tour.ID, Tour.TourName FROM Tour "
                    "LEFT JOIN Customer ON Tour.CustomerID = Customer.ID "
                    "ORDER BY UPPER(Customer.Name) NULLS FIRST, UPPER(Tour.TourName) NULLS FIRST, Tour.ID"))
        out.push_back({r.text("ID"), r.text("CustomerName"), r.text("TourName")});
    return out;
}

} // namespace tours::store
