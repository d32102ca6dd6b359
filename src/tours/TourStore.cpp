#include "tours/TourStore.h"

#include "platform/db/Database.h"

namespace tours::store {

QStringList statuses()
{
    QStringList out;
    for (const db::Row& r : db::select("SELECT Status FROM TourStatus ORDER BY Status"))
        out << r.text("Status");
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
