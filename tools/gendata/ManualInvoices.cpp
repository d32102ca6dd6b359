// Invoices written by hand on the manual invoice screen: a tour kept a few
// days longer billed on the bus's own account, and engine work done on the
// road passed on to the client. These are the lines that give the owners
// their commission journal entries when the invoices are sent.
#include "Office.h"

#include "core/Globals.h"
#include "invoicing/InvoiceStore.h"
#include "invoicing/ManualInvoiceLines.h"
#include "invoicing/ManualInvoiceStore.h"
#include "platform/TextFormat.h"
#include "platform/db/Database.h"

#include <stdexcept>

namespace gendata {

namespace {

// The manual account that bills a bus of the type for its days.
QString busAccount(const QString& busType)
{
    if (busType == QLatin1String("Sub-Lease Bus"))
        return QStringLiteral("Sub-Lease Truck");
    if (busType == QLatin1String("Trailer"))
        return QStringLiteral("Trailer");
    return QStringLiteral("Truck");
}

int accountIndex(const QString& account)
{
    const auto& accounts = invoicing::manualAccounts();
    for (size_t i = 0; i < accounts.size(); ++i)
        if (account == QLatin1String(accounts[i].name))
            return int(i);
    return -1;
}

constexpr const char* kEngineWork[] = {"Oil and filter change", "Coolant hose replaced",
                                       "DEF sensor replaced", "Turbo boost leak repaired",
                                       "Alternator belt replaced"};

} // namespace

ManualInvoices generateManualInvoices(quint32 seed, const QDate& settledBefore, int percent)
{
    // A stream of its own, so that adding these leaves every other row as it was.
    OfficeBuilder draw(seed ^ 0x3A7Du);
    draw.useOffice();
    const QStringList taxFlags = invoicing::manualTaxFlags(gTaxable);
    // Each contracted tour's first bus (its first line gives the commission),
    // with the last day that bus is on the tour, for tours over before the day.
    const std::vector<db::Row> tours = db::select(
        "SELECT t.ID AS TourID, t.CustomerID, l.BusID, b.Name AS BusName, b.Type AS BusType, l.BusRate, "
        "l.BusRateType, (SELECT MAX(e.EndDate) FROM TourItems e WHERE e.TourID = t.ID AND e.BusID = l.BusID) "
        "AS LastDay FROM Tour t JOIN TourItems l ON l.TourID = t.ID JOIN Bus b ON b.ID = l.BusID "
        "WHERE t.Status LIKE 'Contract%' AND l.ID = (SELECT MIN(f.ID) FROM TourItems f WHERE f.TourID = t.ID "
        "AND f.BusID > 0) ORDER BY t.ID");
    ManualInvoices out;
    db::Transaction all;
    for (const db::Row& t : tours) {
        const QDate lastDay = t.date("LastDay");
        if (!(lastDay < settledBefore.addDays(-30)) || !draw.chance(percent))
            continue;
        const QString busId = QString::number(t.integer("BusID"));
        std::vector<invoicing::LineEditor> editors;
        const bool perDay = t.text("BusRateType") != QLatin1String("Per Month") && t.number("BusRate") > 0;
        if (perDay && draw.chance(60)) {
            const int days = 1 + draw.below(3);
            invoicing::LineEditor e;
            e.acct = busAccount(t.text("BusType"));
            e.qty = QString::number(days);
            e.uom = QStringLiteral("Day");
            e.description = QStringLiteral("Kept %1 more day(s) after the tour").arg(days);
            e.rate = platform::NumText(t.number("BusRate"));
            e.startDate = platform::ShortDate(lastDay.addDays(1));
            e.endDate = platform::ShortDate(lastDay.addDays(days));
            editors.push_back(e);
        }
        if (editors.empty() || draw.chance(40)) {
            invoicing::LineEditor e;
            e.acct = QStringLiteral("Engine Service");
            e.qty = QStringLiteral("1");
            e.uom = QStringLiteral("Each");
            e.description = QString::fromLatin1(kEngineWork[draw.below(int(std::size(kEngineWork)))]);
            e.rate = platform::NumText(150 + 25 * draw.below(19));
            editors.push_back(e);
        }
        std::vector<QStringList> cells;
        std::vector<invoicing::InvoiceItem> items;
        for (invoicing::LineEditor& e : editors) {
            e.acctIndex = accountIndex(e.acct);
            e.taxable = taxFlags.value(e.acctIndex) == QLatin1String("1");
            e.rateExt = platform::NumText(invoicing::lineExtension(e.qty, e.rate));
            e.busId = busId;
            e.busName = t.text("BusName");
            cells.push_back(invoicing::newLineCells(e, gTaxRate, int(cells.size()) + 1));
            const invoicing::StoredLineOrError line =
                invoicing::storedLineOfCells(cells.back(), int(cells.size()));
            if (!line.item)
                throw std::runtime_error(qPrintable(line.error));
            items.push_back(*line.item);
        }
        const invoicing::ManualTotals totals = invoicing::manualTotals(cells);
        invoicing::Invoice inv;
        inv.tourId = t.integer("TourID");
        inv.customerId = t.integer("CustomerID");
        // Billed once the bus is back: after its last day, the extra ones included.
        const QDate billedTo =
            editors.front().endDate.isEmpty() ? lastDay : lastDay.addDays(editors.front().qty.toInt());
        inv.invoiceDate = billedTo.addDays(1 + draw.below(5));
        inv.dueDate = inv.invoiceDate.addDays(15);
        inv.subTotal = totals.subTotal;
        inv.tax = totals.tax;
        inv.invoiceTotal = totals.total();
        inv.type = invoicing::kManual;
        gUsername = draw.someUser();
        inv.id = *invoicing::saveManualInvoice(inv, items);
        ++out.invoices;
        out.payments += draw.payInvoice(inv, settledBefore);
    }
    all.commit();
    return out;
}

} // namespace gendata
