#pragma once

#include <QString>

#include <vector>

// The pick lists of the report dialogs. Every list holds inactive records
// too; names go to the visible list, ids (as text) to the hidden one.
namespace reports {

struct PickEntry {
    QString id; // empty for lists without ids
    QString name;
};

enum class PickSource {
    Owners,        // ID, Name of Owner by name
    OwnerBuses,    // the buses of one owner by name
    Buses,         // every bus by name
    Invoices,      // invoice numbers, highest first
    CustomerNames, // customer names
    Customers,     // ID, Name of Customer by name
    Drivers,       // ID, Name of Driver by name
    Statuses       // tour statuses, alphabetical
};

// ownerId: the owner whose buses OwnerBuses lists.
std::vector<PickEntry> pickEntries(PickSource source, qint64 ownerId = 0);

} // namespace reports
