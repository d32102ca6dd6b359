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

} // namespace reports
