#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The search navigator's two sources: the contacts stored with each tour and
// the first contact slot of each tour's customer.
namespace customers {

// The navigator's filters as typed; an empty text takes no part.
struct ContactFilters {
    QString customerId; // the chosen customer's ID, or empty
    QString type;
    QString company;
    QString contact;
    QString city;
    QString state;
    QString phone;
    QString tour;
    QString notes;
};

// The navigator grid's 13 headers, keys first.
QStringList contactSearchHeaders();

// The grid rows of a search: every match of the tour-contact source (a tour
// without contacts once, with empty contact cells), then every match of the
// customer source, each as the 13 cells of the grid. Text filters match
// anywhere in a value, regardless of letter case; '%' and '_' in them are
// wildcards. Two statements, whatever the number of rows.
QList<QStringList> searchContacts(const ContactFilters& filters);

} // namespace customers
