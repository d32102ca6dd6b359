#pragma once

#include <QDate>

// Pure rules of the period reports.
namespace reports {

// The days of the span start..end that lie inside the period from..to, both
// ends counted; 0 when they do not meet or a date is missing.
inline int daysInPeriod(const QDate& start, const QDate& end, const QDate& from, const QDate& to)
{
    if (!start.isValid() || !end.isValid() || !from.isValid() || !to.isValid())
        return 0;
    const QDate first = qMax(start, from);
    const QDate last = qMin(end, to);
    return last < first ? 0 : static_cast<int>(first.daysTo(last)) + 1;
}

} // namespace reports
