/*
 * Wraps one named Qt SQL connection that speaks either SQLite or PostgreSQL, and builds the SQL
 * text that differs between the two engines. ConnectionString::parse turns a key=value text into
 * settings, and Connection::open uses them to add and open the connection. Query, Statement and
 * the free helpers (execute, select, insert, update and the rest) then run on the connection
 * reached through gConn(), convert bound values through Connection::toDb and turn driver failures
 * into Error. Results become Row objects that share one column index per result. Transaction and
 * SchemaLock keep a nesting depth and a rollback-only flag in the Connection, so only the
 * outermost level begins and ends the engine's transaction. Two process-wide atomic counters
 * record statements run and texts prepared.
 */
#include "platform/db/Database.h"
#include "platform/db/DaySpan.h"
#include "platform/db/StatementCount.h"

#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace db {

namespace {
// Qt keys connections by name, and every lookup, add and remove in this file uses this one name,
// so opening again replaces the earlier connection of that name.
const char* const kConnectionName = "zelvanto";

// Picks the most specific message: the engine's own text, else Qt's combined text, else the
// driver's. The native code travels separately so that callers can test it.
Error errorFrom(const QSqlError& e, const QString& context = {})
{
    QString text = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    if (text.trimmed().isEmpty())
        text = e.driverText();
    if (!context.isEmpty())
        text = context + ": " + text;
    return Error(e.nativeErrorCode(), text.trimmed());
}
} // namespace

// what() carries the code and the text joined by a space, so code 23505 with text T gives "23505
// T". With no code it is the text alone.
Error::Error(QString code, QString text)
    : std::runtime_error((code.isEmpty() ? text : code + " " + text).toStdString())
    , m_code(std::move(code))
    , m_text(std::move(text))
{}

bool Error::isDuplicate() const
{
    // PostgreSQL's unique_violation; SQLite's UNIQUE and PRIMARY KEY constraints.
    return m_code == "23505" || m_code == "2067" || m_code == "1555";
}

bool Error::isPermissionDenied() const
{
    if (m_code == "42501") // PostgreSQL's insufficient_privilege
        return true;
    // SQLite's READONLY and AUTH, with their extended codes.
    bool ok = false;
    // SQLite's extended codes keep the primary code in the low byte, so 264 & 0xff gives 8. A code
    // that is not a number leaves ok false.
    const int primary = m_code.toInt(&ok) & 0xff;
    return ok && (primary == 8 || primary == 23);
}

ConnectionString ConnectionString::parse(const QString& text)
{
    ConnectionString cs;
    QString driver;
    // Parts are split on ';' and then on the first '=', so a value may hold '=' but never ';'.
    // Keys match without regard to case, parts with no '=' are skipped, and a repeated key keeps
    // its last value.
    for (const QString& part : text.split(';', Qt::SkipEmptyParts)) {
        const int eq = part.indexOf('=');
        if (eq < 0)
            continue;
        const QString key = part.left(eq).trimmed().toLower();
        const QString value = part.mid(eq + 1).trimmed();
        if (key == "driver")
            driver = value.toLower();
        else if (key == "database" || key == "data source" || key == "dbname")
            cs.database = value;
        else if (key == "host" || key == "server")
            cs.host = value;
        else if (key == "port")
            cs.port = value.toInt();
        else if (key == "user" || key == "user id" || key == "uid")
            cs.user = value;
    }
    // Example: "Driver=SQLite;Data Source=app.db" gives engine SQLite, database app.db and, since
    // no port was given, port 5432. A missing or unknown driver throws before the database is
    // checked.
    if (driver == "sqlite")
        cs.engine = Engine::SQLite;
    else if (driver == "postgresql" || driver == "postgres" || driver == "pgsql")
        cs.engine = Engine::PostgreSQL;
    else
        throw Error(
            {}, QStringLiteral("The connection string names no known driver (SQLite or PostgreSQL): \"%1\"")
                    .arg(text));
    if (cs.database.isEmpty())
        throw Error({}, QStringLiteral("The connection string names no database: \"%1\"").arg(text));
    // A missing, zero, negative or non-numeric port becomes 5432, whichever engine is named.
    if (cs.port <= 0)
        cs.port = 5432;
    return cs;
}

// ---- Connection

