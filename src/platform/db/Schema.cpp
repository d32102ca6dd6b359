#include "platform/db/Schema.h"

#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace db::schema {

namespace {
int scriptNumber(const QString& name)
{
    return name.section('_', 0, 0).toInt();
}

void ensureVersionTable()
{
    if (!gConn().tableExists("SchemaVersion"))
        execute(
            "CREATE TABLE SchemaVersion (Script VARCHAR(100) NOT NULL PRIMARY KEY, Version INTEGER NOT NULL, "
            "AppliedOn VARCHAR(19) NOT NULL)");
}
} // namespace

QStringList scripts()
{
    QStringList names = QDir(":/db").entryList({"*.sql"}, QDir::Files, QDir::Name);
    return names;
}

QStringList statements(const QString& scriptName)
{
    QFile f(":/db/" + scriptName);
    if (!f.open(QIODevice::ReadOnly))
        throw Error({}, "Missing schema script " + scriptName);
    const QString text = gConn().scriptText(QString::fromUtf8(f.readAll()));
    // Statements end with ";" at the end of a line; "--" lines are comments.
    QStringList out;
    QString current;
    for (const QString& line : text.split('\n')) {
        const QString t = line.trimmed();
        if (t.isEmpty() || t.startsWith("--"))
            continue;
        current += line + '\n';
        if (t.endsWith(';')) {
            current = current.trimmed();
            current.chop(1);
            out << current;
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

int currentVersion()
{
    if (!gConn().tableExists("SchemaVersion"))
        return 0;
    return scalar("SELECT COALESCE(MAX(Version), 0) FROM SchemaVersion").toInt();
}

namespace {
QSet<QString> appliedScripts()
{
    QSet<QString> applied;
    for (const Row& r : select("SELECT Script FROM SchemaVersion"))
        applied.insert(r.text("Script"));
    return applied;
}

// "@FILL_DAYS@ <table> <column> <first> <last>": one row per calendar day
// from first to last (yyyy-MM-dd), both included, in one statement.
void fillDays(const QString& arguments)
{
    const QStringList a = arguments.split(' ', Qt::SkipEmptyParts);
    const QDate first = a.size() == 4 ? QDate::fromString(a[2], Qt::ISODate) : QDate();
    const QDate last = a.size() == 4 ? QDate::fromString(a[3], Qt::ISODate) : QDate();
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!first.isValid() || !last.isValid() || last < first || !name.match(a[0]).hasMatch() ||
        !name.match(a[1]).hasMatch())
        throw Error({}, "Bad @FILL_DAYS@ directive: " + arguments);
    const QString into = QStringLiteral("INSERT INTO %1 (%2) ").arg(a[0], a[1]);
    if (gConn().engine() == Engine::PostgreSQL) {
        execute(into + "SELECT CAST(d AS DATE) FROM generate_series(CAST(? AS DATE), CAST(? AS DATE), "
                       "INTERVAL '1 day') AS g(d)",
                {first.toString(Qt::ISODate), last.toString(Qt::ISODate)});
        return;
    }
    execute(into +
                QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                               "SELECT date(?, '+' || i || ' days') FROM n")
                    .arg(first.daysTo(last)),
            {first.toString(Qt::ISODate)});
}

// "@REFUSE_IF_ROWS@ <query> @MESSAGE@ <text>": stops the upgrade with the
// text, and the first row found, when the query returns a row (data that a
// change of the schema cannot take and that someone must put right first).
void refuseIfRows(const QString& arguments)
{
    const QString marker = QStringLiteral("@MESSAGE@");
    const qsizetype at = arguments.indexOf(marker);
    if (at < 0)
        throw Error({}, "Bad @REFUSE_IF_ROWS@ directive: " + arguments);
    const auto found = selectFirst(arguments.left(at).trimmed());
    if (!found)
        return;
    QStringList values;
    for (int c = 0; c < found->columnCount(); ++c)
        values << found->columnName(c) + " " + found->value(c).toString();
    throw Error({}, arguments.mid(at + marker.size()).trimmed() + " First found: " + values.join(", ") + ".");
}

// A statement of a script, "@MOVE_IDENTITY@ <table>" after rows added with
// their IDs given, "@FILL_DAYS@ ..." for a calendar table, or
// "@REFUSE_IF_ROWS@ ..." before a change that some data would break.
void run(const QString& statement)
{
    static const QString moveIdentity = QStringLiteral("@MOVE_IDENTITY@");
    static const QString days = QStringLiteral("@FILL_DAYS@");
    static const QString refuse = QStringLiteral("@REFUSE_IF_ROWS@");
    if (statement.startsWith(refuse)) {
        refuseIfRows(statement.mid(refuse.size()).trimmed());
        return;
    }
    if (statement.startsWith(days)) {
        fillDays(statement.mid(days.size()).trimmed());
        return;
    }
    if (statement.startsWith(moveIdentity)) {
        moveIdentityPast(statement.mid(moveIdentity.size()).trimmed());
        return;
    }
    execute(statement);
}
} // namespace

QStringList pending()
{
    if (!gConn().tableExists("SchemaVersion"))
        return scripts();
    const QSet<QString> applied = appliedScripts();
    QStringList out;
    for (const QString& name : scripts())
        if (!applied.contains(name))
            out << name;
    return out;
}

QStringList upgrade()
{
    // Reading alone when nothing is due: a workstation whose database user
    // may not change tables starts on a current schema.
    if (pending().isEmpty())
        return {};
    // Workstations started together take turns; each script runs once.
    SchemaLock lock;
    ensureVersionTable();
    const QSet<QString> applied = appliedScripts(); // another workstation may have gone first
    QStringList ran;
    for (const QString& name : scripts()) {
        if (applied.contains(name))
            continue;
        Transaction t;
        for (const QString& stmt : statements(name))
            run(stmt);
        insertRow("SchemaVersion",
                  {{"Version", scriptNumber(name)},
                   {"Script", name},
                   {"AppliedOn", QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss")}});
        t.commit();
        ran << name;
    }
    lock.commit();
    return ran;
}

} // namespace db::schema
