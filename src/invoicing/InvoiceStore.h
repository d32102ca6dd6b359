#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The invoices, their lines and payments, the generator's work list and the
// queues of records the accounting package must remove. Every change a
// screen makes to these tables goes through one of these operations; each
// binds its values and runs in one transaction (nested in the caller's, when
// there is one). Failures are thrown as db::Error.
namespace invoicing {

// Invoice.Type, InvoiceItems.Type and tmpInvoiceList.Type.
inline const QString kDaily = QStringLiteral("Daily");
inline const QString kMonthly = QStringLiteral("Monthly");
inline const QString kManual = QStringLiteral("Manual");

// Invoice.NeedsUpdated of an invoice that must be sent again (else NULL).
inline const QString kNeedsUpdated = QStringLiteral("YES");

// InvoicePayments.PaymentMethod, in the order the payment screen offers them.
const QStringList& paymentMethods();

// One Invoice row. An empty qbid/gjqbid stands for NULL or '' alike.
struct Invoice {
    qint64 id = 0; // the invoice number, given by the database
    qint64 tourId = 0;
    qint64 customerId = 0;
    QDate invoiceDate;
    QDate dueDate;
    double subTotal = 0;
    double tax = 0;
    double invoiceTotal = 0;
    double paid = 0;
    QString type;
    QString notes; // a null text is stored as NULL
    QString enteredBy;
    QDateTime enteredDate;
    QString needsUpdated;
    QString qbid;
    QString gjqbid;

    double balance() const { return invoiceTotal - paid; }
};

// One InvoiceItems row. The writer numbers the lines (Row) and takes
// InvoiceID, TourID and Type from the invoice, so those are read-only here.
struct InvoiceItem {
    qint64 invoiceId = 0;
    int row = 0;
    qint64 tourId = 0;
    double qty1 = 1;
    double qty2 = 0;
    QString uom;
    QString description;
    double rate = 0;     // stored rounded to cents
    double priceExt = 0; // stored rounded to cents
    std::optional<qint64> busId;
    QString other;
    QString busType;
    QString acct;
    int orderField = 0;
    QString type;
    bool taxable = false;
    QDate startDate; // invalid: NULL
    QDate endDate;   // invalid: NULL
};

// One InvoicePayments row.
struct Payment {
    qint64 id = 0;
    qint64 invoiceId = 0;
    QDate paymentDate;
    double amount = 0;
    QString paymentMethod;
    QString note;
    QString enteredBy;
    QDateTime enteredDate;
    QString qbid;
};

// ---- invoices and their lines

// Adds the invoice with Paid 0, NeedsUpdated, QBID and GJQBID NULL and the
// stamps EnteredBy = gUsername, EnteredDate = now, then its lines numbered
// 1 to n. Returns the new invoice number.
qint64 addInvoice(const Invoice& invoice, const std::vector<InvoiceItem>& lines = {});

// Whether rewriting an invoice stamps EnteredBy/EnteredDate anew (the
// generators) or leaves them as they were (the manual save).
enum class Stamp { Keep, Renew };

// Rewrites invoice.id's row (its tour, customer, dates, amounts, type and
// notes), marks it NeedsUpdated "YES", and replaces all its lines with
// `lines` numbered 1 to n. Paid, QBID and GJQBID stay. Returns false (and
// writes nothing) when there is no such invoice.
bool rewriteInvoice(const Invoice& invoice, const std::vector<InvoiceItem>& lines, Stamp stamp);

// Deletes the lines of every invoice of the tour whose line Type is `type`.
void deleteGeneratedLines(qint64 tourId, const QString& type);

// Deletes the invoice with its lines and payments. A sent invoice (QBID set)
// is queued in QBInvoicesToBeDeleted with its QBID and GJQBID as stored; its
// payments are deleted without being queued.
void deleteInvoice(qint64 invoiceId);

std::optional<Invoice> invoice(qint64 invoiceId);
// The tour's invoices by invoice date, then number.
std::vector<Invoice> invoicesOfTour(qint64 tourId);
// The invoice's lines in Row order.
std::vector<InvoiceItem> invoiceLines(qint64 invoiceId);

// ---- the generator's work list

// Lists the tour's existing invoices of the type for reuse (replacing any
// rows a broken earlier run left for the tour and type).
void fillWorkList(qint64 tourId, const QString& type);

// Takes the lowest listed invoice number off the list; nothing when none is left.
std::optional<qint64> takeNextReusableInvoice(qint64 tourId, const QString& type);

// Deletes the invoices still listed, with their lines and payments, queues
// the sent ones among them and their sent payments (a NULL GJQBID queued as
// ''), and empties the list for the tour and type. Returns the invoice
// numbers deleted, lowest first.
std::vector<qint64> deleteSurplusInvoices(qint64 tourId, const QString& type);

// What deleteSurplusInvoices would delete: the listed invoices and the
// payments recorded against them, each lowest number first.
struct SurplusListing {
    std::vector<Invoice> invoices;
    std::vector<Payment> payments;
};
SurplusListing listSurplusInvoices(qint64 tourId, const QString& type);

// ---- a generator run's invoices, all at once

// The invoice numbers on the tour's work list for the type, lowest first.
std::vector<qint64> listedInvoices(qint64 tourId, const QString& type);
// Takes these numbers off the tour's work list for the type.
void takeListedInvoices(qint64 tourId, const QString& type, const std::vector<qint64>& ids);

// One invoice of a run with its lines.
struct InvoiceWithLines {
    Invoice invoice;
    const std::vector<InvoiceItem>* lines = nullptr;
};

// Writes the invoices of a generator run in a fixed number of statements,
// however many there are: an invoice with a number is rewritten as
// rewriteInvoice(invoice, lines, Stamp::Renew) rewrites it, one without is
// added as addInvoice adds it and gets its new number. Throws db::Error
// naming an invoice to rewrite that no longer exists; then nothing is written.
void storeRunInvoices(std::vector<InvoiceWithLines>& invoices);

// ---- payments

// The balance rule: a balance counts in whole cents, so an invoice paid to
// the cent is settled whatever its floating-point remainder.
bool isOpenBalance(double balance);
// The balance rounded to cents.
double centBalance(double balance);

// Adds the payment (EnteredBy = gUsername, EnteredDate = now, QBID NULL) and
// raises the invoice's Paid by its amount, both or neither. Throws db::Error
// when the invoice no longer exists. Returns the payment's number.
qint64 addPayment(const Payment& payment);

// Lowers the invoice's Paid by the payment's stored amount, queues the
// payment in QBPaymentsToBeDeleted when it was sent, and deletes it. Returns
// false (and changes nothing) when there is no such payment.
bool deletePayment(qint64 paymentId);

// The payments of all the tour's invoices, by payment date, then invoice
// number, then payment number.
std::vector<Payment> paymentsOfTour(qint64 tourId);

// The customer's invoices whose balance is not 0 in cents, lowest number first.
std::vector<qint64> openInvoiceIds(qint64 customerId);

// The invoice's balance (InvoiceTotal - Paid) rounded to cents; 0 when there is no such invoice.
double invoiceBalance(qint64 invoiceId);

} // namespace invoicing
