/*
 * Runs the registered benchmark scenarios from the command line and prints one table row for each
 * scenario size: the operation's time, the raw queries' time, their ratio and the statement
 * counts. Scenarios enter a function-local static list through addScenario, usually from static
 * initialisers, before main reads it. For each size, main opens a fresh scratch database, builds a
 * Run, lets the scenario body call measure, then closes the connection. The office database is
 * prepared lazily, at most once per process. A given SQLite file is copied into the temporary
 * folder, an absent one is generated, and on PostgreSQL it lives in a schema that is generated
 * when no name was given.
 */
#include "Bench.h"

#include "app/wiring.h"
#include "gendata/Office.h"
#include "platform/Memory.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace bench {

namespace {

// Rounds taken by Run::measure for the best time; --quick sets it to 1 before any scenario runs.
int g_repeats = 5;

// A function-local static is built on first use, so scenarios registered from other files' static
// initialisers find the vector constructed whatever the initialisation order.
std::vector<Scenario>& scenarios()
{
    static std::vector<Scenario> all;
    return all;
}

// Empty means SQLite; main sets it from --pg before any scenario runs.
QString& pgConnection()
{
    static QString cs;
    return cs;
}

// One temporary folder for the whole process holds every scratch file and the office copy, and it
// is removed when the static is destroyed at exit.
QTemporaryDir& workDir()
{
    static QTemporaryDir dir;
    return dir;
}

// The office: a SQLite file (the working copy once made) or a PostgreSQL schema.
struct Office {
    QString given; // --office as given
    // Passed to gendata::countsFor only when an office is generated; main rejects values of 0 or
    // below.
    double scale = 0;
    QString file;   // the SQLite working copy
    QString schema; // the PostgreSQL schema
    // Set only at the end of prepareOffice, so a throw leaves it false and the next call tries
    // again.
    bool ready = false;
};

Office& office()
{
    static Office o;
    return o;
}

// The carriage return rewrites one stderr line in place, and the fixed field widths let a shorter
// stage name overwrite a longer one. The newline comes only after the stage "done", so later
// output starts on its own line.
void progressLine(const gendata::Progress& p)
{
    std::fprintf(stderr, "\rgenerating the office: %-26s %7lld / %-7lld", qPrintable(p.stage),
                 static_cast<long long>(p.done), static_cast<long long>(p.total));
    if (p.stage == QLatin1String("done"))
        std::fputc('\n', stderr);
}

// Makes the office ready once: copies a given SQLite office, or generates
// one at the program's scale when none was given.
void prepareOffice()
{
    Office& o = office();
    if (o.ready)
        return;
    const quint32 seed = 1;
    const QString password = QString::number(QRandomGenerator::system()->generate64(), 36);
    // With no --office on PostgreSQL, the schema zv_bench_office is dropped and rebuilt, losing
    // what it held; with --office, the given name is used as the schema and nothing is generated.
    if (!pgConnection().isEmpty()) {
        o.schema = o.given.isEmpty() ? QStringLiteral("zv_bench_office") : o.given;
        if (o.given.isEmpty()) {
            db::gConn().open(pgConnection(), 10);
            db::execute("SET client_min_messages TO WARNING");
            db::execute("DROP SCHEMA IF EXISTS " + o.schema + " CASCADE");
            db::execute("CREATE SCHEMA " + o.schema);
            // search_path must point at the new schema before upgrade, so the tables are created
            // inside it rather than in the default schema.
            db::execute("SET search_path TO " + o.schema);
            db::schema::upgrade();
            gendata::generateOffice(gendata::countsFor(o.scale), seed, password, progressLine);
            // Refreshes the planner statistics after the bulk generation, so timed queries are
            // planned for the full data.
            db::execute("ANALYZE");
            db::gConn().close();
        }
        // Every connection of the program, the start-up's own included, reads the office's schema.
        qputenv("PGOPTIONS", "-c search_path=" + o.schema.toUtf8());
    } else {
        // The SQLite office is always the file in the work folder, so scenarios that write change
        // only this working copy.
        o.file = workDir().filePath(QStringLiteral("office.db"));
        if (o.given.isEmpty()) {
            db::gConn().open("Driver=SQLite;Database=" + o.file, 10, true);
            db::schema::upgrade();
            gendata::generateOffice(gendata::countsFor(o.scale), seed, password, progressLine);
            db::execute("ANALYZE");
            db::gConn().close();
        } else if (!QFile::copy(o.given, o.file)) {
            throw std::runtime_error("cannot copy the office " + o.given.toStdString());
        }
    }
    o.ready = true;
}

// Returns wall-clock milliseconds with nanosecond resolution: 2,500,000 ns gives 2.5 ms.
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
    // Both times start at the largest double, so the first round's results become the minimum and
    // each later round can only lower them.
    m_operationMs = m_rawMs = std::numeric_limits<double>::max();
    for (int i = 0; i < g_repeats; ++i) {
        if (m_raw)
            m_rawMs = std::min(m_rawMs, timed(m_raw));
        const quint64 before = db::statementCount();
        const quint64 preparedBefore = db::preparedStatementCount();
        m_operationMs = std::min(m_operationMs, timed(operation));
        // Statements are counted only in the first round, so the figures describe a single run of
        // the operation.
        if (i == 0) {
            m_statements = db::statementCount() - before;
            m_prepared = db::preparedStatementCount() - preparedBefore;
        }
        // Runs after the counting and outside both timers, so cleanup costs nothing in the
        // figures.
        if (m_after)
            m_after();
    }
    // -1 marks "no raw queries"; main turns it into a ratio of 0, which never counts as slow.
    if (!m_raw)
        m_rawMs = -1;
}

