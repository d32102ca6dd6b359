// The maintenance navigator's Find with no criteria over the ten-year office:
// every ticket of the last two years (the older ones and their actions
// removed inside a transaction that is rolled back) and of all ten, beside
// its one statement read through db::select.
#include "Bench.h"
#include "OfficeQueries.h"

#include "gendata/Office.h"
#include "maintenance/FrmServologNavigator.h"
#include "platform/Grid.h"
#include "platform/db/Database.h"

ZV_BENCH_SCENARIO("maintenance navigator: Find with no criteria (tickets; years 2, 10)", 2.0, 2, 10)
{
    bench::openOfficeDatabase();
    db::Transaction trimmed; // never committed: the office stays as generated
    if (run.size() < 10) {
        const QDate from = gendata::kMaintenanceAsOf.addYears(-run.size());
        db::execute("DELETE FROM ServologAction WHERE TicketID IN "
                    "(SELECT ID FROM ServologTicket WHERE TicketDate < ?)",
                    {from});
        db::execute("DELETE FROM ServologTicket WHERE TicketDate < ?", {from});
    }
    const qint64 tickets = db::scalar("SELECT COUNT(*) FROM ServologTicket").toLongLong();
    if (tickets == 0)
        throw std::runtime_error("the office has no maintenance tickets");
    run.setShownSize(tickets);
    maintenance::FrmServologNavigator form;
    form.resize(1200, 800);
    form.show();
    run.raw([] {
        bench::readAll(
            "SELECT SV.ID AS SVID, SV.BusID AS BusID, SV.DriverID AS DriverID, SV.AddDriverID AS AddDriverID,"
            " SV.TicketDate, SV.Miles, SV.Location, SV.Priority, SV.Status, SV.Description, SV.EnteredBy,"
            " SV.EnteredDate, SV.EditedBy, SV.EditedDate, Bus.Name AS BusName, D1.Name AS Driver,"
            " D2.Name AS AddDriver"
            " FROM ServologTicket SV LEFT JOIN Bus ON SV.BusID = Bus.ID"
            " LEFT JOIN Driver D1 ON SV.DriverID = D1.ID LEFT JOIN Driver D2 ON SV.AddDriverID = D2.ID"
            " ORDER BY SV.ID DESC");
    });
    run.measure([&] {
        form.UpdateGrids();
        if (form.vsfgTickets->rows() != tickets + 1)
            throw std::runtime_error("Find did not list every ticket");
    });
}
