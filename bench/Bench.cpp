#include "Bench.h"

#include "platform/db/Database.h"
#include "platform/db/Schema.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace bench {

namespace {

constexpr int kRepeats = 5;

std::vector<Scenario>& scenarios()
{
    static std::vector<Scenario> all;
    return all;
}

QString& pgConnection()
{
    static QString cs;
    return cs;
}

double timed(const std::function<void()>& body)
{
    QElapsedTimer timer;
    timer.start();
    body();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

void Run::measure(const std::function<void()>& operation)
{
    m_operationMs = m_rawMs = std::numeric_limits<double>::max();
    for (int i = 0; i < kRepeats; ++i) {
        if (m_raw)
            m_rawMs = std::min(m_rawMs, timed(m_raw));
        const quint64 before = db::statementCount();
        m_operationMs = std::min(m_operationMs, timed(operation));
        if (i == 0)
            m_statements = db::statementCount() - before;
    }
    if (!m_raw)
        m_rawMs = -1;
}

bool addScenario(Scenario scenario)
{
    scenarios().push_back(std::move(scenario));
    return true;
}

void openScratchDatabase()
{
    static QTemporaryDir dir;
    static int counter = 0;
    if (!pgConnection().isEmpty()) {
        db::gConn().open(pgConnection(), 10);
        db::execute("SET client_min_messages TO WARNING");
        db::execute("DROP SCHEMA IF EXISTS zv_bench CASCADE");
        db::execute("CREATE SCHEMA zv_bench");
        db::execute("SET search_path TO zv_bench");
    } else {
        db::gConn().open(
            "Driver=SQLite;Database=" + dir.filePath(QStringLiteral("bench%1.db").arg(++counter)), 10, true);
    }
    db::schema::upgrade();
}

} // namespace bench

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Measures the system's heavy operations beside their raw queries.");
    parser.addHelpOption();
    const QCommandLineOption pgOpt("pg", "Run on this PostgreSQL connection string instead of SQLite.",
                                   "connection");
    parser.addOption(pgOpt);
    parser.addPositionalArgument("filter", "Run only the scenarios whose name contains this text.");
    parser.process(app);
    bench::pgConnection() = parser.value(pgOpt);
    const QString filter = parser.positionalArguments().value(0);

    std::printf("%-52s %7s %11s %11s %7s %11s\n", "scenario", "size", "time ms", "raw ms", "ratio",
                "statements");
    bool slow = false;
    for (const bench::Scenario& s : bench::scenarios()) {
        if (!filter.isEmpty() && !s.name.contains(filter, Qt::CaseInsensitive))
            continue;
        for (int size : s.sizes) {
            bench::openScratchDatabase();
            bench::Run run(size);
            try {
                s.body(run);
            } catch (const std::exception& e) {
                std::printf("%-52s %7d  failed: %s\n", qPrintable(s.name), size, e.what());
                slow = true;
                continue;
            }
            const double ratio = run.rawMs() > 0 ? run.operationMs() / run.rawMs() : 0;
            const bool over = s.maxRatio > 0 && ratio > s.maxRatio;
            slow = slow || over;
            std::printf("%-52s %7d %11.1f %11.1f %7.2f %11llu%s\n", qPrintable(s.name), size,
                        run.operationMs(), run.rawMs(), ratio,
                        static_cast<unsigned long long>(run.statements()),
                        over ? qPrintable(QStringLiteral("  SLOW (limit %1x)").arg(s.maxRatio)) : "");
            std::fflush(stdout);
            db::gConn().close();
        }
    }
    return slow ? 1 : 0;
}
