/*
 * Holds the manual invoice screen's fixed lists and grid-line arithmetic as plain functions. The
 * editor's LineEditor becomes fifteen grid cells through newLineCells or writtenBackCells, and
 * both share the same editor-to-cell step. manualTotals sums the grid. cellsOfStoredLine and
 * storedLineOfCells convert between grid cells and stored InvoiceItem values, with
 * storedLineOfCells checking the cells first.
 */
#include "invoicing/ManualInvoiceLines.h"

#include "core/DateProcedures.h"
#include "core/Lookups.h"
#include "invoicing/DailyGeneration.h"
#include "platform/TextFormat.h"

namespace invoicing {

const QStringList& manualGridHeaders()
{
    // The order follows the ManualCol values, so headers[mcTax] is "Tax".
    static const QStringList headers{"Qty",  "UoM",     "Description", "Rate",       "Rate Ext",
                                     "Acct", "Tax",     "BusID",       "StartDate",  "EndDate",
                                     "Qty1", "BusType", "Other",       "OrderField", "Row"};
    return headers;
}

const QStringList& manualUnits()
{
    static const QStringList units{"Day", "Each", "Week", "Month"};
    return units;
}

// List order matters: newLineCells stores acctIndex + 1 as OrderField, and manualTaxFlags returns
// one flag per entry in this order.
const std::vector<ManualAccount>& manualAccounts()
{
    // The flag numbers do not follow the names: they are the company
    // settings' rows these accounts have always been taxed by.
    static const std::vector<ManualAccount> accounts{
        {"Truck", 0},
        {"Sub-Lease Truck", 0},
        {"Trailer", 0},
        {"Driver", 1},
        {"Additional Driver", 1},
        {"DOT Fee", 2},
        {"Satellite", 3},
        {"Internet", 4},
        {"Hotel Buyout", 5},
        {"Interior Clean", 6},
        {"Bus Wash", 7},
        {"Linen", 8},
        {"Generator Service", 9},
        {"Fuel", 10},
        {"Engine Service", 11},
        {"Overdrives", 12},
        {"End of Tour Cleaning", 13},
        {"Permits/Tolls/Parking", 14},
        {"Flights", 15},
        {"Wraps", 16},
        {"Admin Fee", 17},
        {"Comforters", -1},
        {"Misc.", -1},
        {"Supplies", -1},
        {"Co-Driver", -1},
        {"Varnick Coach", 0},
        {"Driver Services", -1},
    };
    return accounts;
}

// Yields one "1" or "0" per account. For example, "Driver" with flag 1 reads companyTaxable[1].
// Flags outside 0..18 would make at() throw std::out_of_range.
QStringList manualTaxFlags(const std::array<bool, 19>& companyTaxable)
{
    QStringList flags;
    for (const ManualAccount& a : manualAccounts())
        flags << (a.companyFlag < 0 || companyTaxable.at(size_t(a.companyFlag)) ? "1" : "0");
    return flags;
}

bool isBusAccount(const QString& account)
{
    return account == QLatin1String("Truck") || account == QLatin1String("Sub-Lease Truck") ||
           account == QLatin1String("Trailer");
}

QString busTypeOfAccount(const QString& account)
{
    return isBusAccount(account) ? account : QString();
}

double lineExtension(const QString& qty, const QString& rate)
{
    // For example, "3" and "125.50" give 376.5; the result is not rounded.
    return platform::Val(qty) * platform::Val(rate);
}

double lineTax(bool taxable, double taxRate, const QString& rateExt)
{
    // For example, a rate of 8 and an extension of "100" give 8. A non-taxable line gives 0
    // whatever its extension.
    return taxable ? taxRate / 100 * platform::Val(rateExt) : 0;
}

namespace {

// Writes the eight cells that new and rewritten lines share. The Tax cell holds the tax amount,
// not the taxable flag.
void putEditor(QStringList& cells, const LineEditor& e, double taxRate)
{
    cells[mcQty] = e.qty;
    cells[mcUoM] = e.uom;
    cells[mcDescription] = e.description;
    cells[mcRate] = e.rate;
    cells[mcRateExt] = e.rateExt;
    cells[mcAcct] = e.acct;
    cells[mcTax] = platform::NumText(lineTax(e.taxable, taxRate, e.rateExt));
    cells[mcBusID] = e.busId;
}

} // namespace

QStringList newLineCells(const LineEditor& e, double taxRate, int row)
{
    QStringList cells;
    // Creates all fifteen cells first so every column index below is valid.
    for (int c = 0; c < kManualCols; ++c)
        cells << QString();
    putEditor(cells, e, taxRate);
    // Dates are kept only for bus accounts; other accounts get blank date cells.
    const bool bus = isBusAccount(e.acct);
    cells[mcStartDate] = bus ? e.startDate : QString();
    cells[mcEndDate] = bus ? e.endDate : QString();
    cells[mcQty1] = QStringLiteral("1");
    cells[mcBusType] = busTypeOfAccount(e.acct);
    // Other becomes the bus name, " - ", then the account.
    cells[mcOther] = e.busName + " - " + e.acct;
    // One-based position in the account list; an editor with no account (-1) gives "0".
    cells[mcOrderField] = QString::number(e.acctIndex + 1);
    cells[mcRow] = QString::number(row);
    return cells;
}

QStringList writtenBackCells(const QStringList& old, const LineEditor& e, double taxRate)
{
    QStringList cells = old;
    // Pads rows that have fewer than fifteen cells before any index is written.
    while (cells.size() < kManualCols)
        cells << QString();
    putEditor(cells, e, taxRate);
    // Unlike a new line, a non-bus account here keeps the row's existing dates.
    if (isBusAccount(e.acct)) {
        cells[mcStartDate] = e.startDate;
        cells[mcEndDate] = e.endDate;
    }
    cells[mcQty1] = e.qty2;
    // An empty carried bus type falls back to the one the account gives.
    cells[mcBusType] = e.busType.isEmpty() ? busTypeOfAccount(e.acct) : e.busType;
    cells[mcOther] = e.other;
    cells[mcOrderField] = e.orderField;
    return cells;
}

ManualTotals manualTotals(const std::vector<QStringList>& lines)
{
    ManualTotals t;
    for (const QStringList& cells : lines) {
        // Each cell is rounded before it is added. Two extensions of 0.125 each become 0.12,
        // giving a subtotal of 0.24, not the 0.25 that rounding the sum would give.
        t.subTotal += RoundHalfEven(platform::Val(cells.value(mcRateExt)));
        t.tax += RoundHalfEven(platform::Val(cells.value(mcTax)));
    }
    return t;
}

QStringList cellsOfStoredLine(const InvoiceItem& item, double taxRate)
{
    using platform::NumText;
    // Cells follow the ManualCol order. qty2 fills Qty and qty1 fills Qty1, the reverse of the
    // mapping in storedLineOfCells. The tax is recomputed from priceExt at the rate given.
    return QStringList{NumText(item.qty2),
                       item.uom,
                       item.description,
                       NumText(item.rate),
                       NumText(item.priceExt),
                       item.acct,
                       item.taxable ? NumText(taxRate / 100 * item.priceExt) : QStringLiteral("0"),
                       item.busId ? QString::number(*item.busId) : QString(),
                       platform::ShortDate(item.startDate),
                       platform::ShortDate(item.endDate),
                       NumText(item.qty1),
                       item.busType,
                       item.other,
                       QString::number(item.orderField),
                       QString::number(item.row)};
}

StoredLineOrError storedLineOfCells(const QStringList& cells, int line)
{
    auto refuse = [line](const char* what, const char* kind) {
        return StoredLineOrError{std::nullopt, QStringLiteral("The %1 of line %2 is not %3.")
                                                   .arg(QLatin1String(what))
                                                   .arg(line)
                                                   .arg(QLatin1String(kind))};
    };
    // Trimmed text is used for checks and numbers only; the text cells are stored as typed.
    const auto cell = [&cells](int c) { return cells.value(c).trimmed(); };
    // The carried number cells may be empty on lines stored without them.
    const auto numberOrEmpty = [&](int c) { return cell(c).isEmpty() || platform::IsNumber(cell(c)); };

    // Checks run in column order and only the first failure is reported. Qty must hold a number,
    // while Qty1 and OrderField may be empty.
    if (!platform::IsNumber(cell(mcQty)))
        return refuse("Qty", "a number");
    if (!numberOrEmpty(mcQty1))
        return refuse("Qty1", "a number");
    if (!numberOrEmpty(mcOrderField))
        return refuse("OrderField", "a number");
    std::optional<qint64> busId;
    if (!cell(mcBusID).isEmpty()) {
        busId = core::idFromText(cell(mcBusID));
        if (!busId)
            return refuse("BusID", "a bus number");
    }
    // An empty date cell leaves a default QDate in the item.
    QDate dates[2];
    for (int i = 0; i < 2; ++i) {
        const int c = i == 0 ? mcStartDate : mcEndDate;
        if (cell(c).isEmpty())
            continue;
        dates[i] = core::dateFromText(cell(c));
        if (!dates[i].isValid())
            return refuse(i == 0 ? "StartDate" : "EndDate", "a date");
    }

    InvoiceItem item;
    item.qty1 = platform::Val(cell(mcQty1));
    item.qty2 = platform::Val(cell(mcQty));
    item.uom = cells.value(mcUoM);
    item.description = cells.value(mcDescription);
    item.rate = RoundHalfEven(platform::Val(cells.value(mcRate)));
    item.priceExt = RoundHalfEven(platform::Val(cells.value(mcRateExt)));
    item.busId = busId;
    item.other = cells.value(mcOther);
    item.busType = cells.value(mcBusType);
    item.acct = cells.value(mcAcct);
    // OrderField is rounded to a whole number with halves to even, so "2.5" gives 2.
    item.orderField = int(RoundHalfEven(platform::Val(cell(mcOrderField)), 0));
    // The taxable flag is read back from the tax amount, so a taxable line whose tax is 0 comes
    // back with taxable set to false.
    item.taxable = platform::Val(cells.value(mcTax)) != 0;
    item.startDate = dates[0];
    item.endDate = dates[1];
    return {item, QString()};
}

} // namespace invoicing
