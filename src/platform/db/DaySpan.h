#pragma once

#include <QString>

namespace db {

// The days from a start date column to an end date column (end less start)
// on the open connection's engine, written as the schema scripts'
// @DAYSPAN(Start,End)@ writes it, so that a statement using it is served by
// an index on that expression.
QString daySpan(const QString& startColumn, const QString& endColumn);

// A date expression of one bound date ("?"): that day less the longest span
// (StartDate to EndDate, at least 0 days) that `table` holds, read from its
// span index. A row of the table ending on or after the day starts on or
// after it, so a range on the start-date index finds every such row. When
// that day would fall before 1/1/0001 (a span of thousands of years), it is
// the engine's lowest date instead, below every stored start.
QString earliestStartOfSpans(const QString& table);

} // namespace db
