#pragma once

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

    double operationMs() const { return m_operationMs; }
    double rawMs() const { return m_rawMs; }
    quint64 statements() const { return m_statements; }

private:
    int m_size;
    std::function<void()> m_raw;
    double m_operationMs = -1;
    double m_rawMs = -1;
    quint64 m_statements = 0;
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

} // namespace bench

#define ZV_BENCH_CONCAT2(a, b) a##b
#define ZV_BENCH_CONCAT(a, b) ZV_BENCH_CONCAT2(a, b)
#define ZV_BENCH_SCENARIO(name, maxRatio, ...)                                                               \
    static void ZV_BENCH_CONCAT(zvBench_, __LINE__)(bench::Run & run);                                       \
    static const bool ZV_BENCH_CONCAT(zvBenchAdded_, __LINE__) =                                             \
        bench::addScenario({QStringLiteral(name), std::vector<int>{__VA_ARGS__}, maxRatio,                   \
                            &ZV_BENCH_CONCAT(zvBench_, __LINE__)});                                          \
    static void ZV_BENCH_CONCAT(zvBench_, __LINE__)([[maybe_unused]] bench::Run & run)
