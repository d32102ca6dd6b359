#include "core/AccountingIds.h"

#include "core/Lookups.h"
#include "platform/db/Database.h"

namespace core {

namespace {
// A null text would be bound as NULL; these columns keep the empty text.
QString exactly(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}
} // namespace

void SetInvoiceQBIDs(const QString& InvoiceID, const QString& QBID, const QString& GJQBID)
{
    const auto id = idFromText(InvoiceID);
    if (!id)
        return;
    db::execute(QStringLiteral("UPDATE Invoice SET QBID = ?, NeedsUpdated = NULL, GJQBID = ? WHERE ID = ?"),
                {exactly(QBID), exactly(GJQBID), *id});
}

void SetPaymentQBID(const QString& PaymentID, const QString& QBID)
{
    const auto id = idFromText(PaymentID);
    if (!id)
        return;
    db::execute(QStringLiteral("UPDATE InvoicePayments SET QBID = ? WHERE ID = ?"), {exactly(QBID), *id});
}

} // namespace core
