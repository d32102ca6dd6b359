#pragma once

#include "accounting_sync/PostingRules.h"

#include <QString>

#include <vector>

namespace platform::accounting {
class DocumentObject;
class Kit;
class Ledger;
enum class Kind;
} // namespace platform::accounting

// Posting steps that the new-invoice run and the update run share.
namespace accounting_sync {

// The kit's kind of transaction for an invoice or credit memo.
platform::accounting::Kind ledgerKind(DocumentKind kind);

// The id of a live transaction of that kind with that reference number, or
// "" when the books hold none: asked before an Add, so that an Add whose
// reply was lost (or whose id was lost with a failed database write) is
// taken up instead of posted twice.
QString livePostedId(platform::accounting::Ledger& ledger, platform::accounting::Kind kind,
                     const QString& refNumber);

// Fills JournalEntry1 from the entry in the documented order (per line: the
// owner side, the classes when not empty, the other side), adds it and
// returns its id. An entry without lines is not posted ("" comes back).
QString postJournalEntry(platform::accounting::Kit& kit, const JournalEntryFields& entry);

// Sets the document's item lines from the invoice's lines (at least one) and
// returns the owner rows of its journal entry. More lines than the kit's
// count holds is the kit's overflow error.
std::vector<OwnerRow> putItemLines(platform::accounting::DocumentObject& doc, DocumentKind kind, ItemNaming naming,
                                   const std::vector<InvoiceLine>& lines);

} // namespace accounting_sync
