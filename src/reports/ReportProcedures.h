#pragma once

#include <QDate>
#include <QString>

// The report procedures of the invoices and the tour documents. Each runs
// one query with bound values, takes its rows whole into a new layout, sets
// the layout's text objects and shows it in the viewer or prints it without
// a dialog. Failures (a value that is not a number, a database error) throw
// before anything is shown or printed.
//
// Called by name through core::Procedures with the same arguments in order
// (numbers may come as whole numbers or as digit texts, dates as QDate or
// "M/d/yyyy" text, flags as bool).
namespace reports {

// InvoiceIDs: one invoice number, or with isList numbers separated by
// commas. Preview shows the viewer; otherwise copies copies are printed.
void ShowInvoiceReport(const QString& invoiceIds, bool isList, bool preview, int copies);
// Invoices dated on or before asOf, with the payments up to that day.
void ShowOpenInvoicesReport(const QDate& asOf);

void ShowCCAuthReport(qint64 tourId, bool preview);
void ShowQuoteReport(qint64 tourId, bool preview);
void ShowOnBoardLeaseAgreement(qint64 tourId, bool preview);
void ShowDriverPickupSheet(qint64 tourId, bool preview);
void ShowInvestorReport(qint64 tourId);
void ShowBusRouteReport(qint64 tourId, qint64 busId, bool preview);

// The statements behind the procedures, with their "?" parameters in order
// (the benchmark runs them straight as well).
QString invoiceReportSql(int invoiceCount); // the invoice numbers
QString openInvoicesSql();                  // as-of date twice
QString ccAuthSql();                        // tour
QString quoteSql();                         // tour
QString onBoardLeaseSql();                  // tour
QString pickupSheetSql();                   // tour
QString investorSql();                      // tour
QString busRouteSql();                      // tour, bus

// Registers the procedures above with core::Procedures.
void registerProcedures();

} // namespace reports
