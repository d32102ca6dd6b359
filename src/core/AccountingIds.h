#pragma once

#include <QString>

// Record the ids that the accounting package gave to posted records.
namespace core {

// Stores the invoice's (or credit memo's) id and its journal entry's id, and
// takes the invoice off the list of changed invoices (NeedsUpdated NULL). An
// empty id is stored as the empty text, not NULL. Database errors go to the caller.
void SetInvoiceQBIDs(const QString& InvoiceID, const QString& QBID, const QString& GJQBID);

// Stores the payment's id in the accounting package.
void SetPaymentQBID(const QString& PaymentID, const QString& QBID);

} // namespace core
