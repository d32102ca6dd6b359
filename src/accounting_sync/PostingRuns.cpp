#include "accounting_sync/PostingRuns.h"

#include "accounting_sync/CustomersAndJobs.h"
#include "accounting_sync/InvoiceLineStore.h"
#include "accounting_sync/JournalPosting.h"
#include "accounting_sync/PostingRules.h"
#include "accounting_sync/RowTurn.h"
#include "accounting_sync/SyncValues.h"
#include "accounting_sync/WorkRows.h"
#include "core/AccountingIds.h"
#include "core/Globals.h"
#include "platform/accounting/AccountingKit.h"
#include "platform/accounting/AccountingLedger.h"


namespace accounting_sync {

namespace {

// What a worked row of the new-invoice list came to.
enum class Outcome { Posted, NoLines, LeftChanged };

// The books hold this invoice, or its journal entry, other than the office
// now has it: nothing is added beside it. The invoice keeps the document's
// id with an empty journal id and stays marked as changed, as a row that
// stopped before its journal entry leaves it, so that Update Existing
// Invoices lists it and rewrites both.
Outcome leaveChanged(WorkRows& rows, int r, qint64 invoiceId, const QString& documentId)
{
    rows.setCell(r, InvoiceCol::QBRef, documentId);
    rows.setCell(r, InvoiceCol::GJQBRef, QString());
    storeDocumentIdBeforeJournal(invoiceId, documentId);
    return Outcome::LeftChanged;
}

// The document as Update Existing Invoices writes it: the item names mapped
// for both kinds, a credit memo's whole tour name as its memo.
platform::accounting::Document asUpdated(platform::accounting::Document doc, DocumentKind kind,
                                         const QString& tour, const std::vector<InvoiceLine>& lines)
{
    doc.memo = updatedMemo(kind, tour);
    for (size_t n = 0; n < lines.size(); ++n)
        doc.lines[n].itemName = itemLine(kind, ItemNaming::Mapped, lines[n], int(n)).name;
    return doc;
}

// One row of the new-invoice list.
Outcome sendInvoiceRow(platform::accounting::Kit& kit, WorkRows& rows, int r)
{
    const QString customer = rows.cell(r, InvoiceCol::Customer);
    const QString tour = rows.cell(r, InvoiceCol::TourName);
    EnsureQBCustomer(kit, customer);
    EnsureQBJob(kit, customer, tour);

    const DocumentKind kind = kindForTotal(toNumber(rows.cell(r, InvoiceCol::Total)));
    const qint32 invoiceId = toKey(rows.cell(r, InvoiceCol::Invoice));
    const QString invoice = QString::number(invoiceId);
    const DocumentHeader header = newDocumentHeader(invoice, customer, tour, rows.cell(r, InvoiceCol::InvoiceDate),
                                                    rows.cell(r, InvoiceCol::DueDate));

    platform::accounting::DocumentObject& doc = kind == DocumentKind::Invoice ? kit.Invoice1 : kit.CreditMemo1;
    doc.Reset();
    doc.RefNumber = header.refNumber;
    doc.CustomerFullName = header.customerFullName;
    doc.TransactionDate = header.transactionDate;
    doc.DueDate = header.dueDate;
    doc.Memo = header.memo;
    doc.TransactionFlag = true;
    const QString entity = doc.CustomerFullName; // the journal lines' entity, as the kit holds it

    const std::vector<InvoiceLine> lines = loadInvoiceLines(invoiceId, kind);
    if (lines.empty())
        return Outcome::NoLines;
    const std::vector<OwnerRow> owners = putItemLines(doc, kind, namingForNewDocument(kind), lines);
    platform::accounting::Ledger& books = kit.ledger();

    // The invoice's own document under its reference (an earlier click's,
    // whose reply may have been lost) is linked when it is the document as it
    // stands now, as this run posts it or as the update writes it; none is
    // added beside it. The books are asked even when an earlier click of this
    // list stored an id: the update may have replaced that one since.
    const bool stored = !rows.cell(r, InvoiceCol::QBRef).isEmpty();
    QString id;
    if (const auto earlier = books.earlierPosting(doc.record())) {
        id = earlier->id;
        if (!books.holds(id, doc.record(), doc.options()) &&
            !books.holds(id, asUpdated(doc.record(), kind, tour, lines), doc.options()))
            return leaveChanged(rows, r, invoiceId, id);
    } else {
        doc.Add();
        id = doc.TransactionId();
    }
    rows.setCell(r, InvoiceCol::QBRef, id);
    if (!stored && !owners.empty()) {
        // The journal follows; until it is stored the invoice stays marked
        // as changed, so the update run replaces the journal should this row stop here.
        rows.setCell(r, InvoiceCol::GJQBRef, QString());
        storeDocumentIdBeforeJournal(invoiceId, id);
    }

    // The journal entry likewise: an entry under its reference whose lines
    // name this job is the invoice's own, linked only when it is the entry
    // the lines give now. Another's under the reference is left alone.
    if (rows.cell(r, InvoiceCol::GJQBRef).isEmpty()) {
        const JournalEntryFields entry = journalEntry(owners, invoice, rows.cell(r, InvoiceCol::InvoiceDate),
                                                      entity, JournalAccounts::fromSettings());
        const auto own = books.journalsFor(entry.refNumber, {entity});
        if (!owners.empty())
            fillJournalEntry(kit, entry);
        if (!own.empty()) {
            if (owners.empty() || own.size() > 1 || !books.holds(own.front().id, kit.JournalEntry1.record()))
                return leaveChanged(rows, r, invoiceId, id);
            rows.setCell(r, InvoiceCol::GJQBRef, own.front().id);
        } else if (!owners.empty()) {
            kit.JournalEntry1.Add();
            rows.setCell(r, InvoiceCol::GJQBRef, kit.JournalEntry1.TransactionId());
        }
    }
    core::SetInvoiceQBIDs(invoice, rows.cell(r, InvoiceCol::QBRef), rows.cell(r, InvoiceCol::GJQBRef));
    return Outcome::Posted;
}

void sendPaymentRow(platform::accounting::Kit& kit, WorkRows& rows, int r)
{
    const qint32 paymentId = toKey(rows.cell(r, PaymentCol::ID));
    const QString payment = QString::number(paymentId);
    if (rows.cell(r, PaymentCol::QBRef).isEmpty()) {
        auto& p = kit.ReceivePayment1;
        p.Reset();
        p.CustomerName = rows.cell(r, PaymentCol::Customer); // the customer itself, never a job
        p.TransactionDate = rows.cell(r, PaymentCol::PaymentDate);
        p.Amount = platform::accounting::toCents(toNumber(rows.cell(r, PaymentCol::Amount)));
        p.Memo = rows.cell(r, PaymentCol::Method) + QStringLiteral(" - ") + rows.cell(r, PaymentCol::Notes);
        p.PaymentFlag = 1;
        p.RefNumber = payment;
        // A payment cannot be changed in the office: one under its reference
        // is this payment posted before only when its figures are the same.
        const auto earlier = kit.ledger().postedBefore(p.record());
        if (earlier.empty())
            p.Add();
        rows.setCell(r, PaymentCol::QBRef, earlier.empty() ? p.TransactionId() : earlier.front().id);
    }
    core::SetPaymentQBID(payment, rows.cell(r, PaymentCol::QBRef));
}

} // namespace

void sendNewInvoices(platform::accounting::Kit& kit, WorkRows& rows)
{
    RowTurn turn(WorkList::Invoices);
    for (int r = 0; r < rows.count(); ++r) {
        try {
            if (!turn.toWork(rows, r))
                continue;
            switch (sendInvoiceRow(kit, rows, r)) {
            case Outcome::Posted:
                rows.setCell(r, InvoiceCol::Result, kSuccessful);
                break;
            case Outcome::NoLines:
                rows.setCell(r, InvoiceCol::Result, kErrorWithInvoice);
                break;
            case Outcome::LeftChanged: // nothing posted: the changed-invoice list takes it
                rows.setCell(r, InvoiceCol::Result, kLeftForUpdate);
                break;
            }
        } catch (const std::exception& e) {
            rows.setCell(r, InvoiceCol::Result, errorResult(e));
            return;
        }
    }
}

void sendNewPayments(platform::accounting::Kit& kit, WorkRows& rows)
{
    RowTurn turn(WorkList::Payments);
    for (int r = 0; r < rows.count(); ++r) {
        try {
            if (!turn.toWork(rows, r))
                continue;
            sendPaymentRow(kit, rows, r);
            rows.setCell(r, PaymentCol::Result, kSuccessful);
        } catch (const std::exception& e) {
            rows.setCell(r, PaymentCol::Result, errorResult(e));
            return;
        }
    }
}

} // namespace accounting_sync
