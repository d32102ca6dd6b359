#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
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

// A record id typed or carried as text; nothing for a text that is no whole number.
std::optional<qint64> recordId(const QString& text);

// What a tour copies from its customer.
struct CustomerInfo {
    QString address1, address2, city, state, zip;
    QString contact1, phone1, fax1, email1, email1a;
    QString contact2, phone2, fax2, email2, email2a;
};
std::optional<CustomerInfo> customerInfo(const QString& customerId);

// The stored tour header; a NULL reads as an empty text, false or no date.
struct TourHeader {
    QString id, customerId;
    QString address1, address2, city, state, zip;
    QString contact1, phone1, fax1, email1, email1a;
    QString contact2, phone2, fax2, email2, email2a;
    QString cell1, cell2;
    QString tourName, status, notes;
    // Plain number texts; empty when the column holds none.
    QString totalTourBudget, includedInContract, clientResp;
    bool allInclusive = false;
    QString enteredBy, editedBy;
    QDateTime dateEntered, dateEdited;
};
std::optional<TourHeader> tourHeader(const QString& tourId);

// How a bus-line grid column reads its TourItems column: the line number,
// a name joined from Bus or Driver, a record key, a date, a number, a text,
// or the payer text of a charge's Contract and Driver flags.
struct LineColumn {
    enum Kind { LineNumber, JoinedName, Key, Date, Number, Text, Payer };
    Kind kind;
    const char* column; // the TourItems column, the joined name's alias, or the charge's flag stem
};
inline constexpr int kLineColumns = 102;
const std::array<LineColumn, kLineColumns>& lineColumns();

// A stored bus line as the grid shows it: one text per grid column.
struct TourLine {
    QString busName;
    QStringList cells;
};
// The tour's lines by line number, read in one statement with the bus and driver names.
std::vector<TourLine> tourLines(const QString& tourId);

// A stored line of another tour that books the same bus on overlapping days.
struct ScheduleConflict {
    QString customerName;
    QString tourName;
    QDate start;
    QDate end;
};
// Stored lines of busId overlapping start..end (both ends inclusive), quotes
// left out, and the tour excludeTourId too when given; by customer and tour name.
std::vector<ScheduleConflict> scheduleConflicts(const QString& busId, const QDate& start, const QDate& end,
                                                const QString& excludeTourId);

} // namespace tours::store
