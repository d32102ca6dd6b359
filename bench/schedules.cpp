// The calendars' fill on the ten-year office: JumpTo over five months in
// the office's first and in its last year at two fleet sizes, beside the raw
// statements read to the end, and a full repaint of the visible grid.
#include "Bench.h"

#include "platform/CalendarGrid.h"
#include "platform/db/Database.h"
#include "schedules/CalendarDriverStore.h"
#include "schedules/CalendarStore.h"
#include "schedules/FrmDriverNavigator.h"
#include "schedules/FrmRouteNavigator.h"
#include "schedules/FrmScheduleNavigator.h"

#include <QApplication>

#include <functional>

namespace {

qsizetype g_sink = 0;
const QDate kBusyDay(2025, 6, 15);

// Keeps `count` buses active (the lowest ids) for the guard's life, inside a
// transaction rolled back at its end. Returns how many are active.
qint64 keepActiveBuses(int count)
{
    db::execute("UPDATE Bus SET Inactive = 1 WHERE ID NOT IN (SELECT ID FROM Bus ORDER BY ID LIMIT ?)", {count});
    db::execute("UPDATE Bus SET Inactive = 0 WHERE ID IN (SELECT ID FROM Bus ORDER BY ID LIMIT ?)", {count});
    return db::scalar("SELECT COUNT(*) FROM Bus WHERE Inactive = 0").toLongLong();
}

void readToTheEnd(const schedules::Statement& s)
{
    db::Statement q(s.sql);
    q.run(s.params);
    while (q.next()) {
        const db::Row r = q.row();
        for (int i = 0; i < r.columnCount(); ++i)
            g_sink += r.value(i).toString().size();
    }
}


// Keeps `count` drivers active (the lowest ids), as keepActiveBuses does for buses.
qint64 keepActiveDrivers(int count)
{
    db::execute("UPDATE Driver SET Inactive = 1 WHERE ID NOT IN (SELECT ID FROM Driver ORDER BY ID LIMIT ?)", {count});
    db::execute("UPDATE Driver SET Inactive = 0 WHERE ID IN (SELECT ID FROM Driver ORDER BY ID LIMIT ?)", {count});
    return db::scalar("SELECT COUNT(*) FROM Driver WHERE Inactive = 0").toLongLong();
}

// The office's first and last years: a window early in it meets as many
// lines as one late in it, and must cost the same.
const QDate kEarlyDay(2017, 6, 15);
const QDate kLateDay(2026, 6, 15);

template <class Form>
void jumpTo(bench::Run& run, Form& form, const QDate& day, const std::function<void()>& raw)
{
    form.resize(1600, 900);
    form.show();
    run.raw(raw);
    run.measure([&] { form.JumpTo(day); });
}

void driverCalendar(bench::Run& run, const QDate& day)
{
    bench::openOfficeDatabase();
    db::Transaction drivers;
    run.setShownSize(keepActiveDrivers(run.size()));
    schedules::FrmDriverNavigator form;
    const schedules::CalendarWindow window = schedules::calendarWindow(day);
    jumpTo(run, form, day, [&] {
        readToTheEnd(schedules::activeDriversStatement());
        for (const schedules::Statement& s : schedules::driverScheduleStatements(window))
            readToTheEnd(s);
    });
}

void routeCalendar(bench::Run& run, const QDate& day)
{
    bench::openOfficeDatabase();
    db::Transaction fleet;
    run.setShownSize(keepActiveBuses(run.size()));
    schedules::FrmRouteNavigator form;
    const schedules::CalendarWindow window = schedules::calendarWindow(day);
    jumpTo(run, form, day, [&] {
        readToTheEnd(schedules::routeBusesStatement());
        readToTheEnd(schedules::routeStopsStatement(window));
    });
}

void busCalendar(bench::Run& run, const QDate& day)
{
    bench::openOfficeDatabase();
    db::Transaction fleet;
    run.setShownSize(keepActiveBuses(run.size()));
    schedules::FrmScheduleNavigator form;
    const schedules::CalendarWindow window = schedules::calendarWindow(day);
    jumpTo(run, form, day, [&] {
        readToTheEnd(schedules::activeBusesStatement());
        for (const schedules::Statement& s : schedules::busBookingStatements(window, true))
            readToTheEnd(s);
    });
}

} // namespace

// Each calendar at a window in the office's first year and in its last.
static const bool g_windowsAdded = [] {
    struct Calendar {
        const char* name;
        const char* rows;
        std::vector<int> sizes;
        void (*body)(bench::Run&, const QDate&);
    };
    const Calendar calendars[] = {{"driver calendar", "active drivers", {75, 150}, driverCalendar},
                                  {"route calendar", "active buses", {100, 200}, routeCalendar},
                                  {"bus calendar", "active buses", {100, 200}, busCalendar}};
    const std::pair<const char*, QDate> windows[] = {{"first year", kEarlyDay}, {"last year", kLateDay}};
    for (const Calendar& c : calendars)
        for (const auto& [label, day] : windows)
            bench::addScenario({QStringLiteral("%1: JumpTo, %2 (%3)").arg(c.name, label, c.rows), c.sizes, 2.0,
                                [body = c.body, day = day](bench::Run& run) { body(run, day); }});
    return true;
}();

ZV_BENCH_SCENARIO("bus calendar: full repaint of the visible grid (active buses)", 0, 100, 200)
{
    bench::openOfficeDatabase();
    db::Transaction fleet;
    run.setShownSize(keepActiveBuses(run.size()));
    schedules::FrmScheduleNavigator form;
    form.resize(1900, 1000);
    form.show();
    form.JumpTo(kBusyDay);
    auto* grid = form.findChild<platform::CalendarGrid*>("vsfgSched");
    grid->resize(1880, 900);
    QApplication::processEvents();
    run.measure([&] { grid->viewport()->repaint(); });
}
