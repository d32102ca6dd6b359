#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <functional>
#include <vector>

// The benchmark program's runner. A scenario measures one operation of the
// system beside the raw queries it needs, at each of its sizes, and the
// runner prints, for each size: the operation's time, the raw queries' time,
// their ratio, and the statements the data layer ran for the operation.
//
// Adding a scenario takes a few lines in any bench/*.cpp file:
//
//     ZV_BENCH_SCENARIO("invoice lines: save", 3.0, 500, 5000)
//     {
//         makeTourWithLines(run.size());              // set-up, not timed
//         run.raw([&] { /* the statements alone */ });
//         run.measure([&] { /* the operation */ });
//     }
//
// The second argument is the largest ratio of operation to raw time that
// passes (0 for none): a scenario beyond it is reported as "SLOW" and the
// program exits with status 1. The sizes follow; `run.size()` is the one
// being run. Both bodies
// run in turn a few times and the best time of each counts. A scenario starts on a fresh
// scratch database (see openScratchDatabase).
namespace bench {

class Run {
public:
    explicit Run(int size)
        : m_size(size)
    {}
    int size() const { return m_size; }
    // The raw queries the operation needs; timed with the operation, so call it first.
    void raw(std::function<void()> queries) { m_raw = std::move(queries); }
    // Times the operation, taking turns with the raw queries so that both meet
    // the same load; the statements of the operation's first run are counted.
    void measure(const std::function<void()>& operation);
    // Runs after each timed run of the operation, untimed: puts back what the
    // operation left open (the windows of a start-up). Call it before measure.
    void after(std::function<void()> cleanup) { m_after = std::move(cleanup); }

    // The size the table shows, when the scenario measures something else
    // than the size it was given (the tours of a trimmed office).
    void setShownSize(qint64 size) { m_shown = size; }
    qint64 shownSize() const { return m_shown >= 0 ? m_shown : m_size; }

    double operationMs() const { return m_operationMs; }
    double rawMs() const { return m_rawMs; }
    quint64 statements() const { return m_statements; } // executions
    quint64 prepared() const { return m_prepared; }     // statement texts among them

private:
    int m_size;
    qint64 m_shown = -1;
    std::function<void()> m_raw;
    std::function<void()> m_after;
    double m_operationMs = -1;
    double m_rawMs = -1;
    quint64 m_statements = 0;
    quint64 m_prepared = 0;
};

struct Scenario {
    QString name;
    std::vector<int> sizes;
    double maxRatio = 0;
    std::function<void(Run&)> body;
};

// Registers a scenario; returns true so that it can run at start-up.
bool addScenario(Scenario scenario);

// Opens gConn on an empty database with the whole schema: a new SQLite file in
// a temporary folder, or, when the program was given --pg CONNECTION, a
// schema of its own ("zv_bench") emptied on that server.
void openScratchDatabase();
// The connection string of the last scratch database (its schema "zv_bench" on PostgreSQL).
QString scratchConnectionString();

// Opens gConn on the ten-year office the program was given (--office, or
// one generated at --scale when none was): a working copy of a SQLite
// office, so that the cached one stays as generated, or the office's schema
// on the PostgreSQL server. Scenarios that write to it keep it as it was
// (they rewrite what they read, or roll back).
void openOfficeDatabase();
// The connection string of that office, for a start-up from config.txt
// (on PostgreSQL every connection of the program reads the office's schema).
QString officeConnectionString();

// Keeps `percent` of the office's tours and customers (those whose id ends
// in a lower number) for the lifetime of the guard, inside a transaction
// that is rolled back at its end: the smaller size of a scenario whose
// statement count must not follow the number of rows. The operation's own
// transactions join it.
class TrimmedOffice {
public:
    explicit TrimmedOffice(int percent);
    qint64 tours() const { return m_tours; }

private:
    db::Transaction m_transaction;
    qint64 m_tours = 0;
};

} // namespace bench

#define ZV_BENCH_CONCAT2(a, b) a##b
#define ZV_BENCH_CONCAT(a, b) ZV_BENCH_CONCAT2(a, b)
#define ZV_BENCH_SCENARIO(name, maxRatio, ...)                                                               \
    static void ZV_BENCH_CONCAT(zvBench_, __LINE__)(bench::Run & run);                                       \
    static const bool ZV_BENCH_CONCAT(zvBenchAdded_, __LINE__) =                                             \
        bench::addScenario({QStringLiteral(name), std::vector<int>{__VA_ARGS__}, maxRatio,                   \
                            &ZV_BENCH_CONCAT(zvBench_, __LINE__)});                                          \
    static void ZV_BENCH_CONCAT(zvBench_, __LINE__)([[maybe_unused]] bench::Run & run)
