#include "accounting_sync/PostingRuns.h"

#include "accounting_sync/CustomersAndJobs.h"
#include "accounting_sync/InvoiceLineStore.h"
#include "accounting_sync/JournalPosting.h"
#include "accounting_sync/PostingRules.h"
#include "accounting_sync/SyncValues.h"
#include "accounting_sync/WorkRows.h"
#include "core/AccountingIds.h"
#include "core/Globals.h"
#include "platform/accounting/AccountingKit.h"
#include "platform/accounting/AccountingLedger.h"


namespace accounting_sync {

namespace {

// A row to work: marked and not yet "Successful".
bool toWork(const WorkRows& rows, int r, int resultCol)
{
    return rows.cell(r, resultCol) != kSuccessful && rows.marked(r);
}

// The id of the record held by `object`: the transaction that the books hold
// as this very record posted before (an earlier click's Add whose reply or id
// was lost), else a new one. Another document under the same reference (books
// shared with another office, an office restored from a backup) is left as it
// is and this one is added.
template <class Object>
QString addOnce(Object& object, const std::vector<platform::accounting::TransactionInfo>& postedBefore)
{
    if (!postedBefore.empty())
        return postedBefore.front().id;
    object.Add();
    return object.TransactionId();
}

// One row of the new-invoice list. Returns false when the invoice has no lines.
bool sendInvoiceRow(platform::accounting::Kit& kit, WorkRows& rows, int r)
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
        return false;
    const std::vector<OwnerRow> journal = putItemLines(doc, kind, namingForNewDocument(kind), lines);

    if (rows.cell(r, InvoiceCol::QBRef).isEmpty()) {
        const QString id = addOnce(doc, kit.ledger().postedBefore(doc.record(), doc.options()));
        rows.setCell(r, InvoiceCol::QBRef, id);
        if (!journal.empty()) {
            // The journal follows; until it is stored the invoice stays marked
            // as changed, so the update run replaces the journal should this row stop here.
            rows.setCell(r, InvoiceCol::GJQBRef, QString());
            storeDocumentIdBeforeJournal(invoiceId, id);
        }
    }
    if (!journal.empty() && rows.cell(r, InvoiceCol::GJQBRef).isEmpty()) {
        const JournalEntryFields entry = journalEntry(journal, invoice, rows.cell(r, InvoiceCol::InvoiceDate),
                                                      entity, JournalAccounts::fromSettings());
        fillJournalEntry(kit, entry);
        rows.setCell(r, InvoiceCol::GJQBRef,
                     addOnce(kit.JournalEntry1, kit.ledger().postedBefore(kit.JournalEntry1.record())));
    }
    core::SetInvoiceQBIDs(invoice, rows.cell(r, InvoiceCol::QBRef), rows.cell(r, InvoiceCol::GJQBRef));
    return true;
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
        rows.setCell(r, PaymentCol::QBRef, addOnce(p, kit.ledger().postedBefore(p.record())));
    }
    core::SetPaymentQBID(payment, rows.cell(r, PaymentCol::QBRef));
}

} // namespace

void sendNewInvoices(platform::accounting::Kit& kit, WorkRows& rows)
{
    for (int r = 0; r < rows.count(); ++r) {
        try {
            if (!toWork(rows, r, InvoiceCol::Result))
                continue;
            rows.setCell(r, InvoiceCol::Result,
                         sendInvoiceRow(kit, rows, r) ? kSuccessful : kErrorWithInvoice);
        } catch (const std::exception& e) {
            rows.setCell(r, InvoiceCol::Result, errorResult(e));
            return;
        }
    }
}

void sendNewPayments(platform::accounting::Kit& kit, WorkRows& rows)
{
    for (int r = 0; r < rows.count(); ++r) {
        try {
            if (!toWork(rows, r, PaymentCol::Result))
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
