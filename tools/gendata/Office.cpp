/*
 * Builds a made-up touring office through the application's own stores: company settings, users,
 * customers, owners, drivers and buses, then tours, daily invoices and payments. OfficeBuilder's
 * random choices come from a splitmix64 state advanced in next, so the order and number of draws
 * decide every later value. The creation methods and useOffice fill member lists of owner, driver
 * and bus ids with their names, types and lease rates. Later calls read those lists: buses draws
 * owners and default drivers from them, and layLines, bookLines and lineCells draw buses and
 * drivers. A tour goes through layLines or bookLines, then lineCells to price each line into
 * editor cells, then saveTour; invoiceDaily and payInvoices then work on the saved tour. Occupancy
 * records taken date spans per id, so bookLines can keep buses and drivers from being booked
 * twice.
 */
#include "Office.h"

#include "Texts.h"

#include "core/CompanyInfo.h"
#include "core/CompanySettings.h"
#include "core/DateProcedures.h"
#include "core/Globals.h"
#include "core/InstallationSettings.h"
#include "customers/CustomerStore.h"
#include "fleet/FleetStore.h"
#include "invoicing/DailyGeneration.h"
#include "invoicing/GeneratorStore.h"
#include "invoicing/InvoiceStore.h"
#include "invoicing/InvoiceWriter.h"
#include "invoicing/TourLineColumns.h"
#include "platform/PasswordHash.h"
#include "platform/TextFormat.h"
#include "platform/db/Database.h"
#include "tours/ChargeColumns.h"
#include "tours/Pricing.h"
#include "tours/TourStore.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace gendata {

namespace {

// Picks one entry of an indexable list of UTF-8 strings with a single draw.
template <class List>
QString from(OfficeBuilder& b, const List& list)
{
    return QString::fromUtf8(list[size_t(b.below(int(list.size())))]);
}

// The company's charge type behind each charge, for its default rate and payer.
constexpr std::array<int, tours::ChargeCount> kChargeType = {
    core::ctBus,       core::ctDriver,      core::ctDriver,     core::ctDOT,     core::ctSatellite,
    core::ctInternet,  core::ctHotelBuyOut, core::ctSupplies,   core::ctBusWash, core::ctLinen,
    core::ctGenerator, core::ctFuel,        core::ctEngine,     core::ctCarpet,  core::ctCleaning,
    core::ctPermit,    core::ctMisc,        core::ctPayrollFee, core::ctAdmin,
};

QString money(double v)
{
    return platform::NumText(v);
}

// The moment ten years of history end; everything generated lies before it
// (a few quotes and leads after), so that the same seed gives the same rows.
const QDate kHistoryStart(2017, 1, 2);
// The end of the ten years of generated history.
const QDate kHistoryEnd(2026, 12, 31);
const QDate kPaidUntil(2026, 10, 1);

} // namespace

// Scales the full-size counts, never going below each minimum. At scale 0.01 there are 50
// customers, but users round to 0 and so take the minimum of 2.
Counts countsFor(double scale)
{
    // lround rounds halves away from zero, so 2.5 users would become 3.
    const auto at = [scale](int full, int least) { return std::max(least, int(std::lround(full * scale))); };
    Counts c;
    c.users = at(25, 2);
    c.customers = at(5000, 5);
    c.owners = at(100, 2);
    c.drivers = at(400, 4);
    c.buses = at(300, 4);
    c.tours = at(20000, 10);
    return c;
}

// The state depends only on the seed, so two builders with the same seed draw the same numbers.
OfficeBuilder::OfficeBuilder(quint32 seed)
    : m_state(0x9E3779B97F4A7C15ull ^ seed)
{}

// Each call adds a fixed step to the 64-bit state, mixes the sum with two multiply-xorshift rounds
// and a final shift, and returns its upper 32 bits. One extra draw anywhere therefore shifts every
// value drawn after it.
quint32 OfficeBuilder::next()
{
    // splitmix64: the same numbers on every platform and library.
    quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return quint32((z ^ (z >> 31)) >> 32);
}

// A first name, then a last name, each with one draw.
QString OfficeBuilder::personName()
{
    return from(*this, texts::kFirstNames) + ' ' + from(*this, texts::kLastNames);
}

// Fills a drawn act-name form's placeholders %1 to %4. Every replacement text is drawn even when
// the form lacks that placeholder, so each call uses the same number of draws.
QString OfficeBuilder::actName()
{
    QString form = from(*this, texts::kActForms);
    return form.replace(QLatin1String("%1"), from(*this, texts::kActWords))
        .replace(QLatin1String("%2"), from(*this, texts::kActNouns))
        .replace(QLatin1String("%3"), personName())
        .replace(QLatin1String("%4"), from(*this, texts::kLastNames));
}

