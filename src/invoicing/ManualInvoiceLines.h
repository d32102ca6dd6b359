#pragma once

#include "invoicing/InvoiceStore.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

// The rules behind the manual invoice screen: its accounts and their taxable
// flags, the fifteen cells of an item-grid line, the line tax and the
// invoice totals, and turning grid lines into stored lines and back. No
// widget and no database here.
namespace invoicing {

// The item grid's columns.
enum ManualCol {
    mcQty = 0,
    mcUoM = 1,
    mcDescription = 2,
    mcRate = 3,
    mcRateExt = 4,
    mcAcct = 5,
    mcTax = 6,
    mcBusID = 7,
    mcStartDate = 8,
    mcEndDate = 9,
    mcQty1 = 10,
    mcBusType = 11,
    mcOther = 12,
    mcOrderField = 13,
    mcRow = 14,
    kManualCols = 15,
};

// The header texts of the fifteen columns.
const QStringList& manualGridHeaders();

// The units offered, in order.
const QStringList& manualUnits();

// One account of the account list with the company taxable flag it follows
// (-1: always taxable).
struct ManualAccount {
    const char* name;
    int companyFlag;
};
// The 27 accounts in list order.
const std::vector<ManualAccount>& manualAccounts();
// Each account's flag, "1" or "0", from the company's taxable flags.
QStringList manualTaxFlags(const std::array<bool, 19>& companyTaxable);

// "Truck", "Sub-Lease Truck" and "Trailer": the accounts that bill a date
// range and give a line its bus type.
bool isBusAccount(const QString& account);
// The account's own text when it is a bus account, else empty.
QString busTypeOfAccount(const QString& account);

// quantity x rate, each read as the number at the start of its text.
double lineExtension(const QString& qty, const QString& rate);
// (taxRate / 100) x the extension when the account is taxable, else 0; not rounded.
double lineTax(bool taxable, double taxRate, const QString& rateExt);

// The line editor's content, as the "Update" button takes it.
struct LineEditor {
    QString qty;
    QString uom;
    QString description;
    QString rate;
    QString rateExt;
    QString acct;
    int acctIndex = -1;
    bool taxable = false;
    QString busId;
    QString busName;
    QString startDate; // the pickers' dates as text
    QString endDate;
    QString qty2; // the carried cells of a line taken from the grid
    QString busType;
    QString other;
    QString orderField;
};

// The cells of a new line appended as line `row`.
QStringList newLineCells(const LineEditor& e, double taxRate, int row);
// The cells of `old` written back from the editor: the carried cells come
// from the editor, the dates only for a bus account.
QStringList writtenBackCells(const QStringList& old, const LineEditor& e, double taxRate);

struct ManualTotals {
    double subTotal = 0;
    double tax = 0;
    double total() const { return subTotal + tax; }
};
// Extensions and line taxes, each rounded to cents (halves to even) before
// they are added. `lines` are the grid's rows below its header.
ManualTotals manualTotals(const std::vector<QStringList>& lines);

// The grid cells of a stored line, the line tax at today's rate.
QStringList cellsOfStoredLine(const InvoiceItem& item, double taxRate);

// A grid line as a stored line, or the message naming the first cell that
// cannot be stored (line = its grid row).
struct StoredLineOrError {
    std::optional<InvoiceItem> item;
    QString error;
};
StoredLineOrError storedLineOfCells(const QStringList& cells, int line);

} // namespace invoicing
