#pragma once

#include "accounting_sync/PostingRules.h"

#include <QString>

#include <vector>

namespace platform::accounting {
class DocumentObject;
class Kit;
} // namespace platform::accounting

// Posting steps that the new-invoice run and the update run share.
namespace accounting_sync {

// Fills JournalEntry1 from the entry (at least one line) in the documented
// order: per line the owner side, the classes when not empty, the other side.
void fillJournalEntry(platform::accounting::Kit& kit, const JournalEntryFields& entry);

// Fills JournalEntry1 from the entry, adds it and returns its id. An entry
// without lines is not posted ("" comes back).
QString postJournalEntry(platform::accounting::Kit& kit, const JournalEntryFields& entry);

// Sets the document's item lines from the invoice's lines (at least one) and
// returns the owner rows of its journal entry. More lines than the kit's
// count holds is the kit's overflow error.
std::vector<OwnerRow> putItemLines(platform::accounting::DocumentObject& doc, DocumentKind kind, ItemNaming naming,
                                   const std::vector<InvoiceLine>& lines);

} // namespace accounting_sync
