#pragma once

#include "platform/accounting/AccountingKit.h"
#include "platform/accounting/AccountingLedger.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <memory>

// Books for a test: a ledger file in a temporary folder, or in the PostgreSQL
// run a database of its own on the test server (made once for the program,
// emptied for each fixture).
namespace synctest {

class LedgerFixture {
public:
    LedgerFixture()
    {
        if (testsupport::onPostgreSQL())
            pgDatabase().empty();
    }

    // The books (the same ones at every call of one fixture).
    std::unique_ptr<platform::accounting::Ledger> open()
    {
        return platform::accounting::Ledger::open(connectionString());
    }

    QString connectionString()
    {
        if (testsupport::onPostgreSQL())
            return pgDatabase().connection;
        return "Driver=SQLite;Database=" + m_dir.filePath("ledger.sqlite");
    }

    // Runs statements on the books behind the kit's back (triggers that
    // refuse a write, rows damaged by hand).
    void execOnBooks(const QString& sql)
    {
        if (testsupport::onPostgreSQL()) {
            exec(pgDatabase().connection, sql);
            return;
        }
        {
            QSqlDatabase d = QSqlDatabase::addDatabase("QSQLITE", "ledger-admin");
            d.setDatabaseName(m_dir.filePath("ledger.sqlite"));
            QVERIFY2(d.open(), qPrintable(d.lastError().text()));
            QSqlQuery q(d);
            QVERIFY2(q.exec(sql), qPrintable(q.lastError().text() + ": " + sql));
            q.finish();
            d.close();
        }
        QSqlDatabase::removeDatabase("ledger-admin");
    }

    // A trigger that refuses every new row of `table` in the books whose
    // `column` equals `value`; dropped by allowWrites.
    void refuseWrites(const QString& table, const QString& column, const QString& value)
    {
        if (testsupport::onPostgreSQL()) {
            execOnBooks("CREATE OR REPLACE FUNCTION zv_refuse() RETURNS trigger AS $$ BEGIN IF NEW." +
                        column + "::text = '" + value +
                        "' THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ "
                        "LANGUAGE plpgsql");
            execOnBooks("CREATE TRIGGER zv_refuse BEFORE INSERT ON " + table +
                        " FOR EACH ROW EXECUTE FUNCTION zv_refuse()");
        } else {
            execOnBooks("CREATE TRIGGER zv_refuse BEFORE INSERT ON " + table + " WHEN NEW." + column +
                        " = '" + value + "' BEGIN SELECT RAISE(ABORT, 'refused'); END");
        }
    }
    void allowWrites(const QString& table)
    {
        execOnBooks(testsupport::onPostgreSQL() ? "DROP TRIGGER zv_refuse ON " + table
                                                : QString("DROP TRIGGER zv_refuse"));
    }

private:
    struct PgDatabase {
        QString name = QStringLiteral("zv_ledger_%1").arg(QCoreApplication::applicationPid());
        QString connection;
        PgDatabase()
        {
            const QString server = qEnvironmentVariable("ZELVANTO_TEST_PG");
            exec(server, "DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
            exec(server, "CREATE DATABASE " + name);
            connection = server;
            connection.replace(QRegularExpression("Database=[^;]*"), "Database=" + name);
        }
        ~PgDatabase() { exec(qEnvironmentVariable("ZELVANTO_TEST_PG"), "DROP DATABASE IF EXISTS " + name + " WITH (FORCE)"); }
        void empty()
        {
            exec(connection, "DROP SCHEMA public CASCADE; CREATE SCHEMA public");
        }
    };

    static PgDatabase& pgDatabase()
    {
        static PgDatabase d;
        return d;
    }

    static void exec(const QString& connection, const QString& sql)
    {
        const db::ConnectionString cs = db::ConnectionString::parse(connection);
        {
            QSqlDatabase d = QSqlDatabase::addDatabase("QPSQL", "ledger-admin");
            d.setDatabaseName(cs.database);
            d.setHostName(cs.host);
            d.setPort(cs.port);
            d.setUserName(cs.user);
            if (d.open()) {
                QSqlQuery q(d);
                q.exec("SET client_min_messages TO WARNING");
                if (!q.exec(sql))
                    qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
                q.finish();
                d.close();
            }
        }
        QSqlDatabase::removeDatabase("ledger-admin");
    }

    QTemporaryDir m_dir;
};

// A customer with one job under it, straight into the books.
inline void addCustomerAndJob(platform::accounting::Kit& kit, const QString& customer = "Acme",
                              const QString& job = "Spring Tour")
{
    kit.Customer1.Reset();
    kit.Customer1.Name = customer;
    kit.Customer1.Add();
    kit.Customer1.Reset();
    kit.Customer1.Name = job;
    kit.Customer1.ParentName = customer;
    kit.Customer1.Add();
}

// JournalEntry1 emptied and begun: its reference, a date, `lines` lines a side.
inline platform::accounting::JournalEntryObject& newJournal(platform::accounting::Kit& kit,
                                                            const QString& ref, int lines = 1)
{
    platform::accounting::JournalEntryObject& j = kit.JournalEntry1;
    j.Reset();
    j.RefNumber = ref;
    j.TransactionDate = "03/01/2024";
    j.DebitLineCount = qint16(lines);
    j.CreditLineCount = qint16(lines);
    return j;
}

// A journal entry of `cents` (900 unless said) from the commission to the
// owner, both lines for `entity` when given, on 03/01/2024 unless another
// date is given; returns its id.
inline QString addJournal(platform::accounting::Kit& kit, const QString& ref, qint32 cents = 900,
                          const QString& entity = QString(), const QString& date = QString())
{
    platform::accounting::JournalEntryObject& j = newJournal(kit, ref);
    if (!date.isEmpty())
        j.TransactionDate = date;
    j.DebitAccount(0, "Owner Commission");
    j.DebitAmount(0, cents);
    j.DebitEntity(0, entity);
    j.CreditAccount(0, "Owner - Smith");
    j.CreditAmount(0, cents);
    j.CreditEntity(0, entity);
    j.Add();
    return j.TransactionId();
}

// The next `operation` of `object` fails with `number` and `description`,
// having done nothing.
inline void refuseNext(platform::accounting::Ledger& ledger, const QString& object, const QString& operation,
                       int number, const QString& description)
{
    platform::accounting::Fault f;
    f.object = object;
    f.operation = operation;
    f.number = number;
    f.description = description;
    ledger.addFault(f);
}

// The next Add of `object` reaches the books and then fails with `number`
// and `description`: its reply is lost.
inline void loseNextAddReply(platform::accounting::Ledger& ledger, const QString& object, int number,
                             const QString& description)
{
    platform::accounting::Fault f;
    f.object = object;
    f.operation = "Add";
    f.afterAct = true;
    f.number = number;
    f.description = description;
    ledger.addFault(f);
}

} // namespace synctest
