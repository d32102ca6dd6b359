#include "accounting_sync/UpdateRun.h"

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
#include "platform/db/Database.h"

namespace accounting_sync {

using platform::accounting::DocumentObject;
using platform::accounting::Error;
using platform::accounting::Kit;
using platform::accounting::kNotFound;

namespace {

// What an invoice without lines raises: the move within an empty line result.
const int kNoCurrentRecord = 3021;

// Deletes the journal entry when the books still hold it; one they no longer
// hold (20703) is already gone.
void deleteJournalIfLive(Kit& kit, const QString& id)
{
    try {
        kit.JournalEntry1.Reset();
        kit.JournalEntry1.LoadById(id);
    } catch (const Error& e) {
        if (e.number() == kNotFound)
            return;
        throw;
    }
    kit.JournalEntry1.Delete();
}

// Sets the lines of the document from the database lines and gathers their owner rows.
std::vector<OwnerRow> setLines(DocumentObject& doc, DocumentKind kind, const std::vector<InvoiceLine>& lines)
{
    if (lines.empty())
        throw Error(kNoCurrentRecord, QStringLiteral("Either BOF or EOF is True, or the current record has been "
                                                     "deleted. The invoice has no lines."));
    return putItemLines(doc, kind, ItemNaming::Mapped, lines);
}

void updateRow(Kit& kit, WorkRows& rows, int r, QString& invoice)
{
    const QString customer = rows.cell(r, InvoiceCol::Customer);
    const QString tour = rows.cell(r, InvoiceCol::TourName);
    EnsureQBCustomer(kit, customer);
    EnsureQBJob(kit, customer, tour);
    const DocumentKind kind = kindForTotal(toNumber(rows.cell(r, InvoiceCol::Total)));
    const qint32 key = toKey(rows.cell(r, InvoiceCol::Invoice));
    invoice = QString::number(key);
    const QString invoiceDate = rows.cell(r, InvoiceCol::InvoiceDate);
    const std::vector<InvoiceLine> lines = loadInvoiceLines(key, kind);

    DocumentObject& doc = kind == DocumentKind::Invoice ? kit.Invoice1 : kit.CreditMemo1;
    doc.Reset();
    doc.LoadById(rows.cell(r, InvoiceCol::QBRef));
    // The job the books hold the document under: after a customer's rename it
    // is not the one sent now, and an entry an earlier click left names it.
    const QString heldUnder = doc.CustomerFullName;
    if (kind == DocumentKind::CreditMemo) {
        doc.Delete();
        doc.Reset();
        doc.RefNumber = invoice;
    }
    doc.Memo = updatedMemo(kind, tour);
    doc.CustomerFullName = customer + ':' + tour;
    doc.TransactionDate = invoiceDate;
    doc.DueDate = rows.cell(r, InvoiceCol::DueDate);
    doc.TransactionFlag = true;
    const QString entity = doc.CustomerFullName;
    const std::vector<OwnerRow> owners = setLines(doc, kind, lines);
    if (kind == DocumentKind::Invoice) {
        doc.Save();
    } else {
        doc.Add();
        // The old credit memo is gone: its successor's id is kept at once.
        db::execute("UPDATE Invoice SET QBID = ? WHERE ID = ?", {doc.TransactionId(), key});
        rows.setCell(r, InvoiceCol::QBRef, doc.TransactionId());
    }

    // The journal entry is replaced; whatever an earlier click left under the
    // invoice's reference for its job, as the books held it or as it is now,
    // goes too, so that the invoice has one at most. Another's entry under
    // that reference stays.
    const QString oldJournal = rows.cell(r, InvoiceCol::GJQBRef);
    if (!oldJournal.isEmpty()) {
        deleteJournalIfLive(kit, oldJournal);
        rows.setCell(r, InvoiceCol::GJQBRef, QString());
    }
    const JournalEntryFields entry =
        journalEntry(owners, invoice, invoiceDate, entity, JournalAccounts::fromSettings());
    for (const auto& t : kit.ledger().journalsFor(entry.refNumber, {entity, heldUnder}))
        deleteJournalIfLive(kit, t.id);
    if (!owners.empty())
        rows.setCell(r, InvoiceCol::GJQBRef, postJournalEntry(kit, entry));

    rows.setCell(r, InvoiceCol::Result, kSuccessful);
    rows.setCell(r, InvoiceCol::QBRef, doc.TransactionId());
    core::SetInvoiceQBIDs(invoice, rows.cell(r, InvoiceCol::QBRef), rows.cell(r, InvoiceCol::GJQBRef));
}

} // namespace

void updateExistingInvoices(Kit& kit, WorkRows& rows)
{
    RowTurn turn(WorkList::Invoices);
    for (int r = 0; r < rows.count(); ++r) {
        QString invoice;
        try {
            if (!turn.toWork(rows, r))
                continue;
            updateRow(kit, rows, r, invoice);
        } catch (const Error& e) {
            if (e.number() != kNotFound || invoice.isEmpty()) {
                rows.setCell(r, InvoiceCol::Result, errorResult(e));
                return;
            }
            // The books lack the document: its journal entry goes too, so that
            // posting the invoice again as new leaves one owner commission.
            try {
                const QString journal = rows.cell(r, InvoiceCol::GJQBRef);
                if (!journal.isEmpty())
                    deleteJournalIfLive(kit, journal);
                core::SetInvoiceQBIDs(invoice, QString(), QString());
                rows.setCell(r, InvoiceCol::Result, kNotFoundInQB);
            } catch (const std::exception& again) {
                rows.setCell(r, InvoiceCol::Result, errorResult(again));
            }
            return;
        } catch (const std::exception& e) {
            rows.setCell(r, InvoiceCol::Result, errorResult(e));
            return;
        }
    }
}

} // namespace accounting_sync
