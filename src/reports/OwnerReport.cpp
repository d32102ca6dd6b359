/*
 * Gathers the data for the owner income and expense report: the active buses with their owners as
 * main rows, plus four data sets for the bus subreports. Monthly and manual invoice lines and
 * billable expenses come straight from SQL over the period. Daily income is assembled in code. For
 * each active bus and each calendar day, the lowest-rate bus line covering the day picks an
 * invoice. When that invoice is daily and of a non-quote tour, all its bus lines are copied into
 * rows for that day. Parameters bind by position, so each call pushes values in the order of its
 * placeholders.
 */
#include "reports/OwnerReport.h"
#include "platform/Hourglass.h"
#include "platform/db/Database.h"
#include "platform/report/ReportData.h"
#include "reports/Layouts.h"
#include "reports/PeriodReports.h"
#include "reports/ReportFrame.h"

#include <QHash>

#include <map>

namespace reports {

using platform::report::ReportData;

namespace {
// Its three placeholders take the three account names from busAccounts in every query that uses
// it.
const QString kBusAccounts = "InvoiceItems.Acct IN (?, ?, ?)";
// Bound to "Quote - Closed" and "Quote - Active".
const QString kNotQuote = "Tour.Status <> ? AND Tour.Status <> ?";

db::Params busAccounts()
{
    return {"Bus", "Sub-Lease Bus", "Trailer"};
}

void append(db::Params& p, const db::Params& more)
{
    p.insert(p.end(), more.begin(), more.end());
}

// %1 takes the bus name column. The ten columns come out in the order that kDailyColumns gives its
// first ten names.
const QString kBusColumns =
    "Owner.Name AS OwnerName, Bus.OwnerID, Bus.ID AS BusID, Bus.%1, Bus.Type, Bus.Model, "
    "Bus.Lease, Bus.CommAmount, Bus.CommPercent, Bus.Notes";

// The invoice-line, invoice, tour and tour-line columns of the income subreports.
const QString kIncomeColumns =
    "InvoiceItems.Qty1 AS InvoiceItemQty1, InvoiceItems.Qty2 AS InvoiceItemQty2, "
    "InvoiceItems.Description AS InvoiceItemDescription, InvoiceItems.Rate AS InvoiceItemsRate, "
    "InvoiceItems.PriceExt AS InvoiceItemsPriceExt, InvoiceItems.Other AS InvoiceItemsOther, "
    "InvoiceItems.Acct AS InvoiceItemsAcct, InvoiceItems.Type AS InvoiceItemType, "
    "InvoiceItems.StartDate AS InvoiceItemStartDate, InvoiceItems.EndDate AS InvoiceItemsEndDate, "
    "Invoice.ID AS InvoiceNumber, Invoice.InvoiceDate AS InvoiceDate, Invoice.SubTotal AS InvoiceSubtotal, "
    "Invoice.Tax AS InvoiceTax, Invoice.InvoiceTotal AS InvoiceTotal, Invoice.Paid AS InvoicePaid, "
    "Invoice.Type AS InvoiceType, Customer.Name AS CustomerName, Tour.ID AS TourID, Tour.TourName, "
    "Tour.Status AS TourStatus, TourItems.ID AS ItemID, TourItems.BusRate, TourItems.BusRateType, "
    "TourItems.Commission, TourItems.CommissionPerMonth";

// TourItems is joined on both the tour and the bus, so an invoice line appears once per matching
// tour line. A line with no such tour line keeps null TourItems columns.
const QString kIncomeJoins = " LEFT JOIN Invoice ON InvoiceItems.InvoiceID = Invoice.ID"
                             " LEFT JOIN Customer ON Invoice.CustomerID = Customer.ID"
                             " LEFT JOIN Tour ON Invoice.TourID = Tour.ID"
                             " LEFT JOIN TourItems ON Tour.ID = TourItems.TourID AND TourItems.BusID = "
                             "InvoiceItems.BusID";

// Sorting by owner name first keeps each owner's buses together for the layout's owner group.
QString busOrder()
{
    return nameNullsFirst("Owner.Name") + ", " + nameNullsFirst("Bus.Name") + ", Bus.ID";
}

// Names for the built daily rows, by position. The ten bus columns come first, with Name read as
// BusName, then DateField and BestInvoiceID. From index 12 on come the income columns, looked up
// by name in the lines data.
const QStringList kDailyColumns{"OwnerName",
                                "OwnerID",
                                "BusID",
                                "BusName",
                                "Type",
                                "Model",
                                "Lease",
                                "CommAmount",
                                "CommPercent",
                                "Notes",
                                "DateField",
                                "BestInvoiceID",
                                "InvoiceItemQty1",
                                "InvoiceItemQty2",
                                "InvoiceItemDescription",
                                "InvoiceItemsRate",
                                "InvoiceItemsPriceExt",
                                "InvoiceItemsOther",
                                "InvoiceItemsAcct",
                                "InvoiceItemType",
                                "InvoiceItemStartDate",
                                "InvoiceItemsEndDate",
                                "InvoiceNumber",
                                "InvoiceDate",
                                "InvoiceSubtotal",
                                "InvoiceTax",
                                "InvoiceTotal",
                                "InvoicePaid",
                                "InvoiceType",
                                "CustomerName",
                                "TourID",
                                "TourName",
                                "TourStatus",
                                "ItemID",
                                "BusRate",
                                "BusRateType",
                                "Commission",
                                "CommissionPerMonth"};
constexpr int kFirstLineColumn = 12; // InvoiceItemQty1
} // namespace

QString ownerMainSql(bool oneOwner, bool oneBus)
{
    // Binds the bus id before the owner id, the order in which ShowOwnerIncomeExpenseReport pushes
    // them. The inner join drops buses without an owner, and only buses with InActive 0 are
    // listed.
    return "SELECT " + kBusColumns.arg("Name") +
           " FROM Owner JOIN Bus ON Bus.OwnerID = Owner.ID WHERE Bus.InActive = 0" +
           (oneBus ? " AND Bus.ID = ?" : "") + (oneOwner ? " AND Bus.OwnerID = ?" : "") + " ORDER BY " +
           busOrder();
}

// Binds the three accounts, then to and from, so a line is kept when it overlaps the period at
// all. The query covers every bus; ownerDailyIncome then looks up only the buses of the main
// query.
QString ownerDailyCandidatesSql()
{
    // Only the active buses' candidates are looked at.
    return "SELECT InvoiceItems.BusID, InvoiceItems.InvoiceID, InvoiceItems.Rate, InvoiceItems.StartDate, "
           "InvoiceItems.EndDate FROM InvoiceItems WHERE " +
           kBusAccounts +
           " AND InvoiceItems.StartDate <= ? AND InvoiceItems.EndDate >= ?"
           " ORDER BY InvoiceItems.BusID, InvoiceItems.Rate, InvoiceItems.InvoiceID";
}

QString ownerDailyLinesSql()
{
    // Takes eleven values: three accounts, the two quote statuses, the invoice type, three
    // accounts for the covering subquery, then to and from. Only invoices with some bus line
    // overlapping the period qualify. Ordering by bus and then invoice makes each pair's lines
    // contiguous.
    return "SELECT InvoiceItems.BusID AS InvoiceItemsBusID, " + kIncomeColumns + " FROM InvoiceItems" +
           kIncomeJoins + " WHERE " + kBusAccounts + " AND " + kNotQuote +
           " AND Invoice.Type = ? AND InvoiceItems.InvoiceID IN (SELECT Covering.InvoiceID FROM InvoiceItems "
           "Covering"
           " WHERE Covering.Acct IN (?, ?, ?) AND Covering.StartDate <= ? AND Covering.EndDate >= ?)"
           " ORDER BY InvoiceItems.BusID, Invoice.ID, InvoiceItems.Row, TourItems.ID";
}

QString ownerBilledSql()
{
    // Binds from and to on the invoice date, then the accounts, the two quote statuses and the
    // invoice type.
    return "SELECT " + kBusColumns.arg("Name") + ", " + kIncomeColumns +
           " FROM Owner JOIN Bus ON Bus.OwnerID = Owner.ID JOIN InvoiceItems ON Bus.ID = InvoiceItems.BusID" +
           kIncomeJoins +
           " WHERE Bus.InActive = 0 AND Invoice.InvoiceDate >= ? AND Invoice.InvoiceDate <= ? AND " +
           kBusAccounts + " AND " + kNotQuote + " AND Invoice.Type = ? ORDER BY " + busOrder() + ", " +
           nameNullsFirst("Customer.Name") + ", " + nameNullsFirst("Tour.TourName") +
           ", Invoice.ID, InvoiceItems.Row, TourItems.ID";
}

QString ownerExpensesSql()
{
    return "SELECT BusExpense.ID, BusExpense.BusID, BusExpense.ExpenseDate, BusExpense.Description, "
           "BusExpense.Amount, BusExpense.Billable, BusExpense.DateEntered, BusExpense.EnteredBy, Bus.Name "
           "AS BusName, "
           "ExpenseCategory.Name AS CategoryName"
           " FROM BusExpense LEFT JOIN Bus ON BusExpense.BusID = Bus.ID"
           " LEFT JOIN ExpenseCategory ON BusExpense.CategoryID = ExpenseCategory.ID"
           " WHERE BusExpense.Billable = 1 AND BusExpense.ExpenseDate >= ? AND BusExpense.ExpenseDate <= ?"
           " ORDER BY BusExpense.BusID, BusExpense.ExpenseDate, BusExpense.ID";
}

ReportData ownerDailyIncome(const QDate& from, const QDate& to)
{
    // The active buses with their owners, and the days of the period the calendar holds.
    const ReportData buses = ReportData::fromSql(ownerMainSql(false, false));
    // Only dates present in DateRange are counted, so a day missing there earns nothing.
    std::vector<QDate> days;
    for (const db::Row& r :
         db::select("SELECT DateField FROM DateRange WHERE DateField >= ? AND DateField <= ? "
                    "ORDER BY DateField",
                    {from, to}))
        days.push_back(r.date("DateField"));

    // Each bus's covering lines, lowest rate first, ties by invoice number.
    struct Candidate {
        qint64 invoice;
        QDate start, end;
    };
    // Each bus's vector keeps the SQL order: rate ascending, then invoice number.
    QHash<qint64, std::vector<Candidate>> candidates;
    {
        db::Params p = busAccounts();
        // to comes before from to match StartDate <= ? AND EndDate >= ?.
        append(p, {to, from});
        for (const db::Row& r : db::select(ownerDailyCandidatesSql(), p))
            candidates[r.integer("BusID")].push_back(
                {r.integer("InvoiceID"), r.date("StartDate"), r.date("EndDate")});
    }

    // The daily invoices' bus lines, by bus and invoice.
    const ReportData lines = [&] {
        db::Params p = busAccounts();
        append(p, {"Quote - Closed", "Quote - Active", "Daily"});
        append(p, busAccounts());
        append(p, {to, from});
        return ReportData::fromSql(ownerDailyLinesSql(), std::move(p));
    }();
    // The lines arrive grouped by bus and invoice, so a first and a last row index bound each
    // pair's lines.
    std::map<std::pair<qint64, qint64>, std::pair<int, int>> linesOf; // (bus, invoice) -> [first, last]
    for (int r = 0; r < lines.rowCount(); ++r) {
        const auto key =
            std::make_pair(lines.integer(r, "InvoiceItemsBusID"), lines.integer(r, "InvoiceNumber"));
        auto it = linesOf.find(key);
        if (it == linesOf.end())
            linesOf.emplace(key, std::make_pair(r, r));
        else
            it->second.second = r;
    }
    std::vector<int> lineColumn;
    for (int c = kFirstLineColumn; c < kDailyColumns.size(); ++c)
        lineColumn.push_back(lines.column(kDailyColumns.at(c)));

    std::vector<std::vector<QVariant>> rows;
    for (int b = 0; b < buses.rowCount(); ++b) {
        const qint64 busId = buses.integer(b, "BusID");
        const auto found = candidates.constFind(busId);
        if (found == candidates.constEnd())
            continue;
        for (const QDate& day : days) {
            // The lowest-rate line covering the day chooses the day's invoice.
            const Candidate* best = nullptr;
            for (const Candidate& c : *found)
                if (c.start <= day && day <= c.end) {
                    best = &c;
                    break;
                }
            if (!best)
                continue;
            // Kept only when that invoice is daily (and of a tour that is no quote).
            const auto range = linesOf.find({busId, best->invoice});
            // When the chosen invoice has no lines here, the day is skipped and the next candidate
            // is not tried.
            if (range == linesOf.end())
                continue;
            // Writes one row per line of the invoice for the day, whether or not that line covers
            // the day; dailyTotal sorts that out.
            for (int l = range->second.first; l <= range->second.second; ++l) {
                std::vector<QVariant> row;
                row.reserve(kDailyColumns.size());
                // Bus columns are copied by position, so their count must match the ten names
                // before DateField.
                for (int c = 0; c < buses.columnCount(); ++c)
                    row.push_back(buses.value(b, c));
                row.push_back(day);
                row.push_back(best->invoice);
                for (int c : lineColumn)
                    row.push_back(lines.value(l, c));
                rows.push_back(std::move(row));
            }
        }
    }
    return ReportData(kDailyColumns, std::move(rows));
}

void ShowOwnerIncomeExpenseReport(const QString& ownerId, const QString& busId, const QDate& from,
                                  const QDate& to, bool preview)
{
    platform::Hourglass hourglass;
    qint64 owner = 0, bus = 0;
    // A negative result means one owner was chosen, and its id is written to owner.
    const bool oneOwner = recordChoice(ownerId, {kAllOwners}, &owner) < 0;
    const bool oneBus = recordChoice(busId, {kAllBusesAndTrailers}, &bus) < 0;
    db::Params mainParams;
    if (oneBus)
        mainParams.push_back(bus);
    if (oneOwner)
        mainParams.push_back(owner);

    // Binds from and to, then the accounts, the two quote statuses and the invoice type, matching
    // ownerBilledSql.
    auto billed = [&](const QString& type) {
        db::Params p{from, to};
        append(p, busAccounts());
        append(p, {"Quote - Closed", "Quote - Active", type});
        return ReportData::fromSql(ownerBilledSql(), std::move(p));
    };
    ReportData main = ReportData::fromSql(ownerMainSql(oneOwner, oneBus), std::move(mainParams));
    // Subreport data covers all active buses; only the main rows are limited to the chosen owner
    // or bus.
    ReportData daily = ownerDailyIncome(from, to);
    ReportData monthly = billed("Monthly");
    ReportData manual = billed("Manual");
    ReportData expenses = ReportData::fromSql(ownerExpensesSql(), {from, to});

    auto layout = std::make_shared<crptOwnerIncomeExpenseReport>();
    layout->setDataSource(std::move(main));
    // These names must match the subreports that the layout adds.
    layout->OpenSubreport("Subreport1")->setDataSource(std::move(daily));
    layout->OpenSubreport("Subreport2")->setDataSource(std::move(monthly));
    layout->OpenSubreport("Subreport3")->setDataSource(std::move(manual));
    layout->OpenSubreport("Subreport4")->setDataSource(std::move(expenses));
    setCompanyHeader(*layout, {"txtCompanyName"});
    layout->setText("txtPeriod", periodText(from, to));
    present(layout, preview);
}

} // namespace reports
