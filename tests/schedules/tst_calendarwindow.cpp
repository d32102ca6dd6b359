#include "platform/db/Database.h"
#include "schedules/CalendarDriverStore.h"
#include "schedules/CalendarStore.h"
#include "support/Fixture.h"
#include "tours/TourData.h"

#include <functional>

using namespace tourdata;
using schedules::Statement;

namespace {

// A row's stored dates: a date, a date and time, ISO text with a "T", or NULL.
struct Dates {
    const char* name;
    QVariant start;
    QVariant end;
};

const QVariant kNull;

// Dates as other writers may leave them, around the window of 3/15/2025
// (2/1/2025 to 6/30/2025); every table holds each of them once.
const std::vector<Dates> kRows = {
    {"inside", QDate(2025, 3, 10), QDate(2025, 3, 20)},
    {"first day only", QDate(2025, 2, 1), QDate(2025, 2, 1)},
    {"ends the day before", QDate(2025, 1, 20), QDate(2025, 1, 31)},
    {"starts the day after", QDate(2025, 7, 1), QDate(2025, 7, 3)},
    {"starts on the last day at 18:30", QDateTime(QDate(2025, 6, 30), QTime(18, 30)),
     QDateTime(QDate(2025, 7, 2), QTime(8, 0))},
    {"ends on the first day at 06:00", QStringLiteral("2025-01-25T07:00:00"),
     QStringLiteral("2025-02-01T06:00:00")},
    {"ends before it starts", QDate(2025, 4, 10), QDate(2025, 4, 1)},
    {"no start", kNull, QDate(2025, 3, 1)},
    {"no end", QDate(2025, 3, 1), kNull},
    {"seven years", QDate(2019, 1, 1), QDate(2025, 12, 31)},
};

// The chosen days: the window above, one that only the long row reaches,
// and windows in the first and in the last year a date box takes: one ending
// 12/31/9999 and one reaching past it.
const QDate kDays[] = {QDate(2025, 3, 15), QDate(2021, 6, 15), QDate(1, 2, 15),
                       QDate(9999, 8, 15), QDate(9999, 9, 15), QDate(9999, 11, 15)};

// The window's own test, by calendar day: starts on or before the last day,
// ends on or after the first.
bool meets(const Dates& d, const schedules::CalendarWindow& w)
{
    const QDate start = db::toDate(d.start);
    const QDate end = db::toDate(d.end);
    return start.isValid() && end.isValid() && start <= w.lastDay && end >= w.firstDay;
}

// The rows a statement returns, each by the name of its dates (and, for a
// line, its tour's name), sorted; a failing statement gives its error.
QStringList rowsOf(const Statement& s, const std::function<QString(const db::Row&)>& key)
{
    QStringList out;
    try {
        db::Statement q(s.sql);
        q.run(s.params);
        while (q.next())
            out << key(q.row());
    } catch (const db::Error& e) {
        out << QStringLiteral("failed: ") + e.text();
    }
    out.sort();
    return out;
}

enum class Windowed {
    BusContracts,
    BusQuotes,
    RouteStops,
    DriverLines,
    DriverQuotes,
    DriverLegs,
    CoDriverSpans
};

} // namespace

// Every windowed statement of the calendars returns exactly the rows whose
// own dates meet the window, whatever dates the tables hold: a time of day,
// NULL, an end before the start, a span of thousands of years.
class TestCalendarWindow : public QObject {
    Q_OBJECT

    qint64 m_bus = 0, m_driver = 0, m_contract = 0, m_quote = 0;
    std::vector<Dates> m_rows = kRows;

    // Each row of dates as a line of the contract and of the quote (line n
    // for the n-th row), a stop of the contract's route and a co-driver span.
    void addRows(int index, const Dates& d)
    {
        for (const qint64 tour : {m_contract, m_quote})
            db::insertRow("TourItems", {{"ID", index},
                                        {"TourID", tour},
                                        {"BusID", m_bus},
                                        {"DriverID", m_driver},
                                        {"StartDate", d.start},
                                        {"EndDate", d.end}});
        db::insertRow("TourRoute", {{"TourID", m_contract},
                                    {"BusID", m_bus},
                                    {"Row", index},
                                    {"CityState", QString::fromLatin1(d.name)},
                                    {"StartDate", d.start},
                                    {"EndDate", d.end}});
        db::insert("CoDriverData", {{"DriverID", m_driver},
                                    {"CoDriverID", m_driver},
                                    {"TourID", m_contract},
                                    {"StartDate", d.start},
                                    {"EndDate", d.end},
                                    {"Notes", QString::fromLatin1(d.name)}});
    }

