/*
 * Builds the invoice and tour documents. Each SQL builder returns a statement with "?" parameters,
 * and each Show function fetches the rows with bound values into a new layout. It then sets the
 * header text objects and presents the result. registerProcedures exposes them by name with
 * argument-count checks. Some Show functions hold a platform::Hourglass object for the length of
 * the call.
 */
#include "reports/ReportProcedures.h"

#include "core/InstallationSettings.h"
#include "core/Procedures.h"
#include "platform/Hourglass.h"
#include "platform/TextFormat.h"
#include "platform/db/Database.h"
#include "platform/report/ReportData.h"
#include "reports/Layouts.h"
#include "reports/ReportFrame.h"

namespace reports {

using platform::report::ReportData;

namespace {
// The header objects of documents that print the full block. The company name is not among them
// and is set only where it is listed.
const QStringList kFullHeader{"txtCompanyAddress", "txtCompanyCityStateZip", "txtCompanyPhone",
                              "txtCompanyFax",     "txtCompanyEmail",        "txtCompanyWebsite"};

// Used in both the SELECT and the GROUP BY of ccAuthSql, so one edit here changes both together.
const QString kTourColumns = "Tour.TourName, Tour.Address1, Tour.Address2, Tour.City, Tour.State, Tour.Zip, "
                             "Tour.Phone1, Tour.Fax1, Tour.Email1";

// The bus lines are the base, with left joins, so a line with no tour or no bus still comes back
// with NULL columns.
const QString kBusLineJoins = " FROM TourItems LEFT JOIN Tour ON TourItems.TourID = Tour.ID"
                              " LEFT JOIN Customer ON Tour.CustomerID = Customer.ID"
                              " LEFT JOIN Bus ON TourItems.BusID = Bus.ID";
} // namespace

// count must equal the number of ids bound. Because InvoiceItems is left-joined, an invoice with
// no items still gives one row with NULL item columns.
QString invoiceReportSql(int count)
{
    return "SELECT Invoice.ID, Customer.LegalName AS Name, Customer.Name AS CustomerName, Tour.TourName, "
           "Tour.Address1, Tour.City, Tour.State, Tour.Zip, Invoice.InvoiceDate, Invoice.DueDate, "
           "Invoice.Subtotal, Invoice.Tax, Invoice.InvoiceTotal, Invoice.Paid, InvoiceItems.Row, "
           "InvoiceItems.Qty1, InvoiceItems.Qty2, InvoiceItems.UoM, InvoiceItems.Description, "
           "InvoiceItems.Rate, "
           "InvoiceItems.PriceExt, InvoiceItems.BusID, InvoiceItems.Other, InvoiceItems.BusType, "
           "InvoiceItems.Acct, InvoiceItems.Type, InvoiceItems.Taxable"
           " FROM Invoice LEFT JOIN Tour ON Invoice.TourID = Tour.ID"
           " LEFT JOIN Customer ON Invoice.CustomerID = Customer.ID"
           " LEFT JOIN InvoiceItems ON Invoice.ID = InvoiceItems.InvoiceID"
           " WHERE Invoice.ID IN (" +
           placeholders(count) + ") ORDER BY Invoice.ID, " + nullsFirst("InvoiceItems.OrderField") + ", " +
           nullsFirst("InvoiceItems.Description");
}

// The first "?" bounds the payment dates and the second bounds the invoice dates. Paid is NULL for
// an invoice with no payments up to that day.
QString openInvoicesSql()
{
    // The same day bounds the invoices and the payments counted against them.
    return "SELECT Invoice.ID, Customer.Name, Tour.TourName, Tour.Contact1, Tour.Phone1, Tour.Fax1, "
           "Tour.Email1, "
           "Tour.Contact2, Tour.Phone2, Tour.Fax2, Tour.Email2, Invoice.InvoiceDate, Invoice.DueDate, "
           "Invoice.InvoiceTotal, (SELECT SUM(InvoicePayments.Amount) FROM InvoicePayments"
           " WHERE InvoicePayments.InvoiceID = Invoice.ID AND InvoicePayments.PaymentDate <= ?) AS Paid"
           " FROM Invoice LEFT JOIN Tour ON Invoice.TourID = Tour.ID"
           " LEFT JOIN Customer ON Invoice.CustomerID = Customer.ID"
           " WHERE Invoice.InvoiceDate <= ? ORDER BY " +
           nameNullsFirst("Customer.Name") + ", Invoice.InvoiceDate, Invoice.ID";
}

QString ccAuthSql()
{
    const db::Connection& c = db::gConn();
    // Start is the earliest StartDate minus TravelDaysIn, and end is the latest EndDate plus
    // TravelDaysOut, with NULL travel days counted as 0. A line starting on the 10th with 2 travel
    // days in starts on the 8th.
    return "SELECT Customer.Name AS CustomerName, " + kTourColumns + ", MIN(" +
           c.addDays("TourItems.StartDate", "-COALESCE(TourItems.TravelDaysIn, 0)") + ") AS StartDate, MAX(" +
           c.addDays("TourItems.EndDate", "COALESCE(TourItems.TravelDaysOut, 0)") +
           ") AS EndDate, Invoice.ID, Invoice.InvoiceDate, Invoice.DueDate, Invoice.InvoiceTotal"
           " FROM Tour LEFT JOIN TourItems ON Tour.ID = TourItems.TourID"
           " LEFT JOIN Customer ON Tour.CustomerID = Customer.ID"
           " LEFT JOIN Invoice ON Tour.ID = Invoice.TourID"
           " WHERE Tour.ID = ?"
           " GROUP BY Customer.Name, " +
           kTourColumns +
           ", Invoice.ID, Invoice.InvoiceDate, Invoice.DueDate, Invoice.InvoiceTotal"
           " ORDER BY " +
           nullsFirst("Invoice.InvoiceDate") + ", Invoice.ID";
}

QString quoteSql()
{
    // TourItems.* brings every column of the bus lines after the named tour and bus columns.
    return "SELECT Customer.Name AS CustomerName, " + kTourColumns +
           ", Tour.Contact1, Tour.Notes, Bus.Name AS BusName, Bus.Type AS BusType, TourItems.*" +
           kBusLineJoins + " WHERE Tour.ID = ? ORDER BY TourItems.ID";
}

QString onBoardLeaseSql()
{
    // Bus.Type is compared in upper case, so the filter ignores letter case. Lines without a bus
    // fail the WHERE and drop out despite the left join.
    return "SELECT Customer.Name AS CustomerName, Tour.Address1, Tour.Address2, Tour.City, Tour.State, "
           "Tour.Zip, "
           "Bus.Model, Bus.VIN, Bus.Name AS BusName, Bus.Tag, TourItems.StartDate, TourItems.EndDate" +
           kBusLineJoins +
           " WHERE Tour.ID = ? AND (UPPER(Bus.Type) = 'BUS' OR UPPER(Bus.Type) = 'SUB-LEASE BUS')"
           " ORDER BY " +
           nameNullsFirst("Bus.Name") + ", TourItems.ID";
}

QString pickupSheetSql()
{
    // Driver is joined twice, with AddDriverTbl as the additional driver's alias.
    return "SELECT Customer.Name AS CustomerName, Bus.Name AS BusName, Bus.Type AS BusType, "
           "Driver.Name AS DriverName, AddDriverTbl.Name AS AddDriverName, TourItems.*" +
           kBusLineJoins +
           " LEFT JOIN Driver ON TourItems.DriverID = Driver.ID"
           " LEFT JOIN Driver AddDriverTbl ON TourItems.AddDriverID = AddDriverTbl.ID"
           " WHERE Tour.ID = ? ORDER BY TourItems.ID";
}

QString investorSql()
{
    // Only invoice lines whose account is bus, sub-lease bus or trailer are kept. TourItems joins
    // on tour and bus, so a bus with two lines in the tour gives each invoice line twice.
    return "SELECT Owner.ID AS OwnerID, Owner.Name AS OwnerName, Owner.Address1 AS OwnerAddress1, "
           "Owner.City AS OwnerCity, Owner.State AS OwnerState, Owner.Zip AS OwnerZip, Bus.Name AS BusName, "
           "Invoice.ID AS InvoiceID, Customer.Name, Tour.TourName, Tour.Address1, Tour.Address2, Tour.City, "
           "Tour.State, Tour.Zip, Invoice.InvoiceDate, Invoice.DueDate, Invoice.Subtotal, Invoice.Tax, "
           "Invoice.InvoiceTotal, Invoice.Paid, InvoiceItems.Row, InvoiceItems.Qty1, InvoiceItems.Qty2, "
           "InvoiceItems.UoM, InvoiceItems.Description, InvoiceItems.Rate, InvoiceItems.PriceExt, "
           "InvoiceItems.BusID, InvoiceItems.Other, InvoiceItems.BusType, InvoiceItems.Acct, "
           "InvoiceItems.Type, "
           "InvoiceItems.Taxable, Driver.Name AS DriverName"
           " FROM Invoice LEFT JOIN Tour ON Invoice.TourID = Tour.ID"
           " LEFT JOIN Customer ON Invoice.CustomerID = Customer.ID"
           " LEFT JOIN InvoiceItems ON Invoice.ID = InvoiceItems.InvoiceID"
           " LEFT JOIN Bus ON InvoiceItems.BusID = Bus.ID"
           " LEFT JOIN Owner ON Bus.OwnerID = Owner.ID"
           " LEFT JOIN TourItems ON InvoiceItems.TourID = TourItems.TourID AND InvoiceItems.BusID = "
           "TourItems.BusID"
           " LEFT JOIN Driver ON TourItems.DriverID = Driver.ID"
           " WHERE Invoice.TourID = ? AND (UPPER(InvoiceItems.Acct) = 'BUS' OR UPPER(InvoiceItems.Acct) = "
           "'SUB-LEASE BUS' OR UPPER(InvoiceItems.Acct) = 'TRAILER')"
           " ORDER BY " +
           nameNullsFirst("Owner.Name") + ", " + nameNullsFirst("Bus.Name") +
           ", Invoice.InvoiceDate, Invoice.ID, InvoiceItems.OrderField, InvoiceItems.Row, TourItems.ID";
}

QString busRouteSql()
{
    // Both the tour id and the bus id are bound, in that order.
    return "SELECT Customer.Name AS CustomerName, " + kTourColumns +
           ", Tour.Contact1, Tour.Notes, Bus.Name AS BusName, TourItems.*, TourRoute.Row AS RouteRow, "
           "TourRoute.CityState AS RouteCityState, TourRoute.StartDate AS RouteStart, TourRoute.EndDate AS "
           "RouteEnd, "
           "TourRoute.MileageBetween AS RouteMileageBetween, TourRoute.Notes AS RouteNotes, TourRoute.Hours, "
           "TourRoute.CumHours, TourRoute.TotalHours" +
           kBusLineJoins +
           " LEFT JOIN TourRoute ON TourItems.TourID = TourRoute.TourID AND TourItems.BusID = TourRoute.BusID"
           " WHERE Tour.ID = ? AND TourItems.BusID = ? ORDER BY " +
           nullsFirst("TourRoute.Row") + ", TourItems.ID";
}

void ShowInvoiceReport(const QString& invoiceIds, bool isList, bool preview, int copies)
{
    platform::Hourglass hourglass;
    // isList chooses between the comma list and a single number. Either way, parsing throws before
    // the SQL is built.
    const QList<qint64> ids = isList ? recordNumbers(invoiceIds) : QList<qint64>{recordNumber(invoiceIds)};
    // The ids are bound in list order, one for each placeholder.
    db::Params params(ids.begin(), ids.end());
    auto layout = std::make_shared<crptInvoice2Report>();
    layout->setDataSource(ReportData::fromSql(invoiceReportSql(ids.size()), std::move(params)));
    // kFullHeader fills txtCompanyEmail as well, so the mailbox setText below must come after this
    // call to replace it.
    setCompanyHeader(*layout, kFullHeader);
    // The accounts-receivable mailbox, not the company's own address.
    layout->setText("txtCompanyEmail", core::InstallationSettings::value(core::kInvoiceMailbox));
    present(layout, preview, copies);
}

void ShowOpenInvoicesReport(const QDate& asOf)
{
    platform::Hourglass hourglass;
    auto layout = std::make_shared<crptOpenInvoices>();
    // Both placeholders take the same as-of date.
    layout->setDataSource(ReportData::fromSql(openInvoicesSql(), {asOf, asOf}));
    layout->setText("txtAsOfDate", platform::ShortDate(asOf));
    setCompanyHeader(*layout, {"txtCompanyName", "txtCompanyAddress", "txtCompanyCityStateZip"}, 2);
    // Always previewed, never printed directly.
    present(layout, true);
}

void ShowCCAuthReport(qint64 tourId, bool preview)
{
    auto layout = std::make_shared<crptCCAuthReport>();
    layout->setDataSource(ReportData::fromSql(ccAuthSql(), {tourId}));
    present(layout, preview);
}

void ShowQuoteReport(qint64 tourId, bool preview)
{
    auto layout = std::make_shared<crptQuoteReport>();
    layout->setDataSource(ReportData::fromSql(quoteSql(), {tourId}));
    setCompanyHeader(*layout, kFullHeader);
    present(layout, preview);
}

void ShowOnBoardLeaseAgreement(qint64 tourId, bool preview)
{
    auto layout = std::make_shared<crptOnBoardLeaseAgreement>();
    layout->setDataSource(ReportData::fromSql(onBoardLeaseSql(), {tourId}));
    setCompanyHeader(*layout, {"txtCompanyName", "txtCompanyAddress", "txtCompanyCityStateZip"}, 2);
    // A second object that repeats the company name text.
    layout->setText("txtCompanyName2", companyHeaderText("txtCompanyName"));
    present(layout, preview);
}

void ShowDriverPickupSheet(qint64 tourId, bool preview)
{
    auto layout = std::make_shared<crptDriverPickupSheet>();
    // One query: the summary subreport shows the same rows as the sheet.
    ReportData rows = ReportData::fromSql(pickupSheetSql(), {tourId});
    // The subreport gets rows before they are moved into the main layout. Swapping these two lines
    // would hand it a moved-from value.
    layout->OpenSubreport("Subreport1")->setDataSource(rows);
    layout->setDataSource(std::move(rows));
    setCompanyHeader(*layout, {"txtCompanyName"});
    present(layout, preview);
}

void ShowInvestorReport(qint64 tourId)
{
    platform::Hourglass hourglass;
    auto layout = std::make_shared<crptInvestorReport>();
    layout->setDataSource(ReportData::fromSql(investorSql(), {tourId}));
    setCompanyHeader(*layout, kFullHeader);
    present(layout, true);
}

void ShowBusRouteReport(qint64 tourId, qint64 busId, bool preview)
{
    platform::Hourglass hourglass;
    auto layout = std::make_shared<crptBusRouteReport>();
    layout->setDataSource(ReportData::fromSql(busRouteSql(), {tourId, busId}));
    setCompanyHeader(*layout, kFullHeader);
    // Always one copy, whether previewed or printed.
    present(layout, preview, 1);
}

void registerProcedures()
{
    using core::Procedures;
    using Args = QVariantList;
    // Arguments: invoice ids, list flag, preview flag, copies. The copies number is cast to int.
    Procedures::registerProcedure("ShowInvoiceReport", [](const Args& a) {
        const QString n = "ShowInvoiceReport";
        core::expectArguments(n, a, 4);
        ShowInvoiceReport(core::textArgument(n, a, 0), core::flagArgument(n, a, 1),
                          core::flagArgument(n, a, 2), static_cast<int>(core::numberArgument(n, a, 3)));
    });
    Procedures::registerProcedure("ShowOpenInvoicesReport", [](const Args& a) {
        core::expectArguments("ShowOpenInvoicesReport", a, 1);
        ShowOpenInvoicesReport(core::dateArgument("ShowOpenInvoicesReport", a, 0));
    });
    const std::vector<std::pair<QString, void (*)(qint64, bool)>> tourDocuments{
        {"ShowCCAuthReport", &ShowCCAuthReport},
        {"ShowQuoteReport", &ShowQuoteReport},
        {"ShowOnBoardLeaseAgreement", &ShowOnBoardLeaseAgreement},
        {"ShowDriverPickupSheet", &ShowDriverPickupSheet},
    };
    for (const auto& [name, show] : tourDocuments) {
        // Arguments: tour id, preview flag.
        Procedures::registerProcedure(name, [name = name, show = show](const Args& a) {
            core::expectArguments(name, a, 2);
            show(core::numberArgument(name, a, 0), core::flagArgument(name, a, 1));
        });
    }
    Procedures::registerProcedure("ShowInvestorReport", [](const Args& a) {
        core::expectArguments("ShowInvestorReport", a, 1);
        ShowInvestorReport(core::numberArgument("ShowInvestorReport", a, 0));
    });
    // Arguments: tour id, bus id, preview flag.
    Procedures::registerProcedure("ShowBusRouteReport", [](const Args& a) {
        const QString n = "ShowBusRouteReport";
        core::expectArguments(n, a, 3);
        ShowBusRouteReport(core::numberArgument(n, a, 0), core::numberArgument(n, a, 1),
                           core::flagArgument(n, a, 2));
    });
}

} // namespace reports