// One draw picks a place; the optional state and zip come from that same place, so the three
// always match.
QString OfficeBuilder::city(QString* state, QString* zip)
{
    const texts::Place& p = texts::kPlaces[size_t(below(int(texts::kPlaces.size())))];
    if (state)
        *state = QString::fromLatin1(p.state);
    if (zip)
        *zip = QString::fromLatin1(p.zip);
    return QString::fromUtf8(p.city);
}

// Falls back to "admin", without drawing, when no user names are loaded.
QString OfficeBuilder::someUser()
{
    return m_userNames.empty() ? QStringLiteral("admin")
                               : m_userNames[size_t(below(int(m_userNames.size())))];
}

// A 555 number: a three-digit area code from 200 upward, then a four-digit line padded with zeros,
// so a line of 42 is written 0042.
QString OfficeBuilder::phone()
{
    return QStringLiteral("%1555%2").arg(200 + below(700)).arg(below(10000), 4, 10, QLatin1Char('0'));
}

// Writes the single company row: identity, mail settings, a 7% tax rate, default rates and payers
// per charge type, and 18 Tax flags. It then loads the company settings back and stores the
// invoice mailbox.
void OfficeBuilder::company()
{
    db::Values values{{"Name", "Silverline Coach & Trailer"},
                      {"Address1", "1200 Music Row"},
                      {"Address2", "Suite 4"},
                      {"City", "Nashville"},
                      {"State", "TN"},
                      {"Zip", "37203"},
                      {"Phone", "6155550100"},
                      {"Fax", "6155550101"},
                      {"Website", "www.silverline-coach.example"},
                      {"Email", "office@silverline-coach.example"},
                      {"KeyPressDelay", 1.0},
                      {"TaxRate", 7.0},
                      {"MaintenanceEmail", "shop@silverline-coach.example"},
                      {"EmailFromAddress", "office@silverline-coach.example"},
                      {"EmailFromName", "Silverline Office"},
                      {"EmailServer", "smtp.silverline-coach.example"},
                      {"EmailServerUser", "office"}};
    // Defaults by charge type: satellite, internet, hotel, supplies, wash,
    // linen, generator, fuel, engine, carpet, cleaning, permit, misc, DOT,
    // payroll fee, admin.
    const std::array<double, 16> rates = {25, 15, 125, 60, 75, 50, 40, 0.65, 0.12, 0, 350, 0, 0, 35, 0, 0};
    // `rates` is indexed by the same i as the charge columns. A column without an amount field
    // gets no rate, but every column gets a payer.
    const auto& columns = core::CompanyChargeColumns();
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].amount)
            values.push_back({columns[i].amount, rates[i]});
        // Payers: the permit is collected by the driver; hotel buy-out and fuel are the client's;
        // everything else is in the contract.
        const bool clientPays = i == core::ctHotelBuyOut || i == core::ctFuel;
        values.push_back({columns[i].payer, i == core::ctPermit ? core::kPayerDriverCollect
                                            : clientPays        ? core::kPayerClientResp
                                                                : core::kPayerContract});
    }
    // Only flags Tax5 to Tax9 are set to 1.
    for (int i = 0; i < 18; ++i)
        values.push_back({"Tax" + QString::number(i), i >= 5 && i <= 9 ? 1 : 0});
    core::WriteCompanyRow(values);
    core::LoadCompanySettings();
    // Printed on every invoice beside the company's own address.
    core::InstallationSettings::set(core::kInvoiceMailbox,
                                    QStringLiteral("billing@silverline-coach.example"));
}

