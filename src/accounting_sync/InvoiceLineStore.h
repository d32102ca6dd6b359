#pragma once

#include "accounting_sync/PostingRules.h"

#include <QtGlobal>

#include <vector>

// The line queries of the posting runs: the lines of one invoice with their
// bus, owner and tour-line values, in one statement, ordered by
// InvoiceItems.Row (line n of the document is the n-th line by Row).
//
// An invoice's line joins one tour line per tour and bus, the lowest line
// number, so a tour with two lines for a bus sends each invoice line once.
// A credit memo's line joins the tour line at its own position
// (TourItems.ID = InvoiceItems.Row) for its commission values. Either way
// the ratio values come from the tour's first line for the bus, the line the
// commission ratio is defined on, so no row needs a look-up per line.
namespace accounting_sync {

std::vector<InvoiceLine> loadInvoiceLines(qint64 invoiceId, DocumentKind kind);

// Stores the id of a document just posted whose journal entry is still to
// come: the journal id emptied and the invoice marked as changed, so that if
// the journal never follows the update run replaces it. One statement.
void storeDocumentIdBeforeJournal(qint64 invoiceId, const QString& qbid);

} // namespace accounting_sync
