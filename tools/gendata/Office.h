#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

// A seeded office of ten years, written through the system's own stores
// (customers, fleet, tours, invoice generation and payments) so that its rows
// are what the screens would write. The same seed and counts give the same
// rows; only the invoices' and payments' entry stamps carry the moment of the
// run, as the invoicing stores write them.
//
// The benchmark scenarios use it in two ways: generateOffice() for a whole
// office at a scale, and an OfficeBuilder for a few records of each kind on a
// scratch database:
//
//     gendata::OfficeBuilder office(7);
//     office.company();
//     const auto customers = office.customers(20);
//     const auto buses = office.buses(10);
//     const qint64 tour = office.tour(customers[0], 150);
namespace platform::accounting {
class Ledger;
}
namespace invoicing {
struct Invoice;
}

namespace gendata {

// Raised whenever the generator writes something new, so that a cached office
// of an older generator is made again (scripts/bench.sh keys its cache on it).
inline constexpr int kGeneratorVersion = 7;

// How many records of each kind; countsFor(1) is a firm after ten years.
struct Counts {
    int users = 25;
    int customers = 5000;
    int owners = 100;
    int drivers = 400;
    int buses = 300;
    int tours = 20000;
};
// The counts at a scale (1 the full office), each at least a handful.
Counts countsFor(double scale);

// One bus line as the generator lays it out before pricing.
struct LineSpec {
    qint64 busId = 0;
    qint64 driverId = 0; // 0: none
    QDate start;
    QDate end;
    double busRate = 1250;
    bool perMonth = false;
    int travelIn = -1; // travel days; -1: drawn with the line's other values
    int travelOut = -1;
};

// The days on which each bus or each driver is taken by a line of a tour that
// is no quote, its travel days included: what the calendars show in their
// Contracts rows, where two such lines on one day read "Overlap".
class Occupancy {
public:
    bool isFree(qint64 id, const QDate& from, const QDate& to) const;
    void take(qint64 id, const QDate& from, const QDate& to);

private:
    QHash<qint64, std::map<QDate, QDate>> m_taken; // per id: first day -> last day, disjoint
};

class OfficeBuilder {
public:
    explicit OfficeBuilder(quint32 seed = 1);

    // The company row with its charge defaults, loaded into the settings in memory.
    void company();
    // Users with the given password stored as a hash (hashed once for all of
    // them); the first is an administrator named "admin". Returns their ids.
    std::vector<qint64> users(int count, const QString& password);
    std::vector<qint64> customers(int count);
    std::vector<qint64> owners(int count);
    std::vector<qint64> drivers(int count);
    // Buses and trailers, each of one of the owners made so far.
    std::vector<qint64> buses(int count);
    // Takes the owners, drivers and buses of the open database as those made
    // so far (a scenario's office made earlier), and its users' names.
    void useOffice();
    const std::vector<qint64>& busIds() const { return m_buses; }
    const std::vector<qint64>& driverIds() const { return m_drivers; }

    // The bus-line grid rows of the lines, priced as the tour editor prices
    // them with the company defaults.
    std::vector<QStringList> lineCells(const std::vector<LineSpec>& lines);
    // Lines over `buses` buses, each bus's lines following each other from
    // `start`, of 8 to 21 days; buses and drivers drawn from those made so far.
    std::vector<LineSpec> layLines(int lines, int buses, const QDate& start);
    // A tour's lines as the ten-year office books them: over `buses`
    // different buses, each bus's lines of 2 to 6 days following each other
    // from `start`, travel days only before its first line and after its
    // last. With `taken` (a tour that is no quote) each bus and driver is one
    // free over those days and is then taken; a bus with no free driver goes
    // without one, and nothing is returned when no bus is free. A quote's
    // lines name no driver yet.
    std::vector<LineSpec> bookLines(int lines, int buses, const QDate& start, Occupancy* busesTaken,
                                    Occupancy* driversTaken);
    // Saves a tour of the customer through the tour editor's save; returns
    // its id. Without a name the tour gets one drawn from its year.
    qint64 saveTour(qint64 customerId, const QString& status, const std::vector<QStringList>& lines,
                    const QDateTime& when, const QString& name = QString());
    // A contracted tour with `lines` lines over `buses` buses from `start`.
    qint64 tour(qint64 customerId, int lines, int buses = 1, const QDate& start = QDate(2025, 3, 3));

    // The invoice generator's daily run over the tour's lines: bills of
    // `daysPerBill` days from the first day of the lease, due on their first
    // day. Returns the invoice numbers written.
    std::vector<qint64> invoiceDaily(qint64 tourId, qint64 customerId, const std::vector<QStringList>& lines,
                                     int daysPerBill = 7);
    // Payments against the tour's invoices due before `cutoff`: most paid in
    // full, some in two parts, a few left open. Returns the payments added.
    int payInvoices(qint64 tourId, const QDate& cutoff);
    // The same for one invoice.
    int payInvoice(const invoicing::Invoice& invoice, const QDate& cutoff);
    // The name of a user made so far, for the entry stamps ("admin" before any).
    QString someUser();

