/*
 * Drives the kit's journal-entry and document objects from prepared fields. fillJournalEntry
 * writes each JournalPair as the debit line and credit line of the same index, and
 * postJournalEntry adds the filled entry and returns its transaction id. putItemLines writes the
 * item lines and gathers each line's owner rows for the journal. Counts go to the kit as qint16,
 * so a longer list throws the kit's overflow error before anything is set.
 */
#include "accounting_sync/JournalPosting.h"

#include "core/Globals.h"
#include "platform/accounting/AccountingKit.h"

#include <limits>

namespace accounting_sync {

void fillJournalEntry(platform::accounting::Kit& kit, const JournalEntryFields& entry)
{
    if (entry.lines.size() > size_t(std::numeric_limits<qint16>::max()))
        throw platform::accounting::Error(platform::accounting::kOverflow, QStringLiteral("Overflow"));
    auto& j = kit.JournalEntry1;
    // Reset clears the previous entry's values before the new ones are written.
    j.Reset();
    j.RefNumber = entry.refNumber;
    j.TransactionDate = entry.transactionDate;
    j.DebitLineCount = qint16(entry.lines.size());
    j.CreditLineCount = qint16(entry.lines.size());
    for (size_t k = 0; k < entry.lines.size(); ++k) {
        const int i = int(k);
        const JournalPair& p = entry.lines[k];
        const auto setSide = [&](bool debit, const QString& account) {
            if (debit) {
                j.DebitAccount(i, account);
                j.DebitAmount(i, p.cents);
                j.DebitLineMemo(i, p.memo);
                j.DebitEntity(i, p.entity);
            } else {
                j.CreditAccount(i, account);
                j.CreditAmount(i, p.cents);
                j.CreditLineMemo(i, p.memo);
                j.CreditEntity(i, p.entity);
            }
        };
        // The owner side is written first. With a positive amount the owner's account is debited;
        // otherwise the owner is credited and the other account takes the debit. Both sides carry
        // the same cents, memo and entity.
        setSide(p.ownerDebited, p.ownerAccount);
        if (!p.itemClass.isEmpty()) {
            j.DebitClass(i, p.itemClass);
            j.CreditClass(i, p.itemClass);
        }
        setSide(!p.ownerDebited, p.otherAccount);
    }
}

QString postJournalEntry(platform::accounting::Kit& kit, const JournalEntryFields& entry)
{
    if (entry.lines.empty())
        return {};
    fillJournalEntry(kit, entry);
    kit.JournalEntry1.Add();
    return kit.JournalEntry1.TransactionId();
}

std::vector<OwnerRow> putItemLines(platform::accounting::DocumentObject& doc, DocumentKind kind, ItemNaming naming,
                                   const std::vector<InvoiceLine>& lines)
{
    if (lines.size() > size_t(std::numeric_limits<qint16>::max()))
        throw platform::accounting::Error(platform::accounting::kOverflow, QStringLiteral("Overflow"));
    doc.ItemCount = qint16(lines.size());
    std::vector<OwnerRow> owners;
    for (int n = 0; n < int(lines.size()); ++n) {
        const ItemLineFields f = itemLine(kind, naming, lines[size_t(n)], n);
        doc.ItemName(n, f.name);
        doc.ItemDescription(n, f.description);
        // The quantity is set through option text that names line n, not through a per-item
        // setter.
        doc.SetOption(f.quantityOption);
        doc.ItemRate(n, f.rateCents);
        if (!f.itemClass.isEmpty())
            doc.ItemClass(n, f.itemClass);
        doc.ItemTaxCode(n, f.taxCode);
        // Owner rows are appended in line order, with gQBFactor as the engine-service share.
        const std::vector<OwnerRow> rows = ownerRows(lines[size_t(n)], gQBFactor);
        owners.insert(owners.end(), rows.begin(), rows.end());
    }
    return owners;
}

} // namespace accounting_sync