// Creates `count` users, all with one password, and records their user names for someUser. User 0
// is always admin, and the first three are Admins.
std::vector<qint64> OfficeBuilder::users(int count, const QString& password)
{
    // One hash for all: hashing is slow by design, and the stored form is
    // the same whichever user holds it.
    const QString hash = platform::hashPassword(password.trimmed());
    std::vector<qint64> ids;
    db::Transaction t;
    for (int i = 0; i < count; ++i) {
        // A user name is the first word of the name, lower-cased, plus the index: a name starting
        // "Ann" at index 4 gives ann4. Apostrophes are then dropped.
        const QString name = i == 0 ? QStringLiteral("Office Administrator") : personName();
        QString username =
            i == 0 ? QStringLiteral("admin") : name.section(' ', 0, 0).toLower() + QString::number(i);
        username.remove('\'');
        QString state, zip;
        const QString town = city(&state, &zip);
        // The first four users are never inactive; later ones are on a 20% chance.
        ids.push_back(db::insert("\"User\"", {{"Name", name},
                                              {"Username", username},
                                              {"Password", hash},
                                              {"Type", i < 3 ? "Admin" : "User"},
                                              {"City", town},
                                              {"State", state},
                                              {"Zip", zip},
                                              {"Phone", phone()},
                                              {"Email", username + "@silverline-coach.example"},
                                              {"Inactive", i > 3 && chance(20)},
                                              {"WebPermission", "None"},
                                              {"DateEntered", kHistoryStart.addDays(below(3000))}}));
        m_userNames.push_back(username);
    }
    // Users hold a handful of rights each.
    db::Statement grant("INSERT INTO UserPermission (UserID, PermissionID) VALUES (?, ?)");
    // Users from index 3 on get each permission on a 40% chance; the first three, the Admins, get
    // no rows here.
    const auto permissions = db::select("SELECT ID FROM Permission ORDER BY ID");
    for (size_t u = 3; u < ids.size(); ++u)
        for (const db::Row& p : permissions)
            if (chance(40))
                grant.run({ids[u], p.integer("ID")});
    t.commit();
    return ids;
}

// Creates `count` customers, one transaction for all, entered by drawn users; users must already
// be loaded or every entry falls back to admin.
std::vector<qint64> OfficeBuilder::customers(int count)
{
    std::vector<qint64> ids;
    ids.reserve(size_t(count));
    db::Transaction t;
    for (int i = 0; i < count; ++i) {
        customers::CustomerRecord c;
        const QString name = actName();
        QString state, zip;
        // Indexes 13, 110, 207 and so on get padded names.
        c.set("Name", i % 97 == 13 ? "  " + name + " " : name); // stored trimmed
        c.set("LegalName", chance(60) ? name + " Touring LLC" : QString());
        c.set("Address1", QStringLiteral("%1 %2").arg(100 + below(9000)).arg(from(*this, texts::kStreets)));
        c.set("Address2", chance(20) ? QStringLiteral("Suite %1").arg(1 + below(400)) : QString());
        c.set("City", city(&state, &zip));
        c.set("State", state);
        c.set("Zip", zip);
        // Web addresses and emails are keyed by the index i, so they are unique per customer.
        c.set("Website", chance(50) ? QStringLiteral("www.act%1.example").arg(i) : QString());
        c.set("Contact1", personName());
        c.set("Phone1", phone());
        c.set("Fax1", chance(20) ? phone() : QString());
        c.set("Email1", QStringLiteral("booking%1@act.example").arg(i));
        c.set("Email1a", chance(15) ? QStringLiteral("accounts%1@act.example").arg(i) : QString());
        if (chance(60)) {
            c.set("Contact2", personName());
            c.set("Phone2", phone());
            c.set("Email2", QStringLiteral("tm%1@act.example").arg(i));
        }
        c.set("DOT", chance(30) ? QString::number(1000000 + below(8000000)) : QString());
        // Contact slots 3 to 6, each filled on a 45% chance as a management contact.
        for (int slot = 3; slot <= 6; ++slot) {
            if (!chance(45))
                continue;
            const QString n = QString::number(slot);
            QString s, z;
            c.set("Name" + n, from(*this, texts::kLastNames) + " Management");
            c.set("Contact" + n, personName());
            c.set("Address" + n,
                  QStringLiteral("%1 %2").arg(10 + below(990)).arg(from(*this, texts::kStreets)));
            c.set("City" + n, city(&s, &z));
            c.set("State" + n, s);
            c.set("Zip" + n, z);
            c.set("Phone" + n, phone());
            c.set("Cell" + n, chance(70) ? phone() : QString());
            c.set("Email" + n, QStringLiteral("mgr%1.%2@mgmt.example").arg(i).arg(slot));
        }
        c.set("Notes",
              chance(25) ? QStringLiteral("Prefers the same driver.\r\nNo glass on the bus.") : QString());
        c.inactive = chance(12);
        // Entered at a drawn day within 3300 days of the start of history, between 9:00 and 16:59
        // if the hour draw stays below 8.
        const QDateTime entered(kHistoryStart.addDays(below(3300)), QTime(9 + below(8), below(60)));
        ids.push_back(customers::insertCustomer(c, someUser(), entered));
    }
    t.commit();
    return ids;
}