Connection& Connection::instance()
{
    // Built on the first call and kept for the life of the process. It holds the engine, the
    // settings and the transaction state, while the Qt connection itself lives in Qt's registry
    // under kConnectionName.
    static Connection conn;
    return conn;
}

QSqlDatabase Connection::database() const
{
    // The false tells Qt not to open the connection when it is fetched, so a closed connection
    // comes back as it is.
    return QSqlDatabase::database(kConnectionName, false);
}

bool Connection::isOpen() const
{
    // contains is asked first, so a name that was never added is not looked up.
    return QSqlDatabase::contains(kConnectionName) && database().isOpen();
}

void Connection::open(const QString& connectionString, int timeoutSeconds, bool create)
{
    // Any earlier connection goes first, along with its transaction depth, so a failed open leaves
    // no connection at all.
    close();
    const ConnectionString cs = ConnectionString::parse(connectionString);
    QSqlDatabase d;
    if (cs.engine == Engine::SQLite) {
        // Without create, a missing SQLite file is refused here, because opening SQLite would
        // otherwise make an empty file.
        if (!create && !QFileInfo::exists(cs.database))
            throw Error({}, QStringLiteral("The database file \"%1\" does not exist.").arg(cs.database));
        d = QSqlDatabase::addDatabase("QSQLITE", kConnectionName);
        d.setDatabaseName(cs.database);
        // SQLite's busy time-out is in milliseconds, so 30 seconds becomes
        // QSQLITE_BUSY_TIMEOUT=30000. PostgreSQL's connect_timeout below takes seconds.
        d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(timeoutSeconds * 1000));
    } else {
        d = QSqlDatabase::addDatabase("QPSQL", kConnectionName);
        d.setDatabaseName(cs.database);
        if (!cs.host.isEmpty())
            d.setHostName(cs.host);
        d.setPort(cs.port);
        if (!cs.user.isEmpty())
            d.setUserName(cs.user);
        d.setConnectOptions(QStringLiteral("connect_timeout=%1").arg(timeoutSeconds));
    }
    // A driver that is not installed gives an invalid handle. The name is removed so that a later
    // isOpen finds nothing.
    if (!d.isValid()) {
        QSqlDatabase::removeDatabase(kConnectionName);
        throw Error({}, QStringLiteral("The database driver for %1 is not installed.")
                            .arg(cs.engine == Engine::SQLite ? "SQLite" : "PostgreSQL"));
    }
    if (!d.open()) {
        // The error is taken before the handle is dropped. The local handle is cleared before
        // removeDatabase, so no copy of the connection is still held when Qt removes it.
        const Error e =
            errorFrom(d.lastError(), QStringLiteral("Cannot open the database \"%1\"").arg(cs.database));
        d = QSqlDatabase();
        QSqlDatabase::removeDatabase(kConnectionName);
        throw e;
    }
    // Engine, settings and transaction state are stored only after a successful open, so a throw
    // above leaves them untouched by this call.
    m_engine = cs.engine;
    m_settings = cs;
    m_depth = 0;
    m_rollbackOnly = false;
    if (m_engine == Engine::SQLite) {
        // SQLite switches foreign keys on per connection, so each open sets them. WAL lets readers
        // go on while one writer works.
        execute("PRAGMA foreign_keys = ON");
        Query("PRAGMA journal_mode = WAL").exec();
    }
}

void Connection::close()
{
    if (!QSqlDatabase::contains(kConnectionName))
        return;
    {
        // The block ends this copy of the handle before removeDatabase, which expects no copies to
        // remain.
        QSqlDatabase d = database();
        if (d.isOpen())
            d.close();
    }
    QSqlDatabase::removeDatabase(kConnectionName);
    // Depth and flag are reset with the connection, so a Transaction destroyed after close finds
    // depth 0 and does nothing.
    m_depth = 0;
    m_rollbackOnly = false;
}

QVariant Connection::toDb(const QVariant& value) const
{
    if (value.isNull())
        return value;
    switch (value.typeId()) {
    case QMetaType::Bool:
        // Both engines get booleans as 1 or 0, matching the SMALLINT that @FLAG@ becomes.
        return value.toBool() ? 1 : 0;
    case QMetaType::QDate:
        // SQLite has no date type, so dates go as ISO text, which sorts and compares in date
        // order.
        if (m_engine == Engine::SQLite)
            return value.toDate().toString("yyyy-MM-dd");
        return value;
    case QMetaType::QDateTime:
        if (m_engine == Engine::SQLite)
            return value.toDateTime().toString("yyyy-MM-dd HH:mm:ss");
        // The clock time as text: a typed value would travel as UTC and come
        // back shifted whenever the server's zone differs from this machine's.
        return value.toDateTime().toString("yyyy-MM-dd HH:mm:ss.zzz");
    default:
        return value;
    }
}

