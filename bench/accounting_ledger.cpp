// The books the sync posts to: `zelvanto-ledger list` over a ledger of 2,000
// and 20,000 transactions, each with its customer's or job's full name,
// beside the one joined query that reads the same rows.
#include "Bench.h"

#include "platform/accounting/AccountingLedger.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

// Writes `count` transactions for 100 customers with two jobs each straight
// into the books, in one transaction on a connection of its own.
void fillBooks(const QString& file, int count)
{
    {
        // A named connection leaves the default one alone. The inner block destroys d and the
        // queries before removeDatabase, which Qt expects.
        QSqlDatabase d = QSqlDatabase::addDatabase("QSQLITE", "bench-ledger-fill");
        d.setDatabaseName(file);
        if (!d.open())
            qFatal("cannot open the bench ledger");
        // One transaction around every insert spares SQLite a commit per row.
        d.transaction();
        QSqlQuery entity(d);
        entity.prepare("INSERT INTO LedgerEntity (ID, ParentID, Name) VALUES (?, ?, ?)");
        // Ids run customer, job, job: customer 1 with jobs 2 and 3, customer 4, and so on, so id
        // ends at 300.
        qint64 id = 0;
        for (int c = 0; c < 100; ++c) {
            const qint64 customer = ++id;
            entity.addBindValue(customer);
            // Customers have a null parent; jobs point at their customer.
            entity.addBindValue(QVariant(QMetaType(QMetaType::LongLong)));
            entity.addBindValue(QStringLiteral("Customer %1").arg(c));
            entity.exec();
            for (int j = 0; j < 2; ++j) {
                entity.addBindValue(++id);
                entity.addBindValue(customer);
                entity.addBindValue(QStringLiteral("Tour %1").arg(j));
                entity.exec();
            }
        }
        QSqlQuery txn(d);
        txn.prepare("INSERT INTO LedgerTxn (ID, Kind, RefNumber, EntityID, TxnDate, Amount, Deleted) "
                    "VALUES (?, ?, ?, ?, ?, ?, 0)");
        const char* const kinds[] = {"Invoice", "Payment", "JournalEntry", "CreditMemo"};
        for (int t = 1; t <= count; ++t) {
            txn.addBindValue(t);
            txn.addBindValue(QString::fromLatin1(kinds[t % 4]));
            txn.addBindValue(QString::number(t));
            // Kind JournalEntry (t % 4 == 2) gets no entity; the others point at 1 + t % 300,
            // spread over customers and jobs: t = 5 gives entity 6.
            txn.addBindValue(t % 4 == 2 ? QVariant(QMetaType(QMetaType::LongLong))
                                        : QVariant(qint64(1 + t % id)));
            // Dates cycle over 3650 days from a fixed start and are stored as ISO text, so text
            // comparison and ORDER BY follow date order.
            txn.addBindValue(QDate(2015, 1, 1).addDays(t % 3650).toString(Qt::ISODate));
            txn.addBindValue(qint64(t % 100000));
            txn.exec();
        }
        d.commit();
        d.close();
    }
    QSqlDatabase::removeDatabase("bench-ledger-fill");
}

} // namespace

ZV_BENCH_SCENARIO("accounting ledger: zelvanto-ledger list (transactions)", 3.0, 2000, 20000)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("books.sqlite");
    // Opened before fillBooks, which only inserts and so needs the ledger's tables to exist.
    auto ledger = platform::accounting::Ledger::open("Driver=SQLite;Database=" + file);
    fillBooks(file, run.size());
    QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "bench-ledger-raw");
    raw.setDatabaseName(file);
    raw.open();
    run.raw([&] {
        QSqlQuery q(raw);
        q.setForwardOnly(true);
        // Reads the same eight columns the ledger lists, with both names joined in.
        q.exec("SELECT t.ID, t.Kind, t.RefNumber, e.Name, p.Name, t.TxnDate, t.Amount, t.Deleted FROM "
               "LedgerTxn t "
               "LEFT JOIN LedgerEntity e ON e.ID = t.EntityID LEFT JOIN LedgerEntity p ON p.ID = e.ParentID "
               "WHERE t.TxnDate >= '1900-01-01' ORDER BY t.TxnDate, t.ID");
        while (q.next())
            for (int c = 0; c < 8; ++c)
                q.value(c);
    });
    run.measure([&] {
        // A wrong count stops the program, so a short list can never pass as fast.
        if (ledger->since(QDate(1900, 1, 1)).size() != size_t(run.size()))
            qFatal("the ledger lists the wrong number of transactions");
    });
    raw.close();
    // The handle is dropped before removeDatabase so that no copy of the connection is still in
    // use.
    raw = QSqlDatabase();
    QSqlDatabase::removeDatabase("bench-ledger-raw");
}
