#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <stdexcept>
#include <vector>

#include "platform/db/Database.h"

namespace platform::report {

// A failure of the report engine itself: a text object, subreport or column
// that the layout lacks. It ends the report run like a database error.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& text)
        : std::runtime_error(text.toStdString())
    {}
};

// The rows of a finished query, taken whole. Once built it never goes back
// to the database: a report works from these rows for as long as it is
// shown, paged or printed. Columns are found by name without regard to
// letter case (PostgreSQL folds unquoted aliases to lower case).
class ReportData {
public:
    ReportData() = default;
    ReportData(QStringList columns, std::vector<std::vector<QVariant>> rows);

    // Runs one statement with bound parameters and takes every row.
    static ReportData fromSql(const QString& sql, db::Params params = {});
    // Takes every remaining row of an executed query.
    static ReportData fromQuery(db::Query& query);

    int rowCount() const { return static_cast<int>(m_rows.size()); }
    int columnCount() const { return static_cast<int>(m_columns.size()); }
    const QStringList& columns() const { return m_columns; }
    // The position of a column, or -1 when there is none.
    int column(const QString& name) const;
    bool hasColumn(const QString& name) const { return column(name) >= 0; }

    // Throws ReportError for an unknown column. NULL reads as a null
    // QVariant, an empty text, 0, false or an invalid date.
    QVariant value(int row, const QString& name) const;
    QVariant value(int row, int column) const { return m_rows[row][column]; }
    bool isNull(int row, const QString& name) const { return value(row, name).isNull(); }
    QString text(int row, const QString& name) const;
    double number(int row, const QString& name) const;
    qint64 integer(int row, const QString& name) const;
    QDate date(int row, const QString& name) const;

    // The rows whose column equals value (compared as text): a linked
    // subreport's share of its data.
    ReportData filtered(const QString& name, const QVariant& value) const;
    // Every value's share at once, keyed by the value's text (plainText):
    // what filtered gives for each value, in one pass over the rows.
    QHash<QString, ReportData> partitioned(const QString& name) const;

private:
    int columnOrThrow(const QString& name) const;

    QStringList m_columns;
    QHash<QString, int> m_index; // lower-case name -> position
    std::vector<std::vector<QVariant>> m_rows;
};

// The text of a stored value as a report shows it by default: dates as
// ISO, numbers plainly, NULL as empty.
QString plainText(const QVariant& v);

} // namespace platform::report
