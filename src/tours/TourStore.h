#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// Every statement of the tour editor: the pick lists it chooses from and the
// tours, their lines and their lists. Plain values in and out, no widgets;
// failures throw db::Error for the screen to report.
namespace tours::store {

// A choice of a pick list and the record key beside it.
struct NamedId {
    QString id;
    QString name;
};

// An active bus with what its owner earns of a lease.
struct BusChoice {
    QString id;
    QString name;
    double lease = 0;
    double commAmount = 0;
    double commPercent = 0;
};

// One entry of the tour chooser.
struct TourChoice {
    QString id;
    QString customerName;
    QString tourName;
};

QStringList states();
// Every customer, inactive ones too, by name.
std::vector<NamedId> customers();
QStringList statuses();
// The active buses and drivers by name; unnamed ones first.
std::vector<BusChoice> activeBuses();
std::vector<NamedId> activeDrivers();
// Every tour by customer name and tour name; those without either first.
std::vector<TourChoice> tourChoices();

} // namespace tours::store
