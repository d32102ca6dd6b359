#pragma once

#include <QString>

#include <exception>

// One reading of numbers and keys for the whole sync. A cell or field that
// should hold a number or a key and does not fails with 13 "Type mismatch",
// a division by zero with 11 "Division by zero", a value past 32 bits with
// 6 "Overflow" (all as platform::accounting::Error); never a silent 0 or an
// infinite value.
namespace accounting_sync {

// A number as typed or stored: plain decimal in the "C" locale, blanks around
// it, a leading "$", thousands commas and a "(...)" or leading "-" for minus allowed.
double toNumber(const QString& text);
// A whole number that fits 32 bits (a key: invoice, payment, tour id): 13 for
// anything else (a fraction included), 6 past the range.
qint32 toKey(const QString& text);
// A Boolean cell: "True"/"False" in any case, or a number (non-zero is true); 13 otherwise.
bool toBool(const QString& text);
// a / b; 11 for b == 0.
double divide(double a, double b);
// Rounds to `decimals` places, halves to even.
double roundHalfEven(double value, int decimals);
// Plain decimal text in the "C" locale, as short as reads back the same value.
QString numberText(double value);
// The Result text of a failed row: "Error " & number & ": " & description,
// for a kit error, a database error and the conversions above alike.
QString errorResult(const std::exception& e);
// How the Result of a row that failed with kit error `number` begins.
QString errorResultStart(int number);

} // namespace accounting_sync
