#include "core/PickLists.h"

#include "platform/PickList.h"
#include "platform/db/Database.h"

namespace core {

namespace {

std::vector<PickEntry> entries(const QString& sql)
{
    std::vector<PickEntry> out;
    for (const db::Row& r : db::select(sql))
        out.push_back({r.text("Name"), r.text("ID")});
    return out;
}

template <class Entries>
void fill(std::initializer_list<platform::PickList*> lists, const Entries& entries)
{
    for (platform::PickList* list : lists)
        for (const PickEntry& e : entries)
            list->addItem(e.text, e.id);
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
    std::vector<BusEntry> buses = ActiveBusEntries();
    fill(lists, buses);
    return buses;
}

void FillDriverLists(std::initializer_list<platform::PickList*> lists)
{
    fill(lists, ActiveDriverEntries());
}

} // namespace core
