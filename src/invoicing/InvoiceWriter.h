#pragma once

#include "invoicing/InvoiceStore.h"

#include <QDate>
#include <QString>

#include <memory>
#include <vector>

// Writes the invoices of one generator run (a scheme of one kind, "Daily" or
// "Monthly", for one tour) with the reuse protocol: the tour's earlier
// invoices of the kind are rewritten lowest number first, more are added
// when the run needs more, and the ones left over are deleted with their
// lines and payments, the posted ones queued for removal from the
// accounting package. The whole run is one transaction: a failure anywhere
// leaves the tour's invoices as they were.
namespace invoicing {

// One bill of a run: its invoice and due date, its lines in order (Rate and
// PriceExt in cents) and its totals.
struct GeneratedBill {
    QDate due;
    std::vector<InvoiceItem> lines;
    double subTotal = 0;
    double tax = 0;
};

// What a completed run removed, as the texts to show once it has committed
// (empty when nothing of the kind was removed).
struct GeneratedRun {
    std::vector<qint64> written; // invoice numbers, in the order of the bills
    std::vector<qint64> deleted; // lowest first
    QString invoicesMessage;     // shown titled "Invoices Deleted"
    QString paymentsMessage;     // shown titled "Payments Deleted"
};

// The two messages listing what a run deletes.
QString DeletedInvoicesMessage(const std::vector<Invoice>& invoices);
QString DeletedPaymentsMessage(const std::vector<Payment>& payments);

// The note a rewritten invoice carries.
QString RecreatedNote();

class GeneratedInvoiceWriter {
public:
    // Begins the run: lists the tour's invoices of the kind for reuse and
    // deletes all their lines of the kind.
    GeneratedInvoiceWriter(qint64 tourId, qint64 customerId, const QString& type);
    ~GeneratedInvoiceWriter(); // rolls back a run that did not finish
    GeneratedInvoiceWriter(const GeneratedInvoiceWriter&) = delete;
    GeneratedInvoiceWriter& operator=(const GeneratedInvoiceWriter&) = delete;

    // Adds the bill to the run; a bill without lines writes nothing and
    // takes no number.
    void write(const GeneratedBill& bill);
    // Writes the bills, in order, as the listed invoices lowest first and
    // then as new ones, deletes what was not reused and commits.
    GeneratedRun finish();

private:
    struct Run;
    std::unique_ptr<Run> m_run;
};

// The whole run for a list of bills (any type holding a GeneratedBill).
template <class Bills>
GeneratedRun WriteGeneratedInvoices(qint64 tourId, qint64 customerId, const QString& type, const Bills& bills)
{
    GeneratedInvoiceWriter writer(tourId, customerId, type);
    for (const GeneratedBill& bill : bills)
        writer.write(bill);
    return writer.finish();
}

} // namespace invoicing
