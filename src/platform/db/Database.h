#pragma once

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <initializer_list>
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

// One row read from a statement, its columns found by name without regard
// to letter case. NULL reads as an empty text, 0 or false.
class Row {
public:
    Row() = default;
    explicit Row(QSqlRecord rec)
        : m_rec(std::move(rec))
    {}

    QVariant value(const QString& column) const; // throws Error for an unknown column
    bool isNull(const QString& column) const;
    bool has(const QString& column) const { return m_rec.indexOf(column) >= 0; }
    QString text(const QString& column) const;
    double number(const QString& column) const;
    qint64 integer(const QString& column) const;
    bool flag(const QString& column) const;
    QDate date(const QString& column) const;
    QDateTime dateTime(const QString& column) const;
    const QSqlRecord& record() const { return m_rec; }

private:
    QSqlRecord m_rec;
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
    QString scriptText(QString script) const;                   // schema script tokens for this engine
    bool tableExists(const QString& table) const;
    bool columnExists(const QString& table, const QString& column) const;

    int transactionDepth() const { return m_depth; }

private:
    friend class Transaction;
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

// A statement on the one connection with positional ("?") parameters.
class Query {
public:
    explicit Query(const QString& sql, Params params = {});
    Query& bind(const QVariant& value);
    Query& exec(); // throws Error
    bool next();
    Row row() const;
    std::vector<Row> rows();
    int rowsAffected() const;
    QSqlQuery& raw() { return m_query; }

private:
    QString m_sql;
    Params m_params;
    QSqlQuery m_query;
};

// Shorthands for the common cases.
int execute(const QString& sql, Params params = {});
std::vector<Row> select(const QString& sql, Params params = {});
std::optional<Row> selectFirst(const QString& sql, Params params = {});
QVariant scalar(const QString& sql, Params params = {});

using Values = std::vector<std::pair<QString, QVariant>>;
// Adds a row and returns its new ID. Table names that are reserved words come quoted ("\"User\"").
qint64 insert(const QString& table, const Values& values);
// Adds a row to a table without an ID column.
void insertRow(const QString& table, const Values& values);
// Sets columns of the rows matching "where" (with its own parameters).
int update(const QString& table, const Values& values, const QString& where, Params whereParams = {});

// Groups the writes of one user action: the outermost guard begins and
// commits; leaving any guard without commit() rolls the whole work back.
class Transaction {
public:
    Transaction();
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

} // namespace db
