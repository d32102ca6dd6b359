/*
 * Builds the agenda for a date range from due invoices, tour-line starts and ends, and tasks, and
 * turns each row into table cells. An empty filter takes every source. kAccountsReceivable takes
 * invoices only, kTourAction takes tours only, and any other filter value takes tasks only. Rows
 * are appended by source in that order, each group in its own statement's order, with no overall
 * sort here. The last cell holds the day number from DateCalc, which sorts by date numerically.
 */
#include "customers/Agenda.h"

#include "platform/TextFormat.h"
#include "platform/db/Database.h"

#include <cmath>

namespace customers {

namespace {

// Columns are read by position, in the order each statement selects them.
QString text(const db::Row& r, int at)
{
    // A null column gives an empty string.
    const QVariant& v = r.value(at);
    return v.isNull() ? QString() : v.toString();
}

// Description of an invoice or tour row: customer, " - ", tour, then the tail.
QString tourText(const db::Row& r, const QString& tail)
{
    // Positions 1 and 2 are the customer name and tour name in every tour and invoice statement
    // here, giving for example "Acme - Spring Trip  Bus:Coach 4".
    return text(r, 1) + " - " + text(r, 2) + tail;
}

// Ends with a space so that "AND ..." can follow. Under SQL null rules, a line whose tour is
// missing fails the Status test and is left out.
const QString kTourLines = QStringLiteral(
    "FROM TourItems LEFT JOIN Tour ON TourItems.TourID = Tour.ID "
    "LEFT JOIN Customer ON Tour.CustomerID = Customer.ID LEFT JOIN Bus ON TourItems.BusID = Bus.ID "
    "WHERE Tour.Status <> 'Quote - Closed' AND Tour.Status <> 'Quote - Active' ");

} // namespace

qint64 DateCalc(const QDate& date)
{
    // The day after the base date gives 1, and earlier dates give negative numbers. An invalid
    // date gives 0, since QDate::daysTo returns 0 then.
    return QDate(1980, 1, 1).daysTo(date);
}

int wholeTravelDays(const QVariant& stored)
{
    if (stored.isNull())
        return 0;
    // Only the whole part counts: a stored 2.7 gives 2, and -1.5 gives -1.
    return int(std::trunc(platform::Val(stored.toString())));
}

QStringList agendaCells(const AgendaRow& row)
{
    // Month and day are padded to two digits and the year to four, so month 3, day 7 starts
    // "03/07/". An invalid date leaves the cell empty.
    const QString date = row.date.isValid() ? QStringLiteral("%1/%2/%3")
                                                  .arg(row.date.month(), 2, 10, QLatin1Char('0'))
                                                  .arg(row.date.day(), 2, 10, QLatin1Char('0'))
                                                  .arg(row.date.year(), 4, 10, QLatin1Char('0'))
                                            : QString();
    // The cell order matches agendaHeaders.
    return {row.category, row.action, date, row.description, row.id, QString::number(DateCalc(row.date))};
}

QStringList agendaHeaders()
{
    return {"Category", "Action", "Date", "Description", "ID", "DateCalc"};
}

std::vector<AgendaRow> agendaRows(const QString& filter, const QDate& start, const QDate& end)
{
    std::vector<AgendaRow> rows;
    const bool all = filter.isEmpty();
    if (all || filter == kAccountsReceivable) {
        const auto found = db::select(
            "SELECT Tour.ID AS TourID, Customer.Name AS CustomerName, Tour.TourName, Invoice.DueDate, "
            "Invoice.ID AS InvoiceID FROM Invoice LEFT JOIN Tour ON Invoice.TourID = Tour.ID "
            "LEFT JOIN Customer ON Tour.CustomerID = Customer.ID "
            "WHERE Tour.Status IN ('Contract - Verbal', 'Contract - Signed', 'Contract - Committed') "
            "AND Invoice.DueDate >= ? AND Invoice.DueDate <= ? "
            "ORDER BY Invoice.DueDate, UPPER(COALESCE(Customer.Name, '')), Invoice.ID",
            {start, end});
        for (const db::Row& r : found)
            rows.push_back({AgendaSource::Invoice, kAccountsReceivable, "Invoice Due", db::toDate(r.value(3)),
                            tourText(r, "  Invoice #:" + text(r, 4)), text(r, 0)});
    }
    if (all || filter == kTourAction) {
        const auto starts = db::select(
            "SELECT Tour.ID AS TourID, Customer.Name AS CustomerName, Tour.TourName, TourItems.StartDate, "
            "TourItems.TravelDaysIn, Bus.Name AS BusName " +
                kTourLines +
                "AND TourItems.StartDate <= ? AND TourItems.StartDate >= ? "
                "ORDER BY TourItems.StartDate, TourItems.TourID, TourItems.ID",
            {end, start});
        for (const db::Row& r : starts)
            rows.push_back({AgendaSource::TourLine, kTourAction, "Tour Start",
                            db::toDate(r.value(3)).addDays(-wholeTravelDays(r.value(4))),
                            tourText(r, "  Bus:" + text(r, 5)), text(r, 0)});
        const auto ends = db::select(
            "SELECT Tour.ID AS TourID, Customer.Name AS CustomerName, Tour.TourName, TourItems.EndDate, "
            "TourItems.TravelDaysOut, Bus.Name AS BusName " +
                kTourLines +
                "AND TourItems.EndDate <= ? AND TourItems.EndDate >= ? "
                "ORDER BY TourItems.EndDate, TourItems.TourID, TourItems.ID",
            {end, start});
        for (const db::Row& r : ends)
            rows.push_back({AgendaSource::TourLine, kTourAction, "Tour End",
                            db::toDate(r.value(3)).addDays(wholeTravelDays(r.value(4))),
                            tourText(r, "  Bus:" + text(r, 5)), text(r, 0)});
    }
    // Tasks come with an empty filter and with any filter that is neither of the two named
    // sources.
    if (filter != kTourAction && filter != kAccountsReceivable) {
        const auto tasks = db::select("SELECT ID, Category, TaskAction, TaskDate, Description FROM Tasks "
                                      "WHERE TaskDate <= ? AND TaskDate >= ? ORDER BY TaskDate, ID",
                                      {end, start});
        for (const db::Row& r : tasks)
            rows.push_back({AgendaSource::Task, text(r, 1), text(r, 2), db::toDate(r.value(3)), text(r, 4), text(r, 0)});
    }
    return rows;
}

} // namespace customers
