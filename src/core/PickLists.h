#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <vector>

namespace platform {
class PickList;
} // namespace platform

// The pick lists that screens fill from a table, each in its one documented
// order. Names are ordered without regard to letter case, unnamed records
// first, records of one name by id. Each Fill runs one statement and adds
// its entries to the end of every list given (after whatever the screen put
// there first), choosing none.
namespace core {

// One entry of a list: its text and its record id as text.
struct PickEntry {
    QString text;
    QString id;
};

// A bus or trailer with what the tour editor's commission needs.
struct BusEntry : PickEntry {
    double lease = 0;       // Bus.Lease
    double commAmount = 0;  // Bus.CommAmount
    double commPercent = 0; // Bus.CommPercent
};

// Every state code in code order.
QStringList StateCodes();
// Every customer, inactive ones included.
std::vector<PickEntry> CustomerEntries();
// The active buses and trailers.
std::vector<BusEntry> ActiveBusEntries();
// The active drivers.
std::vector<PickEntry> ActiveDriverEntries();
// Every tour, whatever its status, as its customer's name, " - " and the tour
// name (a missing name reads empty): by customer name and tour name, tours
// without a customer first.
std::vector<PickEntry> TourEntries();

void FillStateLists(std::initializer_list<platform::PickList*> lists);
void FillCustomerLists(std::initializer_list<platform::PickList*> lists);
// Returns the buses in list order, for the lists a screen keeps beside them.
std::vector<BusEntry> FillBusLists(std::initializer_list<platform::PickList*> lists);
void FillDriverLists(std::initializer_list<platform::PickList*> lists);
void FillTourLists(std::initializer_list<platform::PickList*> lists);

} // namespace core
