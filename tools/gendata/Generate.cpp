#include "Office.h"

#include "core/Globals.h"
#include "platform/db/Database.h"

namespace gendata {

namespace {

const QDate kFirstTour(2017, 1, 2);
const QDate kLastTour(2026, 12, 31);
// Invoices due before this day are paid (most of them).
const QDate kSettledBefore(2026, 10, 1);
// Invoices and payments dated before these days were sent to the accounting
// package: the last weeks' are still to go.
const QDate kSentBefore(2026, 11, 15);
const QDate kPaymentsSentBefore = kSettledBefore.addDays(-21);
// The accounting package came into use then: what is older was imported by hand.
const QDate kBooksSince(2025, 1, 1);

QString statusFor(OfficeBuilder& b, const QDate& start)
{
    const int r = b.below(100);
    if (start > kSettledBefore) {
        // Tours still ahead: leads and quotes being worked on, contracts coming in.
        if (r < 15)
            return QStringLiteral("Lead");
        if (r < 40)
            return QStringLiteral("Quote - Active");
        if (r < 55)
            return QStringLiteral("Contract - Verbal");
        if (r < 75)
            return QStringLiteral("Contract - Committed");
        return QStringLiteral("Contract - Signed");
    }
    if (r < 3)
        return QStringLiteral("Lead");
    if (r < 15)
        return QStringLiteral("Quote - Closed");
    if (r < 17)
        return QStringLiteral("Other");
    if (r < 37)
        return QStringLiteral("Contract - Signed");
    return QStringLiteral("Contract - Dispatched");
}

} // namespace

void analyzeOffice()
{
    if (db::gConn().engine() == db::Engine::SQLite) {
        db::execute("ANALYZE");
        return;
    }
    // ANALYZE alone would read every table of the database, other offices' included.
    QStringList tables;
    for (const db::Row& r : db::select("SELECT quote_ident(n.nspname) || '.' || quote_ident(c.relname) "
                                       "FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n "
                                       "ON n.oid = c.relnamespace WHERE n.nspname = current_schema() "
                                       "AND c.relkind IN ('r', 'p') ORDER BY 1"))
        tables << r.value(0).toString();
    if (!tables.isEmpty())
        db::execute("ANALYZE " + tables.join(", "));
}

Summary generateOffice(const Counts& counts, quint32 seed, const QString& password,
                       const std::function<void(const Progress&)>& progress,
                       platform::accounting::Ledger* ledger)
{
    const auto report = [&](const char* stage, qint64 done, qint64 total) {
        if (progress)
            progress({QString::fromLatin1(stage), done, total});
    };
    Summary s;
    s.counts = counts;
    OfficeBuilder b(seed);
    report("company and users", 0, 1);
    b.company();
    b.users(counts.users, password);
    report("customers", 0, counts.customers);
    const std::vector<qint64> customers = b.customers(counts.customers);
    report("owners, drivers and buses", 0, counts.buses);
    b.owners(counts.owners);
    b.drivers(counts.drivers);
    b.buses(counts.buses);
    maintenanceValues(b.busIds(), seed, kMaintenanceAsOf);
    report("maintenance tickets", 0, 1);
    s.maintenance = maintenanceHistory(seed, kMaintenanceAsOf);

    // The invoicing stores stamp their rows with the user signed in.
    const QString signedIn = gUsername;
    const qint64 lineCountBefore = db::scalar("SELECT COUNT(*) FROM TourItems").toLongLong();
    // A batch of tours per transaction: large enough to write quickly, small
    // enough that a failure is reported near its cause.
    constexpr int kBatch = 250;
    const qint64 span = kFirstTour.daysTo(kLastTour);
    // Regular clients: the first twentieth of the customers lease a third of the tours.
    const int regulars = std::max(1, int(customers.size()) / 20);
    Occupancy busesTaken, driversTaken;
    for (int first = 0; first < counts.tours; first += kBatch) {
        db::Transaction batch;
        for (int i = first; i < std::min(counts.tours, first + kBatch); ++i) {
            const QDate start = kFirstTour.addDays(span * i / counts.tours + b.below(20));
            const qint64 customer =
                customers[size_t(b.chance(33) ? b.below(regulars) : b.below(int(customers.size())))];
            int lines = 1 + b.below(16);
            int buses = b.chance(70) ? 1 : b.chance(65) ? 2 : 3;
            // One tour in a hundred has 150 lines, one 50; a small office has one of each.
            const auto at = [&](int mark) {
                return counts.tours < 100 ? i == counts.tours * mark / 100 : i % 100 == mark;
            };
            if (at(50)) {
                lines = 150;
                buses = 10;
            } else if (at(25)) {
                lines = 50;
                buses = 5;
            }
            QString status = statusFor(b, start);
            std::vector<LineSpec> laid;
            if (status.startsWith(QLatin1String("Quote")))
                laid = b.bookLines(lines, buses, start, nullptr, nullptr);
            else {
                // Booked only on free buses and drivers; a tour that finds no
                // bus free within a few weeks went to another firm.
                for (int week = 0; week < 4 && laid.empty(); ++week)
                    laid = b.bookLines(lines, buses, start.addDays(7 * week), &busesTaken, &driversTaken);
                if (laid.empty()) {
                    status = QStringLiteral("Quote - Closed");
                    laid = b.bookLines(lines, buses, start, nullptr, nullptr);
                }
            }
            const std::vector<QStringList> cells = b.lineCells(laid);
            const QDateTime entered(start.addDays(-20 - b.below(90)), QTime(8 + b.below(9), b.below(60)));
            const qint64 tour = b.saveTour(customer, status, cells, entered);
            if (status.startsWith(QLatin1String("Con"))) {
                gUsername = b.someUser();
                const std::vector<qint64> written = b.invoiceDaily(tour, customer, cells);
                s.invoices += qint64(written.size());
                if (!written.empty())
                    s.payments += b.payInvoices(tour, kSettledBefore);
            }
        }
        batch.commit();
        report("tours", std::min(counts.tours, first + kBatch), counts.tours);
    }
    s.busLines = db::scalar("SELECT COUNT(*) FROM TourItems").toLongLong() - lineCountBefore;
    // The stages below read the tours back. PostgreSQL has gathered no
    // statistics on tables this new yet, and without them it plans a read of
    // every line for every line (hours on a full office).
    if (db::gConn().engine() == db::Engine::PostgreSQL)
        analyzeOffice();
    report("manual invoices", 0, 1);
    const ManualInvoices manual = generateManualInvoices(seed, kSettledBefore);
    s.invoices += manual.invoices;
    s.payments += manual.payments;
    gUsername = signedIn;

    report("route legs", 0, 1);
    s.routeStops = generateRouteLegs(seed);
    report("co-driver assignments", 0, 1);
    s.coDriverAssignments = generateCoDriverAssignments(seed);

    // What is older than the last weeks was sent to the accounting package.
    report("accounting books", 0, 1);
    if (ledger) {
        const Books books = postToBooks(*ledger, kBooksSince, kSentBefore, kPaymentsSentBefore, seed);
        s.sentInvoices = books.invoices;
        s.sentPayments = books.payments;
    }
    report("done", 1, 1);
    return s;
}

} // namespace gendata