    QString lineName(const db::Row& r) const
    {
        return r.text("TourName") + ": " +
               QString::fromLatin1(m_rows.at(size_t(r.integer("ItemID") - 1)).name);
    }

    // The statement of that kind for a window, how its rows are named, and
    // the tours whose lines it takes (none: the rows are named by their dates alone).
    struct Case {
        Statement statement;
        std::function<QString(const db::Row&)> key;
        QStringList tours;
    };
    Case statementOf(Windowed kind, const schedules::CalendarWindow& w) const
    {
        const auto line = [this](const db::Row& r) { return lineName(r); };
        const auto stop = [this](const db::Row& r) {
            return QString::fromLatin1(m_rows.at(size_t(r.integer("Row") - 1)).name);
        };
        const auto named = [](const char* column) {
            return [column](const db::Row& r) { return r.text(column); };
        };
        switch (kind) {
        case Windowed::BusContracts:
            return {schedules::busBookingStatements(w, true)[0], line, {"Contract"}};
        case Windowed::BusQuotes:
            return {schedules::busBookingStatements(w, true)[1], line, {"Quote"}};
        case Windowed::RouteStops:
            return {schedules::routeStopsStatement(w), stop, {}};
        case Windowed::DriverLines:
            return {schedules::driverScheduleStatements(w)[0], line, {"Contract", "Quote"}};
        case Windowed::DriverQuotes:
            return {schedules::driverScheduleStatements(w)[1], line, {"Quote"}};
        case Windowed::DriverLegs:
            return {schedules::driverScheduleStatements(w)[2], named("CityState"), {}};
        case Windowed::CoDriverSpans:
            return {schedules::driverScheduleStatements(w)[3], named("Notes"), {}};
        }
        return {};
    }

private slots:
    void initTestCase()
    {
        ZV_FRESH_DATABASE();
        m_bus = addBus("Coach");
        m_driver = addDriver("Amy");
        const qint64 acme = addCustomer("Acme");
        m_contract = addTour(acme, "Contract", "Contract - Signed");
        m_quote = addTour(acme, "Quote", "Quote - Active");
        for (size_t i = 0; i < kRows.size(); ++i)
            addRows(int(i) + 1, kRows[i]);
    }

    void rowsAreThoseOfTheWindowsOwnTest_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariant>("start");
        QTest::addColumn<QVariant>("end");
        // One more row in every table, that moves the longest span held.
        const Dates absurd[] = {{"nothing more", kNull, kNull},
                                {"a line to 12/31/9999", QDate(2025, 5, 1), QDate(9999, 12, 31)},
                                {"a line to 2/28/9027", QDate(2027, 2, 1), QDate(9027, 2, 28)},
                                {"a line from 1/1/0001", QDate(1, 1, 1), QDate(2025, 5, 5)}};
        const std::pair<Windowed, const char*> kinds[] = {
            {Windowed::BusContracts, "bus contracts"},   {Windowed::BusQuotes, "bus quotes"},
            {Windowed::RouteStops, "route stops"},       {Windowed::DriverLines, "driver lines"},
            {Windowed::DriverQuotes, "driver quotes"},   {Windowed::DriverLegs, "driver legs"},
            {Windowed::CoDriverSpans, "co-driver spans"}};
        for (const Dates& a : absurd)
            for (const auto& [kind, name] : kinds)
                QTest::addRow("%s, %s", name, a.name) << int(kind) << a.start << a.end;
    }
    void rowsAreThoseOfTheWindowsOwnTest()
    {
        QFETCH(int, kind);
        QFETCH(QVariant, start);
        QFETCH(QVariant, end);
        db::Transaction rolledBack; // never committed: the next case starts from the table above
        m_rows = kRows;
        if (!start.isNull()) {
            m_rows.push_back({"the absurd row", start, end});
            addRows(int(m_rows.size()), m_rows.back());
        }
        for (const QDate& day : kDays) {
            const schedules::CalendarWindow w = schedules::calendarWindow(day);
            const Case c = statementOf(Windowed(kind), w);
            QStringList expected;
            for (const Dates& d : m_rows) {
                if (!meets(d, w))
                    continue;
                if (c.tours.isEmpty())
                    expected << QString::fromLatin1(d.name);
                for (const QString& tour : c.tours)
                    expected << tour + ": " + QString::fromLatin1(d.name);
            }
            expected.sort();
            const QStringList rows = rowsOf(c.statement, c.key);
            QVERIFY2(rows == expected,
                     qPrintable(QStringLiteral("window of %1: %2\nexpected: %3")
                                    .arg(day.toString(Qt::ISODate), rows.join(" | "), expected.join(" | "))));
        }
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestCalendarWindow)
#include "tst_calendarwindow.moc"
