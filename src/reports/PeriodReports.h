#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The report procedures of a period: customer statements, sales and income,
// utilization, the owner income and expense report, and the listings. Each
// runs its statements with bound values, takes the rows whole into a new
// layout, sets the layout's text objects and shows it in the viewer (or
// prints it without a dialog where it has a preview flag). Ids and catch-all
// values are checked before any SQL is built; a failure throws before
// anything is shown, and an open viewer keeps its report.
//
// Registered by name with core::Procedures; dates come as QDate (or
// "M/d/yyyy" text) and are printed "M/d/yyyy".
namespace reports {

// The catch-all entries of the report dialogs, compared exactly.
inline const QString kAllCustomers = QStringLiteral("**All Customers**");
inline const QString kAllDrivers = QStringLiteral("*** All Drivers ***");
inline const QString kAllOwners = QStringLiteral("***All Owners***");
inline const QString kAllBusesAndTrailers = QStringLiteral("***All Buses And Trailers***");
inline const QString kAllBuses = QStringLiteral("***All Buses***");
inline const QString kAllTrailers = QStringLiteral("***All Trailers***");
inline const QString kAllSubLeaseBuses = QStringLiteral("***All Sub-Lease Buses***");

// Customer: a customer's name (any letter case) or kAllCustomers. The run
// (work tables, statement rows, the read) is one transaction that holds the
// write lock on tmpCustomerStatement, so runs from two workstations take
// turns; the rows of every customer of the period stay in the table.
void ShowCustomerStatements(const QString& customer, const QDate& from, const QDate& to,
                            bool includeZeroBalances);

void ShowSalesByCustomerReport(const QString& customerId, const QString& customerName, const QDate& from,
                               const QDate& to);
void ShowSalesByDriverReport(const QString& driverId, const QString& driverName, const QDate& from,
                             const QDate& to);
void ShowSalesByItemReport(const QDate& from, const QDate& to);
void ShowIncomeReport(const QDate& from, const QDate& to);

void ShowTourContactReport();
void ShowTourReport(const QString& status, const QDate& from, const QDate& to);
// DriverID: a driver's id or kAllDrivers; the name is not used.
void ShowDriverPayReport(const QString& driverId, const QString& driverName, const QDate& from,
                         const QDate& to);
void ShowDriverListingReport();

// BusChoice: a bus's id or one of the four bus catch-alls.
void ShowUtilizationSummaryReport(const QString& busChoice, const QDate& from, const QDate& to, bool preview);
void ShowUtilizationReport(const QString& busChoice, const QDate& from, const QDate& to, bool preview);
// The days of a period, both ends counted (0 or less when it is reversed).
int utilizationTotalDays(const QDate& from, const QDate& to);

// OwnerID: an owner's id or kAllOwners; BusID: a bus's id or kAllBusesAndTrailers.
void ShowOwnerIncomeExpenseReport(const QString& ownerId, const QString& busId, const QDate& from,
                                  const QDate& to, bool preview);

// The statements behind the procedures, with their "?" parameters in order
// (the benchmark runs them straight as well).
QString statementInvoicesSql();       // period start
QString statementPaymentsSql();       // period start
QString statementInvoiceRowsSql();    // period start, end
QString statementPaymentRowsSql();    // period start, end
QString statementReadSql(bool one);   // (customer name)
QString salesByCustomerSql();         // statuses x3, customer, start, end, start, end
QString salesByDriverSql();           // statuses x3, driver, driver, start, end, start, end
QString salesByItemSql();             // start, end
QString incomeSql();                  // start, end
QString tourContactSql();             // none
QString tourReportSql();              // status, start, end
QString driverPaySql(bool oneDriver); // statuses x3 (, driver), statuses x3 (, driver)
QString driverListingSql();           // none
// choice: 0..3 the catch-alls in the order above, -1 one bus (its id last).
QString utilizationSql(int choice, bool summary);
// The contracted statuses the sales and driver pay reports count.
const QStringList& contractedStatuses();

// Registers the procedures above with core::Procedures.
void registerPeriodProcedures();

} // namespace reports
