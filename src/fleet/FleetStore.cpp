/*
 * Reads and writes owner, driver and bus rows and the name lists the screens pick from. Each load
 * selects one row by ID and copies its columns into a record, with an empty optional standing for
 * NULL. Each save maps a record to column values and hands them to saveRecord. saveRecord inserts
 * or updates in one statement and strips row values from any database error. The pick-list helpers
 * run one SELECT each and return name/id pairs in case-insensitive name order.
 */
#include "fleet/FleetStore.h"

#include "platform/db/Database.h"

namespace fleet {

namespace {

// NULL becomes no value rather than 0, so a blank column and a stored zero stay apart on load.
std::optional<double> optionalNumber(const db::Row& r, const QString& column)
{
    if (r.isNull(column))
        return std::nullopt;
    return r.number(column);
}

// Expects the statement to return Name and ID columns; both are read as text for core::PickEntry.
std::vector<core::PickEntry> entries(const QString& sql)
{
    std::vector<core::PickEntry> out;
    for (const db::Row& r : db::select(sql))
        out.push_back({r.text("Name"), r.text("ID")});
    return out;
}

} // namespace

qint64 saveRecord(const QString& table, const QString& what, qint64 id, db::Values values,
                  const QString& enteredBy, const QDateTime& now)
{
    try {
        // Only an insert adds the stamps, so an update never touches DateEntered or EnteredBy and
        // a later save keeps the first entry's values. values is a copy, so the caller's list is
        // untouched.
        if (id == 0) {
            values.emplace_back("DateEntered", now);
            values.emplace_back("EnteredBy", storedText(enteredBy));
            return db::insert(table, values);
        }
        // Zero changed rows means the ID matched nothing; returning the id here would report a
        // save that never happened.
        if (db::update(table, values, {{"ID", id}}) == 0)
            throw db::Error(
                {}, QStringLiteral("The %1 was not saved: its record (ID %2) no longer exists; it was "
                                   "deleted at another workstation.")
                        .arg(what)
                        .arg(id));
        return id;
    } catch (const db::Error& e) {
        // Every db::Error leaves with its code and with any "DETAIL:" part cut off, including the
        // one thrown just above. That message has no such part and passes through whole.
        throw db::Error(e.code(), withoutRowValues(e.text()));
    }
}

QVariant optionalId(const std::optional<qint64>& id)
{
    // A typed null LongLong binds as NULL for an integer column, while a set id binds as that
    // number.
    return id ? QVariant(*id) : QVariant(QMetaType(QMetaType::LongLong));
}

std::optional<qint64> optionalInteger(const db::Row& r, const QString& column)
{
    if (r.isNull(column))
        return std::nullopt;
    return r.integer(column);
}

QVariant storedText(const QString& s)
{
    // A null QString, which a default-constructed QString is, becomes an empty literal; an empty
    // but non-null string passes unchanged.
    return s.isNull() ? QStringLiteral("") : s;
}

QString withoutRowValues(const QString& errorText)
{
    // Example: "insert failed DETAIL: Failing row contains (7, x)" becomes "insert failed". Text
    // without the marker comes back whole and untrimmed.
    const qsizetype detail = errorText.indexOf(QLatin1String("DETAIL:"));
    return detail < 0 ? errorText : errorText.left(detail).trimmed();
}

std::vector<core::PickEntry> ownerEntries()
{
    // Upper-casing sorts without regard to case, NULL names come first, and ID breaks ties so
    // equal names keep a fixed order.
    return entries("SELECT ID, Name FROM Owner ORDER BY UPPER(Name) NULLS FIRST, ID");
}

std::vector<core::PickEntry> driverEntries()
{
    return entries("SELECT ID, Name FROM Driver ORDER BY UPPER(Name) NULLS FIRST, ID");
}

std::vector<core::PickEntry> busEntries()
{
    return entries("SELECT ID, Name FROM Bus ORDER BY UPPER(Name) NULLS FIRST, ID");
}

std::vector<core::PickEntry> expenseCategoryEntries()
{
    return entries("SELECT ID, Name FROM ExpenseCategory ORDER BY UPPER(Name) NULLS FIRST, ID");
}

QStringList busTypeNames()
{
    QStringList names;
    // Unlike the pick lists, there is no NULLS FIRST and no ID tie-break here.
    for (const db::Row& r : db::select("SELECT Name FROM BusType ORDER BY UPPER(Name)"))
        names << r.text("Name");
    return names;
}

std::optional<OwnerRecord> loadOwner(qint64 id)
{
    // No row for the id gives nothing, so a record deleted elsewhere loads as absent rather than
    // as an empty record.
    const auto r = db::selectFirst("SELECT * FROM Owner WHERE ID = ?", {id});
    if (!r)
        return std::nullopt;
    OwnerRecord o;
    o.id = r->integer("ID");
    o.name = r->text("Name");
    o.address1 = r->text("Address1");
    o.address2 = r->text("Address2");
    o.city = r->text("City");
    o.state = r->text("State");
    o.zip = r->text("Zip");
    o.phone1 = r->text("Phone1");
    o.phone2 = r->text("Phone2");
    o.phone3 = r->text("Phone3");
    o.notes = r->text("Notes");
    // flag reads the Inactive column as a bool; the saves write it back as 1 or 0.
    o.inactive = r->flag("Inactive");
    return o;
}

qint64 saveOwner(const OwnerRecord& o, const QString& enteredBy, const QDateTime& now)
{
    return saveRecord("Owner", "owner", o.id,
                      {{"Name", storedText(o.name.trimmed())},
                       {"Address1", storedText(o.address1)},
                       {"Address2", storedText(o.address2)},
                       {"City", storedText(o.city)},
                       {"State", storedText(o.state)},
                       {"Zip", storedText(o.zip)},
                       {"Phone1", storedText(o.phone1)},
                       {"Phone2", storedText(o.phone2)},
                       {"Phone3", storedText(o.phone3)},
                       {"Notes", storedText(o.notes)},
                       {"Inactive", o.inactive ? 1 : 0}},
                      enteredBy, now);
}

std::optional<DriverRecord> loadDriver(qint64 id)
{
    const auto r = db::selectFirst("SELECT * FROM Driver WHERE ID = ?", {id});
    if (!r)
        return std::nullopt;
    DriverRecord d;
    d.id = r->integer("ID");
    d.name = r->text("Name");
    d.address1 = r->text("Address1");
    d.address2 = r->text("Address2");
    d.city = r->text("City");
    d.state = r->text("State");
    d.zip = r->text("Zip");
    d.phone1 = r->text("Phone1");
    d.phone2 = r->text("Phone2");
    d.phone3 = r->text("Phone3");
    d.email = r->text("Email");
    d.notes = r->text("Notes");
    d.defaultRate = optionalNumber(*r, "DefaultRate");
    d.ssn = r->text("SSN");
    d.licenseNo = r->text("DriversLicenseNo");
    d.licenseExpiration = r->text("DriversLicenseExpiration");
    d.passportNo = r->text("PassportNo");
    d.passportExpiration = r->text("PassportExpiration");
    d.inactive = r->flag("Inactive");
    return d;
}

qint64 saveDriver(const DriverRecord& d, const QString& enteredBy, const QDateTime& now)
{
    // Text fields pass through storedText, so blanks become empty text. Only the name is trimmed,
    // and an absent DefaultRate is written as 0.
    return saveRecord("Driver", "driver", d.id,
                      {{"Name", storedText(d.name.trimmed())},
                       {"Address1", storedText(d.address1)},
                       {"Address2", storedText(d.address2)},
                       {"City", storedText(d.city)},
                       {"State", storedText(d.state)},
                       {"Zip", storedText(d.zip)},
                       {"Phone1", storedText(d.phone1)},
                       {"Phone2", storedText(d.phone2)},
                       {"Phone3", storedText(d.phone3)},
                       {"Email", storedText(d.email)},
                       {"Notes", storedText(d.notes)},
                       {"DefaultRate", d.defaultRate.value_or(0)},
                       {"SSN", storedText(d.ssn)},
                       {"DriversLicenseNo", storedText(d.licenseNo)},
                       {"DriversLicenseExpiration", storedText(d.licenseExpiration)},
                       {"PassportNo", storedText(d.passportNo)},
                       {"PassportExpiration", storedText(d.passportExpiration)},
                       {"Inactive", d.inactive ? 1 : 0}},
                      enteredBy, now);
}

std::optional<BusRecord> loadBus(qint64 id)
{
    const auto r = db::selectFirst("SELECT * FROM Bus WHERE ID = ?", {id});
    if (!r)
        return std::nullopt;
    BusRecord b;
    b.id = r->integer("ID");
    b.name = r->text("Name");
    b.type = r->text("Type");
    b.model = r->text("Model");
    b.vin = r->text("VIN");
    b.tag = r->text("Tag");
    b.state = r->text("State");
    // OwnerID is read with integer, unlike the driver ids below, which keep NULL as no value
    // through optionalInteger.
    b.ownerId = r->integer("OwnerID");
    b.bunks = r->text("Bunks");
    b.lease = optionalNumber(*r, "Lease");
    b.commPercent = optionalNumber(*r, "CommPercent");
    b.commAmount = optionalNumber(*r, "CommAmount");
    b.satellite = optionalNumber(*r, "Satellite");
    b.internet = optionalNumber(*r, "Internet");
    b.notes = r->text("Notes");
    b.frontSatAccessCard = r->text("FrontSatAccessCard");
    b.rearSatAccessCard = r->text("RearSatAccessCard");
    b.internetCard = r->text("InternetCard");
    b.driverXMID = r->text("DriverXMID");
    b.defaultDriver = optionalInteger(*r, "DefaultDriver");
    b.defaultAddDriver = optionalInteger(*r, "DefaultAddDriver");
    b.inactive = r->flag("Inactive");
    return b;
}

qint64 saveBus(const BusRecord& b, const QString& enteredBy, const QDateTime& now)
{
    // Each money field without a value is written as 0, while the two driver ids go through
    // optionalId and stay NULL when unset. OwnerID is written as held, 0 for no owner.
    return saveRecord("Bus", "bus", b.id,
                      {{"Name", storedText(b.name.trimmed())},
                       {"Type", storedText(b.type)},
                       {"Model", storedText(b.model)},
                       {"VIN", storedText(b.vin)},
                       {"Tag", storedText(b.tag)},
                       {"State", storedText(b.state)},
                       {"OwnerID", b.ownerId},
                       {"Bunks", storedText(b.bunks)},
                       {"Lease", b.lease.value_or(0)},
                       {"CommPercent", b.commPercent.value_or(0)},
                       {"CommAmount", b.commAmount.value_or(0)},
                       {"Satellite", b.satellite.value_or(0)},
                       {"Internet", b.internet.value_or(0)},
                       {"Notes", storedText(b.notes)},
                       {"FrontSatAccessCard", storedText(b.frontSatAccessCard)},
                       {"RearSatAccessCard", storedText(b.rearSatAccessCard)},
                       {"InternetCard", storedText(b.internetCard)},
                       {"DriverXMID", storedText(b.driverXMID)},
                       {"DefaultDriver", optionalId(b.defaultDriver)},
                       {"DefaultAddDriver", optionalId(b.defaultAddDriver)},
                       {"Inactive", b.inactive ? 1 : 0}},
                      enteredBy, now);
}

} // namespace fleet
