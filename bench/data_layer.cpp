// The data layer's own costs: reading rows by column name, and loops that run
// one statement many times.
#include "Bench.h"

#include "platform/db/Database.h"

#include <QSqlQuery>
#include <QStringList>

namespace {

constexpr int kWideColumns = 138;

QString wideColumn(int i)
{
    return QStringLiteral("Col%1").arg(i);
}

// A 138-column table (the width of the widest rows the screens read) of texts,
// numbers and dates.
void makeWideTable(int rows)
{
    QStringList defs{"ID @ID@"}, names, marks;
    for (int i = 1; i < kWideColumns; ++i) {
        const char* type = i % 3 == 0 ? "DOUBLE PRECISION" : i % 3 == 1 ? "VARCHAR(50)" : "@DATE@";
        defs << wideColumn(i) + " " + type;
        names << wideColumn(i);
        marks << "?";
    }
    db::execute(db::gConn().scriptText("CREATE TABLE Wide (" + defs.join(", ") + ")"));
    db::Transaction t;
    db::Statement add("INSERT INTO Wide (" + names.join(", ") + ") VALUES (" + marks.join(", ") + ")");
    db::Params values(kWideColumns - 1);
    for (int r = 0; r < rows; ++r) {
        for (int i = 1; i < kWideColumns; ++i)
            values[size_t(i - 1)] = i % 3 == 0   ? QVariant(r * 1.25 + i)
                                    : i % 3 == 1 ? QVariant(QStringLiteral("text %1.%2").arg(r).arg(i))
                                                 : QVariant(QDate(2015, 1, 1).addDays(r % 3650));
        add.run(values);
    }
    t.commit();
}

qsizetype g_sink = 0; // keeps the reads from being optimised away

QStringList wideNames()
{
    QStringList names{"ID"};
    for (int i = 1; i < kWideColumns; ++i)
        names << wideColumn(i);
    return names;
}

// Reading by position, straight from Qt: the floor for every read below.
void readByPosition()
{
    QSqlQuery q(db::gConn().database());
    q.setForwardOnly(true);
    q.exec("SELECT * FROM Wide");
    while (q.next())
        for (int i = 0; i < kWideColumns; ++i)
            g_sink += q.value(i).toString().size();
}

} // namespace

// A fill reads each row as it comes.
ZV_BENCH_SCENARIO("rows: read 138 columns by name", 2.0, 1000, 5000)
{
    makeWideTable(run.size());
    const QStringList names = wideNames();
    run.raw(readByPosition);
    run.measure([&] {
        db::Query q("SELECT * FROM Wide");
        q.exec();
        while (q.next()) {
            const db::Row row = q.row();
            for (const QString& name : names)
                g_sink += row.text(name).size();
        }
    });
}

// The same through select(), which keeps every row in memory at once.
ZV_BENCH_SCENARIO("rows: select() 138 columns, read by name", 0, 1000, 5000)
{
    makeWideTable(run.size());
    const QStringList names = wideNames();
    run.raw(readByPosition);
    run.measure([&] {
        for (const db::Row& row : db::select("SELECT * FROM Wide"))
            for (const QString& name : names)
                g_sink += row.text(name).size();
    });
}

namespace {
void makeLineTable()
{
    db::execute(db::gConn().scriptText(
        "CREATE TABLE Line (ID @ID@, TourID INTEGER, Description VARCHAR(100), Amount DOUBLE PRECISION, "
        "Day @DATE@)"));
}

const char* const kInsertLine = "INSERT INTO Line (TourID, Description, Amount, Day) VALUES (?, ?, ?, ?)";

db::Params lineValues(int i)
{
    return {i / 10, QStringLiteral("line %1").arg(i), i * 2.5, QDate(2020, 1, 1).addDays(i % 365)};
}

// The floor: Qt's own prepared statement, bound and run for every row.
void rawInserts(int rows)
{
    QSqlDatabase d = db::gConn().database();
    d.transaction();
    QSqlQuery q(d);
    q.prepare(kInsertLine);
    for (int i = 0; i < rows; ++i) {
        const db::Params values = lineValues(i);
        for (int v = 0; v < int(values.size()); ++v)
            q.bindValue(v, db::gConn().toDb(values[size_t(v)]));
        q.exec();
    }
    d.commit();
}
} // namespace

ZV_BENCH_SCENARIO("inserts: one prepared statement", 1.5, 500, 2000)
{
    makeLineTable();
    run.raw([&] { rawInserts(run.size()); });
    run.measure([&] {
        db::Transaction t;
        db::Statement add(kInsertLine);
        for (int i = 0; i < run.size(); ++i)
            add.run(lineValues(i));
        t.commit();
    });
}

ZV_BENCH_SCENARIO("inserts: prepared again for every row", 0, 500, 2000)
{
    makeLineTable();
    run.raw([&] { rawInserts(run.size()); });
    run.measure([&] {
        db::Transaction t;
        for (int i = 0; i < run.size(); ++i)
            db::execute(kInsertLine, lineValues(i));
        t.commit();
    });
}
