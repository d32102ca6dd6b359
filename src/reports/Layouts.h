#pragma once

#include "platform/report/ReportLayout.h"

// The report layouts, one class per report, named as the report procedures
// know them. Each declares its text objects, sections, groups and totals.
namespace reports {

using platform::report::ReportLayout;

// Invoices, one or several, each starting a page: lines with totals.
class crptInvoice2Report : public ReportLayout {
public:
    crptInvoice2Report();
};

// Invoices with a balance as of a date, by customer.
class crptOpenInvoices : public ReportLayout {
public:
    crptOpenInvoices();
};

// The credit-card authorisation form of a tour with its invoices.
class crptCCAuthReport : public ReportLayout {
public:
    crptCCAuthReport();
};

// The quote sheet of a tour: one block per bus line.
class crptQuoteReport : public ReportLayout {
public:
    crptQuoteReport();
};

// The on-board lease of a tour's buses (trailers are not on it).
class crptOnBoardLeaseAgreement : public ReportLayout {
public:
    crptOnBoardLeaseAgreement();
};

// The driver pickup sheet: a summary of the lines (Subreport1), then each
// line's pickup and drop-off details.
class crptDriverPickupSheet : public ReportLayout {
public:
    crptDriverPickupSheet();
};

// The owners' share of a tour's bus and trailer invoice lines.
class crptInvestorReport : public ReportLayout {
public:
    crptInvestorReport();
};

// The route sheet of one bus on a tour: its stops in order.
class crptBusRouteReport : public ReportLayout {
public:
    crptBusRouteReport();
};

// One statement per customer: opening balance, the period's invoices and
// payments, ending balance. Section 5 (the customer's footer) leaves the
// whole statement out when its suppress condition holds.
class crptCustomerStatements : public ReportLayout {
public:
    crptCustomerStatements();
    // The customer's balance at the end of the period: opening invoiced less
    // opening paid plus every row's total, empty values as 0.
    static double EndingBalance(const platform::report::Context& c);
};

// The contracted lines of one customer, by tour.
class crptSalesByCustomerReport : public ReportLayout {
public:
    crptSalesByCustomerReport();
};

// The contracted lines of one driver, by customer.
class crptSalesByDriverReport : public ReportLayout {
public:
    crptSalesByDriverReport();
};

// Sales by item: the period's invoice lines by account.
class crptIncomeReport2 : public ReportLayout {
public:
    crptIncomeReport2();
};

// The period's invoiced amount per account.
class crptIncomeReport : public ReportLayout {
public:
    crptIncomeReport();
};

// Every tour with its contacts and first and last day.
class crptTourReportExport : public ReportLayout {
public:
    crptTourReportExport();
};

// The tours of one status inside a period, with their lines.
class crptTourReport : public ReportLayout {
public:
    crptTourReport();
};

// Contract-paid driver charges per driver, the lines' paid days counted
// inside the period.
class crptDriverPayReport : public ReportLayout {
public:
    crptDriverPayReport();
};

// Every driver record.
class crptDriverListingReport : public ReportLayout {
public:
    crptDriverListingReport();
};

// Utilization by owner: each bus's booked days inside the period against
// the period's days, totalled per owner.
class crptBusTrailerUtilizationSummaryReport : public ReportLayout {
public:
    crptBusTrailerUtilizationSummaryReport();
};

// Utilization by bus: each line with its days inside the period.
class crptBusTrailerUtilizationReport : public ReportLayout {
public:
    crptBusTrailerUtilizationReport();
};

// Each owner's active buses with their daily-billed (Subreport1),
// monthly-billed (Subreport2) and manually invoiced (Subreport3) income and
// their billable expenses (Subreport4), each linked to the bus by BusID.
class crptOwnerIncomeExpenseReport : public ReportLayout {
public:
    crptOwnerIncomeExpenseReport();
};

} // namespace reports
