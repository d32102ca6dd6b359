#pragma once

#include "invoicing/InvoiceWriter.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

// The Daily scheme of the invoice generator as plain rules: how a lease is
// cut into bills of a fixed number of days and how each bus line of the tour
// editor's grid becomes the lines of one bill. Nothing here touches the
// database; the writer stores the bills.
namespace invoicing {

// The number of days the two inclusive ranges share; 0 when they do not
// meet. A range whose end lies before its start may give 0 or less.
int OverlapDays(const QDate& start1, const QDate& end1, const QDate& start2, const QDate& end2);

// Rounds to `places` decimals, an exact half (in the value's shortest
// decimal form) going to the even digit: 0.125 -> 0.12, 0.375 -> 0.38.
double RoundHalfEven(double value, int places = 2);

// N = 1 + (days from the first bill date to the last day) \ D, truncating
// toward zero; 0 or less means no bill. D must be at least 1.
int DailyBillCount(const QDate& firstBillDate, const QDate& lastDay, int daysPerBill);

struct DailyInputs {
    QDate firstBillDate;
    int daysPerBill = 7;
    QDate lastDay;
    bool splitOtherCharges = true; // optSplit; clear: the final-bill treatment
    QDate firstDueDate;
    double taxRate = 0;                                   // gTaxRate, in percent
    std::array<bool, 19> taxable{};                       // gTaxable, by the company's taxable-flag number
    std::function<QString(const QString& busId)> busType; // GetBusType; "?" for no bus
};

// One generated bill: its period, its due date, its lines in working order
// (Rate and PriceExt rounded to cents, dates set on the bus line only) and
// its totals (extensions rounded per line, tax rounded per taxable line).
struct DailyBill : GeneratedBill {
    int number = 0;
    QDate start;
    QDate end;
};

// The bills of the run, k = 1 to N, each with its lines; a bill without lines
// is kept (it writes no invoice but holds its due date). `busLines` are the
// rows of the tour editor's bus-line grid below its header, cell by cell.
// Throws std::invalid_argument naming the first cell that is not a date or a
// number where one is needed.
std::vector<DailyBill> GenerateDailyBills(const std::vector<QStringList>& busLines,
                                          const DailyInputs& inputs);

} // namespace invoicing
