#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

// The one database connection and the statements that run on it. Every value
// reaches SQL as a bound parameter; the few places where SQLite and PostgreSQL
// differ are answered here and nowhere else.
namespace db {

enum class Engine { SQLite, PostgreSQL };

// A database failure: the engine's error code and text, for the screen to show.
class Error : public std::runtime_error {
public:
    Error(QString code, QString text);
    const QString& code() const { return m_code; }
    const QString& text() const { return m_text; }
    // A unique index refused the row (on either engine).
    bool isDuplicate() const;
    // The database user may not do this (change tables, write a read-only database).
    bool isPermissionDenied() const;

private:
    QString m_code;
    QString m_text;
};

// "Driver=SQLite;Database=FILE" or
// "Driver=PostgreSQL;Host=..;Port=..;Database=..;User=..". The PostgreSQL
// password comes from the password file or PGPASSWORD, never from here.
struct ConnectionString {
    Engine engine = Engine::SQLite;
    QString database;
    QString host;
    int port = 5432;
    QString user;

    // Throws Error when the text names no known driver or no database.
    static ConnectionString parse(const QString& text);
};

using Params = std::vector<QVariant>;

namespace detail {
// The column names of one result set, read once; every row of the set shares
// it, so a read by name costs one hash look-up, not a search of the columns.
class ColumnIndex {
public:
    explicit ColumnIndex(const QSqlRecord& rec);
    int count() const { return int(m_names.size()); }
    const QString& name(int i) const { return m_names[size_t(i)]; }
    // The position of a column, found without regard to letter case; -1 for none.
    int indexOf(const QString& column) const;

private:
    std::vector<QString> m_names;
    mutable QHash<QString, int> m_byName; // names as callers spell them
    // Rows are read column after column in the same order: the name the caller
    // used last for each column, and the column after the last one read, make
    // the usual read a single comparison.
    mutable std::vector<QString> m_spelt;
    mutable size_t m_next = 0;
};
} // namespace detail

// One row read from a statement, its columns found by name without regard
// to letter case. NULL reads as an empty text, 0 or false.
class Row {
public:
    Row() = default;
    Row(std::shared_ptr<const detail::ColumnIndex> columns, std::vector<QVariant> values)
        : m_columns(std::move(columns))
        , m_values(std::move(values))
    {}

    const QVariant& value(const QString& column) const; // throws Error for an unknown column
    const QVariant& value(int position) const { return m_values[size_t(position)]; }
    bool isNull(const QString& column) const;
    bool has(const QString& column) const { return m_columns && m_columns->indexOf(column) >= 0; }
    QString text(const QString& column) const;
    double number(const QString& column) const;
    qint64 integer(const QString& column) const;
    bool flag(const QString& column) const;
    QDate date(const QString& column) const;
    QDateTime dateTime(const QString& column) const;
    int columnCount() const { return int(m_values.size()); }
    QString columnName(int position) const { return m_columns->name(position); }

private:
    std::shared_ptr<const detail::ColumnIndex> m_columns;
    std::vector<QVariant> m_values;
};

class Connection {
public:
    static Connection& instance();

    // Opens the connection string; gives up after timeoutSeconds. A SQLite
    // file must exist unless create is true. Throws Error naming the problem.
    void open(const QString& connectionString, int timeoutSeconds = 10, bool create = false);
    void close();
    bool isOpen() const;
    Engine engine() const { return m_engine; }
    const ConnectionString& settings() const { return m_settings; }
    QSqlDatabase database() const;

    // Dialect.
    QVariant toDb(const QVariant& value) const;                 // dates and flags as this engine stores them
    QString caseInsensitiveEquals(const QString& column) const; // "<column> = ?" ignoring case
    // An ORDER BY term that sorts a name ignoring letter case, the same on both
    // engines whatever the server's locale: "ORDER BY " + byName("Name") + ", ID".
    static QString byName(const QString& column);
    // "<column> contains ?" ignoring case: the value is bound and stands between
    // two '%', so an apostrophe in it is an ordinary character while '%' and
    // '_' keep their LIKE meaning (and no character escapes them).
    QString containsText(const QString& column) const;
    // A date expression moved by a whole number of days (an SQL expression of its own).
    QString addDays(const QString& dateExpr, const QString& daysExpr) const;
    QString scriptText(QString script) const; // schema script tokens for this engine
    bool tableExists(const QString& table) const;
    bool columnExists(const QString& table, const QString& column) const;

