/*
 * Holds a finished query's rows in memory and reads them by column name in any letter case.
 * fromSql runs one statement and passes it to fromQuery, which copies the record's field names and
 * every remaining row, then finishes the query; the constructor builds the lower-case name index
 * that column and columnOrThrow use. The named readers all go through value, which throws for an
 * unknown column and gives a null QVariant for a row out of range. filtered and partitioned
 * compare values through plainText, so a date, a double and their texts are matched as the report
 * would show them.
 */
#include "platform/report/ReportData.h"

#include "platform/TextFormat.h"

#include <QSqlRecord>

namespace platform::report {

ReportData::ReportData(QStringList columns, std::vector<std::vector<QVariant>> rows)
    : m_columns(std::move(columns))
    , m_rows(std::move(rows))
{
    for (int i = 0; i < m_columns.size(); ++i) {
        const QString key = m_columns.at(i).toLower();
        // A name that comes twice is found at its first place, as a record finds it.
        if (!m_index.contains(key))
            m_index.insert(key, i);
    }
}

ReportData ReportData::fromSql(const QString& sql, db::Params params)
{
    db::Query q(sql, std::move(params));
    q.exec();
    return fromQuery(q);
}

ReportData ReportData::fromQuery(db::Query& query)
{
    QSqlQuery& raw = query.raw();
    const QSqlRecord rec = raw.record();
    QStringList columns;
    const int n = rec.count();
    columns.reserve(n);
    for (int i = 0; i < n; ++i)
        columns << rec.fieldName(i);
    std::vector<std::vector<QVariant>> rows;
    while (raw.next()) {
        std::vector<QVariant> r;
        r.reserve(n);
        for (int i = 0; i < n; ++i)
            r.push_back(raw.value(i));
        rows.push_back(std::move(r));
    }
    // Releases the query's result set once every row is copied; the ReportData built here never
    // reads the query again.
    raw.finish();
    return ReportData(std::move(columns), std::move(rows));
}

int ReportData::column(const QString& name) const
{
    return m_index.value(name.toLower(), -1);
}

int ReportData::columnOrThrow(const QString& name) const
{
    const int c = column(name);
    if (c < 0)
        throw ReportError(QStringLiteral("The report's data has no column named %1.").arg(name));
    return c;
}

QVariant ReportData::value(int row, const QString& name) const
{
    const int c = columnOrThrow(name);
    // A row out of range, such as -1 for an empty report's headers, gives a null QVariant rather
    // than failing. text then reads it as empty and number as 0, but an unknown column still
    // throws first.
    if (row < 0 || row >= rowCount())
        return {};
    return m_rows[row][c];
}

QString ReportData::text(int row, const QString& name) const
{
    return plainText(value(row, name));
}

double ReportData::number(int row, const QString& name) const
{
    const QVariant v = value(row, name);
    if (v.isNull())
        return 0.0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    // A value that does not convert directly falls back to platform::Val on its text.
    return ok ? d : platform::Val(v.toString());
}

qint64 ReportData::integer(int row, const QString& name) const
{
    const QVariant v = value(row, name);
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    // Text that toLongLong rejects goes through number and is truncated toward zero: "12.7" fails
    // here, reads as 12.7 in number and comes back as 12.
    return ok ? n : static_cast<qint64>(number(row, name));
}

QDate ReportData::date(int row, const QString& name) const
{
    return db::toDate(value(row, name));
}

ReportData ReportData::filtered(const QString& name, const QVariant& value) const
{
    const int c = columnOrThrow(name);
    // Both sides are compared as plainText, so a null filter value matches rows whose column is
    // null or holds empty text.
    const QString want = plainText(value);
    std::vector<std::vector<QVariant>> rows;
    for (const auto& r : m_rows)
        if (plainText(r[c]) == want)
            rows.push_back(r);
    return ReportData(m_columns, std::move(rows));
}

QHash<QString, ReportData> ReportData::partitioned(const QString& name) const
{
    const int c = columnOrThrow(name);
    // Each row is copied into the bucket for its column's text, keeping row order, so each share
    // equals what filtered returns for that text.
    QHash<QString, std::vector<std::vector<QVariant>>> shares;
    for (const auto& r : m_rows)
        shares[plainText(r[c])].push_back(r);
    QHash<QString, ReportData> out;
    out.reserve(shares.size());
    for (auto it = shares.begin(); it != shares.end(); ++it)
        out.insert(it.key(), ReportData(m_columns, std::move(it.value())));
    return out;
}

QString plainText(const QVariant& v)
{
    if (v.isNull())
        return {};
    // Dates and date-times get fixed yyyy-MM-dd formats, so text comparisons in filtered and
    // partitioned do not depend on how QVariant would convert them.
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString("yyyy-MM-dd");
    case QMetaType::QDateTime:
        return v.toDateTime().toString("yyyy-MM-dd HH:mm:ss");
    case QMetaType::Double:
    case QMetaType::Float:
        return platform::NumText(v.toDouble());
    default:
        return v.toString();
    }
}

} // namespace platform::report
