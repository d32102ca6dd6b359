#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

// The rules that turn an invoice and its lines into what the accounting
// package receives: the document's header and item lines, the owner rows its
// lines give, and the owner-commission journal entry built from those rows.
// Plain values in, plain values out: the posting runs (new invoices and the
// update of changed ones) read the lines and drive the kit; nothing here
// touches the database or the kit.
//
// Amounts in cents follow the kit's rule (platform::accounting::toCents);
// roundings take halves to even and numbers sent as text are plain decimal
// text (SyncValues.h). A commission ratio over a bus rate of 0 throws
// core::DivisionByZero (11).
namespace accounting_sync {

// A total of 0 or more goes as an invoice, below 0 as a credit memo.
enum class DocumentKind { Invoice, CreditMemo };
DocumentKind kindForTotal(double total);

// Item names: new invoices send `Acct` as it stands; credit memos (and every
// document the update run rewrites) send the mapped names.
enum class ItemNaming { AsAccount, Mapped };
ItemNaming namingForNewDocument(DocumentKind kind);

// One invoice line as the line queries return it (InvoiceLineStore).
struct InvoiceLine {
    int row = 0; // InvoiceItems.Row
    QString tourId;
    QString busId; // empty for a line without a bus
    QString acct;
    QString uom;
    QString description;
    double qty2 = 0;
    double rate = 0;
    bool taxable = false;
    QString busName;   // Bus.Name; empty without a bus
    QString ownerName; // Owner.Name; empty without a bus or an owner
    // Commission and CommissionPerMonth of the tour line the query joined
    // (0 when none): they decide whether the line gives a commission row.
    double commissionDaily = 0;
    double commissionMonthly = 0;
    // The tour's first line (by line number) for the bus, from which the
    // commission ratios are taken; empty (NULL) when it or the value is missing.
    std::optional<double> ratioCommission;
    std::optional<double> ratioCommissionPerMonth;
    std::optional<double> ratioBusRate;
};

// Commission over bus rate; 0 when either is missing. Throws
// core::DivisionByZero for a bus rate of 0.
double commissionRatio(std::optional<double> commission, std::optional<double> busRate);

// The item name sent for a line under the mapping of credit memos:
// "Truck"/"Sub-Lease Truck" -> "Truck" (owner "NA" or "N/A") or "Bus'",
// "Trailer" -> "TRL", "Engine Service" -> "Engine Service" (owner "NA" or
// "N/A") or "Engine Service'", anything else unchanged.
QString mappedItemName(const QString& acct, const QString& ownerName);

// True for the owner names that stand for no owner ("NA", "N/A").
bool isNoOwner(const QString& ownerName);

// Qty2 rounded to 5 places (halves to even) as plain decimal text in the "C"
// locale: 2.5 -> "2.5", 1/7 -> "0.14286", 3 -> "3".
QString quantityText(double qty2);

// "Items[" n "].Quantity=" quantity, for line n counted from 0.
QString quantityOption(int n, double qty2);

// The document memo: the tour name, cut to its first 25 characters.
QString documentMemo(const QString& tourName);
// The memo the update run writes: a credit memo keeps the whole tour name.
QString updatedMemo(DocumentKind kind, const QString& tourName);

// "TAX" for a taxable line, else the empty text.
QString taxCode(bool taxable);

// The header of a new invoice or credit memo, from the work-list cells.
struct DocumentHeader {
    QString refNumber;        // the invoice number
    QString customerFullName; // customer ":" tour: the job
    QString transactionDate;
    QString dueDate;
    QString memo;
};
DocumentHeader newDocumentHeader(const QString& invoice, const QString& customer, const QString& tourName,
                                 const QString& invoiceDate, const QString& dueDate);

// What is set for item line n of a document.
struct ItemLineFields {
    QString name;
    QString description;
    QString quantityOption; // the SetOption text
    qint32 rateCents = 0;   // the credit memo's sign reversed
    QString itemClass;      // the bus name; not set when empty
    QString taxCode;
};
ItemLineFields itemLine(DocumentKind kind, ItemNaming naming, const InvoiceLine& line, int n);

// One row of the journal work list: an owner's share of one line.
struct OwnerRow {
    QString owner;  // the owner's name, or "Unknown Owner"
    double amount;  // signed
    QString memo;
    QString itemClass; // the bus name; empty without a bus
    QString kind;      // the line's Acct
};

// The owner rows a line gives, in order: a commission row for a coach,
// truck or trailer line with a daily or monthly commission matching its
// unit, then an engine-service row at `factor` of the rate. Reads the ratio
// only when the line qualifies.
std::vector<OwnerRow> ownerRows(const InvoiceLine& line, double factor);

// The accounts of the journal: the owner's account is ownerPrefix followed
// directly by the owner's name; the other side by the row's kind.
struct JournalAccounts {
    QString ownerPrefix;
    QString defaultAccount;
    QString trailer;
    QString engine;
    // From the configuration values read at start-up.
    static JournalAccounts fromSettings();
};

// Debit line i and credit line i of the journal entry, from owner row i.
struct JournalPair {
    bool ownerDebited = false; // amount > 0; 0 or less puts the owner on the credit side
    QString ownerAccount;
    QString otherAccount;
    qint32 cents = 0; // |amount| in cents, both sides
    QString memo;
    QString entity;
    QString itemClass; // set on both sides only when not empty

    const QString& debitAccount() const { return ownerDebited ? ownerAccount : otherAccount; }
    const QString& creditAccount() const { return ownerDebited ? otherAccount : ownerAccount; }
};

struct JournalEntryFields {
    QString refNumber; // "IN:" and the invoice number
    QString transactionDate;
    std::vector<JournalPair> lines;
};

// The owner-commission journal entry of a document; no lines when `rows` is empty.
JournalEntryFields journalEntry(const std::vector<OwnerRow>& rows, const QString& invoice,
                                const QString& invoiceDate, const QString& entity,
                                const JournalAccounts& accounts);

} // namespace accounting_sync
