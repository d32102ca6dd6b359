#pragma once

#include "invoicing/TourLineColumns.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

// Every statement of the tour editor but the shared pick lists
// (core/PickLists.h, the tour chooser among them): its status list and the
// tours, their lines and their lists. Plain values in and out, no widgets; failures throw db::Error for
// the screen to report.
namespace tours::store {

QStringList statuses();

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
inline constexpr int kLineColumns = invoicing::tourline::ColumnCount;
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

// ---- saving a tour

// What a save writes: the header as the editor shows it and the bus-line
// grid's rows 1..n, every row its 102 cell texts.
struct TourSave {
    QString id;           // empty for a tour not yet saved
    QString customerId;   // empty when the customer name has no id (stored NULL)
    QString customerName; // as shown, for the rename log
    QString origTourName; // the name the tour was loaded or last saved under
    QString address1, address2, city, state, zip;
    QString contact1, phone1, fax1, email1, email1a;
    QString contact2, phone2, fax2, email2, email2a;
    QString cell1, cell2;
    QString tourName, status, notes;
    double totalTourBudget = 0, includedInContract = 0, clientResp = 0;
    bool allInclusive = false;
    std::vector<QStringList> lines;
};

// Whether the tour's buses changed against those it was loaded with: a bus
// exchanged on a line (exact text), a line added or a loaded line removed.
bool busListChanged(const QStringList& loadedBusNames, const QStringList& gridBusNames);

// The latest of the lines' end-date texts (short dates); empty without any.
QString latestEndDate(const std::vector<QStringList>& lines);

// Whether a tour of this status has a follow-up e-mail entry (quotes have none).
bool hasDropEmail(const QString& status);

// Writes the tour in one transaction: the rename log when the name changed,
// the Tour row with its stamps, the follow-up e-mail entry outside the quote
// statuses, and all its lines in place of the stored ones. Every line cell is
// converted first: a cell that does not fit its column throws db::Error
// naming the line and column before anything is written, and any failure
// leaves the stored tour as it was. Returns the tour's id.
// The Tour row's columns as the save writes them, without the stamps.
db::Values tourRowValues(const TourSave& tour);
qint64 saveTour(const TourSave& tour, const QString& user, const QDateTime& now);

} // namespace tours::store
