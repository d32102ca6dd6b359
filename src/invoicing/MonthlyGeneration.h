#pragma once

#include "invoicing/InvoiceWriter.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

// The Monthly scheme of the invoice generator as plain rules: how a lease is
// cut into calendar months and how each bus line priced by the month becomes
// the lines of one month's bill. Nothing here touches the database; the
// writer stores the bills.
namespace invoicing {

// The calendar months from the first day's month to the last day's, both
// counted; 0 or less when the last day lies in an earlier month.
int MonthlyBillCount(const QDate& firstDay, const QDate& lastDay);

struct MonthlyInputs {
    QDate firstDay;
    QDate lastDay;
    QDate firstDueDate;
    double taxRate = 0;                                   // gTaxRate, in percent
    std::array<bool, 19> taxable{};                       // gTaxable, by the company's taxable-flag number
    std::function<QString(const QString& busId)> busType; // GetBusType; "?" for no bus
};

// One month's bill: its period (the first and last ones cut to the lease),
// its due date, its lines in working order and its totals.
struct MonthlyBill : GeneratedBill {
    int number = 0;
    QDate start;
    QDate end;
};

// The bills of the run, m = 1 to N, each with its lines; a bill without lines
// is kept (it writes no invoice but holds its due date). `busLines` are the
// rows of the tour editor's bus-line grid below its header, cell by cell.
// Throws std::invalid_argument naming the first cell that is not a date
// where a billed line needs one.
std::vector<MonthlyBill> GenerateMonthlyBills(const std::vector<QStringList>& busLines,
                                              const MonthlyInputs& inputs);

} // namespace invoicing