// Returns true so the scenario macro can use the call to initialise a static bool at start-up.
bool addScenario(Scenario scenario)
{
    scenarios().push_back(std::move(scenario));
    return true;
}

QString& lastScratch()
{
    static QString cs;
    return cs;
}

QString scratchConnectionString()
{
    return lastScratch();
}

void openScratchDatabase()
{
    QTemporaryDir& dir = workDir();
    // Each SQLite scratch gets a new file (bench1.db, bench2.db, …), so no scenario sees an
    // earlier one's data. PostgreSQL instead reuses the single schema zv_bench, dropped and
    // recreated on each call.
    static int counter = 0;
    if (!pgConnection().isEmpty()) {
        lastScratch() = pgConnection();
        db::gConn().open(pgConnection(), 10);
        db::execute("SET client_min_messages TO WARNING");
        db::execute("DROP SCHEMA IF EXISTS zv_bench CASCADE");
        db::execute("CREATE SCHEMA zv_bench");
        db::execute("SET search_path TO zv_bench");
    } else {
        lastScratch() = "Driver=SQLite;Database=" + dir.filePath(QStringLiteral("bench%1.db").arg(++counter));
        db::gConn().open(lastScratch(), 10, true);
    }
    db::schema::upgrade();
}

void openOfficeDatabase()
{
    prepareOffice();
    // Closes whatever connection is open (main has just opened a scratch one) before reopening on
    // the office.
    db::gConn().close();
    db::gConn().open(officeConnectionString(), 10);
    if (!pgConnection().isEmpty())
        db::execute("SET search_path TO " + office().schema);
    // An office generated before a script that adds nothing it holds still serves.
    db::schema::upgrade();
}

QString officeConnectionString()
{
    prepareOffice();
    // On PostgreSQL the --pg string is returned unchanged, because the office's schema comes from
    // PGOPTIONS.
    return pgConnection().isEmpty() ? "Driver=SQLite;Database=" + office().file : pgConnection();
}

TrimmedOffice::TrimmedOffice(int percent)
{
    // ID - (ID / 100) * 100 is ID modulo 100 through integer division on both engines. With
    // percent 10, ID 1234 (remainder 34) is deleted and ID 1205 (remainder 5) is kept.
    // m_transaction is constructed before this body runs, so both deletes fall inside it.
    for (const char* table : {"Tour", "Customer"})
        db::execute(QStringLiteral("DELETE FROM %1 WHERE ID - (ID / 100) * 100 >= ?").arg(table), {percent});
    // Counted after the deletes, so scenarios can show the trimmed number of tours through
    // setShownSize.
    m_tours = db::scalar("SELECT COUNT(*) FROM Tour").toLongLong();
}

} // namespace bench