    int transactionDepth() const { return m_depth; }

private:
    friend class Transaction;
    friend class SchemaLock;
    Connection() = default;
    Engine m_engine = Engine::SQLite;
    ConnectionString m_settings;
    int m_depth = 0;
    bool m_rollbackOnly = false;
};

inline Connection& gConn()
{
    return Connection::instance();
}

// A statement on the one connection with positional ("?") parameters, run once.
class Query {
public:
    explicit Query(const QString& sql, Params params = {});
    Query& bind(const QVariant& value);
    Query& exec(); // throws Error
    bool next();
    Row row() const;
    // The current row's value at a column's place, without making a Row: for
    // reads of many thousand rows that take each value once.
    QVariant value(int at) const;
    std::vector<Row> rows();
    int rowsAffected() const;
    QSqlQuery& raw() { return m_query; }

private:
    QString m_sql;
    Params m_params;
    QSqlQuery m_query;
    mutable std::shared_ptr<const detail::ColumnIndex> m_columns;
};

// A statement prepared once and run again and again with new values: what a
// loop that writes or reads many rows uses instead of preparing the same text
// for every row. Values are positional ("?") and bound on each run; a run
// replaces the rows of the previous one.
//
//     db::Transaction t;
//     db::Statement add("INSERT INTO TourLine (TourID, Amount) VALUES (?, ?) RETURNING ID");
//     for (const Line& line : lines) {
//         add.run({tourId, line.amount});
//         line.id = add.scalar().toLongLong(); // the new row's ID
//     }
//     t.commit();
//
//     db::Statement name("SELECT Name FROM Bus WHERE ID = ?");
//     for (qint64 id : ids)
//         if (name.run({id}).next())
//             names << name.row().text("Name");
//
// Read a run's rows to the end (or take its scalar) before the transaction
// commits: SQLite refuses to commit under a statement part-way through its
// rows. Every method throws Error on a database failure. The statement belongs to
// the connection that was open when it was made: make it after opening.
class Statement {
public:
    explicit Statement(const QString& sql); // prepares the text once
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& run(const Params& values = {}); // binds the values in order and runs
    bool next();                               // moves to the next row of the last run
    Row row() const;                           // the current row
    std::vector<Row> rows();                   // the remaining rows of the last run
    QVariant scalar();                         // first column of the next row (invalid when none)
    int rowsAffected() const;                  // rows the last run wrote
    const QString& sql() const { return m_sql; }

private:
    QString m_sql;
    QSqlQuery m_query;
    mutable std::shared_ptr<const detail::ColumnIndex> m_columns;
};

// Statements the data layer has run since the program started: every
// execution (each run of a Query or Statement, each row of insertRows),
// transaction control aside. The benchmarks read it to show how many
// statements an operation costs, so a loop is never counted as one.
quint64 statementCount();
// Statement texts prepared (or run directly) since the program started: a
// Statement or an insertRows batch counts once however often it runs. A fill
// that reuses its prepared statements keeps this fixed whatever its rows.
quint64 preparedStatementCount();

// The most values one statement may bind on either engine (SQLite's limit;
// PostgreSQL takes twice as many): longer lists go in several statements.
inline constexpr int kMostBoundValues = 32766;

// Shorthands for the common cases.
int execute(const QString& sql, Params params = {});
std::vector<Row> select(const QString& sql, Params params = {});
std::optional<Row> selectFirst(const QString& sql, Params params = {});
QVariant scalar(const QString& sql, Params params = {});

// Column names and their values. Names are identifiers written in the code
// (a plain name, or a quoted one such as "\"User\""): anything else throws.
using Values = std::vector<std::pair<QString, QVariant>>;
// Adds a row and returns its new ID. Table names that are reserved words come quoted ("\"User\"").
qint64 insert(const QString& table, const Values& values);
// Adds a row to a table without an ID column.
void insertRow(const QString& table, const Values& values);
// Adds many rows as one batch, each row one value per column in the order
// of `columns`: one prepared statement run for each row (one prepared
// statement, one execution a row). With returnIds the new rows' IDs come back in the order of
// the rows. A row of the wrong width throws before anything is written.
std::vector<qint64> insertRows(const QString& table, const QStringList& columns,
                               const std::vector<Params>& rows, bool returnIds = false);
// Sets columns of the rows whose columns equal every value of "where"
// ({{"ID", id}}, {{"BusID", bus}, {"FieldID", 30}}); a NULL in "where" matches
// NULL. Returns the rows changed. Every value is bound; "where" may not be empty.
int update(const QString& table, const Values& values, const Values& where);

// Moves the identity of a table's ID column past its highest ID, after rows
// were added with their IDs given (rows the system addresses by number): the
// next row added gets the next free number, on both engines, and never a
// number handed out before.
void moveIdentityPast(const QString& table);

// Holds off every other workstation's schema change while this one changes
// the schema: an advisory lock on PostgreSQL (for this database schema), the
// write lock on SQLite. On SQLite the work inside runs in one transaction
// that commit() ends; transactions inside it join it. Leaving without
// commit() undoes what SQLite did; on PostgreSQL each inner transaction
// stands on its own.
class SchemaLock {
public:
    SchemaLock();
    ~SchemaLock();
    SchemaLock(const SchemaLock&) = delete;
    SchemaLock& operator=(const SchemaLock&) = delete;
    void commit();

private:
    bool m_done = false;
};

// Groups the writes of one user action: the outermost guard begins and
// commits; leaving any guard without commit() rolls the whole work back.
class Transaction {
public:
    Transaction();
    // The outermost transaction, holding the write lock on one table from
    // its start: another workstation that writes the table, or takes the
    // same lock, waits until this one ends. PostgreSQL locks the table
    // (readers go on); SQLite takes its one write lock at once (BEGIN
    // IMMEDIATE), waiting out the busy time-out.
    explicit Transaction(const QString& lockedTable);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    bool m_done = false;
};

// Reads a stored date: ISO text (SQLite), a date value (PostgreSQL) or "MM/dd/yyyy".
QDate toDate(const QVariant& v);
QDateTime toDateTime(const QVariant& v);
// The date and the time of day of a stored date and time, without a
// QDateTime of the local zone (which consults the zone's rules for every
// value: too slow for a grid of thousands of stamps). False for NULL or no date.
bool toDateAndTime(const QVariant& v, QDate* date, QTime* time);

} // namespace db
