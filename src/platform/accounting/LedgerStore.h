#pragma once

// The local ledger's store on its own connection: its tables, counters,
// fault switch and call log. Private to the ledger (AccountingLedger.cpp).

#include "platform/accounting/AccountingLedger.h"

#include "platform/db/Database.h"

#include <QAtomicInteger>
#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cmath>
#include <functional>

namespace platform::accounting {

namespace ledger {

const int kSchemaVersion = 1;

const char* const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS LedgerMeta (Name VARCHAR(40) PRIMARY KEY, Value BIGINT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS LedgerEntity (ID BIGINT PRIMARY KEY, ParentID BIGINT, Name TEXT NOT NULL, "
    "BillingAddress TEXT, Contact TEXT, Phone TEXT, Email TEXT)",
    "CREATE INDEX IF NOT EXISTS LedgerEntityName ON LedgerEntity (ParentID, Name)",
    "CREATE TABLE IF NOT EXISTS LedgerTxn (ID BIGINT PRIMARY KEY, Kind VARCHAR(20) NOT NULL, RefNumber TEXT, "
    "EntityID BIGINT, TxnDate VARCHAR(10), DueDate VARCHAR(10), Memo TEXT, Flag BIGINT NOT NULL DEFAULT 0, "
    "Amount BIGINT NOT NULL DEFAULT 0, Deleted INTEGER NOT NULL DEFAULT 0)",
    "CREATE INDEX IF NOT EXISTS LedgerTxnRef ON LedgerTxn (Kind, RefNumber)",
    "CREATE INDEX IF NOT EXISTS LedgerTxnDate ON LedgerTxn (TxnDate)",
    "CREATE TABLE IF NOT EXISTS LedgerItem (TxnID BIGINT NOT NULL, LineNo INTEGER NOT NULL, ItemName TEXT, "
    "Description TEXT, Rate BIGINT NOT NULL, ItemClass TEXT, TaxCode TEXT, Quantity TEXT, PRIMARY KEY (TxnID, LineNo))",
    "CREATE TABLE IF NOT EXISTS LedgerJournalLine (TxnID BIGINT NOT NULL, Side CHAR(1) NOT NULL, "
    "LineNo INTEGER NOT NULL, Account TEXT, Amount BIGINT NOT NULL, Memo TEXT, EntityID BIGINT, LineClass TEXT, "
    "PRIMARY KEY (TxnID, Side, LineNo))",
    "CREATE TABLE IF NOT EXISTS LedgerFault (ID BIGINT PRIMARY KEY, Object TEXT, Operation TEXT, MatchText TEXT, "
    "Skip INTEGER NOT NULL, Passed INTEGER NOT NULL, Always INTEGER NOT NULL, AfterAct INTEGER NOT NULL, "
    "Number INTEGER NOT NULL, Description TEXT, Spent INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS LedgerLog (Seq BIGINT PRIMARY KEY, At VARCHAR(19), Object TEXT, Operation TEXT, "
    "Argument TEXT, ErrorNumber INTEGER NOT NULL, ErrorText TEXT, ResultID TEXT)",
};

const char* const kCounters[] = {"schema", "txn", "entity", "fault", "log"};

inline QAtomicInteger<int> gConnectionSerial;

// Ids are positive whole numbers as text; anything else (a removal mark,
// "Pre-Import", an empty text) names no transaction.
inline std::optional<qint64> parseId(const QString& id)
{
    static const QRegularExpression digits(QStringLiteral("^[1-9][0-9]{0,17}$"));
    if (!digits.match(id).hasMatch())
        return std::nullopt;
    return id.toLongLong();
}

inline Error notFound(const QString& id)
{
    return Error(kNotFound, QStringLiteral("Object \"%1\" specified in the request cannot be found.").arg(id));
}

// A date as the books keep it (yyyy-MM-dd); the sync sends MM/dd/yyyy.
inline QString isoDate(const QString& text, bool required)
{
    const QString t = text.trimmed();
    if (t.isEmpty() && !required)
        return {};
    for (const char* form : {"MM/dd/yyyy", "M/d/yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(t, QLatin1String(form));
        if (d.isValid())
            return d.toString(Qt::ISODate);
    }
    throw Error(kBadDate, QStringLiteral("Date cannot be read: \"%1\"").arg(text));
}

inline std::optional<double> quantityOf(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    return text.toDouble();
}

inline qint64 documentAmount(const std::vector<ItemLine>& lines)
{
    double sum = 0;
    for (const ItemLine& l : lines)
        sum += double(l.rate) * quantityOf(l.quantity).value_or(1.0);
    return std::llround(sum);
}

inline Kind kindFrom(const QString& name)
{
    for (Kind k : {Kind::Invoice, Kind::CreditMemo, Kind::JournalEntry, Kind::Payment})
        if (kindName(k) == name)
            return k;
    return Kind::Invoice;
}

} // namespace ledger

using namespace ledger;

// The ledger's store on its own connection.
class Ledger::Store {
public:
    QString name;
    bool open = false;
    QString why;
    std::vector<CallRecord> memoryLog; // for books that are not there

    ~Store()
    {
        if (!open)
            return;
        {
            QSqlDatabase d = QSqlDatabase::database(name, false);
            if (d.isOpen())
                d.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

    QSqlDatabase db() const { return QSqlDatabase::database(name, false); }

    [[noreturn]] static void fail(const QSqlError& e, const QString& what)
    {
        throw Error(kLedgerFailure, QStringLiteral("The accounting ledger failed (%1): %2").arg(what, e.text()));
    }

    // A fault switch as the statements starting with kFaultColumns read it.
    static inline const QString kFaultColumns = QStringLiteral(
        "SELECT ID, Object, Operation, MatchText, Skip, Passed, Always, AfterAct, Number, Description, Spent "
        "FROM LedgerFault");
    static Fault readFault(const QSqlQuery& q)
    {
        Fault f;
        f.id = q.value(0).toLongLong();
        f.object = q.value(1).toString();
        f.operation = q.value(2).toString();
        f.match = q.value(3).toString();
        f.skip = q.value(4).toInt();
        f.passed = q.value(5).toInt();
        f.always = q.value(6).toInt() != 0;
        f.afterAct = q.value(7).toInt() != 0;
        f.number = q.value(8).toInt();
        f.description = q.value(9).toString();
        f.spent = q.value(10).toInt() != 0;
        return f;
    }

    QSqlQuery run(const QString& sql, const QVariantList& params = {})
    {
        QSqlQuery q(db());
        q.setForwardOnly(true);
        // PostgreSQL prepares no schema statements: those run as they are.
        if (params.isEmpty()) {
            if (!q.exec(sql))
                fail(q.lastError(), sql.left(40));
            return q;
        }
        if (!q.prepare(sql))
            fail(q.lastError(), sql.left(40));
        for (const QVariant& p : params)
            q.addBindValue(p);
        if (!q.exec())
            fail(q.lastError(), sql.left(40));
        return q;
    }

    void atomically(const std::function<void()>& work)
    {
        QSqlDatabase d = db();
        if (!d.transaction())
            fail(d.lastError(), QStringLiteral("begin"));
        try {
            work();
        } catch (...) {
            d.rollback();
            throw;
        }
        if (!d.commit()) {
            const QSqlError e = d.lastError();
            d.rollback();
            fail(e, QStringLiteral("commit"));
        }
    }

    qint64 next(const char* counter)
    {
        QSqlQuery q = run("UPDATE LedgerMeta SET Value = Value + 1 WHERE Name = ? RETURNING Value",
                          {QString::fromLatin1(counter)});
        if (!q.next())
            throw Error(kLedgerFailure, QStringLiteral("The accounting ledger lacks its counter %1").arg(counter));
        return q.value(0).toLongLong();
    }

    void createTables()
    {
        atomically([&] {
            for (const char* sql : kSchema)
                run(QString::fromLatin1(sql));
            for (const char* c : kCounters)
                run("INSERT INTO LedgerMeta (Name, Value) SELECT ?, 0 WHERE NOT EXISTS "
                    "(SELECT 1 FROM LedgerMeta WHERE Name = ?)",
                    {QString::fromLatin1(c), QString::fromLatin1(c)});
            run("UPDATE LedgerMeta SET Value = ? WHERE Name = 'schema' AND Value < ?", {kSchemaVersion, kSchemaVersion});
        });
    }

    void log(const QString& object, const QString& op, const QString& arg, int number, const QString& text,
             const QString& resultId)
    {
        CallRecord r{0, object, op, arg, number, text, resultId};
        if (!open) {
            r.seq = qint64(memoryLog.size()) + 1;
            memoryLog.push_back(r);
            return;
        }
        run("INSERT INTO LedgerLog (Seq, At, Object, Operation, Argument, ErrorNumber, ErrorText, ResultID) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {next("log"), QDateTime::currentDateTime().toString(Qt::ISODate), object, op, arg, number, text,
             resultId});
    }

    // The fault that this call meets, if any; counts the calls it lets pass.
    std::optional<Fault> trip(const QString& object, const QString& op, const QString& arg)
    {
        QSqlQuery q = run(kFaultColumns + QStringLiteral(" WHERE Spent = 0 ORDER BY ID"));
        std::vector<Fault> matching;
        while (q.next()) {
            const Fault f = readFault(q);
            if ((f.object.isEmpty() || f.object == object) && (f.operation.isEmpty() || f.operation == op)
                && (f.match.isEmpty() || f.match == arg))
                matching.push_back(f);
        }
        for (const Fault& f : matching) {
            if (f.passed < f.skip) {
                run("UPDATE LedgerFault SET Passed = Passed + 1 WHERE ID = ?", {f.id});
                continue;
            }
            if (!f.always)
                run("UPDATE LedgerFault SET Spent = 1 WHERE ID = ?", {f.id});
            return f;
        }
        return std::nullopt;
    }

    // ---- customers and jobs ----

    struct Entity {
        qint64 id = 0;
        qint64 parentId = 0;
        Customer customer;
    };

    std::optional<Entity> entityFrom(QSqlQuery& q)
    {
        if (!q.next())
            return std::nullopt;
        Entity e;
        e.id = q.value(0).toLongLong();
        e.parentId = q.value(1).toLongLong();
        e.customer = Customer{q.value(2).toString(), q.value(3).toString(), q.value(4).toString(),
                              q.value(5).toString(), q.value(6).toString(), q.value(7).toString()};
        return e;
    }

    static QString entityColumns()
    {
        return QStringLiteral("SELECT c.ID, COALESCE(c.ParentID, 0), c.Name, COALESCE(p.Name, ''), "
                              "COALESCE(c.BillingAddress, ''), COALESCE(c.Contact, ''), COALESCE(c.Phone, ''), "
                              "COALESCE(c.Email, '') FROM LedgerEntity c LEFT JOIN LedgerEntity p ON c.ParentID = p.ID ");
    }

    // A customer by its name or a job by "customer:job"; names compare
    // without regard to case. A colon may stand in a customer's name too.
    std::optional<Entity> entity(const QString& fullName)
    {
        if (fullName.isEmpty())
            return std::nullopt;
        QSqlQuery top = run(entityColumns() + "WHERE c.ParentID IS NULL AND UPPER(c.Name) = UPPER(?)", {fullName});
        if (auto e = entityFrom(top))
            return e;
        for (qsizetype i = fullName.indexOf(':'); i >= 0; i = fullName.indexOf(':', i + 1)) {
            QSqlQuery job = run(entityColumns() + "WHERE p.ParentID IS NULL AND UPPER(p.Name) = UPPER(?) "
                                                  "AND UPPER(c.Name) = UPPER(?)",
                                {fullName.left(i), fullName.mid(i + 1)});
            if (auto e = entityFrom(job))
                return e;
        }
        return std::nullopt;
    }

    std::optional<Entity> entityById(qint64 id)
    {
        QSqlQuery q = run(entityColumns() + "WHERE c.ID = ?", {id});
        return entityFrom(q);
    }

    QString fullNameOf(const QVariant& entityId)
    {
        if (entityId.isNull())
            return {};
        const auto e = entityById(entityId.toLongLong());
        return e ? e->customer.fullName() : QString();
    }

    qint64 requireEntity(const QString& fullName)
    {
        const auto e = entity(fullName);
        if (!e)
            throw Error(kNameNotFound, QStringLiteral("Customer or job not found: \"%1\"").arg(fullName));
        return e->id;
    }

    QVariant optionalEntity(const QString& fullName)
    {
        return fullName.isEmpty() ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(requireEntity(fullName));
    }

    bool nameTaken(qint64 parentId, const QString& name, qint64 except)
    {
        QSqlQuery q = parentId == 0
            ? run("SELECT ID FROM LedgerEntity WHERE ParentID IS NULL AND UPPER(Name) = UPPER(?) AND ID <> ?",
                  {name, except})
            : run("SELECT ID FROM LedgerEntity WHERE ParentID = ? AND UPPER(Name) = UPPER(?) AND ID <> ?",
                  {parentId, name, except});
        return q.next();
    }

    // ---- transactions ----

    // The live transaction of one of the kinds, or 20703.
    QSqlQuery liveTxn(const QString& id, std::initializer_list<Kind> kinds)
    {
        const auto n = parseId(id);
        if (!n)
            throw notFound(id);
        QSqlQuery q = run("SELECT ID, Kind, RefNumber, EntityID, TxnDate, DueDate, Memo, Flag, Amount FROM LedgerTxn "
                          "WHERE ID = ? AND Deleted = 0",
                          {*n});
        if (!q.next())
            throw notFound(id);
        const Kind k = kindFrom(q.value(1).toString());
        if (std::find(kinds.begin(), kinds.end(), k) == kinds.end())
            throw notFound(id);
        return q;
    }

    Document documentFrom(QSqlQuery& q)
    {
        Document d;
        d.id = q.value(0).toString();
        d.kind = kindFrom(q.value(1).toString());
        d.refNumber = q.value(2).toString();
        d.customerFullName = fullNameOf(q.value(3));
        d.transactionDate = q.value(4).toString();
        d.dueDate = q.value(5).toString();
        d.memo = q.value(6).toString();
        d.transactionFlag = q.value(7).toLongLong() != 0;
        QSqlQuery lines = run("SELECT ItemName, Description, Rate, ItemClass, TaxCode, Quantity FROM LedgerItem "
                              "WHERE TxnID = ? ORDER BY LineNo",
                              {q.value(0).toLongLong()});
        while (lines.next())
            d.lines.push_back(ItemLine{lines.value(0).toString(), lines.value(1).toString(),
                                       qint32(lines.value(2).toLongLong()), lines.value(3).toString(),
                                       lines.value(4).toString(), lines.value(5).toString()});
        return d;
    }

    JournalEntry journalFrom(QSqlQuery& q)
    {
        JournalEntry e;
        e.id = q.value(0).toString();
        e.refNumber = q.value(2).toString();
        e.transactionDate = q.value(4).toString();
        QSqlQuery lines = run("SELECT Side, Account, Amount, Memo, EntityID, LineClass FROM LedgerJournalLine "
                              "WHERE TxnID = ? ORDER BY Side DESC, LineNo",
                              {q.value(0).toLongLong()});
        while (lines.next()) {
            JournalLine l{lines.value(1).toString(), qint32(lines.value(2).toLongLong()), lines.value(3).toString(),
                          fullNameOf(lines.value(4)), lines.value(5).toString()};
            (lines.value(0).toString() == "D" ? e.debits : e.credits).push_back(l);
        }
        return e;
    }

    Payment paymentFrom(QSqlQuery& q)
    {
        return Payment{q.value(0).toString(), fullNameOf(q.value(3)), q.value(4).toString(),
                       qint32(q.value(8).toLongLong()), q.value(6).toString(), qint32(q.value(7).toLongLong())};
    }

    // Checks a document and its options; gives the lines with their quantities.
    std::vector<ItemLine> checkedLines(const Document& d, const std::vector<std::pair<int, QString>>& options)
    {
        std::vector<ItemLine> lines = d.lines;
        for (size_t n = 0; n < lines.size(); ++n)
            if (lines[n].itemName.isEmpty())
                throw Error(kLineNotNamed, QStringLiteral("Item line %1 has no item name").arg(n));
        for (const auto& [n, quantity] : options) {
            if (n < 0 || size_t(n) >= lines.size())
                throw Error(kLineIndex, QStringLiteral("Line index %1 is outside the line count").arg(n));
            lines[size_t(n)].quantity = quantity;
        }
        return lines;
    }

    void writeLines(qint64 id, const std::vector<ItemLine>& lines)
    {
        run("DELETE FROM LedgerItem WHERE TxnID = ?", {id});
        int n = 0;
        for (const ItemLine& l : lines)
            run("INSERT INTO LedgerItem (TxnID, LineNo, ItemName, Description, Rate, ItemClass, TaxCode, Quantity) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                {id, n++, l.itemName, l.description, l.rate, l.itemClass, l.taxCode, l.quantity});
    }

    std::vector<TransactionInfo> infos(QSqlQuery& q)
    {
        std::vector<TransactionInfo> out;
        std::vector<QVariant> entities;
        while (q.next()) {
            TransactionInfo t;
            t.id = q.value(0).toString();
            t.kind = kindFrom(q.value(1).toString());
            t.refNumber = q.value(2).toString();
            entities.push_back(q.value(3));
            t.transactionDate = q.value(4).toString();
            t.amount = q.value(8).toLongLong();
            t.deleted = q.value(9).toInt() != 0;
            out.push_back(t);
        }
        for (size_t i = 0; i < out.size(); ++i)
            out[i].customerFullName = fullNameOf(entities[i]);
        return out;
    }
};

} // namespace platform::accounting
