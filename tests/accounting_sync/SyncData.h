/*
 * Inserts office-database rows for the accounting sync tests. Tests build a customer, then a tour
 * under it, then invoices and payments that refer to those ids, so each insert helper returns the
 * new row's id from db::insert. The two queue helpers write through db::insertRow and return
 * nothing.
 */
#pragma once

#include "platform/db/Database.h"

#include <QDate>
#include <QVariant>

// Office rows for the sync's tests: customers, tours, invoices, payments and
// the two deletion queues.
namespace synctest {

// A named null QVariant that callers can pass wherever a column should be stored as NULL.
inline const QVariant kNull = QVariant();

inline qint64 addCustomer(const QString& name, const db::Values& more = {})
{
    // Name comes first, and any columns in more are appended after it in the order given.
    db::Values v{{"Name", name}};
    v.insert(v.end(), more.begin(), more.end());
    return db::insert("Customer", v);
}

inline qint64 addTour(qint64 customerId, const QString& name)
{
    return db::insert("Tour", {{"CustomerID", customerId}, {"TourName", name}});
}

// The sync columns qbid, needsUpdated and gjqbid default to null QVariants, so a test sets only
// the ones it checks. An invalid date leaves both InvoiceDate and DueDate NULL.
struct InvoiceRow {
    qint64 tourId = 0;
    qint64 customerId = 0;
    QDate date = QDate(2024, 3, 1);
    QVariant qbid = QVariant();
    QVariant needsUpdated = QVariant();
    double total = 100;
    QVariant gjqbid = QVariant();
};

inline qint64 addInvoice(const InvoiceRow& r)
{
    // DueDate is derived as 30 days after the invoice date. Paid always starts at 0.0, and Type
    // and Notes are fixed texts.
    return db::insert("Invoice", {{"TourID", r.tourId},
                                  {"CustomerID", r.customerId},
                                  {"InvoiceDate", r.date.isValid() ? QVariant(r.date) : QVariant()},
                                  {"DueDate", r.date.isValid() ? QVariant(r.date.addDays(30)) : QVariant()},
                                  {"InvoiceTotal", r.total},
                                  {"Paid", 0.0},
                                  {"Type", "Daily"},
                                  {"Notes", "note"},
                                  {"QBID", r.qbid},
                                  {"NeedsUpdated", r.needsUpdated},
                                  {"GJQBID", r.gjqbid}});
}

// PaymentMethod and Note are fixed texts. qbid is NULL unless the caller passes one.
inline qint64 addPayment(qint64 invoiceId, double amount, const QVariant& qbid = QVariant(),
                         const QDate& date = QDate(2024, 3, 5))
{
    return db::insert("InvoicePayments", {{"InvoiceID", invoiceId},
                                          {"PaymentDate", date},
                                          {"Amount", amount},
                                          {"PaymentMethod", "Check"},
                                          {"Note", "n"},
                                          {"QBID", qbid}});
}

// Both id texts are stored as given next to the invoice id.
inline void queueInvoiceDeletion(qint64 invoiceId, const QString& qbid, const QString& gjqbid)
{
    db::insertRow("QBInvoicesToBeDeleted", {{"InvoiceID", invoiceId}, {"QBID", qbid}, {"GJQBID", gjqbid}});
}

// Stores the payment id with its QBID text.
inline void queuePaymentDeletion(qint64 paymentId, const QString& qbid)
{
    db::insertRow("QBPaymentsToBeDeleted", {{"PaymentID", paymentId}, {"QBID", qbid}});
}

} // namespace synctest
