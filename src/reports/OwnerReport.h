#pragma once

#include "platform/report/ReportData.h"

#include <QDate>
#include <QString>

// The statements of the owner income and expense report, with their "?"
// parameters (the benchmark runs them straight as well).
namespace reports {

// (bus id) (owner id): the active buses of the choice, with their owners.
QString ownerMainSql(bool oneOwner, bool oneBus);
// bus accounts x3, period end, period start: the bus-account lines covering
// a day of the period, each bus's lowest rate first, ties by invoice number.
QString ownerDailyCandidatesSql();
// bus accounts x3, quote statuses x2, "Daily", bus accounts x3, end, start:
// the bus lines of the daily invoices that cover a day of the period.
QString ownerDailyLinesSql();
// start, end, bus accounts x3, quote statuses x2, invoice type: the bus
// lines of the invoices of one type dated in the period.
QString ownerBilledSql();
// start, end: the billable expenses of the period.
QString ownerExpensesSql();

// The daily-billed income: every active bus and day of the period's
// calendar rows, joined with the bus lines of the invoice of that day's
// lowest-rate covering line, kept when that invoice is daily. One pass over
// the covering lines; a fixed number of statements.
platform::report::ReportData ownerDailyIncome(const QDate& from, const QDate& to);

} // namespace reports
