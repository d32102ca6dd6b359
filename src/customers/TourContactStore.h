#pragma once

#include "customers/CustomerStore.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// TourContacts: the companies and persons of one tour, typed in on the tour
// contacts screen or copied from the tour's customer.
namespace customers {

struct TourContact {
    qint64 id = 0;
    qint64 tourId = 0;
    QString contactType;
    QString name; // the company
    QString contact;
    QString address;
    QString city;
    QString state;
    QString zip;
    QString phone;
    QString cell;
    QString fax;
    QString email;
    QString website;
    QString notes;
    QDateTime enteredDate; // invalid when NULL
    QString enteredBy;
};

// The note every copied row carries.
inline const QString kAutoPopulateNote = QStringLiteral("Auto Populate");

// The rows Auto Populate makes of a customer, one per filled slot in slot
// order: slots 1 and 2 (when their contact is filled) as "Other", slots 3 to
// 6 (when company or contact is filled) as their manager types. Tour, stamps
// and ids are left for the writer.
std::vector<TourContact> contactsFromCustomer(const CustomerRecord& customer);

// The tour's contacts ordered by type, company and person (letter case ignored).
std::vector<TourContact> tourContacts(qint64 tourId);

// The names of the contact types, in name order.
QStringList contactTypes();

// Adds the row with the moment and user name as its stamps; returns its ID.
qint64 insertContact(const TourContact& contact, const QString& enteredBy,
                     const QDateTime& now = QDateTime::currentDateTime());

// Rewrites every column of row contact.id but its ID and stamps. False when
// the row no longer exists.
bool updateContact(const TourContact& contact);

void deleteContact(qint64 id);

// Copies the customer's filled slots into new rows of the tour, all in one
// transaction, each stamped with the moment of its own insert. Returns the
// number of rows added, or nothing when there is no such customer.
std::optional<int> autoPopulate(qint64 tourId, qint64 customerId, const QString& enteredBy);

} // namespace customers
