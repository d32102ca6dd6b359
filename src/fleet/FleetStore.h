#pragma once

#include "core/PickLists.h"
#include "platform/db/Database.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The fleet's records: owners, drivers and buses with their pick lists. Text
// columns are written as empty text, never NULL; a save inserts when the
// record has no id and otherwise changes that row, and a row deleted at
// another workstation meanwhile is an error, never a silent success.
namespace fleet {

struct OwnerRecord {
    qint64 id = 0; // 0: not saved yet
    QString name, address1, address2, city, state, zip, phone1, phone2, phone3, notes;
    bool inactive = false;
};

struct DriverRecord {
    qint64 id = 0;
    QString name, address1, address2, city, state, zip, phone1, phone2, phone3, email, notes;
    std::optional<double> defaultRate; // NULL reads as no value
    // Personal data: stored and shown as typed, never put into a message or log.
    QString ssn, licenseNo, licenseExpiration, passportNo, passportExpiration;
    bool inactive = false;
};

struct BusRecord {
    qint64 id = 0;
    QString name, type, model, vin, tag, state, bunks, notes;
    qint64 ownerId = 0; // 0: no owner
    std::optional<double> lease, commPercent, commAmount, satellite, internet;
    QString frontSatAccessCard, rearSatAccessCard, internetCard, driverXMID;
    std::optional<qint64> defaultDriver, defaultAddDriver;
    bool inactive = false;
};

// Every owner, driver and bus (inactive ones included) by name.
std::vector<core::PickEntry> ownerEntries();
std::vector<core::PickEntry> driverEntries();
std::vector<core::PickEntry> busEntries();
std::vector<core::PickEntry> expenseCategoryEntries();
// Every bus type name in name order.
QStringList busTypeNames();

std::optional<OwnerRecord> loadOwner(qint64 id);
std::optional<DriverRecord> loadDriver(qint64 id);
std::optional<BusRecord> loadBus(qint64 id);

// Saves the record and returns its id. The name is stored trimmed; a new row
// gets the entry stamps. Throws db::Error when the row to change is gone.
qint64 saveOwner(const OwnerRecord& owner, const QString& enteredBy, const QDateTime& now);
qint64 saveDriver(const DriverRecord& driver, const QString& enteredBy, const QDateTime& now);
qint64 saveBus(const BusRecord& bus, const QString& enteredBy, const QDateTime& now);

// An id as stored: NULL for none.
QVariant optionalId(const std::optional<qint64>& id);
// A stored id column; nothing for NULL.
std::optional<qint64> optionalInteger(const db::Row& r, const QString& column);

// A box's text as stored: an empty box is empty text, never NULL.
QVariant storedText(const QString& s);

// One statement: an insert with the entry stamps DateEntered and EnteredBy
// when id is 0, or else an update of that row. Returns the row's id. Throws
// db::Error naming `what` when the row to change is gone.
qint64 saveRecord(const QString& table, const QString& what, qint64 id, db::Values values,
                  const QString& enteredBy, const QDateTime& now);

// A database error's text without the row values an engine may add to it
// ("DETAIL: Failing row contains (...)"), so personal data never reaches a message.
QString withoutRowValues(const QString& errorText);

} // namespace fleet
