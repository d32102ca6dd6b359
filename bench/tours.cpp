// The tour editor on the ten-year office: opening it (pick lists and the
// tour chooser), loading a tour, saving it, and its invoice and payment
// lists, each beside the statements it needs.
#include "Bench.h"
#include "OfficeQueries.h"

#include "core/Globals.h"
#include "platform/db/Database.h"
#include "tours/FrmRentalEntry.h"
#include "tours/TourStore.h"

#include <QDateTime>

#include <memory>

namespace {

// What the tour editor writes for a tour as it was loaded: its header and
// its bus-line grid, unchanged.
tours::store::TourSave asLoaded(qint64 tourId)
{
    const QString id = QString::number(tourId);
    const auto h = tours::store::tourHeader(id);
    // A missing tour stops the scenario with an exception rather than timing a save of nothing.
    if (!h)
        throw std::runtime_error("no tour " + id.toStdString());
    tours::store::TourSave t;
    t.id = h->id;
    t.customerId = h->customerId;
    // The header carries only the customer's id, so the name is read from Customer separately.
    t.customerName = db::scalar("SELECT Name FROM Customer WHERE ID = ?", {h->customerId}).toString();
    // origTourName and tourName both take the loaded name, so the save is handed an unchanged
    // name.
    t.origTourName = h->tourName;
    t.address1 = h->address1;
    t.address2 = h->address2;
    t.city = h->city;
    t.state = h->state;
    t.zip = h->zip;
    t.contact1 = h->contact1;
    t.phone1 = h->phone1;
    t.fax1 = h->fax1;
    t.email1 = h->email1;
    t.email1a = h->email1a;
    t.contact2 = h->contact2;
    t.phone2 = h->phone2;
    t.fax2 = h->fax2;
    t.email2 = h->email2;
    t.email2a = h->email2a;
    t.cell1 = h->cell1;
    t.cell2 = h->cell2;
    t.tourName = h->tourName;
    t.status = h->status;
    t.notes = h->notes;
    t.totalTourBudget = h->totalTourBudget.toDouble();
    t.includedInContract = h->includedInContract.toDouble();
    t.clientResp = h->clientResp.toDouble();
    t.allInclusive = h->allInclusive;
    // Only each line's cells are kept, in the order tourLines returns them.
    for (const tours::store::TourLine& line : tours::store::tourLines(id))
        t.lines.push_back(line.cells);
    return t;
}

} // namespace

// The office is sized from run.size(), and the size reported for the run is the office's tour
// count.
ZV_BENCH_SCENARIO("tour editor: open (pick lists, tour chooser)", 2.0, 10, 100)
{
    bench::openOfficeDatabase();
    bench::TrimmedOffice office(run.size());
    run.setShownSize(office.tours());
    // Made beforehand: the timing is the load, not the making of the widgets.
    std::vector<std::unique_ptr<tours::FrmRentalEntry>> editors;
    // Eight editors are made, and each measured call takes the next one through next++, so at()
    // throws if more than eight measurements are asked for.
    for (int i = 0; i < 8; ++i)
        editors.push_back(std::make_unique<tours::FrmRentalEntry>());
    size_t next = 0;
    // raw runs the plain list reads beside the measured Form_Load, which includes building the
    // pick lists and the tour chooser.
    run.raw([] { bench::readTourEditorLists(); });
    run.measure([&] { editors.at(next++)->Form_Load(); });
}

ZV_BENCH_SCENARIO("tour editor: FillForm of a tour (lines)", 2.0, 50, 150)
{
    bench::openOfficeDatabase();
    const qint64 tour = bench::tourWithLines(run.size());
    tours::FrmRentalEntry editor;
    // The editor is opened once, outside the timing, and only FillForm is measured, on the same
    // editor each time.
    editor.Form_Load();
    const QString id = QString::number(tour);
    run.raw([&] { bench::readTour(tour); });
    run.measure([&] { editor.FillForm(id); });
}

ZV_BENCH_SCENARIO("tour editor: SaveTour (lines)", 2.0, 50, 150)
{
    bench::openOfficeDatabase();
    const qint64 tour = bench::tourWithLines(run.size());
    // The save payload is built once, before timing, so every raw and measured save writes the
    // same tour.
    const tours::store::TourSave save = asLoaded(tour);
    const bench::TourWrite write(save);
    // A fixed time makes each save, raw and measured, stamp the same moment.
    const QDateTime when(QDate(2026, 11, 2), QTime(9, 0));
    run.raw([&] { write.run(when); });
    run.measure([&] { tours::store::saveTour(save, "bench", when); });
}

ZV_BENCH_SCENARIO("tour editor: invoice and payment lists (invoices)", 2.0, 50, 150)
{
    bench::openOfficeDatabase();
    const qint64 tour = bench::tourWithLines(run.size());
    // The size shown for this scenario is the tour's invoice count, not run.size().
    run.setShownSize(db::scalar("SELECT COUNT(*) FROM Invoice WHERE TourID = ?", {tour}).toLongLong());
    tours::FrmRentalEntry editor;
    editor.Form_Load();
    // The editor is opened and filled with the tour before timing, so only the two grid fills are
    // measured.
    editor.FillForm(QString::number(tour));
    run.raw([&] { bench::readTourInvoicesAndPayments(tour); });
    run.measure([&] {
        editor.FillInvoiceGrid();
        editor.FillPaymentsGrid();
    });
}
