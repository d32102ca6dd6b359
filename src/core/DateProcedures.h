#pragma once

#include <QDate>
#include <QString>

namespace core {

// Reads a date as the program writes it: "M/d/yyyy" (with an optional time
// of day, which is dropped), "M/d/yy", "M-d-yyyy" or ISO "yyyy-MM-dd", blanks
// around it aside (platform::readDate). Invalid for anything else.
QDate dateFromText(const QString& text);

// "Su", "M", "Tu", "W", "Th", "F" or "Sa" for the day month/day/year.
QString DayAbbrev(const QString& month, const QString& day, const QString& year);
// -1, 0 or 1: the sign of Date1's day minus Date2's day (times play no part).
int CompareDates(const QString& date1, const QString& date2);
int CompareDates(const QDate& date1, const QDate& date2);
// 28 to 31; February has 29 days in every year divisible by 4.
int DaysInMonth(const QDate& date);

} // namespace core
