#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// Every statement of the tour editor but the shared pick lists
// (core/PickLists.h): its status list and the tours, their lines and their
// lists. Plain values in and out, no widgets; failures throw db::Error for
// the screen to report.
namespace tours::store {

// One entry of the tour chooser.
struct TourChoice {
    QString id;
    QString customerName;
    QString tourName;
};

QStringList statuses();
// Every tour by customer name and tour name; those without either first.
std::vector<TourChoice> tourChoices();

} // namespace tours::store