// Creates owners; every third one, starting with index 0, is a leasing company and the rest are
// people. All are saved as admin at the start of history.
std::vector<qint64> OfficeBuilder::owners(int count)
{
    std::vector<qint64> ids;
    db::Transaction t;
    for (int i = 0; i < count; ++i) {
        fleet::OwnerRecord o;
        o.name = i % 3 == 0 ? from(*this, texts::kLastNames) + " Coach Leasing" : personName();
        o.address1 = QStringLiteral("%1 %2").arg(10 + below(990)).arg(from(*this, texts::kStreets));
        o.city = city(&o.state, &o.zip);
        o.phone1 = phone();
        o.phone2 = chance(40) ? phone() : QString();
        o.notes = chance(20) ? QStringLiteral("Commission paid monthly.") : QString();
        o.inactive = chance(8);
        ids.push_back(fleet::saveOwner(o, QStringLiteral("admin"), QDateTime(kHistoryStart, QTime(10, 0))));
    }
    t.commit();
    // Appended, not replaced, so buses can draw owners from several calls.
    m_owners.insert(m_owners.end(), ids.begin(), ids.end());
    return ids;
}

// Creates drivers; 90% get a default rate of 250 to 350 in steps of 25. Names are kept for the
// driver column of tour lines.
std::vector<qint64> OfficeBuilder::drivers(int count)
{
    std::vector<qint64> ids;
    db::Transaction t;
    for (int i = 0; i < count; ++i) {
        fleet::DriverRecord d;
        d.name = personName();
        d.address1 = QStringLiteral("%1 %2").arg(10 + below(990)).arg(from(*this, texts::kStreets));
        d.city = city(&d.state, &d.zip);
        d.phone1 = phone();
        d.phone2 = chance(50) ? phone() : QString();
        d.email = QStringLiteral("driver%1@mail.example").arg(i);
        d.defaultRate = chance(90) ? std::optional<double>(250 + 25 * below(5)) : std::nullopt;
        d.licenseNo = QStringLiteral("D%1").arg(10000000 + below(80000000));
        d.licenseExpiration = platform::ShortDate(QDate(2027, 1, 1).addDays(below(1500)));
        d.inactive = chance(15);
        ids.push_back(fleet::saveDriver(d, QStringLiteral("admin"), QDateTime(kHistoryStart, QTime(11, 0))));
        m_driverNames.insert(ids.back(), d.name);
    }
    t.commit();
    m_drivers.insert(m_drivers.end(), ids.begin(), ids.end());
    return ids;
}

// Creates buses with owners and default drivers drawn from those already made; owners and drivers
// must come first for buses to get them.
std::vector<qint64> OfficeBuilder::buses(int count)
{
    std::vector<qint64> ids;
    db::Transaction t;
    for (int i = 0; i < count; ++i) {
        fleet::BusRecord b;
        const int kind = below(10);
        // A draw of 0 to 6 gives Bus, 7 or 8 Sub-Lease Bus, and 9 Trailer.
        b.type = kind < 7 ? "Bus" : kind < 9 ? "Sub-Lease Bus" : "Trailer";
        // The serial goes on across calls, so names stay unique: trailers are "Trailer n" and the
        // others "Coach 100+n".
        ++m_serial;
        b.name = b.type == QLatin1String("Trailer") ? QStringLiteral("Trailer %1").arg(m_serial)
                                                    : QStringLiteral("Coach %1").arg(100 + m_serial);
        b.model = chance(50) ? "H3-45 VIP" : "XLII Entertainer";
        b.vin = QStringLiteral("2PCH%1").arg(below(100000000), 8, 10, QLatin1Char('0'));
        b.tag = QStringLiteral("T%1").arg(below(1000000));
        b.state = "TN";
        if (!m_owners.empty() && b.type != QLatin1String("Trailer"))
            b.ownerId = m_owners[size_t(below(int(m_owners.size())))];
        b.bunks = b.type == QLatin1String("Trailer") ? QString() : QString::number(8 + 2 * below(3));
        b.lease = 900 + 50 * below(10);
        // Each bus gets either 10% commission or a flat 100, never both.
        b.commPercent = chance(50) ? 0.1 : 0.0;
        b.commAmount = *b.commPercent == 0.0 ? 100.0 : 0.0;
        b.satellite = 25;
        b.internet = 15;
        if (!m_drivers.empty() && chance(60))
            b.defaultDriver = m_drivers[size_t(below(int(m_drivers.size())))];
        b.inactive = chance(10);
        ids.push_back(fleet::saveBus(b, QStringLiteral("admin"), QDateTime(kHistoryStart, QTime(12, 0))));
        m_busTypes.insert(ids.back(), b.type);
        m_busNames.insert(ids.back(), b.name);
        // The lease is kept as the bus's base rate for tour lines.
        m_busRates.insert(ids.back(), *b.lease);
    }
    t.commit();
    m_buses.insert(m_buses.end(), ids.begin(), ids.end());
    return ids;
}