    // Deterministic draws.
    quint32 next();
    int below(int n) { return n <= 0 ? 0 : int(next() % quint32(n)); }
    bool chance(int percent) { return below(100) < percent; }

private:
    QString personName();
    QString actName();
    QString city(QString* state, QString* zip);
    QString phone();

    quint64 m_state;
    std::vector<qint64> m_owners, m_drivers, m_buses;
    QHash<qint64, QString> m_busNames, m_busTypes, m_driverNames;
    QHash<qint64, double> m_busRates;
    std::vector<QString> m_userNames;
    int m_serial = 0;
};

// The day the office's maintenance values are current on: the run of the
// preventive maintenance finds nothing due that day.
inline const QDate kMaintenanceAsOf(2026, 10, 1);

// Every maintenance field of every bus as its Servolog tab and a few years of
// service tickets leave them on `asOf`: service intervals, current miles, the
// last services within their intervals, their dates in the year before, and
// due dates in the year after. Drawn from a stream of their own (`seed`), so
// they change no other record of the office.
void maintenanceValues(const std::vector<qint64>& buses, quint32 seed, const QDate& asOf);

struct MaintenanceHistory {
    qint64 tickets = 0;
    qint64 actions = 0;
    qint64 documents = 0;
};

// The maintenance tickets of every active bus from 2017 to `asOf`: one to
// four a month, a fifth of them as the preventive-maintenance run writes
// them, zero to four actions each, a few documents attached to tickets and
// actions under four categories of their own, and a last ticket per bus
// carrying its current miles (so the buses' values stay as they were). Drawn
// from a stream of their own (`seed`), so they change no other record; the
// documents' entry stamps carry the moment of the run, as the store writes them.
MaintenanceHistory maintenanceHistory(quint32 seed, const QDate& asOf);

struct Progress {
    QString stage;
    qint64 done = 0;
    qint64 total = 0;
};

// What generateOffice wrote.
struct Summary {
    Counts counts;
    qint64 busLines = 0;
    qint64 invoices = 0;
    qint64 payments = 0;
    qint64 routeStops = 0;
    MaintenanceHistory maintenance;
    qint64 coDriverAssignments = 0;
    qint64 sentInvoices = 0; // posted to the books
    qint64 sentPayments = 0;
};

struct Books {
    qint64 invoices = 0;
    qint64 payments = 0;
};

// The office's books began on `booksSince`: older invoices and payments, and
// the payments of those invoices, are marked "Pre-Import" (brought over by
// hand; the sync leaves them out). From then on every invoice and credit memo
// dated before `invoicesBefore` and every payment dated before
// `paymentsBefore` is posted to the books through the sync's own runs,
// storing the ids they give. Then the sync work left to do, from a stream of
// its own (`seed`): a few hundred sent invoices changed since, and a few sent
// invoices and payments deleted since, queued for the books with the ids
// these hold. Throws std::runtime_error at a posting the books refuse.
Books postToBooks(platform::accounting::Ledger& ledger, const QDate& booksSince, const QDate& invoicesBefore,
                  const QDate& paymentsBefore, quint32 seed);

// Writes a whole office onto the open connection, whose schema must be in
// place and hold no office yet: company, users, customers, owners, drivers,
// buses with their maintenance values and tickets, then ten years of tours
// (a few of 50 and 150 lines) with their daily invoices and payments, in
// large transactions. `password` is every user's.
// Writes the stops of the routes of about `percent` percent of the contracted
// tours' buses, a stop every one to three days of each line, from a stream
// of draws of its own. Returns the stops written.
qint64 generateRouteLegs(quint32 seed, int percent = 40);
// The towns the route stops are drawn from, as a place list of the route
// editor's shape (a header row, then "city",state,latitude,longitude), so that
// an office's own list gives the editor the generator's coordinates.
QString townsCsv();

// Writes co-driver assignments for about a third of the drivers, a few a
// year each on their contracted lines, from a stream of draws of their own.
qint64 generateCoDriverAssignments(quint32 seed);

struct ManualInvoices {
    qint64 invoices = 0;
    qint64 payments = 0;
};
// Invoices written by hand for about `percent` percent of the contracted
// tours over a month before `settledBefore`: a few days more on the tour's
// first bus (its own account, by the day) and engine work passed on, paid as
// the tours' other invoices are. From a stream of draws of its own.
ManualInvoices generateManualInvoices(quint32 seed, const QDate& settledBefore, int percent = 12);

// Gathers the planner's statistics on the office's own tables: the SQLite
// file's, or on PostgreSQL those of the schema the connection writes into
// (never the rest of the database, other offices' included).
void analyzeOffice();

// With `ledger`, what was sent is posted to those books (postToBooks);
// without, nothing is sent and the sync's lists hold every invoice and payment.
Summary generateOffice(const Counts& counts, quint32 seed, const QString& password,
                       const std::function<void(const Progress&)>& progress = {},
                       platform::accounting::Ledger* ledger = nullptr);

} // namespace gendata
