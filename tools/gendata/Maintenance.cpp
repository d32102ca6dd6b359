/*
 * Fills in the maintenance side of a generated office: each bus's service values, then a history
 * of repair tickets, the actions taken on them and attached documents. maintenanceValues writes
 * each given bus's current mileage, three mileage-based services and three dated renewals, all in
 * one transaction. maintenanceHistory reads the current-miles field back from BusServolog, so the
 * last ticket of a bus carries that reading when the values already exist; without them it falls
 * back to a drawn mileage. It then writes tickets, actions and documents one active bus at a time,
 * each bus in its own transaction. Each function seeds its own OfficeBuilder stream from the seed,
 * so its draws do not shift those of other generators.
 */
#include "Office.h"

#include "Texts.h"

#include "core/CurrentMiles.h"
#include "core/Globals.h"
#include "documents/DocumentStore.h"
#include "maintenance/ServologStore.h"
#include "platform/TextFormat.h"
#include "platform/db/Database.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gendata {

using namespace maintenance;

// Writes one set of service values per bus in `buses`, all stamped with the same moment and saved
// as "admin".
void maintenanceValues(const std::vector<qint64>& buses, quint32 seed, const QDate& asOf)
{
    // The XOR gives this function a stream of its own, so its draws repeat for the same seed
    // whatever else was generated.
    OfficeBuilder stream(seed ^ 0x5E7F0106u);
    // A single save moment for every bus: 10:00 on a day a draw below 30 before asOf.
    const QDateTime stamp(asOf.addDays(-stream.below(30)), QTime(10, 0));
    // One transaction covers every bus; nothing is committed until the loop ends.
    db::Transaction t;
    for (qint64 bus : buses) {
        std::vector<ValueRow> rows;
        // Appends one value row: the field id as text in the first column and the value in the
        // sixth, with the other columns empty.
        auto set = [&](int field, const QString& value) {
            rows.push_back(
                {QString::number(field), QString(), QString(), QString(), QString(), value, QString()});
        };
        // Mileage in steps of 1000 from 40000; a draw of 250 gives 290000.
        const double current = 40000 + 1000 * stream.below(800);
        set(kCurrentMiles, platform::NumText(current));
        // Each mileage service's interval, last-miles, last-date and last-ticket field ids, with
        // its base interval in miles.
        const struct {
            int interval, lastMiles, lastDate, lastTicket;
            double every;
        } services[] = {{kEngineInterval, kEngineLastMiles, kEngineLastDate, kEngineLastTicket, 15000},
                        {kRearEndInterval, kRearEndLastMiles, kRearEndLastDate, kRearEndLastTicket, 50000},
                        {kTransmissionInterval, kTransmissionLastMiles, kTransmissionLastDate,
                         kTransmissionLastTicket, 60000}};
        for (const auto& s : services) {
            // The interval is the base or twice it, so the engine's is 15000 or 30000.
            const double every = s.every * (1 + stream.below(2));
            // Serviced within the interval: nothing is due yet.
            set(s.interval, platform::NumText(every));
            set(s.lastMiles,
                platform::NumText(std::max(0.0, current - 100 * stream.below(int(every / 100)))));
            set(s.lastDate, platform::ShortDate(asOf.addDays(-1 - stream.below(360))));
            set(s.lastTicket, QString());
        }
        // The three renewals kept by date rather than miles: due, last-date and last-ticket field
        // ids.
        const int dated[][3] = {{kTagDue, kTagLastDate, kTagLastTicket},
                                {kIftaDue, kIftaLastDate, kIftaLastTicket},
                                {kDotDue, kDotLastDate, kDotLastTicket}};
        for (const auto& d : dated) {
            // Due at least one day after asOf, so none is overdue; the last date is set one year
            // before the due date.
            const QDate due = asOf.addDays(1 + stream.below(364));
            set(d[0], platform::ShortDate(due));
            set(d[1], platform::ShortDate(due.addYears(-1)));
            set(d[2], QString());
        }
        // All rows for the bus are saved together under "admin" with the shared stamp.
        saveBusValues(bus, rows, QStringLiteral("admin"), stamp);
    }
    // Commits the values of every bus at once.
    t.commit();
}

