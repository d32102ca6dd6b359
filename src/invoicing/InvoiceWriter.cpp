/*
 * Collects the bills of one generator run and writes them in a single transaction, reusing the
 * tour's listed invoices of the kind before adding new ones. The constructor builds the Run, which
 * holds the transaction, then lists the invoices for reuse and clears their lines. write only
 * keeps the bills that have lines. finish gives the listed numbers to the first bills, stores
 * every bill, lists and deletes the surplus, commits, and then releases the Run, so it has to be
 * the writer's last call.
 */
#include "invoicing/InvoiceWriter.h"

#include "platform/TextFormat.h"
#include "platform/db/Database.h"

#include <algorithm>

namespace invoicing {

namespace {
// Every line of the deletion messages ends with a carriage return and line feed.
const QString kCrLf = QStringLiteral("\r\n");
// Money pattern passed to FormatNumber: a dollar sign, grouped thousands and two decimals.
const QString kListMoney = QStringLiteral("$#,##0.00");
} // namespace

QString DeletedInvoicesMessage(const std::vector<Invoice>& invoices)
{
    // An empty list gives an empty string, which the header defines as nothing of the kind
    // removed.
    if (invoices.empty())
        return {};
    QString text =
        QStringLiteral(
            "The following invoices will be deleted from Zelvanto and marked to be removed from QB:") +
        kCrLf;
    // Each invoice is one tab-indented row: its number, its month/day/year date and its total.
    for (const Invoice& i : invoices)
        text += '\t' + QString::number(i.id) + '\t' + i.invoiceDate.toString(QStringLiteral("MM/dd/yyyy")) +
                '\t' + platform::FormatNumber(i.invoiceTotal, kListMoney) + kCrLf;
    return text;
}

QString DeletedPaymentsMessage(const std::vector<Payment>& payments)
{
    if (payments.empty())
        return {};
    QString text =
        QStringLiteral(
            "The following payments will be deleted from Zelvanto and marked to be removed from QB:") +
        kCrLf;
    // Payments are listed by date and amount only, with no invoice number.
    for (const Payment& p : payments)
        text += '\t' + p.paymentDate.toString(QStringLiteral("MM/dd/yyyy")) + '\t' +
                platform::FormatNumber(p.amount, kListMoney) + kCrLf;
    return text;
}

QString RecreatedNote()
{
    // Stamped with the current time. Run calls this once, so every invoice rewritten in a run
    // carries the same text.
    return QStringLiteral("Invoice Recreated: ") + platform::FormatGeneralDate(QDateTime::currentDateTime());
}

struct GeneratedInvoiceWriter::Run {
    Run(qint64 tour, qint64 customer, const QString& kind)
        : tourId(tour)
        , customerId(customer)
        , type(kind)
    {}
    qint64 tourId;
    qint64 customerId;
    QString type;
    QString note = RecreatedNote(); // one stamp for the whole run
    // Lives as long as the Run; finish commits it before releasing the Run.
    db::Transaction transaction;
    std::vector<GeneratedBill> bills; // those with lines, in order
};

// m_run is built before the body runs, so the run's transaction object exists before the listing
// and the line deletions.
GeneratedInvoiceWriter::GeneratedInvoiceWriter(qint64 tourId, qint64 customerId, const QString& type)
    : m_run(std::make_unique<Run>(tourId, customerId, type))
{
    fillWorkList(tourId, type);
    deleteGeneratedLines(tourId, type);
}

GeneratedInvoiceWriter::~GeneratedInvoiceWriter() = default;

// The bill is copied into the run. The lines pointer set in finish points into this stored copy,
// not into the caller's bill.
void GeneratedInvoiceWriter::write(const GeneratedBill& bill)
{
    if (!bill.lines.empty())
        m_run->bills.push_back(bill);
}

GeneratedRun GeneratedInvoiceWriter::finish()
{
    Run& r = *m_run;
    // The bills take the listed invoices lowest number first, then new ones;
    // all are written together, so a run costs the same few statements
    // whatever its number of bills.
    const std::vector<qint64> listed = listedInvoices(r.tourId, r.type);
    // With 3 listed and 5 bills, 3 are reused and 2 are new. With 4 listed and 2 bills, 2 are
    // reused and the other 2 stay behind as surplus.
    const size_t reused = std::min(listed.size(), r.bills.size());
    takeListedInvoices(r.tourId, r.type,
                       std::vector<qint64>(listed.begin(), listed.begin() + qsizetype(reused)));
    std::vector<InvoiceWithLines> invoices;
    invoices.reserve(r.bills.size());
    for (size_t k = 0; k < r.bills.size(); ++k) {
        const GeneratedBill& bill = r.bills[k];
        InvoiceWithLines w;
        w.invoice.tourId = r.tourId;
        w.invoice.customerId = r.customerId;
        w.invoice.invoiceDate = bill.due;
        w.invoice.dueDate = bill.due;
        w.invoice.subTotal = bill.subTotal;
        w.invoice.tax = bill.tax;
        // The total comes from the bill's own tax and subtotal; it is not summed again from the
        // lines.
        w.invoice.invoiceTotal = bill.tax + bill.subTotal;
        w.invoice.type = r.type;
        // Bills past the reused count keep the default id and get no note.
        if (k < reused) {
            w.invoice.id = listed[k];
            w.invoice.notes = r.note;
        }
        // Points into r.bills, which does not change again before the Run is released, so the
        // pointer stays valid through storeRunInvoices.
        w.lines = &bill.lines;
        invoices.push_back(std::move(w));
    }
    storeRunInvoices(invoices);

    GeneratedRun result;
    for (const InvoiceWithLines& w : invoices)
        result.written.push_back(w.invoice.id);
    // The surplus is listed before deleteSurplusInvoices runs, so the messages can still name the
    // invoices and payments being removed.
    const SurplusListing surplus = listSurplusInvoices(r.tourId, r.type);
    result.invoicesMessage = DeletedInvoicesMessage(surplus.invoices);
    result.paymentsMessage = DeletedPaymentsMessage(surplus.payments);
    result.deleted = deleteSurplusInvoices(r.tourId, r.type);
    r.transaction.commit();
    // Destroys the Run and its already committed transaction.
    m_run.reset();
    return result;
}

} // namespace invoicing
