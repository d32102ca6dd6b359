// The tour editor's load of a tour: its header, every bus line through the
// grid, beside the two statements that read them.
#include "Bench.h"

#include "platform/db/Database.h"
#include "tours/FrmRentalEntry.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

qint64 g_sink = 0;

// A contracted tour of `lines` bus lines with drivers, rates and pickup texts.
qint64 makeTour(int lines)
{
    const qint64 customer = db::insert("Customer", {{"Name", "Bench Band"}, {"Inactive", 0}});
    const qint64 bus = db::insert("Bus", {{"Name", "Coach 1"}, {"Inactive", 0}});
    const qint64 driver = db::insert("Driver", {{"Name", "Pat Driver"}, {"Inactive", 0}});
    const qint64 tour = db::insert(
        "Tour", {{"CustomerID", customer}, {"TourName", "Bench Tour"}, {"Status", "Contract - Signed"}});
    db::Transaction t;
    db::Statement add(
        "INSERT INTO TourItems (ID, TourID, BusID, DriverID, StartDate, EndDate, BusRate, "
        "BusRateType, BusTotal, BusContract, DriverRate, DriverTotal, DriverDriver, "
        "PickupLocation, PickupNotes, TourBudget) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (int k = 1; k <= lines; ++k) {
        const QDate start = QDate(2024, 1, 1).addDays(7 * k);
        add.run({k, tour, bus, driver, start, start.addDays(6), 1250, "Per Day", 8750, 1, 300, 2100, 1,
                 "Arena " + QString::number(k), "Gate 4\nask for Sam", 10850});
    }
    t.commit();
    return tour;
}

// The two statements alone, every column read by position.
void readTour(qint64 tour)
{
    for (const char* sql :
         {"SELECT * FROM Tour WHERE ID = ?",
          "SELECT TourItems.*, Bus.Name AS BusName, Driver.Name AS DvrName, AddDriver.Name AS AddDvrName "
          "FROM TourItems LEFT JOIN Bus ON TourItems.BusID = Bus.ID "
          "LEFT JOIN Driver ON TourItems.DriverID = Driver.ID "
          "LEFT JOIN Driver AS AddDriver ON TourItems.AddDriverID = AddDriver.ID "
          "WHERE TourItems.TourID = ? ORDER BY TourItems.ID"}) {
        QSqlQuery q(db::gConn().database());
        q.setForwardOnly(true);
        q.prepare(sql);
        q.addBindValue(tour);
        q.exec();
        const int columns = q.record().count();
        while (q.next())
            for (int i = 0; i < columns; ++i)
                g_sink += q.value(i).toString().size();
    }
}

} // namespace

ZV_BENCH_SCENARIO("tour editor: load a tour (lines)", 0, 30, 150)
{
    const qint64 tour = makeTour(run.size());
    tours::FrmRentalEntry editor;
    editor.Form_Load();
    const QString id = QString::number(tour);
    run.raw([&] { readTour(tour); });
    run.measure([&] { editor.FillForm(id); });
}