namespace {

// First month of ticket history; its day count to asOf is the span over which ticket mileage
// climbs.
const QDate kTicketsFrom(2017, 1, 1);

// Problem texts for tickets raised by a driver; PM tickets use pmDescription instead.
constexpr std::array kProblems = {
    "Generator will not start after shore power is pulled.",
    "Front lounge A/C blowing warm air.",
    "Bunk 6 reading light out; curtain track loose.",
    "Check engine light on since Amarillo; driver reports low power on grades.",
    "Windshield chip on the driver's side, about the size of a quarter.",
    "Slide-out sticks halfway; motor hums.",
    "Rear lounge TV has no picture from the satellite receiver.",
    "Leak under the galley sink, carpet soaked.",
    "Air dryer purging constantly; compressor cycling.",
    "Right rear tire worn on the inside edge.",
    "Entry door won't latch in cold weather.",
    "Water pump runs with every tap closed.",
    "Brake pedal feels soft after the mountain pass.",
    "Bay door 3 seal torn; water in the luggage bay.",
    "Toilet won't flush; holding tank sensor reads full when empty.",
    "Driver's seat won't hold its height.",
};

// Action descriptions, drawn at random for each action of any ticket.
constexpr std::array kActionTexts = {
    "Diagnosed and ordered parts.",
    "Replaced the part and tested on the road; works as it should.",
    "Adjusted and lubricated; no parts needed.",
    "Sent to the dealer under warranty.",
    "Cleaned, dried and replaced the carpet pad.",
    "Replaced the seal and checked the other bays.",
    "Flushed the system and replaced the filter.",
    "Road test with the driver; could not reproduce.",
    "Reset codes after repair; no codes since.",
    "Mobile tech on site at the venue.",
};

// The first three names are the mileage services, whose PM descriptions also quote last-service
// miles; the other three get a single line.
constexpr std::array kPmServices = {"Engine", "Rear End",     "Transmission",
                                    "Tag",    "IFTA Sticker", "DOT Inspection"};

// Document categories, saved once per history run; in attach, index 1 gets jpg files and the rest
// pdf.
constexpr std::array kDocCategories = {"Repair Invoices", "Damage Photos", "Inspection Reports",
                                       "Parts Receipts"};

// A time on `day`: hour 7 plus a draw below 11, minute a draw below 60.
QDateTime at(const QDate& day, OfficeBuilder& s)
{
    return QDateTime(day, QTime(7 + s.below(11), s.below(60)));
}

// Builds the description of a ticket raised by the PM run for a drawn service.
QString pmDescription(OfficeBuilder& s, double miles)
{
    const int service = s.below(int(kPmServices.size()));
    const QString name = QString::fromLatin1(kPmServices[size_t(service)]);
    // A mileage service also names its last service miles: the reading less 15000 times one to
    // four, clamped at zero. At 120000 miles with a draw of 1 that is 90000. Lines are split with
    // CR LF.
    if (service < 3)
        return QStringLiteral("%1 Service scheduled by Servolog PM\r\nLast %1 Service Miles: %2")
            .arg(name, platform::NumText(std::max(0.0, miles - 15000.0 * (1 + s.below(4)))));
    return name + QStringLiteral(" service scheduled by Servolog PM");
}

} // namespace

