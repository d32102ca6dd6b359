// Writes a seeded ten-year office into a new database, for the benchmarks
// and for trying the screens on a realistic amount of data. A SQLite file is
// written under a temporary name and renamed when complete; a PostgreSQL
// office goes into a schema of its own, built under a temporary name and
// renamed when complete. With --reuse an existing complete office is kept.

#include "gendata/Office.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cstdio>

namespace {

bool schemaExists(const QString& name)
{
    return db::scalar("SELECT COUNT(*) FROM information_schema.schemata WHERE schema_name = ?", {name})
               .toInt() > 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Writes a seeded ten-year office into a new database.");
    parser.addHelpOption();
    const QCommandLineOption sqliteOpt("sqlite", "Write a new SQLite database file.", "file");
    const QCommandLineOption pgOpt("pg", "Write into a PostgreSQL database (with --schema).", "connection");
    const QCommandLineOption schemaOpt("schema", "The PostgreSQL schema to write the office into.", "name");
    const QCommandLineOption scaleOpt("scale", "1 is ten years of a full office (default 1).", "scale", "1");
    const QCommandLineOption seedOpt("seed", "The seed of every draw (default 1).", "seed", "1");
    const QCommandLineOption reuseOpt("reuse", "Keep an existing complete office and write nothing.");
    parser.addOptions({sqliteOpt, pgOpt, schemaOpt, scaleOpt, seedOpt, reuseOpt});
    parser.process(app);

    bool ok = false;
    const double scale = parser.value(scaleOpt).toDouble(&ok);
    if (!ok || scale <= 0) {
        std::fprintf(stderr, "The scale must be a number above 0.\n");
        return 2;
    }
    const quint32 seed = parser.value(seedOpt).toUInt(&ok);
    if (!ok) {
        std::fprintf(stderr, "The seed must be a whole number.\n");
        return 2;
    }
    // Every generated user gets this password: ZELVANTO_ADMIN_PASSWORD when
    // given, else one drawn at random and never shown (nobody signs in).
    QString password = qEnvironmentVariable("ZELVANTO_ADMIN_PASSWORD");
    if (password.trimmed().isEmpty())
        password = QString::number(QRandomGenerator::system()->generate64(), 36);

    const QString file = parser.value(sqliteOpt);
    const QString schema = parser.value(schemaOpt).toLower();
    const bool onPg = parser.isSet(pgOpt);
    if (onPg == !file.isEmpty()) {
        std::fprintf(stderr, "Give either --sqlite FILE or --pg CONNECTION --schema NAME.\n");
        return 2;
    }
    if (onPg && !QRegularExpression("^[a-z_][a-z0-9_]{0,50}$").match(schema).hasMatch()) {
        std::fprintf(stderr, "The schema name must be letters, digits and underscores.\n");
        return 2;
    }

    const QString partial = onPg ? schema + "_part" : file + ".part";
    try {
        if (onPg) {
            db::gConn().open(parser.value(pgOpt), 10);
            if (parser.isSet(reuseOpt) && schemaExists(schema)) {
                std::printf("Keeping the office in schema %s.\n", qPrintable(schema));
                return 0;
            }
            db::execute("SET client_min_messages TO WARNING");
            db::execute("DROP SCHEMA IF EXISTS " + partial + " CASCADE");
            db::execute("CREATE SCHEMA " + partial);
            db::execute("SET search_path TO " + partial);
        } else {
            if (QFileInfo::exists(file)) {
                if (parser.isSet(reuseOpt)) {
                    std::printf("Keeping the office in %s.\n", qPrintable(file));
                    return 0;
                }
                std::fprintf(stderr, "%s exists already; a new office needs a new file.\n", qPrintable(file));
                return 1;
            }
            QFile::remove(partial);
            db::gConn().open("Driver=SQLite;Database=" + partial, 10, true);
        }
        db::schema::upgrade();

        const gendata::Counts counts = gendata::countsFor(scale);
        QElapsedTimer timer;
        timer.start();
        const gendata::Summary s =
            gendata::generateOffice(counts, seed, password, [&](const gendata::Progress& p) {
                std::fprintf(stderr, "\r%-28s %8lld / %-8lld %6.0f s", qPrintable(p.stage),
                             static_cast<long long>(p.done), static_cast<long long>(p.total),
                             timer.elapsed() / 1000.0);
                if (p.done >= p.total)
                    std::fputc('\n', stderr);
                std::fflush(stderr);
            });
        if (onPg) {
            db::execute("ANALYZE");
            db::execute("SET search_path TO public");
            db::execute("DROP SCHEMA IF EXISTS " + schema + " CASCADE");
            db::execute("ALTER SCHEMA " + partial + " RENAME TO " + schema);
        } else {
            db::execute("ANALYZE");
        }
        db::gConn().close();
        if (!onPg && !QFile::rename(partial, file)) {
            std::fprintf(stderr, "Could not rename %s to %s.\n", qPrintable(partial), qPrintable(file));
            return 1;
        }
        std::printf(
            "Office at scale %g (seed %u): %d customers, %d owners, %d drivers, %d buses, %d users, "
            "%d tours with %lld bus lines, %lld invoices, %lld payments, %lld maintenance tickets with %lld "
            "actions and %lld documents; %.1f s.\n",
            scale, seed, counts.customers, counts.owners, counts.drivers, counts.buses, counts.users,
            counts.tours, static_cast<long long>(s.busLines), static_cast<long long>(s.invoices),
            static_cast<long long>(s.payments), static_cast<long long>(s.maintenance.tickets),
            static_cast<long long>(s.maintenance.actions), static_cast<long long>(s.maintenance.documents),
            timer.elapsed() / 1000.0);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "\nThe office was not written: %s\n", e.what());
        return 1;
    }
    return 0;
}
