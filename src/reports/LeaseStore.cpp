/*
 * Reads and writes LeaseTemplate rows and gathers the data a lease is filled from, through the db
 * helpers. tour() runs one joined statement for the tour's header and bus lines, then a second for
 * its invoices, and fills a LeaseTour whose optional fields stay empty where the database holds
 * nulls.
 */
#include "reports/LeaseStore.h"

#include "core/Globals.h"
#include "platform/db/Database.h"

#include <QDateTime>

namespace reports {

namespace {

std::optional<double> money(const db::Row& r, const QString& column)
{
    // A null becomes an empty optional so the lease shows nothing, not 0.
    if (r.isNull(column))
        return std::nullopt;
    return r.number(column);
}

std::optional<QDate> day(const db::Row& r, const QString& column)
{
    if (r.isNull(column))
        return std::nullopt;
    const QDate d = r.date(column);
    // A non-null value that does not give a valid date is treated like a null.
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

} // namespace

std::vector<LeaseTemplate> LeaseStore::templates()
{
    std::vector<LeaseTemplate> out;
    // NULLS FIRST puts nameless templates at the top; ID breaks ties between equal names.
    for (const db::Row& r :
         db::select("SELECT ID, Name, LeaseFileName FROM LeaseTemplate ORDER BY UPPER(Name) NULLS FIRST, ID"))
        out.push_back({r.integer("ID"), r.text("Name"), r.text("LeaseFileName")});
    return out;
}

std::optional<LeaseTemplate> LeaseStore::findTemplate(qint64 id)
{
    const auto r = db::selectFirst("SELECT ID, Name, LeaseFileName FROM LeaseTemplate WHERE ID = ?", {id});
    if (!r)
        return std::nullopt;
    return LeaseTemplate{r->integer("ID"), r->text("Name"), r->text("LeaseFileName")};
}

qint64 LeaseStore::saveTemplate(std::optional<qint64> id, const QString& name, const QString& fileName)
{
    // Only the name is trimmed; the file name is stored exactly as given.
    const QString stored = name.trimmed();
    if (!id)
        return db::insert("LeaseTemplate", {{"Name", stored},
                                            {"LeaseFileName", fileName},
                                            {"DateEntered", QDateTime::currentDateTime()},
                                            {"EnteredBy", gUsername}});
    // An id with no row updates nothing, yet that id is still returned.
    db::execute("UPDATE LeaseTemplate SET Name = ?, LeaseFileName = ? WHERE ID = ?", {stored, fileName, *id});
    return *id;
}

void LeaseStore::deleteTemplate(qint64 id)
{
    db::execute("DELETE FROM LeaseTemplate WHERE ID = ?", {id});
}

LeaseTour LeaseStore::tour(qint64 tourId)
{
    LeaseTour t;
    // LEFT JOINs keep the tour's row when it has no lines, and a line without a bus or owner still
    // comes back, with empty names.
    const std::vector<db::Row> rows = db::select(
        "SELECT Tour.ID AS TourID, Customer.LegalName, Tour.Contact1, TourItems.TourID AS LineTourID, "
        "Bus.Name AS BusName, Bus.Model AS BusModel, Owner.Name AS BusOwnerName, TourItems.StartDate, "
        "TourItems.EndDate, TourItems.TravelDaysIn, TourItems.TravelDaysOut, TourItems.BusRate, "
        "TourItems.BusTotal, TourItems.EngineTotal "
        "FROM (((Tour LEFT JOIN TourItems ON Tour.ID = TourItems.TourID) "
        "LEFT JOIN Customer ON Tour.CustomerID = Customer.ID) "
        "LEFT JOIN Bus ON TourItems.BusID = Bus.ID) "
        "LEFT JOIN Owner ON Bus.OwnerID = Owner.ID "
        "WHERE Tour.ID = ? ORDER BY TourItems.ID",
        {tourId});
    for (const db::Row& r : rows) {
        // Every row repeats the tour's own columns, so rewriting them each pass leaves the same
        // values; found is set by any row.
        t.found = true;
        t.legalName = r.text("LegalName");
        t.contact1 = r.text("Contact1");
        // A tour without lines still gives its one row, with no line in it.
        if (r.isNull("LineTourID"))
            continue;
        LeaseLine l;
        l.busName = r.text("BusName");
        l.busModel = r.text("BusModel");
        l.ownerName = r.text("BusOwnerName");
        l.startDate = day(r, "StartDate");
        l.endDate = day(r, "EndDate");
        // Travel days are read as plain numbers, unlike the optional money and date columns.
        l.travelDaysIn = r.number("TravelDaysIn");
        l.travelDaysOut = r.number("TravelDaysOut");
        l.busRate = money(r, "BusRate");
        l.busTotal = money(r, "BusTotal");
        l.engineTotal = money(r, "EngineTotal");
        t.lines.push_back(l);
    }
    // Runs even when the tour was not found, giving no invoices.
    for (const db::Row& r :
         db::select("SELECT ID, DueDate, InvoiceTotal FROM Invoice WHERE TourID = ? ORDER BY ID", {tourId}))
        t.invoices.push_back({r.integer("ID"), day(r, "DueDate"), money(r, "InvoiceTotal")});
    return t;
}

} // namespace reports