// Reloads owner, driver, bus and user lists from the database, so a builder can work on an office
// made in an earlier run. The name, type and rate maps are updated for each id, not cleared.
void OfficeBuilder::useOffice()
{
    m_owners.clear();
    m_drivers.clear();
    m_buses.clear();
    for (const db::Row& r : db::select("SELECT ID FROM Owner ORDER BY ID"))
        m_owners.push_back(r.integer("ID"));
    for (const db::Row& r : db::select("SELECT ID, Name FROM Driver ORDER BY ID")) {
        m_drivers.push_back(r.integer("ID"));
        m_driverNames.insert(r.integer("ID"), r.text("Name"));
    }
    for (const db::Row& r : db::select("SELECT ID, Name, Type, Lease FROM Bus ORDER BY ID")) {
        const qint64 id = r.integer("ID");
        m_buses.push_back(id);
        m_busNames.insert(id, r.text("Name"));
        m_busTypes.insert(id, r.text("Type"));
        m_busRates.insert(id, r.number("Lease"));
    }
    m_userNames.clear();
    for (const db::Row& r : db::select("SELECT Username FROM \"User\" ORDER BY ID"))
        m_userNames.push_back(r.text("Username"));
}

// Lays out tour lines with no check on availability. busCount is clamped to 1..lines, and each bus
// slot draws a bus and driver, which may repeat and are 0 when none exist.
std::vector<LineSpec> OfficeBuilder::layLines(int lines, int busCount, const QDate& start)
{
    busCount = std::max(1, std::min(busCount, lines));
    std::vector<qint64> buses, drivers;
    for (int b = 0; b < busCount; ++b) {
        buses.push_back(m_buses.empty() ? 0 : m_buses[size_t(below(int(m_buses.size())))]);
        drivers.push_back(m_drivers.empty() ? 0 : m_drivers[size_t(below(int(m_drivers.size())))]);
    }
    std::vector<QDate> free(size_t(busCount), start);
    std::vector<LineSpec> out;
    for (int k = 0; k < lines; ++k) {
        const size_t b = size_t(k % busCount);
        LineSpec s;
        s.busId = buses[b];
        s.driverId = chance(5) ? 0 : drivers[b];
        s.start = free[b];
        // Each line lasts 7 plus a draw below 14 days, and the slot's next line starts the day
        // after it ends.
        s.end = s.start.addDays(7 + below(14));
        free[b] = s.end.addDays(1);
        // The bus's lease, or 1000 when unknown, plus a drawn multiple of 50.
        s.busRate = m_busRates.value(s.busId, 1000) + 50 * below(6);
        s.perMonth = chance(3);
        out.push_back(s);
    }
    return out;
}

// Tells whether the id has no taken span overlapping from..to. Each id's spans are kept in a map
// from start date to end date.
bool Occupancy::isFree(qint64 id, const QDate& from, const QDate& to) const
{
    const auto found = m_taken.constFind(id);
    if (found == m_taken.cend())
        return true;
    // The spans are disjoint: the last one starting by `to` ends latest of those.
    auto after = found->upper_bound(to);
    // With spans on days 1 to 5 and 10 to 12, asking for days 6 to 9 finds the span starting on
    // 10. The one before it ends on 5, before 6, so the id is free.
    return after == found->begin() || std::prev(after)->second < from;
}

void Occupancy::take(qint64 id, const QDate& from, const QDate& to)
{
    // Keyed by start date, so a second span with the same start replaces the first. Spans stay
    // disjoint only if callers check isFree first.
    m_taken[id][from] = to;
}