int main(int argc, char** argv)
{
    platform::keepFreedMemory(); // as the program does at its start
    // Without a display, the offscreen platform lets QApplication start on headless machines,
    // since the start-up scenario opens real screens.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Measures the system's heavy operations beside their raw queries.");
    parser.addHelpOption();
    const QCommandLineOption pgOpt("pg", "Run on this PostgreSQL connection string instead of SQLite.",
                                   "connection");
    parser.addOption(pgOpt);
    const QCommandLineOption officeOpt(
        "office",
        "The ten-year office: a SQLite file (copied, never changed), or with --pg the schema holding it.",
        "file or schema");
    const QCommandLineOption scaleOpt(
        "scale", "Without --office, generate an office at this scale (default 0.002).", "scale", "0.002");
    const QCommandLineOption quickOpt("quick", "Run each body once instead of taking the best of five.");
    const QCommandLineOption reportOnlyOpt("report-only", "Report slow scenarios without failing.");
    parser.addOptions({officeOpt, scaleOpt, quickOpt, reportOnlyOpt});
    parser.addPositionalArgument("filter", "Run only the scenarios whose name contains this text.");
    parser.process(app);
    bench::pgConnection() = parser.value(pgOpt);
    if (parser.isSet(quickOpt))
        bench::g_repeats = 1;
    bench::office().given = parser.value(officeOpt);
    bench::office().scale = parser.value(scaleOpt).toDouble();
    if (bench::office().scale <= 0) {
        std::fprintf(stderr, "The scale must be a number above 0.\n");
        return 2;
    }
    // The start-up scenario opens the program's real screens.
    app::registerScreens();
    const QString filter = parser.positionalArguments().value(0);

    std::printf("%-52s %7s %11s %11s %7s %11s\n", "scenario", "size", "time ms", "raw ms", "ratio",
                "statements");
    bool slow = false, failed = false;
    for (const bench::Scenario& s : bench::scenarios()) {
        // Case-insensitive substring match; an empty filter runs every scenario.
        if (!filter.isEmpty() && !s.name.contains(filter, Qt::CaseInsensitive))
            continue;
        for (int size : s.sizes) {
            // Every size gets its own fresh scratch database, even when the body then switches to
            // the office.
            bench::openScratchDatabase();
            bench::Run run(size);
            try {
                s.body(run);
            } catch (const std::exception& e) {
                std::printf("%-52s %7d  failed: %s\n", qPrintable(s.name), size, e.what());
                std::fflush(stdout);
                failed = true;
                db::gConn().close();
                continue;
            }
            // rawMs is -1 without raw queries, giving ratio 0. For 12.0 ms against 4.0 ms the
            // ratio is 3.00, which is not over a limit of 3.0 because the test is strict.
            const double ratio = run.rawMs() > 0 ? run.operationMs() / run.rawMs() : 0;
            const bool over = s.maxRatio > 0 && ratio > s.maxRatio;
            slow = slow || over;
            // Every execution counts; a loop over one prepared statement shows both.
            const QString statements =
                run.prepared() == run.statements()
                    ? QString::number(run.statements())
                    : QStringLiteral("%1 (%2 prepared)").arg(run.statements()).arg(run.prepared());
            std::printf("%-52s %7lld %11.1f %11.1f %7.2f %11s%s\n", qPrintable(s.name),
                        static_cast<long long>(run.shownSize()), run.operationMs(), run.rawMs(), ratio,
                        qPrintable(statements),
                        over ? qPrintable(QStringLiteral("  SLOW (limit %1x)").arg(s.maxRatio)) : "");
            std::fflush(stdout);
            db::gConn().close();
        }
    }
    // Failures always exit with 1; slowness exits with 1 unless --report-only was given.
    return failed || (slow && !parser.isSet(reportOnlyOpt)) ? 1 : 0;
}