QString Connection::caseInsensitiveEquals(const QString& column) const
{
    // Only the value is bound. The column text is put into the SQL exactly as given.
    return QStringLiteral("UPPER(%1) = UPPER(?)").arg(column);
}

QString Connection::byName(const QString& column)
{
    return QStringLiteral("UPPER(%1)").arg(column);
}

QString Connection::containsText(const QString& column) const
{
    // SQLite's LIKE ignores the case of ASCII letters and knows no escape character by default.
    if (m_engine == Engine::SQLite)
        return QStringLiteral("%1 LIKE '%' || ? || '%'").arg(column);
    // ILIKE ignores case like SQLite's LIKE. ESCAPE '' turns off the backslash escape, so a
    // backslash in the search text matches itself. The CAST gives the bare parameter a type for
    // the || concatenation. A % or _ in the search text still acts as a wildcard on both engines.
    return QStringLiteral("%1 ILIKE '%' || CAST(? AS TEXT) || '%' ESCAPE ''").arg(column);
}

QString Connection::addDays(const QString& dateExpr, const QString& daysExpr) const
{
    // SQLite takes the shift as modifier text, so 5 becomes '5 days' and -3 becomes '-3 days'.
    // PostgreSQL adds an integer to a date directly.
    if (m_engine == Engine::SQLite)
        return QStringLiteral("date(%1, CAST(%2 AS INTEGER) || ' days')").arg(dateExpr, daysExpr);
    return QStringLiteral("(%1 + CAST(%2 AS INTEGER))").arg(dateExpr, daysExpr);
}

namespace {

QString daySpanOn(Engine engine, const QString& startColumn, const QString& endColumn)
{
    // The result is end minus start in days. julianday gives a real number, so dates holding a
    // time give fractions, while PostgreSQL's date subtraction gives whole days.
    if (engine == Engine::SQLite)
        return QStringLiteral("(julianday(%2) - julianday(%1))").arg(startColumn, endColumn);
    return QStringLiteral("(%2 - %1)").arg(startColumn, endColumn);
}

} // namespace

QString daySpan(const QString& startColumn, const QString& endColumn)
{
    // Uses the engine of the current connection, so it is only right once a connection has been
    // opened.
    return daySpanOn(gConn().engine(), startColumn, endColumn);
}

QString earliestStartOfSpans(const QString& table)
{
    // Returns a sub-select that takes a first date bound to its one ? and yields the earliest
    // start a row could have while still reaching that date, using the table's longest span. On
    // SQLite a longest span of 7 gives the modifier '-8 days', eight days before the bound. A
    // negative or NULL longest counts as 0, so an empty table still gives one day back.
    const Engine engine = gConn().engine();
    // The longest span alone in its sub-select, which the index answers at once.
    const QString longest = QStringLiteral("(SELECT MAX(%1) FROM %2)")
                                .arg(daySpanOn(engine, QStringLiteral("StartDate"), QStringLiteral("EndDate")), table);
    // One absurd row (a line to 9999 or from year 1) puts the day before what
    // both engines hold: SQLite's date() gives NULL or a year below 1 there,
    // PostgreSQL fails. Then the bound is the engine's lowest value, and the
    // window's own terms alone pick the rows. SQLite's span is a fraction
    // where a date holds a time: a day more covers it.
    if (engine == Engine::SQLite)
        return QStringLiteral("(SELECT CASE WHEN Earliest >= '0001-01-01' THEN Earliest ELSE '' END FROM "
                              "(SELECT date(?, (-1 - COALESCE(CAST(max(0, %1) AS INTEGER), 0)) || ' days') "
                              "AS Earliest) AS Bound)")
            .arg(longest);
    // Here the bound is First - Longest with no extra day, since a PostgreSQL date span is whole.
    // The CASE compares the span with the days back to year 1 before subtracting, so the
    // subtraction never leaves the date range.
    return QStringLiteral("(SELECT CASE WHEN Longest <= First - DATE '0001-01-01' THEN First - Longest "
                          "ELSE DATE '-infinity' END FROM (SELECT CAST(? AS DATE) AS First, "
                          "GREATEST(COALESCE(%1, 0), 0) AS Longest) AS Bound)")
        .arg(longest);
}