// Books lines onto distinct buses that are free for each bus's whole run, travel days included,
// recording what it takes. It returns no lines when any bus cannot be found.
std::vector<LineSpec> OfficeBuilder::bookLines(int lines, int busCount, const QDate& start,
                                               Occupancy* busesTaken, Occupancy* driversTaken)
{
    // Also capped by the fleet size; with no buses this still gives 1, and pick then returns 0.
    busCount = std::max(1, std::min({busCount, lines, int(m_buses.size())}));
    // Each bus's chain of lines, laid out first: lengths, then travel days.
    std::vector<std::vector<LineSpec>> chains(static_cast<size_t>(busCount));
    for (int k = 0; k < lines; ++k) {
        std::vector<LineSpec>& chain = chains[size_t(k % busCount)];
        LineSpec s;
        s.start = chain.empty() ? start : chain.back().end.addDays(1);
        // Each line lasts one to five days after its start, and the next line of the chain starts
        // the day after it ends.
        s.end = s.start.addDays(1 + below(5));
        s.travelIn = 0;
        s.travelOut = 0;
        chain.push_back(s);
    }
    std::vector<qint64> chosen;
    const auto pick = [&](const std::vector<qint64>& from, Occupancy* taken, const QDate& a, const QDate& b,
                          bool distinct) -> qint64 {
        if (from.empty())
            return 0;
        // The search starts at a drawn index and wraps round, so each candidate is tried once. A 0
        // means none is free or left.
        const size_t first = size_t(below(int(from.size())));
        for (size_t n = 0; n < from.size(); ++n) {
            const qint64 id = from[(first + n) % from.size()];
            if (distinct && std::find(chosen.begin(), chosen.end(), id) != chosen.end())
                continue;
            if (!taken || taken->isFree(id, a, b))
                return id;
        }
        return 0;
    };
    std::vector<LineSpec> out;
    for (std::vector<LineSpec>& chain : chains) {
        // Travel days fall only at the ends of a chain, and widen the span that must be free.
        chain.front().travelIn = below(3);
        chain.back().travelOut = below(3);
        const QDate from = chain.front().start.addDays(-chain.front().travelIn);
        const QDate to = chain.back().end.addDays(chain.back().travelOut);
        const qint64 bus = pick(m_buses, busesTaken, from, to, true);
        if (bus == 0)
            return {};
        chosen.push_back(bus);
        // A driver is drawn only when bus occupancy is tracked, and then on a 95% chance. Drivers
        // may repeat across the buses of one tour when their spans allow.
        const qint64 driver = busesTaken && !chance(5) ? pick(m_drivers, driversTaken, from, to, false) : 0;
        if (busesTaken)
            busesTaken->take(bus, from, to);
        if (driver && driversTaken)
            driversTaken->take(driver, from, to);
        // Every line of a chain shares its bus and driver; the rate and rate type are drawn per
        // line.
        for (LineSpec& s : chain) {
            s.busId = bus;
            s.driverId = driver;
            s.busRate = m_busRates.value(bus, 1000) + 50 * below(6);
            s.perMonth = chance(3);
        }
    }
    // Bus lines in the order the tour editor lists them: round the buses, line by line.
    for (size_t k = 0; k < size_t(lines); ++k)
        out.push_back(chains[k % chains.size()][k / chains.size()]);
    return out;
}

