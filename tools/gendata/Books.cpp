// The generated office's books: what the office had sent to the accounting
// package by the day it stands on, posted into a ledger by the sync's own
// runs (so every id the office stores is one the books hold, and every
// reference is the one the sync gives), and the sync's pending work beside it.
#include "Office.h"

#include "accounting_sync/PostingRuns.h"
#include "accounting_sync/SyncStore.h"
#include "accounting_sync/WorkRows.h"
#include "core/ConfigFile.h"
#include "core/DateProcedures.h"
#include "invoicing/InvoiceStore.h"
#include "platform/accounting/AccountingKit.h"
#include "platform/accounting/AccountingLedger.h"
#include "platform/db/Database.h"

#include <stdexcept>

namespace gendata {

namespace {

using accounting_sync::TextRows;

const QString kPreImport = QStringLiteral("Pre-Import");

// Ticks every row, runs the posting, and fails loudly at a row the books refused.
void postAll(TextRows& rows, int transferCol, int resultCol, const std::function<void(TextRows&)>& run)
{
    for (QStringList& row : rows.rows())
        row[transferCol] = QStringLiteral("True");
    // The office's side of every posting in one transaction: the books keep their own.
    db::Transaction office;
    run(rows);
    office.commit();
    for (const QStringList& row : rows.rows())
        if (row[resultCol] != accounting_sync::kSuccessful)
            throw std::runtime_error(qPrintable(
                QStringLiteral("The books refused a posting: %1").arg(row.join(QStringLiteral(" | ")))));
}

} // namespace

Books postToBooks(platform::accounting::Ledger& ledger, const QDate& booksSince, const QDate& invoicesBefore,
                  const QDate& paymentsBefore, quint32 seed)
{
    using namespace accounting_sync;
    Books b;
    // The accounts a new installation's config.txt names, as the program
    // set up beside this office posts with.
    core::UseDefaultAccountSettings();
    // What the office billed and received before its books began was
    // brought over by hand, a payment with its invoice: marked as imported,
    // as the sync leaves it.
    db::execute("UPDATE Invoice SET QBID = ?, GJQBID = '' WHERE InvoiceDate < ?", {kPreImport, booksSince});
    db::execute("UPDATE InvoicePayments SET QBID = ? WHERE PaymentDate < ? OR InvoiceID IN "
                "(SELECT ID FROM Invoice WHERE QBID = ?)",
                {kPreImport, booksSince, kPreImport});
    platform::accounting::Kit kit(ledger);
    // The invoices as the sync lists them "dated before" the day: on or before the day before.
    TextRows invoices(newInvoiceRows(invoicesBefore.addDays(-1)));
    postAll(invoices, InvoiceCol::Transfer, InvoiceCol::Result,
            [&](TextRows& rows) { sendNewInvoices(kit, rows); });
    b.invoices = invoices.count();

    TextRows payments;
    for (QStringList& row : newPaymentRows())
        if (core::dateFromText(row[PaymentCol::PaymentDate]) < paymentsBefore)
            payments.rows().push_back(std::move(row));
    postAll(payments, PaymentCol::Transfer, PaymentCol::Result,
            [&](TextRows& rows) { sendNewPayments(kit, rows); });
    b.payments = payments.count();

    // The sync's other work, from a stream of its own: sent invoices changed
    // since, and sent invoices and payments deleted since (queued with the
    // ids the books hold; their own ids are never given again).
    OfficeBuilder pick(seed ^ 0x5a17c0deu);
    std::vector<qint64> sent, unpaid, sentPayments;
    for (const db::Row& r : db::select(
             "SELECT ID, Paid FROM Invoice WHERE QBID <> '' AND QBID <> ? ORDER BY ID", {kPreImport})) {
        sent.push_back(r.integer("ID"));
        if (r.number("Paid") == 0)
            unpaid.push_back(r.integer("ID"));
    }
    for (const db::Row& r : db::select(
             "SELECT ID FROM InvoicePayments WHERE QBID <> '' AND QBID <> ? ORDER BY ID", {kPreImport}))
        sentPayments.push_back(r.integer("ID"));
    if (sent.empty())
        return b;
    const int changed = std::min<int>(300, int(sent.size()) / 10 + 1);
    db::Statement mark("UPDATE Invoice SET NeedsUpdated = 'YES' WHERE ID = ?");
    for (int i = 0; i < changed; ++i)
        mark.run({sent[size_t(pick.below(int(sent.size())))]});
    for (int i = 0; i < std::min<int>(40, int(unpaid.size()) / 4); ++i)
        invoicing::deleteInvoice(unpaid[size_t(pick.below(int(unpaid.size())))]);
    for (int i = 0; i < std::min<int>(25, int(sentPayments.size()) / 4); ++i)
        invoicing::deletePayment(sentPayments[size_t(pick.below(int(sentPayments.size())))]);
    return b;
}

} // namespace gendata