QString Connection::scriptText(QString script) const
{
    const bool lite = m_engine == Engine::SQLite;
    // Each @DAYSPAN(a, b)@ is replaced one at a time and the search starts over, because a
    // replacement shifts the offsets of later matches. On PostgreSQL, @DAYSPAN(StartDate,
    // EndDate)@ becomes (EndDate - StartDate). The loop ends because the replacement text holds no
    // @.
    static const QRegularExpression span(QStringLiteral("@DAYSPAN\\((\\w+),\\s*(\\w+)\\)@"));
    for (QRegularExpressionMatch m = span.match(script); m.hasMatch(); m = span.match(script))
        script.replace(m.capturedStart(), m.capturedLength(), daySpanOn(m_engine, m.captured(1), m.captured(2)));
    // @ID@ gives an auto-numbered primary key on each engine, which is what insert's RETURNING ID
    // and moveIdentityPast rely on.
    script.replace("@ID@", lite ? "INTEGER PRIMARY KEY AUTOINCREMENT"
                                : "BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
    script.replace("@DATETIME@", lite ? "TEXT" : "TIMESTAMP");
    script.replace("@DATE@", lite ? "TEXT" : "DATE");
    script.replace("@FLAG@", "SMALLINT");
    return script;
}

bool Connection::tableExists(const QString& table) const
{
    if (m_engine == Engine::SQLite)
        return scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?", {table})
                   .toInt() > 0;
    // PostgreSQL keeps unquoted names in lower case, so the name is lowered before comparing and
    // Orders is looked up as orders. A name spelled user, in any case, is kept exactly as given.
    return scalar("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = current_schema() "
                  "AND table_name = ?",
                  {table.toLower() == "user" ? table : table.toLower()})
               .toInt() > 0;
}

bool Connection::columnExists(const QString& table, const QString& column) const
{
    if (m_engine == Engine::SQLite) {
        for (const Row& r :
             select(QStringLiteral("PRAGMA table_info(\"%1\")").arg(QString(table).remove('"'))))
            if (r.text("name").compare(column, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }
    // Both sides are lowered here, so case never matters on PostgreSQL, unlike in tableExists.
    return scalar("SELECT COUNT(*) FROM information_schema.columns WHERE table_schema = current_schema() "
                  "AND LOWER(table_name) = LOWER(?) AND LOWER(column_name) = LOWER(?)",
                  {QString(table).remove('"'), column})
               .toInt() > 0;
}

// ---- Query and Statement

namespace {
std::atomic<quint64> g_statements{0}; // executions
std::atomic<quint64> g_prepared{0};   // statement texts prepared (or run directly)

// Builds the column index from the query's record once per result and hands out the same shared
// pointer, so every Row of a result shares one index. exec and run reset the cache for each new
// result.
std::shared_ptr<const detail::ColumnIndex>& columnsOf(const QSqlQuery& q,
                                                      std::shared_ptr<const detail::ColumnIndex>& cache)
{
    if (!cache)
        cache = std::make_shared<const detail::ColumnIndex>(q.record());
    return cache;
}

Row rowOf(const QSqlQuery& q, std::shared_ptr<const detail::ColumnIndex>& cache)
{
    const auto& columns = columnsOf(q, cache);
    std::vector<QVariant> values;
    values.reserve(size_t(columns->count()));
    for (int i = 0; i < columns->count(); ++i)
        values.push_back(q.value(i));
    return Row(columns, std::move(values));
}

std::vector<Row> rowsOf(QSqlQuery& q, std::shared_ptr<const detail::ColumnIndex>& cache)
{
    std::vector<Row> out;
    // size() is -1 when the driver cannot tell the row count in advance, so the vector reserves
    // only when a count is known.
    if (q.size() > 0)
        out.reserve(size_t(q.size()));
    while (q.next())
        out.push_back(rowOf(q, cache));
    return out;
}

void requireOpen()
{
    if (!gConn().isOpen())
        throw Error({}, "The database connection is not open.");
}
} // namespace

quint64 statementCount()
{
    return g_statements.load(std::memory_order_relaxed);
}

quint64 preparedStatementCount()
{
    return g_prepared.load(std::memory_order_relaxed);
}

// Adds one to both counters, as Query::exec does for each run.
void countStatement()
{
    g_statements.fetch_add(1, std::memory_order_relaxed);
    g_prepared.fetch_add(1, std::memory_order_relaxed);
}

// The QSqlQuery is tied to the connection when the Query is built. The open check waits until
// exec.
Query::Query(const QString& sql, Params params)
    : m_sql(sql)
    , m_params(std::move(params))
    , m_query(gConn().database())
{}

Query& Query::bind(const QVariant& value)
{
    // Values are stored raw, and toDb converts them only at exec, for the engine open at that
    // time.
    m_params.push_back(value);
    return *this;
}

Query& Query::exec()
{
    requireOpen();
    // The column index of a previous run is dropped, so the rows of this result are read with this
    // result's columns.
    m_columns.reset();
    // Forward-only lets the driver drop rows already read, so rows can be read only once, in
    // order.
    m_query.setForwardOnly(true);
    // Each exec counts as one run and one prepared text, even when the same Query runs again.
    g_statements.fetch_add(1, std::memory_order_relaxed);
    g_prepared.fetch_add(1, std::memory_order_relaxed);
    // PostgreSQL prepares only queries and data changes, so a statement
    // without parameters (schema changes, SET) runs directly.
    if (m_params.empty()) {
        if (!m_query.exec(m_sql))
            throw errorFrom(m_query.lastError());
        return *this;
    }
    if (!m_query.prepare(m_sql))
        throw errorFrom(m_query.lastError());
    for (const QVariant& v : m_params)
        m_query.addBindValue(gConn().toDb(v));
    if (!m_query.exec())
        throw errorFrom(m_query.lastError());
    return *this;
}

bool Query::next()
{
    return m_query.next();
}

Row Query::row() const
{
    return rowOf(m_query, m_columns);
}

QVariant Query::value(int at) const
{
    return m_query.value(at);
}

std::vector<Row> Query::rows()
{
    return rowsOf(m_query, m_columns);
}

int Query::rowsAffected() const
{
    return m_query.numRowsAffected();
}

Statement::Statement(const QString& sql)
    : m_sql(sql)
    , m_query(gConn().database())
{
    // The text is prepared once here and reused by each run, so g_prepared grows once while
    // g_statements grows on every run.
    requireOpen();
    m_query.setForwardOnly(true);
    g_prepared.fetch_add(1, std::memory_order_relaxed);
    if (!m_query.prepare(m_sql))
        throw errorFrom(m_query.lastError());
}

Statement& Statement::run(const Params& values)
{
    requireOpen();
    // The previous run's result is released before binding, so a statement left part-way through
    // its rows can run again.
    m_query.finish();
    m_columns.reset();
    for (int i = 0; i < int(values.size()); ++i)
        m_query.bindValue(i, gConn().toDb(values[size_t(i)]));
    g_statements.fetch_add(1, std::memory_order_relaxed);
    if (!m_query.exec())
        throw errorFrom(m_query.lastError());
    return *this;
}

bool Statement::next()
{
    return m_query.next();
}

Row Statement::row() const
{
    return rowOf(m_query, m_columns);
}

std::vector<Row> Statement::rows()
{
    return rowsOf(m_query, m_columns);
}

QVariant Statement::scalar()
{
    const QVariant v = m_query.next() ? m_query.value(0) : QVariant();
    // Done with this run: SQLite cannot commit while a statement is still
    // part-way through its rows.
    m_query.finish();
    return v;
}

int Statement::rowsAffected() const
{
    return m_query.numRowsAffected();
}

// Each free helper below builds a one-shot Query, runs it and reads its result before the Query
// goes away.
int execute(const QString& sql, Params params)
{
    Query q(sql, std::move(params));
    q.exec();
    return q.rowsAffected();
}

std::vector<Row> select(const QString& sql, Params params)
{
    Query q(sql, std::move(params));
    q.exec();
    return q.rows();
}

std::optional<Row> selectFirst(const QString& sql, Params params)
{
    Query q(sql, std::move(params));
    q.exec();
    if (q.next())
        return q.row();
    return std::nullopt;
}

QVariant scalar(const QString& sql, Params params)
{
    Query q(sql, std::move(params));
    q.exec();
    // Only the first column of the first row is read. A result with no rows gives a null QVariant.
    if (q.next())
        return q.raw().value(0);
    return {};
}

namespace {
// A table or column name as the code writes it: a plain identifier, or one in
// double quotes. Anything else (a value, an expression) is refused, so these
// names can never carry text into the statement.
const QString& identifier(const QString& name)
{
    // Orders and "Order Lines" pass. Orders; DROP, or a quoted name that holds a quote, is refused
    // with an Error before any SQL is built.
    static const QRegularExpression re(
        QStringLiteral(R"(^(?:[A-Za-z_][A-Za-z0-9_]*|"[A-Za-z_][A-Za-z0-9_ ]*")$)"));
    if (!re.match(name).hasMatch())
        throw Error({}, QStringLiteral("\"%1\" is not a table or column name.").arg(name));
    return name;
}

// Appends each value to params in column order, so placeholders and values line up. It fills
// *placeholders with one ? per column, so three values give "?, ?, ?".
QString columnList(const Values& values, Params& params, QString* placeholders)
{
    QStringList cols, marks;
    for (const auto& [col, val] : values) {
        cols << identifier(col);
        marks << "?";
        params.push_back(val);
    }
    *placeholders = marks.join(", ");
    return cols.join(", ");
}
} // namespace

qint64 insert(const QString& table, const Values& values)
{
    Params params;
    QString marks;
    const QString cols = columnList(values, params, &marks);
    // With no values, the row takes every column's default. RETURNING ID hands back the new key in
    // the same statement on both engines.
    const QString sql =
        values.empty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING ID").arg(identifier(table))
                       : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING ID")
                             .arg(identifier(table), cols, marks);
    Query q(sql, std::move(params));
    q.exec();
    if (!q.next())
        throw Error({}, QStringLiteral("The new row of %1 returned no ID.").arg(table));
    return q.raw().value(0).toLongLong();
}

void insertRow(const QString& table, const Values& values)
{
    Params params;
    QString marks;
    const QString cols = columnList(values, params, &marks);
    execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(identifier(table), cols, marks),
            std::move(params));
}

std::vector<qint64> insertRows(const QString& table, const QStringList& columns,
                               const std::vector<Params>& rows, bool returnIds)
{
    std::vector<qint64> ids;
    // No rows or no columns inserts nothing and returns an empty list.
    if (rows.empty() || columns.empty())
        return ids;
    // Every row is checked before anything runs, so a wrong-sized row throws with no row inserted.
    for (const Params& row : rows)
        if (row.size() != size_t(columns.size()))
            throw Error({}, QStringLiteral("A row for %1 has %2 values for %3 columns.")
                                .arg(table)
                                .arg(row.size())
                                .arg(columns.size()));
    QStringList names;
    for (const QString& c : columns)
        names << identifier(c);
    const QString head =
        QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(identifier(table), names.join(", "));
    // One row's placeholder group. For 3 columns, "?, " repeated twice plus "?)" gives (?, ?, ?).
    const QString one = '(' + QStringLiteral("?, ").repeated(int(columns.size()) - 1) + "?)";
    const QString returning = returnIds ? QStringLiteral(" RETURNING ID") : QString();
    if (returnIds)
        ids.reserve(rows.size());
    requireOpen();

    // One prepared statement run row after row: in-process on SQLite, and on
    // PostgreSQL close to the server, this is quicker than one statement of
    // thousands of values, which the engine and the driver both take in at a
    // cost that grows faster than the rows.
    QSqlQuery q(gConn().database());
    q.setForwardOnly(true);
    g_prepared.fetch_add(1, std::memory_order_relaxed);
    if (!q.prepare(head + one + returning))
        throw errorFrom(q.lastError());
    for (const Params& row : rows) {
        for (int i = 0; i < int(row.size()); ++i)
            q.bindValue(i, gConn().toDb(row[size_t(i)]));
        g_statements.fetch_add(1, std::memory_order_relaxed);
        if (!q.exec())
            throw errorFrom(q.lastError());
        if (returnIds) {
            if (!q.next())
                throw Error({}, QStringLiteral("The new row of %1 returned no ID.").arg(table));
            ids.push_back(q.value(0).toLongLong());
            // The returned row is finished before the next exec, so the statement is free to run
            // again. Unless a caller's Transaction surrounds the call, rows inserted before a
            // failing row stay.
            q.finish();
        }
    }
    return ids;
}

int update(const QString& table, const Values& values, const Values& where)
{
    if (values.empty())
        return 0;
    // An empty where would update every row, so it is refused rather than built.
    if (where.empty())
        throw Error({}, QStringLiteral("An update of %1 names no rows.").arg(table));
    Params params;
    QStringList sets, conditions;
    for (const auto& [col, val] : values) {
        sets << identifier(col) + " = ?";
        params.push_back(val);
    }
    for (const auto& [col, val] : where) {
        // A null value matches with IS NULL and binds nothing, since = NULL never matches in SQL.
        if (val.isNull()) {
            conditions << identifier(col) + " IS NULL";
            continue;
        }
        conditions << identifier(col) + " = ?";
        params.push_back(val);
    }
    // params hold the SET values first, then the WHERE values, the same order as the placeholders
    // in the text.
    return execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                       .arg(identifier(table), sets.join(", "), conditions.join(" AND ")),
                   std::move(params));
}

void moveIdentityPast(const QString& table)
{
    const QString name = identifier(table);
    // The counter only rises and never falls. On SQLite, a table with no sqlite_sequence row yet
    // is left alone by the WHERE. On PostgreSQL, setval's third argument says whether the value
    // has been used: max ID 40 and last value 35 give setval(s, 40, true), so the next ID is 41.
    // An empty table with an unused sequence gives setval(s, 1, false), so the next ID is 1.
    if (gConn().engine() == Engine::SQLite) {
        // AUTOINCREMENT keeps the highest ID it has seen in sqlite_sequence.
        execute(
            QStringLiteral("UPDATE sqlite_sequence SET seq = MAX(seq, (SELECT COALESCE(MAX(ID), 0) FROM %1)) "
                           "WHERE name = ?")
                .arg(name),
            {QString(name).remove('"')});
        return;
    }
    // Past the highest ID and past every number the identity has handed out.
    execute(QStringLiteral("SELECT setval(s, GREATEST(m, COALESCE(pg_sequence_last_value(s), 0), 1), "
                           "m > 0 OR pg_sequence_last_value(s) IS NOT NULL) "
                           "FROM (SELECT pg_get_serial_sequence(?, 'id')::regclass AS s, "
                           "(SELECT COALESCE(MAX(ID), 0) FROM %1) AS m) AS identity")
                .arg(name),
            {name});
}

// ---- SchemaLock

namespace {
// The advisory lock's first key: this system's schema changes. The second is
// the database schema's name, so that schemas of one database do not wait on
// each other.
constexpr int kSchemaLockKey = 0x5A56;
} // namespace

// On PostgreSQL the lock is a session advisory lock held across statements with no transaction, so
// m_depth stays 0. On SQLite the lock is the write transaction itself, so depth becomes 1 and any
// Transaction inside nests into it.
SchemaLock::SchemaLock()
{
    Connection& c = gConn();
    // Checked on both engines, so a schema change never starts inside a caller's transaction.
    if (c.m_depth != 0)
        throw Error({}, "The schema cannot change inside a transaction.");
    if (c.engine() == Engine::PostgreSQL) {
        execute("SELECT pg_advisory_lock(?, hashtext(current_schema()))", {kSchemaLockKey});
        return;
    }
    // BEGIN IMMEDIATE takes the write lock at once (waiting out the busy
    // time-out), where a plain BEGIN would take it only at the first write.
    QSqlQuery q(c.database());
    // A raw QSqlQuery runs BEGIN IMMEDIATE, because QSqlDatabase::transaction() issues a plain
    // BEGIN.
    if (!q.exec("BEGIN IMMEDIATE"))
        throw errorFrom(q.lastError(), "Cannot lock the database");
    c.m_depth = 1;
    c.m_rollbackOnly = false;
}

void SchemaLock::commit()
{
    if (m_done)
        return;
    // Marked done first, so a throw below leaves nothing for the destructor to undo.
    m_done = true;
    Connection& c = gConn();
    if (c.engine() == Engine::PostgreSQL) {
        execute("SELECT pg_advisory_unlock(?, hashtext(current_schema()))", {kSchemaLockKey});
        return;
    }
    c.m_depth = 0;
    // A Transaction nested inside that ended without commit has set this flag. The whole change is
    // then rolled back and the caller is told.
    if (c.m_rollbackOnly) {
        c.database().rollback();
        c.m_rollbackOnly = false;
        throw Error({}, "The schema change was rolled back because part of it failed.");
    }
    if (!c.database().commit()) {
        const QSqlError e = c.database().lastError();
        c.database().rollback();
        throw errorFrom(e, "Cannot commit");
    }
}

SchemaLock::~SchemaLock()
{
    if (m_done)
        return;
    Connection& c = gConn();
    // A closed connection has already given up its lock and its transaction, so nothing is left to
    // undo.
    if (!c.isOpen())
        return;
    if (c.engine() == Engine::PostgreSQL) {
        // Plain QSqlQuery calls whose failures are ignored, because throwing from a destructor
        // during unwinding would end the program.
        QSqlQuery q(c.database());
        q.prepare("SELECT pg_advisory_unlock(?, hashtext(current_schema()))");
        q.addBindValue(kSchemaLockKey);
        q.exec();
        return;
    }
    c.m_depth = 0;
    c.m_rollbackOnly = false;
    c.database().rollback();
}

// ---- Transaction

Transaction::Transaction()
{
    Connection& c = gConn();
    // Only the outermost Transaction begins the engine transaction. Nested ones only count depth.
    if (c.m_depth == 0) {
        if (!c.database().transaction())
            throw errorFrom(c.database().lastError(), "Cannot begin a transaction");
        c.m_rollbackOnly = false;
    }
    ++c.m_depth;
}

Transaction::Transaction(const QString& lockedTable)
{
    Connection& c = gConn();
    // Must be outermost, since the lock is taken as the transaction begins.
    if (c.m_depth != 0)
        throw Error({}, "A table lock must begin its own transaction.");
    const QString table = identifier(lockedTable);
    QSqlQuery q(c.database());
    // SQLite locks the whole database for writing, so there the table name is only checked.
    // PostgreSQL begins normally and then locks the one table in EXCLUSIVE mode, which blocks
    // other writers but still lets them read.
    if (c.engine() == Engine::SQLite) {
        if (!q.exec("BEGIN IMMEDIATE"))
            throw errorFrom(q.lastError(), "Cannot lock the database");
    } else if (!c.database().transaction()) {
        throw errorFrom(c.database().lastError(), "Cannot begin a transaction");
    }
    c.m_depth = 1;
    c.m_rollbackOnly = false;
    if (c.engine() == Engine::PostgreSQL &&
        !q.exec(QStringLiteral("LOCK TABLE %1 IN EXCLUSIVE MODE").arg(table))) {
        // On a lock failure, depth goes back to 0 and the transaction rolls back before the throw,
        // so no half-begun transaction is left.
        const QSqlError e = q.lastError();
        c.m_depth = 0;
        c.database().rollback();
        throw errorFrom(e, "Cannot lock " + table);
    }
}

void Transaction::commit()
{
    if (m_done)
        return;
    Connection& c = gConn();
    m_done = true;
    // An inner commit only counts down. The engine commits when the outermost one does.
    if (--c.m_depth > 0)
        return;
    if (c.m_rollbackOnly) {
        c.database().rollback();
        c.m_rollbackOnly = false;
        throw Error({}, "The transaction was rolled back because part of it failed.");
    }
    if (!c.database().commit()) {
        const QSqlError e = c.database().lastError();
        c.database().rollback();
        throw errorFrom(e, "Cannot commit");
    }
}

// Handles a Transaction that ends without commit. An inner one marks the whole transaction
// rollback-only, so the outermost commit will roll back and throw. The outermost one rolls back at
// once.
Transaction::~Transaction()
{
    if (m_done)
        return;
    Connection& c = gConn();
    // Depth 0 means close() or a rollback has already ended the transaction, so there is nothing
    // left to count down.
    if (c.m_depth <= 0)
        return;
    if (--c.m_depth > 0) {
        c.m_rollbackOnly = true;
        return;
    }
    c.database().rollback();
    c.m_rollbackOnly = false;
}

} // namespace db
