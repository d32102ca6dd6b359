// The route editor's scenarios.

#include "Bench.h"
#include "OfficeQueries.h"

#include "platform/db/Database.h"
#include "schedules/FrmRouteEntry.h"

#include <QTemporaryDir>

#include <memory>
#include <vector>

ZV_BENCH_SCENARIO("route editor: open (tour lists, empty grid)", 2.0, 10, 100)
{
    bench::openOfficeDatabase();
    bench::TrimmedOffice office(run.size());
    run.setShownSize(office.tours());
    // No place list: the load is the lists and the grid, not the reading of a gazetteer.
    QTemporaryDir data;
    qputenv("ZELVANTO_DATA", data.path().toLocal8Bit());
    // Made beforehand: the timing is the load, not the making of the widgets.
    std::vector<std::unique_ptr<schedules::FrmRouteEntry>> editors;
    for (int i = 0; i < 8; ++i)
        editors.push_back(std::make_unique<schedules::FrmRouteEntry>());
    size_t next = 0;
    run.raw([] {
        bench::readAll("SELECT Customer.Name AS CustomerName, Tour.ID, Tour.TourName FROM Tour "
                       "LEFT JOIN Customer ON Tour.CustomerID = Customer.ID "
                       "ORDER BY UPPER(Customer.Name) NULLS FIRST, UPPER(Tour.TourName) NULLS FIRST, Tour.ID");
    });
    run.measure([&] { editors.at(next++)->Form_Load(); });
    qunsetenv("ZELVANTO_DATA");
}
