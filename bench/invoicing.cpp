// Invoicing on the ten-year office: the invoice generator's daily run for a
// year-long tour of ten buses, and the payment screen's customer and
// invoice lists, each beside the statements they need.
#include "Bench.h"
#include "OfficeQueries.h"

#include "core/CompanySettings.h"
#include "core/DateProcedures.h"
#include "core/Globals.h"
#include "core/Lookups.h"
#include "gendata/Office.h"
#include "invoicing/DailyGeneration.h"
#include "invoicing/FrmReceivePayment.h"
#include "invoicing/InvoiceStore.h"
#include "invoicing/InvoiceWriter.h"
#include "invoicing/TourLineColumns.h"
#include "platform/PickList.h"
#include "platform/db/Database.h"
#include "tours/FrmRentalEntry.h"

#include <memory>

namespace {

// The office's tour of ten buses leased for `weeks` weeks from its first
// Monday of 2026, made by the tour editor's save the first time it is asked for.
qint64 longTour(int weeks, std::vector<QStringList>* cells, qint64* customer)
{
    const QString name = QStringLiteral("Ten coaches for %1 weeks").arg(weeks);
    gendata::OfficeBuilder office(weeks);
    office.useOffice();
    const std::vector<qint64> buses = office.busIds();
    const std::vector<qint64> drivers = office.driverIds();
    std::vector<gendata::LineSpec> lines;
    for (int b = 0; b < 10; ++b) {
        gendata::LineSpec s;
        s.busId = buses.at(size_t(b) % buses.size());
        s.driverId = drivers.at(size_t(b) % drivers.size());
        s.start = QDate(2026, 1, 5);
        s.end = s.start.addDays(7 * weeks - 1);
        s.busRate = 1100 + 25 * b;
        lines.push_back(s);
    }
    *cells = office.lineCells(lines);
    *customer = db::scalar("SELECT MIN(ID) FROM Customer").toLongLong();
    const QVariant found = db::scalar("SELECT MIN(ID) FROM Tour WHERE TourName = ?", {name});
    if (!found.isNull())
        return found.toLongLong();
    return office.saveTour(*customer, QStringLiteral("Contract - Signed"), *cells,
                           QDateTime(QDate(2025, 11, 3), QTime(9, 0)), name);
}

invoicing::DailyInputs dailyInputs(const std::vector<QStringList>& cells)
{
    invoicing::DailyInputs in;
    in.firstBillDate = QDate(2026, 1, 5);
    in.daysPerBill = 7;
    in.lastDay = in.firstBillDate;
    for (const QStringList& line : cells)
        in.lastDay = std::max(in.lastDay, core::dateFromText(line.value(invoicing::tourline::colEndDate)));
    in.firstDueDate = in.firstBillDate;
    in.taxRate = gTaxRate;
    in.taxable = gTaxable;
    in.busType = [](const QString& busId) { return core::GetBusType(busId); };
    return in;
}

} // namespace

ZV_BENCH_SCENARIO("invoice generator: daily run, 10 buses, 7 days (weeks)", 2.0, 26, 52)
{
    bench::openOfficeDatabase();
    core::LoadCompanySettings();
    std::vector<QStringList> cells;
    qint64 customer = 0;
    const qint64 tour = longTour(run.size(), &cells, &customer);
    const invoicing::DailyInputs in = dailyInputs(cells);
    const auto generate = [&] {
        const auto bills = invoicing::GenerateDailyBills(cells, in);
        invoicing::WriteGeneratedInvoices(tour, customer, invoicing::kDaily, bills);
    };
    // A first run writes the invoices; the measured runs recalculate them, as
    // a change to the tour does.
    generate();
    const bench::DailyRewrite rewrite(tour, invoicing::GenerateDailyBills(cells, in));
    run.raw([&] { rewrite.run(); });
    run.measure(generate);
}

ZV_BENCH_SCENARIO("payments: customer list and a customer's open invoices", 2.0, 10, 100)
{
    bench::openOfficeDatabase();
    bench::TrimmedOffice office(run.size());
    run.setShownSize(db::scalar("SELECT COUNT(*) FROM Customer").toLongLong());
    // The customer with the most open invoices among those kept at both sizes.
    const qint64 customer =
        db::scalar("SELECT CustomerID FROM Invoice WHERE CustomerID - (CustomerID / 100) * 100 < 10 "
                   "AND ABS(COALESCE(InvoiceTotal, 0) - COALESCE(Paid, 0)) >= 0.005 "
                   "GROUP BY CustomerID ORDER BY COUNT(*) DESC, CustomerID LIMIT 1")
            .toLongLong();
    std::vector<std::unique_ptr<invoicing::FrmReceivePayment>> screens;
    for (int i = 0; i < 8; ++i)
        screens.push_back(std::make_unique<invoicing::FrmReceivePayment>());
    size_t next = 0;
    run.raw([&] {
        bench::readAll("SELECT ID, Name FROM Customer ORDER BY UPPER(Name) NULLS FIRST, ID");
        bench::readAll("SELECT ID FROM Invoice WHERE CustomerID = ? "
                       "AND ABS(COALESCE(InvoiceTotal, 0) - COALESCE(Paid, 0)) >= 0.005 ORDER BY ID",
                       {customer});
    });
    run.measure([&] {
        invoicing::FrmReceivePayment& screen = *screens.at(next++);
        screen.Form_Load();
        screen.cmbCustomer->setCurrentId(QString::number(customer));
        screen.FillInvoices();
    });
}
