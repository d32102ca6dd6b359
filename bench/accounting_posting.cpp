// Posting new invoices to the books on the ten-year office: Send New
// Invoices over 100 and 1,000 ticked rows into a fresh ledger file, beside
// the raw statements of those invoices (each read again at its turn, then its
// lines). Each run's writes to the office are rolled back, so every run posts
// the same rows. The leases are posted as coach lines, so that each invoice
// has its journal entry.
#include "Bench.h"
#include "OfficeQueries.h"

#include "accounting_sync/PostingRuns.h"
#include "accounting_sync/SyncStore.h"
#include "accounting_sync/WorkRows.h"
#include "core/CompanySettings.h"
#include "core/Globals.h"
#include "platform/accounting/AccountingKit.h"
#include "platform/accounting/AccountingLedger.h"
#include "platform/db/Database.h"

#include <QTemporaryDir>

#include <memory>

namespace {

namespace Col = accounting_sync::InvoiceCol;

// The work-list rows of the office's last `count` invoices that have lines,
// built as the new-invoice list builds them, unsent and ticked.
std::vector<QStringList> tickedInvoiceRows(int count)
{
    std::vector<QStringList> rows;
    const auto found =
        db::select("SELECT Invoice.ID FROM Invoice "
                   "WHERE EXISTS (SELECT 1 FROM InvoiceItems WHERE InvoiceItems.InvoiceID = Invoice.ID) "
                   "ORDER BY Invoice.ID DESC LIMIT ?",
                   {count});
    accounting_sync::ListedRecord record(accounting_sync::WorkList::Invoices);
    for (const db::Row& r : found) {
        QStringList key(Col::Count);
        key[Col::Invoice] = r.text("ID");
        QStringList cells = record.read(key).value();
        cells[Col::Transfer] = "True";
        cells[Col::NeedsUpdated].clear();
        cells[Col::QBRef].clear();
        cells[Col::GJQBRef].clear();
        rows.push_back(cells);
    }
    return rows;
}

const char* const kInvoiceAgain =
    "SELECT Invoice.ID,Tour.TourName,Customer.Name,Invoice.InvoiceDate,Invoice.DueDate,Invoice.InvoiceTotal,"
    "Invoice.Paid,Invoice.Type,Invoice.Notes,Invoice.QBID,Invoice.NeedsUpdated,Invoice.GJQBID FROM Invoice "
    "LEFT JOIN Tour ON Invoice.TourID = Tour.ID LEFT JOIN Customer ON Invoice.CustomerID = Customer.ID "
    "WHERE Invoice.ID = ?";

} // namespace

ZV_BENCH_SCENARIO("accounting sync: send new invoices (ticked rows)", 0, 100, 1000)
{
    bench::openOfficeDatabase();
    core::LoadCompanySettings();
    gQBOwnerAccountSuffix = "Owner Payable:";
    gQBAccountDefault = "Lease Income";
    gQBAccountTrailer = "Trailer Income";
    gQBAccountEngine = "Engine Income";
    const std::vector<QStringList> cells = tickedInvoiceRows(run.size());
    run.setShownSize(qint64(cells.size()));
    if (cells.empty())
        return;

    QTemporaryDir dir;
    int books = 0;
    std::unique_ptr<platform::accounting::Ledger> ledger;
    std::unique_ptr<platform::accounting::Kit> kit;
    std::unique_ptr<db::Transaction> writes;
    accounting_sync::TextRows rows;
    const auto fresh = [&] {
        writes.reset(); // undoes the stored ids
        kit.reset();
        ledger = platform::accounting::Ledger::open("Driver=SQLite;Database=" +
                                                    dir.filePath(QString("books-%1.db").arg(++books)));
        kit = std::make_unique<platform::accounting::Kit>(*ledger);
        writes = std::make_unique<db::Transaction>();
        // The generator bills leases under one account of its own; as coach
        // lines they give owner-commission journals, as the office's do.
        db::execute("UPDATE InvoiceItems SET Acct = 'Truck' WHERE Acct = 'Truck and Trailer Lease' "
                    "AND InvoiceID >= ?",
                    {cells.back()[accounting_sync::InvoiceCol::Invoice].toLongLong()});
        rows = accounting_sync::TextRows(cells);
    };
    fresh();
    run.after([&] {
        // Every row must have gone through, or the figures measure less than they say.
        for (int r = 0; r < rows.count(); ++r)
            if (rows.cell(r, accounting_sync::InvoiceCol::Result) != accounting_sync::kSuccessful)
                qWarning("row %d: %s", r, qPrintable(rows.cell(r, accounting_sync::InvoiceCol::Result)));
        fresh();
    });
    run.raw([&] {
        for (const QStringList& r : cells) {
            bench::readAll(kInvoiceAgain, {r[Col::Invoice].toLongLong()});
            bench::readAll(
                "SELECT InvoiceItems.*, Bus.Name, Owner.Name AS OwnerName, TourItems.Commission, "
                "TourItems.CommissionPerMonth, TourItems.BusRate FROM InvoiceItems "
                "LEFT JOIN Bus ON InvoiceItems.BusID = Bus.ID LEFT JOIN Owner ON Bus.OwnerID = Owner.ID "
                "LEFT JOIN TourItems ON InvoiceItems.TourID = TourItems.TourID "
                "AND InvoiceItems.BusID = TourItems.BusID WHERE InvoiceID = ? ORDER BY Row",
                {r[Col::Invoice].toLongLong()});
        }
    });
    run.measure([&] { accounting_sync::sendNewInvoices(*kit, rows); });
    writes.reset();
}
