// Writes a seeded ten-year office into a new database, for the benchmarks
// and for trying the screens on a realistic amount of data. A SQLite file is
// written under a temporary name of its own and renamed when complete; a
// PostgreSQL office goes into a schema of its own, built under a temporary
// name of its own and renamed when complete (gendata::StagedOffice). An
// existing file or schema is never written over: it is refused, or with
// --reuse kept as the complete office it is.

#include "gendata/Office.h"
#include "gendata/StagedOffice.h"
#include "platform/accounting/AccountingKit.h"
#include "platform/accounting/AccountingLedger.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cstdio>

namespace {

// From the catalog, which lists every schema whatever this role may use.
bool schemaExists(const QString& name)
{
    return db::scalar("SELECT COUNT(*) FROM pg_catalog.pg_namespace WHERE nspname = ?", {name}).toInt() > 0;
}

// A few of the names, for a message.
QString someOf(const QStringList& names)
{
    constexpr int kShown = 3;
    const QString shown = names.mid(0, kShown).join(QStringLiteral(", "));
    return names.size() <= kShown ? shown
                                  : QStringLiteral("%1 and %2 more").arg(shown).arg(names.size() - kShown);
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
    const QCommandLineOption dataOpt(
        "data-dir",
        "Write an office to try the program on into this data folder: its database "
        "zelvanto.db, its books and its towns (gazetteer-local.csv).",
        "folder");
    const QCommandLineOption ledgerOpt(
        "ledger",
        "The books to post what was sent to (a connection string); by default a "
        "SQLite office's own, beside its file.",
        "connection");
    parser.addOptions({sqliteOpt, pgOpt, schemaOpt, scaleOpt, seedOpt, reuseOpt, dataOpt, ledgerOpt});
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
    const QString dataDir = parser.value(dataOpt);
    if (!dataDir.isEmpty() && password.trimmed().isEmpty()) {
        std::fprintf(stderr,
                     "An office to try needs its users' password: give it in ZELVANTO_ADMIN_PASSWORD.\n");
        return 2;
    }
    if (password.trimmed().isEmpty())
        password = QString::number(QRandomGenerator::system()->generate64(), 36);

    const QString file = dataDir.isEmpty() ? parser.value(sqliteOpt) : QDir(dataDir).filePath("zelvanto.db");
    const QString schema = parser.value(schemaOpt).toLower();
    const bool onPg = parser.isSet(pgOpt);
    if (onPg == !file.isEmpty() || (!dataDir.isEmpty() && parser.isSet(sqliteOpt))) {
        std::fprintf(stderr,
                     "Give either --sqlite FILE, --data-dir FOLDER or --pg CONNECTION --schema NAME.\n");
        return 2;
    }
    if (onPg && !QRegularExpression("^[a-z_][a-z0-9_]{0,50}$").match(schema).hasMatch()) {
        std::fprintf(stderr, "The schema name must be letters, digits and underscores.\n");
        return 2;
    }

    // The books: a SQLite office's own lie beside its file, where the program
    // looks for them. Books that hold anything belong to another office (or
    // to a run that failed): they are refused, never emptied.
    QString ledgerAt = parser.value(ledgerOpt);
    if (ledgerAt.isEmpty() && !onPg) {
        const QFileInfo office(file);
        ledgerAt = QStringLiteral("Driver=SQLite;Database=") +
                   QDir(office.absolutePath())
                       .filePath(office.completeBaseName() + QStringLiteral("-ledger.sqlite"));
    }
    std::unique_ptr<platform::accounting::Ledger> ledger;
    QString newBooksFile; // SQLite books this run made, removed again when it fails
    const auto openBooks = [&] {
        if (ledgerAt.isEmpty())
            return true;
        const db::ConnectionString books = db::ConnectionString::parse(ledgerAt);
        const bool sqlite = books.engine == db::Engine::SQLite;
        const QString named =
            sqlite ? books.database : QStringLiteral("database %1 on %2").arg(books.database, books.host);
        // Books of something else or of another office are refused before
        // they are opened: opening adds the books' tables and turns a SQLite
        // file to WAL.
        const QStringList other = platform::accounting::Ledger::otherTables(ledgerAt);
        if (!other.isEmpty()) {
            std::fprintf(
                stderr,
                "The books (%s) hold tables of another program (%s); a new office needs books of its "
                "own. Give empty ones with --ledger.\n",
                qPrintable(named), qPrintable(someOf(other)));
            return false;
        }
        if (!platform::accounting::Ledger::holdsAnything(ledgerAt)) {
            if (sqlite && !QFileInfo::exists(books.database)) {
                // Made for new only, so that what is removed on a failure is this run's.
                QFile made(books.database);
                if (!made.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                    throw std::runtime_error(qPrintable(
                        QStringLiteral("Cannot make %1: %2").arg(books.database, made.errorString())));
                newBooksFile = books.database;
            }
            ledger = platform::accounting::Ledger::open(ledgerAt);
            if (ledger->isEmpty())
                return true;
            ledger.reset();
        }
        std::fprintf(stderr,
                     "The books (%s) already hold transactions, customers or calls; a new office needs books "
                     "of its own. Give empty ones with --ledger, or remove these if they are not needed.\n",
                     qPrintable(named));
        return false;
    };
    const auto removeNewBooks = [&] {
        ledger.reset();
        if (newBooksFile.isEmpty())
            return;
        for (const QString& f : gendata::sqliteFiles(newBooksFile))
            QFile::remove(f);
    };
    std::optional<gendata::StagedOffice> staged;
    try {
        if (onPg) {
            db::gConn().open(parser.value(pgOpt), 10);
            if (schemaExists(schema)) {
                if (parser.isSet(reuseOpt)) {
                    std::printf("Keeping the office in schema %s.\n", qPrintable(schema));
                    return 0;
                }
                std::fprintf(stderr, "%s exists already; a new office needs a new schema.\n",
                             qPrintable(schema));
                return 1;
            }
            if (!openBooks())
                return 1;
            staged.emplace(gendata::StagedOffice::On::PostgreSQL, schema);
        } else {
            if (QFileInfo::exists(file)) {
                if (parser.isSet(reuseOpt)) {
                    std::printf("Keeping the office in %s.\n", qPrintable(file));
                    return 0;
                }
                std::fprintf(stderr, "%s exists already; a new office needs a new file.\n", qPrintable(file));
                return 1;
            }
            // SQLite reads a -wal or -journal it finds beside a database into
            // it when first opened: another database's, left at this name,
            // would become part of the new office.
            const QString side = gendata::existingFileOf(file);
            if (!side.isEmpty()) {
                std::fprintf(stderr,
                             "%s lies beside the office's name, left by another database, and would be read "
                             "into the new office; remove it if it is not needed, or give another name.\n",
                             qPrintable(side));
                return 1;
            }
            if (!dataDir.isEmpty() && !QDir().mkpath(dataDir)) {
                std::fprintf(stderr, "Cannot make the folder %s.\n", qPrintable(dataDir));
                return 1;
            }
            if (!openBooks())
                return 1;
            staged.emplace(gendata::StagedOffice::On::SQLite, file);
        }
        // Where a run that is killed leaves its office (README, "Try it on a generated office").
        std::printf("Writing the office into %s until it is complete.\n", qPrintable(staged->name()));
        std::fflush(stdout);
        db::schema::upgrade();

        const gendata::Counts counts = gendata::countsFor(scale);
        QElapsedTimer timer;
        timer.start();
        const gendata::Summary s = gendata::generateOffice(
            counts, seed, password,
            [&](const gendata::Progress& p) {
                std::fprintf(stderr, "\r%-28s %8lld / %-8lld %6.0f s", qPrintable(p.stage),
                             static_cast<long long>(p.done), static_cast<long long>(p.total),
                             timer.elapsed() / 1000.0);
                if (p.done >= p.total)
                    std::fputc('\n', stderr);
                std::fflush(stderr);
            },
            ledger.get());
        ledger.reset();
        gendata::analyzeOffice();
        staged->keep();
        db::gConn().close();
        // The route editor measures the generated legs from these towns.
        if (!dataDir.isEmpty()) {
            QFile towns(QDir(dataDir).filePath("gazetteer-local.csv"));
            if (!towns.exists() &&
                (!towns.open(QIODevice::WriteOnly) || towns.write(gendata::townsCsv().toUtf8()) < 0)) {
                std::fprintf(stderr, "Could not write %s.\n", qPrintable(towns.fileName()));
                return 1;
            }
        }
        std::printf(
            "Office at scale %g (seed %u): %d customers, %d owners, %d drivers, %d buses, %d users, "
            "%d tours with %lld bus lines, %lld invoices, %lld payments, %lld maintenance tickets with %lld "
            "actions and %lld documents; %lld invoices and %lld payments in the books; %.1f s.\n",
            scale, seed, counts.customers, counts.owners, counts.drivers, counts.buses, counts.users,
            counts.tours, static_cast<long long>(s.busLines), static_cast<long long>(s.invoices),
            static_cast<long long>(s.payments), static_cast<long long>(s.maintenance.tickets),
            static_cast<long long>(s.maintenance.actions), static_cast<long long>(s.maintenance.documents),
            static_cast<long long>(s.sentInvoices), static_cast<long long>(s.sentPayments),
            timer.elapsed() / 1000.0);
    } catch (const platform::accounting::Error& e) {
        removeNewBooks();
        std::fprintf(stderr, "\nThe office was not written: the books failed: %s\n",
                     qPrintable(e.description()));
        return 1;
    } catch (const std::exception& e) {
        removeNewBooks();
        std::fprintf(stderr, "\nThe office was not written: %s\n", e.what());
        return 1;
    }
    return 0;
}
