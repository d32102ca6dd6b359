// The accounting sync screen on the ten-year office: opening it loads its
// five work lists, each with one statement, beside those five statements read
// raw, at two amounts of pending work.
#include "Bench.h"

#include "accounting_sync/FrmQBSync.h"
#include "platform/db/Database.h"

namespace {

// The five statements the screen's lists stand beside, read in this order. Only the second holds a
// '?', so the loop below binds datedBefore to it alone and runs the other four with no parameters.
const char* const kRawLists[] = {
    "SELECT Invoice.ID,Tour.TourName,Customer.Name,Invoice.InvoiceDate,Invoice.DueDate,Invoice.InvoiceTotal,"
    "Invoice.Paid,Invoice.Type,Invoice.Notes,Invoice.QBID,Invoice.NeedsUpdated,Invoice.GJQBID FROM Invoice "
    "LEFT JOIN Tour ON Invoice.TourID = Tour.ID LEFT JOIN Customer ON Invoice.CustomerID = Customer.ID "
    "WHERE Invoice.NeedsUpdated > '' AND NOT (Invoice.QBID = '' OR Invoice.QBID IS NULL) "
    "AND Invoice.QBID <> 'Pre-Import' ORDER BY UPPER(COALESCE(Customer.Name, '')),UPPER(COALESCE(Tour.TourName, '')),"
    "Invoice.ID",
    "SELECT Invoice.ID,Tour.TourName,Customer.Name,Invoice.InvoiceDate,Invoice.DueDate,Invoice.InvoiceTotal,"
    "Invoice.Paid,Invoice.Type,Invoice.Notes,Invoice.QBID,Invoice.NeedsUpdated,Invoice.GJQBID FROM Invoice "
    "LEFT JOIN Tour ON Invoice.TourID = Tour.ID LEFT JOIN Customer ON Invoice.CustomerID = Customer.ID "
    "WHERE (Invoice.QBID = '' OR Invoice.QBID IS NULL) AND Invoice.InvoiceDate IS NOT NULL "
    "AND Invoice.InvoiceDate <= ? ORDER BY UPPER(COALESCE(Customer.Name, '')),UPPER(COALESCE(Tour.TourName, '')),"
    "Invoice.ID",
    "SELECT InvoiceID, QBID, GJQBID FROM QBInvoicesToBeDeleted ORDER BY InvoiceID",
    "SELECT InvoicePayments.ID AS PaymentID,Customer.Name,InvoicePayments.InvoiceID,InvoicePayments.PaymentDate,"
    "InvoicePayments.Amount,InvoicePayments.PaymentMethod,InvoicePayments.Note,InvoicePayments.QBID "
    "FROM InvoicePayments LEFT JOIN Invoice ON InvoicePayments.InvoiceID = Invoice.ID LEFT JOIN Customer ON "
    "Invoice.CustomerID = Customer.ID WHERE (InvoicePayments.QBID = '' OR InvoicePayments.QBID IS NULL) "
    "AND InvoicePayments.Amount >= 0 ORDER BY UPPER(COALESCE(Customer.Name, '')),InvoicePayments.PaymentDate,"
    "InvoicePayments.ID",
    "SELECT PaymentID, QBID FROM QBPaymentsToBeDeleted ORDER BY PaymentID",
};

} // namespace

ZV_BENCH_SCENARIO("accounting sync: open the screen, five work lists (unsent invoices and payments)", 2.0, 1000,
                  10000)
{
    // Opened before the transaction is begun, so the transaction and the updates below act on the
    // office database.
    bench::openOfficeDatabase();
    // The latest invoices and payments made unsent for the run, rolled back after it.
    db::Transaction pending;
    // Half the run size goes to each table. For a size of 1000, the 500 highest IDs in Invoice and
    // the 500 highest in InvoicePayments lose their QBID.
    const int half = run.size() / 2;
    // Clearing QBID puts these invoices in the second list, whose WHERE takes rows with a NULL or
    // empty QBID.
    db::execute("UPDATE Invoice SET QBID = NULL WHERE ID IN (SELECT ID FROM Invoice ORDER BY ID DESC LIMIT ?)", {half});
    // Payments with a cleared QBID reach the fourth list only if their Amount is at least 0.
    db::execute("UPDATE InvoicePayments SET QBID = NULL WHERE ID IN "
                "(SELECT ID FROM InvoicePayments ORDER BY ID DESC LIMIT ?)",
                {half});
    // Bound to the second list's date limit, so unsent invoices dated up to a month ahead of today
    // still count.
    const QDate datedBefore = QDate::currentDate().addMonths(1);
    // Counts every unsent invoice and payment, not only the ones cleared above, so rows that were
    // already unsent raise the shown size too.
    run.setShownSize(db::scalar("SELECT COUNT(*) FROM Invoice WHERE QBID IS NULL OR QBID = ''").toLongLong()
                     + db::scalar("SELECT COUNT(*) FROM InvoicePayments WHERE QBID IS NULL OR QBID = ''").toLongLong());
    // The screen is built outside the timed part, so the measured runs time only Form_Load.
    accounting_sync::FrmQBSync screen;
    run.raw([&] {
        // Each pass builds and runs every statement afresh, and reads each row as it comes.
        for (const char* sql : kRawLists) {
            db::Query q(QString::fromLatin1(sql),
                        QString::fromLatin1(sql).contains('?') ? db::Params{datedBefore} : db::Params{});
            q.exec();
            // Every column of every row is fetched by position from the underlying query and then
            // dropped, so the raw pass pays the whole fetch.
            while (q.next())
                for (int c = 0, n = q.raw().record().count(); c < n; ++c)
                    q.raw().value(c);
        }
    });
    // Each measured run calls Form_Load again on the same screen object.
    run.measure([&] { screen.Form_Load(); });
}
