/*
 * Pure rules that map invoice lines to accounting values: item names, quantity option text, rates
 * in cents, memos, tax codes, the owner rows a line yields, and the journal pairs built from those
 * rows. ownerRows feeds journalEntry, which pairs each owner row with an account chosen by the
 * row's kind. No database or kit object is touched; the only inputs beyond the arguments are
 * toCents and the global settings read by fromSettings.
 */
#include "accounting_sync/PostingRules.h"

#include "accounting_sync/SyncValues.h"
#include "core/Globals.h"
#include "core/Lookups.h"
#include "platform/accounting/AccountingKit.h"

#include <cmath>

namespace accounting_sync {

namespace {

bool isOneOf(const QString& text, std::initializer_list<const char*> values)
{
    for (const char* v : values)
        if (text == QLatin1String(v))
            return true;
    return false;
}

// The owner amount travels as text in the journal list; it keeps the 15
// significant digits that conversion keeps, so binary noise never reaches cents.
double asListed(double amount)
{
    // Example: 0.1+0.2 prints as "0.3" at 15 significant digits, so it parses back as 0.3 rather
    // than 0.30000000000000004.
    return QString::number(amount, 'g', 15).toDouble();
}

} // namespace

DocumentKind kindForTotal(double total)
{
    return total >= 0 ? DocumentKind::Invoice : DocumentKind::CreditMemo;
}

ItemNaming namingForNewDocument(DocumentKind kind)
{
    return kind == DocumentKind::CreditMemo ? ItemNaming::Mapped : ItemNaming::AsAccount;
}

double commissionRatio(std::optional<double> commission, std::optional<double> busRate)
{
    // A missing commission or bus rate returns 0 before the zero check, so an error is thrown only
    // when a bus rate is present and equal to 0.
    if (!commission || !busRate)
        return 0.0;
    if (*busRate == 0.0)
        throw core::DivisionByZero();
    return *commission / *busRate;
}

bool isNoOwner(const QString& ownerName)
{
    return isOneOf(ownerName, {"NA", "N/A"});
}

QString mappedItemName(const QString& acct, const QString& ownerName)
{
    if (isOneOf(acct, {"Truck", "Sub-Lease Truck"}))
        return isNoOwner(ownerName) ? QStringLiteral("Truck") : QStringLiteral("Bus'");
    if (acct == QLatin1String("Trailer"))
        return QStringLiteral("TRL");
    if (acct == QLatin1String("Engine Service"))
        return isNoOwner(ownerName) ? QStringLiteral("Engine Service") : QStringLiteral("Engine Service'");
    return acct;
}

QString quantityText(double qty2)
{
    return numberText(roundHalfEven(qty2, 5));
}

QString quantityOption(int n, double qty2)
{
    return QStringLiteral("Items[%1].Quantity=%2").arg(n).arg(quantityText(qty2));
}

QString documentMemo(const QString& tourName)
{
    return tourName.left(25);
}

QString updatedMemo(DocumentKind kind, const QString& tourName)
{
    return kind == DocumentKind::CreditMemo ? tourName : documentMemo(tourName);
}

QString taxCode(bool taxable)
{
    return taxable ? QStringLiteral("TAX") : QString();
}

DocumentHeader newDocumentHeader(const QString& invoice, const QString& customer, const QString& tourName,
                                 const QString& invoiceDate, const QString& dueDate)
{
    // The customer full name joins customer and tour with a colon: customer X and tour Y give
    // "X:Y".
    return {invoice, customer + QLatin1Char(':') + tourName, invoiceDate, dueDate, documentMemo(tourName)};
}

ItemLineFields itemLine(DocumentKind kind, ItemNaming naming, const InvoiceLine& line, int n)
{
    ItemLineFields f;
    f.name = naming == ItemNaming::Mapped ? mappedItemName(line.acct, line.ownerName) : line.acct;
    f.description = line.description;
    f.quantityOption = quantityOption(n, line.qty2);
    // A credit memo carries the lines' rates with the sign reversed; the quantity keeps its sign.
    f.rateCents = platform::accounting::toCents(kind == DocumentKind::CreditMemo ? -line.rate : line.rate);
    // The bus name doubles as the item class; putItemLines skips the class when the name is empty.
    f.itemClass = line.busName;
    f.taxCode = taxCode(line.taxable);
    return f;
}

std::vector<OwnerRow> ownerRows(const InvoiceLine& line, double factor)
{
    std::vector<OwnerRow> rows;
    // An empty owner name is written as "Unknown Owner" in the row, but isNoOwner below tests the
    // raw name. An empty owner can therefore still get an engine-service row.
    const QString owner = line.ownerName.isEmpty() ? QStringLiteral("Unknown Owner") : line.ownerName;

    if (isOneOf(line.acct, {"Truck", "Sub-Lease Truck", "Trailer", "Varnick Coach"})) {
        std::optional<double> ratio;
        // The daily commission is checked first. A line whose unit matches neither branch, or
        // whose commission rounds to 0, gives no commission row.
        if (roundHalfEven(line.commissionDaily, 2) != 0 && isOneOf(line.uom, {"Days", "Day"}))
            ratio = std::fabs(commissionRatio(line.ratioCommission, line.ratioBusRate));
        else if (roundHalfEven(line.commissionMonthly, 2) != 0 && isOneOf(line.uom, {"Months", "Month"}))
            ratio = std::fabs(commissionRatio(line.ratioCommissionPerMonth, line.ratioBusRate));
        if (ratio) {
            const double signedGross = line.qty2 * line.rate;
            const double gross = std::fabs(signedGross);
            const double commission = gross * *ratio;
            const double sign = signedGross >= 0 ? 1.0 : -1.0;
            // Example: a quantity of 2 at rate 100 with ratio 0.25 gives gross 200, commission 50
            // and amount 150; a quantity of -2 gives -150. A ratio of 0 still adds a row, with
            // amount 0.
            const double amount = *ratio != 0 ? sign * (gross - commission) : 0.0;
            rows.push_back({owner, asListed(amount), line.description, line.busName, line.acct});
        }
    }

    if (!isNoOwner(line.ownerName) && line.acct == QLatin1String("Engine Service")
        && roundHalfEven(line.rate, 2) != 0) {
        // Ninety per cent of the rate, whatever the quantity.
        const double amount = roundHalfEven(std::fabs(line.rate * factor), 2);
        rows.push_back({owner, asListed(amount),
                        line.busName + QStringLiteral(" (") + line.description + QLatin1Char(')'), line.busName,
                        line.acct});
    }
    return rows;
}

JournalAccounts JournalAccounts::fromSettings()
{
    // The owner account's value is read into gQBOwnerAccountSuffix; it goes in front of the name.
    return {gQBOwnerAccountSuffix, gQBAccountDefault, gQBAccountTrailer, gQBAccountEngine};
}

JournalEntryFields journalEntry(const std::vector<OwnerRow>& rows, const QString& invoice,
                                const QString& invoiceDate, const QString& entity,
                                const JournalAccounts& accounts)
{
    JournalEntryFields entry;
    entry.refNumber = QStringLiteral("IN:") + invoice;
    entry.transactionDate = invoiceDate;
    entry.lines.reserve(rows.size());
    for (const OwnerRow& row : rows) {
        JournalPair p;
        // An amount of 0 or below puts the owner on the credit side. The cents come from the
        // absolute amount, so both sides carry the same positive figure; for example, -150 credits
        // the owner account and debits the other account with the cents of 150.
        p.ownerDebited = row.amount > 0;
        p.ownerAccount = accounts.ownerPrefix + row.owner;
        // Trailer and Engine Service rows use their own accounts. Rows of any other kind, such as
        // Truck, Sub-Lease Truck or Varnick Coach, go to the default account.
        if (row.kind == QLatin1String("Trailer"))
            p.otherAccount = accounts.trailer;
        else if (row.kind == QLatin1String("Engine Service"))
            p.otherAccount = accounts.engine;
        else
            p.otherAccount = accounts.defaultAccount;
        p.cents = platform::accounting::toCents(std::fabs(row.amount));
        p.memo = row.memo;
        p.entity = entity;
        p.itemClass = row.itemClass;
        entry.lines.push_back(std::move(p));
    }
    return entry;
}

} // namespace accounting_sync
