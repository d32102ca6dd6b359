/*
 * Builds customer statements in work tables: opening balances per customer from invoices and
 * payments dated before the period, then one row per invoice and per payment inside it, all
 * gathered in tmpCustomerStatement and read back sorted. The work-table steps run inside one
 * transaction and must keep their order, because the row inserts join the opening tables by
 * customer name. The rows are read into memory before the commit and then set into the layout,
 * where a suppress rule can hide customers whose balance ends at zero.
 */
#include "core/Globals.h"
#include "core/Lookups.h"
#include "platform/Hourglass.h"
#include "platform/TextFormat.h"
#include "platform/db/Database.h"
#include "platform/report/ReportData.h"
#include "reports/Layouts.h"
#include "reports/PeriodReports.h"
#include "reports/ReportFrame.h"

namespace reports {

using platform::report::ReportData;

namespace {
// Matched position by position with kStatementSource, so both lists must keep the same eleven
// entries in the same order; Customer and BillTo both receive Customer.Name.
const QString kStatementColumns =
    "BeginInvoiced, BeginPaid, Customer, BillTo, Address1, Address2, City, State, "
    "Zip, Phone, Contact";
const QString kStatementSource =
    "tmpCustomerInvoices.Invoiced, tmpCustomerPayments.Payments, Customer.Name, Customer.Name, "
    "Tour.Address1, Tour.Address2, Tour.City, Tour.State, Tour.Zip, Tour.Phone1, Tour.Contact1";
// Opening balances are matched to the rows by customer name.
const QString kOpeningJoins =
    " LEFT JOIN tmpCustomerInvoices ON Customer.Name = tmpCustomerInvoices.CustomerName"
    " LEFT JOIN tmpCustomerPayments ON Customer.Name = tmpCustomerPayments.CustomerName";
} // namespace

// Opening invoiced amount per customer name: invoice totals dated strictly before from; only from
// is bound.
QString statementInvoicesSql()
{
    return "INSERT INTO tmpCustomerInvoices (CustomerName, Invoiced)"
           " SELECT Customer.Name, SUM(Invoice.InvoiceTotal) FROM Invoice"
           " LEFT JOIN Customer ON Invoice.CustomerID = Customer.ID"
           " WHERE Invoice.InvoiceDate < ? GROUP BY Customer.Name";
}

// Each payment reaches its customer through its invoice; payments dated strictly before from.
QString statementPaymentsSql()
{
    return "INSERT INTO tmpCustomerPayments (CustomerName, Payments)"
           " SELECT Customer.Name, SUM(InvoicePayments.Amount) FROM InvoicePayments"
           " LEFT JOIN Invoice ON InvoicePayments.InvoiceID = Invoice.ID"
           " LEFT JOIN Customer ON Invoice.CustomerID = Customer.ID"
           " WHERE InvoicePayments.PaymentDate < ? GROUP BY Customer.Name";
}

// One row per invoice dated from..to, both ends counted, with its ID and its total as a positive
// amount.
QString statementInvoiceRowsSql()
{
    return "INSERT INTO tmpCustomerStatement (" + kStatementColumns +
           ", ID, TourName, Date, Due, Total) SELECT " + kStatementSource +
           ", Invoice.ID, Tour.TourName, Invoice.InvoiceDate, Invoice.DueDate, Invoice.InvoiceTotal"
           " FROM Invoice LEFT JOIN Tour ON Invoice.TourID = Tour.ID"
           " LEFT JOIN Customer ON Invoice.CustomerID = Customer.ID" +
           kOpeningJoins + " WHERE Invoice.InvoiceDate >= ? AND Invoice.InvoiceDate <= ?";
}

// ID is not in the column list; the amount is negated, so a payment of 250 enters as a total of
// -250. Method "Check", note "1042" and invoice 17 give "Check 1042(Invoice: 17)".
QString statementPaymentRowsSql()
{
    // The description is empty when the method or the note is.
    return "INSERT INTO tmpCustomerStatement (" + kStatementColumns + ", Date, TourName, Total) SELECT " +
           kStatementSource +
           ", InvoicePayments.PaymentDate, InvoicePayments.PaymentMethod || ' ' || InvoicePayments.Note || "
           "'(Invoice: ' || CAST(InvoicePayments.InvoiceID AS VARCHAR(20)) || ')', InvoicePayments.Amount * "
           "-1"
           " FROM InvoicePayments JOIN Invoice ON Invoice.ID = InvoicePayments.InvoiceID"
           " LEFT JOIN Customer ON Invoice.CustomerID = Customer.ID"
           " LEFT JOIN Tour ON Invoice.TourID = Tour.ID" +
           kOpeningJoins + " WHERE InvoicePayments.PaymentDate >= ? AND InvoicePayments.PaymentDate <= ?";
}

// With one, a single parameter filters Customer case-insensitively; Total DESC puts a positive
// invoice row before a negative payment row on the same date.
QString statementReadSql(bool one)
{
    // By customer, then date; on one day the larger total (an invoice) first.
    return QStringLiteral("SELECT * FROM tmpCustomerStatement") +
           (one ? " WHERE " + db::gConn().caseInsensitiveEquals("Customer") : QString()) + " ORDER BY " +
           nameNullsFirst("Customer") + ", Date, Total DESC, " + nullsFirst("ID");
}

void ShowCustomerStatements(const QString& customer, const QDate& from, const QDate& to,
                            bool includeZeroBalances)
{
    platform::Hourglass hourglass;
    // A statement for every customer only when the name equals kAllCustomers.
    const bool one = customer != kAllCustomers;
    // Declared outside the block so the rows outlive the transaction.
    ReportData rows;
    {
        // Runs from two workstations take turns on the work tables.
        db::Transaction t("tmpCustomerStatement");
        // The opening tables are dropped and recreated on each run, so they hold only this run's
        // sums; tmpCustomerStatement is only emptied.
        core::DropTable("tmpCustomerInvoices");
        db::execute(
            "CREATE TABLE tmpCustomerInvoices (CustomerName VARCHAR(255), Invoiced DOUBLE PRECISION)");
        db::execute(statementInvoicesSql(), {from});
        core::DropTable("tmpCustomerPayments");
        db::execute(
            "CREATE TABLE tmpCustomerPayments (CustomerName VARCHAR(255), Payments DOUBLE PRECISION)");
        db::execute(statementPaymentsSql(), {from});
        db::execute("DELETE FROM tmpCustomerStatement");
        db::execute(statementInvoiceRowsSql(), {from, to});
        db::execute(statementPaymentRowsSql(), {from, to});
        // Read inside the transaction, so the rows are the ones this run inserted.
        rows = ReportData::fromSql(statementReadSql(one), one ? db::Params{customer} : db::Params{});
        t.commit();
    }
    auto layout = std::make_shared<crptCustomerStatements>();
    layout->setDataSource(std::move(rows));
    setCompanyHeader(*layout, {"txtCompanyAddress", "txtCompanyCityStateZip", "txtCompanyPhone",
                               "txtCompanyFax", "txtCompanyEmail", "txtCompanyWebsite"});
    layout->setText("txtPeriod", periodText(from, to));
    if (!includeZeroBalances) {
        // The statement section: a customer whose balance ends within 0.001 of zero is left out.
        layout->section(5).suppressIf([](const platform::report::Context& c) {
            const double b = crptCustomerStatements::EndingBalance(c);
            // The 1e-9 widens both ends so a balance of exactly ±0.001 still counts as zero
            // despite rounding: 0.0005 is hidden, 0.002 is shown.
            return b >= -0.001 - 1e-9 && b <= 0.001 + 1e-9;
        });
    }
    present(layout, true);
}

} // namespace reports