// Turns line specs into priced tour-editor rows. Charges start from the company's defaults,
// priceLine computes the totals, and the pickup and ending details are drawn.
std::vector<QStringList> OfficeBuilder::lineCells(const std::vector<LineSpec>& lines)
{
    using namespace tours;
    using namespace invoicing::tourline;
    std::vector<QStringList> out;
    out.reserve(lines.size());
    int number = 0;
    for (const LineSpec& s : lines) {
        LineInput in;
        in.start = s.start;
        in.end = s.end;
        in.discountDays = chance(10) ? QStringLiteral("1") : QStringLiteral("0");
        // A negative travel count means none was set, so one is drawn.
        in.travelIn = QString::number(s.travelIn >= 0 ? s.travelIn : below(3));
        in.travelOut = QString::number(s.travelOut >= 0 ? s.travelOut : below(3));
        in.busRateType = s.perMonth ? kPerMonth : kPerDay;
        in.totalMiles = QString::number(500 + 50 * below(100));
        for (size_t c = 0; c < ChargeCount; ++c) {
            const int type = kChargeType[c];
            in.payer[c] = defaultPayer(gDefaultPayer[size_t(type)]);
            const double rate = type < int(gDefaultRate.size()) ? gDefaultRate[size_t(type)] : 0;
            // Entered charges take a total on a 15% chance. Other charges take the company default
            // rate on a 35% chance and zero otherwise.
            if (isEnteredCharge(Charge(c)))
                in.enteredTotal[c] = chance(15) ? money(100 + 25 * below(20)) : QStringLiteral("0");
            else // a line takes some of the extras, not all
                in.rate[c] = money(chance(35) ? rate : 0);
        }
        // A per-month line is billed at 28 times the rate: 1000 becomes 28000.
        in.rate[chBus] = money(s.perMonth ? s.busRate * 28 : s.busRate);
        // A driver line pays 300 only when the line has a driver.
        in.rate[chDriver] = s.driverId ? QStringLiteral("300") : QStringLiteral("0");
        in.rate[chAddDriver] = QStringLiteral("0");
        const LineResult r = priceLine(in);

        QStringList cells(ColumnCount);
        cells[colNumber] = QString::number(++number);
        cells[colBus] = m_busNames.value(s.busId);
        cells[colBusID] = s.busId ? QString::number(s.busId) : QString();
        cells[colStartDate] = platform::ShortDate(s.start);
        cells[colEndDate] = platform::ShortDate(s.end);
        cells[colDriver] = m_driverNames.value(s.driverId);
        cells[colDriverID] = s.driverId ? QString::number(s.driverId) : QString();
        cells[colBusBudget] = r.budget;
        cells[colBusContractAmt] = r.contract;
        cells[colBusDriverCollectAmt] = r.driverCollect;
        cells[colBusClientAmt] = r.client;
        cells[colDiscountDays] = in.discountDays;
        cells[colTravelInDays] = in.travelIn;
        cells[colTravelOutDays] = in.travelOut;
        cells[colTourDays] = r.tourDays;
        cells[colBilledDays] = r.billedDays;
        cells[colBilledMonths] = r.billedMonths;
        cells[colTotalMiles] = in.totalMiles;
        cells[colNotes] = chance(20) ? QStringLiteral("Rate per the 2-year agreement") : QString();
        for (size_t c = 0; c < ChargeCount; ++c) {
            const ChargeColumns& at = kChargeColumns[c];
            if (!isEnteredCharge(Charge(c)))
                cells[at.rate] = in.rate[c];
            cells[at.total] = r.total[c];
            cells[at.payer] = payerText(in.payer[c]);
        }
        cells[colBusRateType] = in.busRateType;
        cells[colDOTRateType] = in.dotRateType;
        cells[colSatelliteRateType] = in.satelliteRateType;
        cells[colInternetRateType] = in.internetRateType;
        // The admin total is rounded half-even to cents.
        cells[colAdminTotal] = money(roundHalfEven(strictValue(r.total[chAdmin]), 2));
        if (chance(10))
            cells[colMiscDesc] = QStringLiteral("Overdrive - Tulsa to Denver");
        QString state, zip;
        cells[colPickupDate] = platform::ShortDate(s.start) + " 10:00 AM";
        cells[colPickupLocation] = from(*this, texts::kVenues);
        cells[colPickupAddress] =
            QStringLiteral("%1 %2").arg(1 + below(999)).arg(from(*this, texts::kStreets));
        cells[colPickupCity] = city(&state, &zip);
        cells[colPickupState] = state;
        cells[colPickupZip] = zip;
        cells[colPickupPhone] = chance(50) ? phone() : QString();
        cells[colPickupContacts] = chance(60) ? personName() : QString();
        cells[colEndingDate] = platform::ShortDate(s.end);
        cells[colEndingLocation] = from(*this, texts::kVenues);
        cells[colEndingCity] = city(&state, &zip);
        cells[colEndingState] = state;
        cells[colMinimumBunks] = QString::number(8 + 2 * below(3));
        cells[colPassengers] = QString::number(6 + below(8));
        cells[colPickupNotes] =
            chance(30) ? QStringLiteral("Gate 4 - ask for Sam\nNo shore power") : QString();
        cells[colCommissionPerDay] = money(100);
        cells[colCommissionPerMonth] = money(0);
        out.push_back(std::move(cells));
    }
    return out;
}

// Saves a tour for the customer, copying the customer's address and contacts when they are found.
// The tour's budget, contract and client totals are the sums of those columns across the lines.
qint64 OfficeBuilder::saveTour(qint64 customerId, const QString& status,
                               const std::vector<QStringList>& lines, const QDateTime& when,
                               const QString& name)
{
    tours::store::TourSave t;
    t.customerId = QString::number(customerId);
    const auto info = tours::store::customerInfo(t.customerId);
    if (info) {
        t.address1 = info->address1;
        t.address2 = info->address2;
        t.city = info->city;
        t.state = info->state;
        t.zip = info->zip;
        t.contact1 = info->contact1;
        t.phone1 = info->phone1;
        t.fax1 = info->fax1;
        t.email1 = info->email1;
        t.email1a = info->email1a;
        t.contact2 = info->contact2;
        t.phone2 = info->phone2;
        t.fax2 = info->fax2;
        t.email2 = info->email2;
        t.email2a = info->email2a;
    }
    t.cell1 = chance(50) ? phone() : QString();
    // The name's year comes from the first line's start date, or from `when` when there are no
    // lines.
    const QDate first = lines.empty()
                            ? when.date()
                            : core::dateFromText(lines.front().value(invoicing::tourline::colStartDate));
    t.tourName =
        name.isEmpty() ? QStringLiteral("%1 %2").arg(first.year()).arg(from(*this, texts::kTourNames)) : name;
    // Sent to the accounting package long ago: no rename is pending.
    t.origTourName = t.tourName;
    t.status = status;
    t.notes = chance(30) ? QStringLiteral("Band's rider: no peanuts on board.") : QString();
    double budget = 0, contract = 0, client = 0;
    for (const QStringList& cells : lines) {
        budget += platform::Val(cells.value(invoicing::tourline::colBusBudget));
        contract += platform::Val(cells.value(invoicing::tourline::colBusContractAmt));
        client += platform::Val(cells.value(invoicing::tourline::colBusClientAmt));
    }
    t.totalTourBudget = budget;
    t.includedInContract = contract;
    t.clientResp = client;
    t.allInclusive = chance(10);
    t.lines = lines;
    return tours::store::saveTour(t, someUser(), when);
}