// Writes the ticket history of every active bus and returns the counts of tickets, actions and
// documents written.
MaintenanceHistory maintenanceHistory(quint32 seed, const QDate& asOf)
{
    OfficeBuilder s(seed ^ 0x71C4E7A5u);
    // Loads the office's drivers and user names, so the draws below choose from rows that exist.
    s.useOffice();
    const std::vector<qint64>& drivers = s.driverIds();
    MaintenanceHistory out;

    // Categories are saved before any bus; `categories` holds their ids in kDocCategories order,
    // so one index picks both the name and the id.
    std::vector<qint64> categories;
    for (const char* name : kDocCategories)
        categories.push_back(documents::saveCategory(std::nullopt, QString::fromLatin1(name)));

    // The buses' current miles as their values left them: the last ticket
    // of each bus carries that reading.
    QHash<qint64, double> current;
    for (const db::Row& r :
         db::select("SELECT BusID, FieldValue FROM BusServolog WHERE BusServologFieldID = ?",
                    {qint64(core::kCurrentMilesField)}))
        current.insert(r.integer("BusID"), r.value("FieldValue").toDouble());

    // Order of the values in every ticket row below; index 3 (TicketDate) is read back later to
    // date actions and documents.
    const QStringList ticketColumns{
        "BusID",       "DriverID",  "AddDriverID",      "TicketDate",     "Miles",         "Location",
        "Priority",    "Status",    "EmailMaintenance", "AddNotifyEmail", "AltReplyEmail", "Description",
        "EnteredDate", "EnteredBy", "EditedDate",       "EditedBy"};
    // Order of the values in every action row; index 1 (ActionDate) dates the action's documents.
    const QStringList actionColumns{"TicketID",  "ActionDate", "EmailDriver", "AddNotifyEmail",
                                    "Billable",  "Amount",     "Description", "EnteredDate",
                                    "EnteredBy", "EditedDate", "EditedBy"};
    // A typed null, written to the driver columns where a ticket has no driver.
    const QVariant none(QMetaType(QMetaType::LongLong));
    // attach overwrites the global user name for each document; the signed-in name is kept here
    // and put back before each commit.
    const QString signedIn = gUsername;
    // Days from the start of history to asOf, the divisor of the mileage interpolation.
    const qint64 span = kTicketsFrom.daysTo(asOf);

    // One bus's history per transaction: its tickets, its actions, then the documents.
    for (const db::Row& bus : db::select("SELECT ID FROM Bus WHERE Inactive = 0 ORDER BY ID")) {
        const qint64 busId = bus.integer("ID");
        // A bus with no current-miles value gets a drawn one, in steps of 1000 from 40000.
        const double miles = current.value(busId, 40000 + 1000 * s.below(800));
        // Mileage at the start of history, 10% to 29% of the current reading: 200000 miles with a
        // draw of 5 gives 30000.
        const double startMiles = std::floor(miles * (0.1 + 0.01 * s.below(20)));
        // Each bus commits on its own, so a finished bus stays written even if a later one fails.
        db::Transaction t;

        // Ticket days: one to four per whole month, each at a drawn offset within that month.
        std::vector<QDate> days;
        // Whole months up to three weeks before the day the values are current on.
        for (QDate month = kTicketsFrom; month.addMonths(1) <= asOf.addDays(-21); month = month.addMonths(1))
            for (int n = 1 + s.below(4); n > 0; --n)
                days.push_back(month.addDays(s.below(month.daysInMonth())));
        // Sorted so that the interpolated readings climb with the dates; the final day, added
        // after sorting, lies after all of them.
        std::sort(days.begin(), days.end());
        // The reading that made the bus's current miles.
        days.push_back(asOf.addDays(-1 - s.below(20)));

        std::vector<db::Params> tickets;
        std::vector<bool> fromPm;
        for (size_t i = 0; i < days.size(); ++i) {
            const QDate day = days[i];
            const bool last = i + 1 == days.size();
            // Linear in days between the start and current mileage. Starting at 30000, ending at
            // 200000 over 3000 days, a ticket 1500 days in reads 115000. The last ticket gets
            // exactly `miles`.
            const double reading =
                last ? miles
                     : std::floor(startMiles + (miles - startMiles) * kTicketsFrom.daysTo(day) / span);
            // Only tickets from the last 60 days may stay open.
            const bool recent = day.daysTo(asOf) < 60;
            // A recent ticket is Open on a 60% chance; any ticket not made Open is Void on a 4%
            // chance and otherwise Closed.
            const QString status = recent && s.chance(60) ? QStringLiteral("Open")
                                   : s.chance(4)          ? QStringLiteral("Void")
                                                          : QStringLiteral("Closed");
            const QDateTime entered = at(day, s);
            // Recent tickets show no later edit; older ones were edited 1 to 30 days after the
            // ticket day.
            const QDateTime edited = recent ? entered : at(day.addDays(1 + s.below(30)), s);
            // The last ticket is never a PM ticket, so the reading that made the current miles
            // comes from a driver-style ticket.
            const bool pm = !last && s.chance(20);
            // Kept parallel to `tickets`, so the action loop knows which tickets came from the PM
            // run.
            fromPm.push_back(pm);
            if (pm) {
                // As the preventive-maintenance run writes its tickets: no driver.
                const QString user = s.someUser();
                tickets.push_back({busId, none, none, day, reading, QStringLiteral("Servolog PM"),
                                   QStringLiteral("Medium"), status, true, QString(""), QString(""),
                                   pmDescription(s, reading), entered, user, edited, s.someUser()});
                continue;
            }
            // No driver when the office has none, and otherwise on a 10% chance.
            const QVariant driver = drivers.empty() || s.chance(10)
                                        ? none
                                        : QVariant(drivers[size_t(s.below(int(drivers.size())))]);
            // An added driver only on a 20% chance, and never when there are no drivers.
            const QVariant addDriver = drivers.empty() || !s.chance(20)
                                           ? none
                                           : QVariant(drivers[size_t(s.below(int(drivers.size())))]);
            const texts::Place& place = texts::kPlaces[size_t(s.below(int(texts::kPlaces.size())))];
            // A draw of 0 to 2 gives Low, 3 to 7 Medium, and anything above that High.
            const int priority = s.below(10);
            tickets.push_back(
                {busId, driver, addDriver, day, reading,
                 QString::fromUtf8(place.city) + QStringLiteral(", ") + QString::fromLatin1(place.state),
                 priority < 3   ? QStringLiteral("Low")
                 : priority < 8 ? QStringLiteral("Medium")
                                : QStringLiteral("High"),
                 status, s.chance(50), s.chance(15) ? QStringLiteral("shop@example.com") : QString(""),
                 s.chance(5) ? QStringLiteral("tourmanager@example.com") : QString(""),
                 QString::fromUtf8(kProblems[size_t(s.below(int(kProblems.size())))]), entered, s.someUser(),
                 edited, s.someUser()});
        }
        // The loops below use `tickets` and `ticketIds` with the same index, so row order must
        // follow the order of the ids.
        const std::vector<qint64> ticketIds = db::insertRows("ServologTicket", ticketColumns, tickets, true);
        out.tickets += qint64(ticketIds.size());

        std::vector<db::Params> actions;
        for (size_t i = 0; i < ticketIds.size(); ++i) {
            const QDate day = tickets[i][3].toDate();
            // Zero to four actions per ticket.
            for (int n = s.below(5); n > 0; --n) {
                // Done up to 14 days after the ticket, but never after asOf.
                const QDate done = std::min(asOf, day.addDays(s.below(15)));
                // A 3% chance of a credit of up to 200, then a 20% chance of no charge; otherwise
                // a charge of up to 5000, drawn in cents.
                const double amount = s.chance(3)    ? -double(s.below(20000)) / 100.0
                                      : s.chance(20) ? 0.0
                                                     : double(s.below(500000)) / 100.0;
                const QDateTime entered = at(done, s);
                const QString user = s.someUser();
                // The driver is emailed only about tickets that did not come from the PM run.
                // Entered and edited are the same user and moment.
                actions.push_back(
                    {ticketIds[i], done, !fromPm[i] && s.chance(40),
                     s.chance(10) ? QStringLiteral("billing@example.com") : QString(""), s.chance(30), amount,
                     QString::fromLatin1(kActionTexts[size_t(s.below(int(kActionTexts.size())))]), entered,
                     user, entered, user});
            }
        }
        const std::vector<qint64> actionIds = db::insertRows("ServologAction", actionColumns, actions, true);
        out.actions += qint64(actionIds.size());

        // A few scans and photos, attached through the document store.
        const auto attach = [&](const char* mapType, qint64 mapId, const QDate& day) {
            // The document is saved under a drawn user name; the signed-in name is put back after
            // the bus.
            gUsername = s.someUser();
            documents::DocumentChange d;
            const int category = s.below(int(categories.size()));
            d.name = QStringLiteral("%1 %2").arg(QString::fromLatin1(kDocCategories[size_t(category)]),
                                                 platform::ShortDate(day));
            d.categoryId = categories[size_t(category)];
            // Only the photo category (index 1) is a jpg.
            d.fileType = category == 1 ? QStringLiteral("jpg") : QStringLiteral("pdf");
            d.mapType = QString::fromLatin1(mapType);
            d.mapId = mapId;
            documents::updateDocument(QString(), d);
            ++out.documents;
        };
        // About one ticket in twelve gets a document.
        for (size_t i = 0; i < ticketIds.size(); ++i)
            if (s.chance(8))
                attach(documents::kMapTicket, ticketIds[i], tickets[i][3].toDate());
        // About one action in twenty gets a document.
        for (size_t i = 0; i < actionIds.size(); ++i)
            if (s.chance(5))
                attach(documents::kMapAction, actionIds[i], actions[i][1].toDate());
        // Put back before the commit, so the next bus and the caller see the signed-in user.
        gUsername = signedIn;
        t.commit();
    }
    return out;
}

} // namespace gendata
