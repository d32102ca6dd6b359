/*
 * Reads pick-list rows from the database and adds them to PickList widgets. The Entries functions
 * return text and id pairs, with buses also carrying their commission figures. The Fill functions
 * build the text and id lists once through fill and add them to every list given. Customer, driver
 * and tour rows are read by column position through the raw QSqlQuery, while states and buses go
 * through db::select rows.
 */
#include "core/PickLists.h"

#include "platform/PickList.h"
#include "platform/db/Database.h"

#include <QSqlQuery>

namespace core {

namespace {

// The ID and Name of every row, read by position: lists run to thousands of rows.
std::vector<PickEntry> entries(const QString& sql)
{
    std::vector<PickEntry> out;
    db::Query q(sql);
    q.exec();
    QSqlQuery& rows = q.raw();
    while (rows.next())
        out.push_back({rows.value(1).toString(), rows.value(0).toString()});
    return out;
}

// Entries may be a vector of PickEntry or of BusEntry; each BusEntry binds to const PickEntry& as
// its base, so only text and id are used. The same pair of lists goes to every PickList, so
// position i in texts always matches position i in ids.
template <class Entries>
void fill(std::initializer_list<platform::PickList*> lists, const Entries& entries)
{
    QStringList texts, ids;
    texts.reserve(qsizetype(entries.size()));
    ids.reserve(qsizetype(entries.size()));
    for (const PickEntry& e : entries) {
        texts << e.text;
        ids << e.id;
    }
    // With an empty initializer list, the rows are still read by the caller but nothing is added.
    for (platform::PickList* list : lists)
        list->addItems(texts, ids);
}

} // namespace

QStringList StateCodes()
{
    QStringList codes;
    for (const db::Row& r : db::select("SELECT State FROM State ORDER BY State"))
        codes << r.text("State");
    return codes;
}

std::vector<PickEntry> CustomerEntries()
{
    return entries("SELECT ID, Name FROM Customer ORDER BY UPPER(Name) NULLS FIRST, ID");
}

std::vector<BusEntry> ActiveBusEntries()
{
    std::vector<BusEntry> out;
    // These rows are read by column name through db::Row, unlike the lists that read by position.
    for (const db::Row& r : db::select("SELECT ID, Name, Lease, CommAmount, CommPercent FROM Bus "
                                       "WHERE Inactive = 0 ORDER BY UPPER(Name) NULLS FIRST, ID")) {
        BusEntry b;
        b.text = r.text("Name");
        b.id = r.text("ID");
        b.lease = r.number("Lease");
        b.commAmount = r.number("CommAmount");
        b.commPercent = r.number("CommPercent");
        out.push_back(b);
    }
    return out;
}

std::vector<PickEntry> ActiveDriverEntries()
{
    return entries("SELECT ID, Name FROM Driver WHERE Inactive = 0 ORDER BY UPPER(Name) NULLS FIRST, ID");
}

std::vector<PickEntry> TourEntries()
{
    // Read by position: the list holds every tour of the firm's history.
    std::vector<PickEntry> out;
    // The columns are CustomerName, ID and TourName, so value(0) and value(2) make the text and
    // value(1) is the id.
    db::Query q("SELECT Customer.Name AS CustomerName, Tour.ID, Tour.TourName FROM Tour "
                "LEFT JOIN Customer ON Tour.CustomerID = Customer.ID ORDER BY "
                + db::Connection::byName("Customer.Name") + " NULLS FIRST, " + db::Connection::byName("Tour.TourName")
                + " NULLS FIRST, Tour.ID");
    q.exec();
    QSqlQuery& rows = q.raw();
    while (rows.next())
        out.push_back({rows.value(0).toString() + " - " + rows.value(2).toString(), rows.value(1).toString()});
    return out;
}

void FillStateLists(std::initializer_list<platform::PickList*> lists)
{
    const QStringList codes = StateCodes();
    for (platform::PickList* list : lists)
        list->addItems(codes);
}

void FillCustomerLists(std::initializer_list<platform::PickList*> lists)
{
    fill(lists, CustomerEntries());
}

std::vector<BusEntry> FillBusLists(std::initializer_list<platform::PickList*> lists)
{
    // The same vector is added to the lists and returned, so buses[i] is the i-th entry this call
    // appends to each list.
    std::vector<BusEntry> buses = ActiveBusEntries();
    fill(lists, buses);
    return buses;
}

void FillDriverLists(std::initializer_list<platform::PickList*> lists)
{
    fill(lists, ActiveDriverEntries());
}

void FillTourLists(std::initializer_list<platform::PickList*> lists)
{
    fill(lists, TourEntries());
}

} // namespace core