// Lays out and prices the lines, then saves them as a signed contract entered 30 days before the
// start, at 10:00.
qint64 OfficeBuilder::tour(qint64 customerId, int lines, int busCount, const QDate& start)
{
    const std::vector<QStringList> cells = lineCells(layLines(lines, busCount, start));
    return saveTour(customerId, QStringLiteral("Contract - Signed"), cells,
                    QDateTime(start.addDays(-30), QTime(10, 0)));
}

// Generates daily bills over the lines' daily lease range and writes them as invoices of the tour.
// It returns the ids written, or none when no line has a daily range.
std::vector<qint64> OfficeBuilder::invoiceDaily(qint64 tourId, qint64 customerId,
                                                const std::vector<QStringList>& lines, int daysPerBill)
{
    // The generator's dates: the daily lease range of the lines.
    std::vector<invoicing::LeaseLine> lease;
    for (const QStringList& cells : lines)
        lease.push_back({cells.value(invoicing::tourline::colBusRateType),
                         core::dateFromText(cells.value(invoicing::tourline::colStartDate)),
                         core::dateFromText(cells.value(invoicing::tourline::colEndDate)),
                         platform::Val(cells.value(invoicing::tourline::colTravelInDays)),
                         platform::Val(cells.value(invoicing::tourline::colTravelOutDays))});
    const invoicing::LeaseRange range = invoicing::LeaseRangesOf(lease).daily;
    if (range.isEmpty())
        return {};
    invoicing::DailyInputs in;
    // Billing and the first due date both start on the first day of the range.
    in.firstBillDate = range.first;
    in.daysPerBill = daysPerBill;
    in.lastDay = range.last;
    in.splitOtherCharges = true;
    in.firstDueDate = range.first;
    in.taxRate = gTaxRate;
    in.taxable = gTaxable;
    // Looks up the bus type by id from the builder's map, giving "?" for buses it does not know.
    in.busType = [this](const QString& busId) {
        const auto it = m_busTypes.constFind(busId.toLongLong());
        return it == m_busTypes.constEnd() ? QStringLiteral("?") : *it;
    };
    const auto bills = invoicing::GenerateDailyBills(lines, in);
    return invoicing::WriteGeneratedInvoices(tourId, customerId, invoicing::kDaily, bills).written;
}

// Pays each of the tour's invoices and returns how many payments were added.
int OfficeBuilder::payInvoices(qint64 tourId, const QDate& cutoff)
{
    int added = 0;
    for (const invoicing::Invoice& inv : invoicing::invoicesOfTour(tourId))
        added += payInvoice(inv, cutoff);
    return added;
}

// Adds zero, one or two payments to an invoice due before the cutoff, and returns the number
// added.
int OfficeBuilder::payInvoice(const invoicing::Invoice& inv, const QDate& cutoff)
{
    // Invoices not yet due, with a non-positive total, or unlucky on a 4% chance are left unpaid.
    if (!(inv.dueDate < cutoff) || inv.invoiceTotal <= 0 || chance(4))
        return 0;
    const QStringList& methods = invoicing::paymentMethods();
    invoicing::Payment p;
    p.invoiceId = inv.id;
    p.paymentMethod = methods.value(below(int(methods.size())));
    p.note = chance(20) ? QStringLiteral("Ref #%1").arg(10000 + below(90000)) : QString();
    int added = 0;
    if (chance(6)) {
        // A deposit first, the rest later.
        p.amount = platform::RoundCents(inv.invoiceTotal / 2);
        p.paymentDate = inv.dueDate.addDays(below(10));
        invoicing::addPayment(p);
        ++added;
        p.amount = platform::RoundCents(inv.invoiceTotal - p.amount);
        // The rest follows 14 to 33 days after the deposit.
        p.paymentDate = p.paymentDate.addDays(14 + below(20));
    } else {
        p.amount = inv.invoiceTotal;
        // A single payment lands between five days before and 24 days after the due date.
        p.paymentDate = inv.dueDate.addDays(below(30) - 5);
    }
    invoicing::addPayment(p);
    return added + 1;
}

} // namespace gendata
