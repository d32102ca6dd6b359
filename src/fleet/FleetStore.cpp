#include "fleet/FleetStore.h"

#include "platform/db/Database.h"

namespace fleet {

namespace {

// An empty box is stored as empty text, never as NULL.
QVariant text(const QString& s)
{
    return s.isNull() ? QStringLiteral("") : s;
}

QVariant optionalId(const std::optional<qint64>& id)
{
    return id ? QVariant(*id) : QVariant(QMetaType(QMetaType::LongLong));
}

std::optional<double> optionalNumber(const db::Row& r, const QString& column)
{
    if (r.isNull(column))
        return std::nullopt;
    return r.number(column);
}

std::optional<qint64> optionalInteger(const db::Row& r, const QString& column)
{
    if (r.isNull(column))
        return std::nullopt;
    return r.integer(column);
}

std::vector<core::PickEntry> entries(const QString& sql)
{
    std::vector<core::PickEntry> out;
    for (const db::Row& r : db::select(sql))
        out.push_back({r.text("Name"), r.text("ID")});
    return out;
}

// One statement: an insert with the entry stamps, or an update of the row by id.
qint64 saveRow(const QString& table, const QString& what, qint64 id, db::Values values,
               const QString& enteredBy, const QDateTime& now)
{
    try {
        if (id == 0) {
            values.emplace_back("DateEntered", now);
            values.emplace_back("EnteredBy", text(enteredBy));
            return db::insert(table, values);
        }
        if (db::update(table, values, {{"ID", id}}) == 0)
            throw db::Error(
                {}, QStringLiteral("The %1 was not saved: its record (ID %2) no longer exists; it was "
                                   "deleted at another workstation.")
                        .arg(what)
                        .arg(id));
        return id;
    } catch (const db::Error& e) {
        throw db::Error(e.code(), withoutRowValues(e.text()));
    }
}

} // namespace

QString withoutRowValues(const QString& errorText)
{
    const qsizetype detail = errorText.indexOf(QLatin1String("DETAIL:"));
    return detail < 0 ? errorText : errorText.left(detail).trimmed();
}

std::vector<core::PickEntry> ownerEntries()
{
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

QStringList busTypeNames()
{
    QStringList names;
    for (const db::Row& r : db::select("SELECT Name FROM BusType ORDER BY UPPER(Name)"))
        names << r.text("Name");
    return names;
}

std::optional<OwnerRecord> loadOwner(qint64 id)
{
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
    o.inactive = r->flag("Inactive");
    return o;
}

qint64 saveOwner(const OwnerRecord& o, const QString& enteredBy, const QDateTime& now)
{
    return saveRow("Owner", "owner", o.id,
                   {{"Name", text(o.name.trimmed())},
                    {"Address1", text(o.address1)},
                    {"Address2", text(o.address2)},
                    {"City", text(o.city)},
                    {"State", text(o.state)},
                    {"Zip", text(o.zip)},
                    {"Phone1", text(o.phone1)},
                    {"Phone2", text(o.phone2)},
                    {"Phone3", text(o.phone3)},
                    {"Notes", text(o.notes)},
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
    return saveRow("Driver", "driver", d.id,
                   {{"Name", text(d.name.trimmed())},
                    {"Address1", text(d.address1)},
                    {"Address2", text(d.address2)},
                    {"City", text(d.city)},
                    {"State", text(d.state)},
                    {"Zip", text(d.zip)},
                    {"Phone1", text(d.phone1)},
                    {"Phone2", text(d.phone2)},
                    {"Phone3", text(d.phone3)},
                    {"Email", text(d.email)},
                    {"Notes", text(d.notes)},
                    {"DefaultRate", d.defaultRate.value_or(0)},
                    {"SSN", text(d.ssn)},
                    {"DriversLicenseNo", text(d.licenseNo)},
                    {"DriversLicenseExpiration", text(d.licenseExpiration)},
                    {"PassportNo", text(d.passportNo)},
                    {"PassportExpiration", text(d.passportExpiration)},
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
    return saveRow("Bus", "bus", b.id,
                   {{"Name", text(b.name.trimmed())},
                    {"Type", text(b.type)},
                    {"Model", text(b.model)},
                    {"VIN", text(b.vin)},
                    {"Tag", text(b.tag)},
                    {"State", text(b.state)},
                    {"OwnerID", b.ownerId},
                    {"Bunks", text(b.bunks)},
                    {"Lease", b.lease.value_or(0)},
                    {"CommPercent", b.commPercent.value_or(0)},
                    {"CommAmount", b.commAmount.value_or(0)},
                    {"Satellite", b.satellite.value_or(0)},
                    {"Internet", b.internet.value_or(0)},
                    {"Notes", text(b.notes)},
                    {"FrontSatAccessCard", text(b.frontSatAccessCard)},
                    {"RearSatAccessCard", text(b.rearSatAccessCard)},
                    {"InternetCard", text(b.internetCard)},
                    {"DriverXMID", text(b.driverXMID)},
                    {"DefaultDriver", optionalId(b.defaultDriver)},
                    {"DefaultAddDriver", optionalId(b.defaultAddDriver)},
                    {"Inactive", b.inactive ? 1 : 0}},
                   enteredBy, now);
}

} // namespace fleet
