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

namespace {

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

QAtomicInteger<int> gConnectionSerial;

// Ids are positive whole numbers as text; anything else (a removal mark,
// "Pre-Import", an empty text) names no transaction.
std::optional<qint64> parseId(const QString& id)
{
    static const QRegularExpression digits(QStringLiteral("^[1-9][0-9]{0,17}$"));
    if (!digits.match(id).hasMatch())
        return std::nullopt;
    return id.toLongLong();
}

Error notFound(const QString& id)
{
    return Error(kNotFound, QStringLiteral("Object \"%1\" specified in the request cannot be found.").arg(id));
}

// A date as the books keep it (yyyy-MM-dd); the sync sends MM/dd/yyyy.
QString isoDate(const QString& text, bool required)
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

std::optional<double> quantityOf(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    return text.toDouble();
}

qint64 documentAmount(const std::vector<ItemLine>& lines)
{
    double sum = 0;
    for (const ItemLine& l : lines)
        sum += double(l.rate) * quantityOf(l.quantity).value_or(1.0);
    return std::llround(sum);
}

Kind kindFrom(const QString& name)
{
    for (Kind k : {Kind::Invoice, Kind::CreditMemo, Kind::JournalEntry, Kind::Payment})
        if (kindName(k) == name)
            return k;
    return Kind::Invoice;
}

} // namespace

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
        QSqlQuery q = run("SELECT ID, Object, Operation, MatchText, Skip, Passed, Always, AfterAct, Number, "
                          "Description FROM LedgerFault WHERE Spent = 0 ORDER BY ID");
        std::vector<Fault> matching;
        while (q.next()) {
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

namespace {

// Every kit call: the books there, the fault switch, the act, the log.
QString call(Ledger::Store& s, const QString& object, const QString& op, const QString& arg,
             const std::function<QString()>& act)
{
    QString result;
    try {
        if (!s.open)
            throw Error(kNotSetUp, s.why);
        const std::optional<Fault> f = s.trip(object, op, arg);
        if (f && !f->afterAct)
            throw Error(f->number, f->description);
        result = act();
        if (f)
            throw Error(f->number, f->description);
    } catch (const Error& e) {
        s.log(object, op, arg, e.number(), e.description(), result);
        throw;
    }
    s.log(object, op, arg, 0, {}, result);
    return result;
}

} // namespace

Ledger::~Ledger() = default;

std::unique_ptr<Ledger> Ledger::open(const QString& connectionString)
{
    std::unique_ptr<Ledger> l(new Ledger);
    l->m_store = std::make_unique<Store>();
    l->m_connectionString = connectionString;
    Store& s = *l->m_store;
    db::ConnectionString cs;
    try {
        cs = db::ConnectionString::parse(connectionString);
    } catch (const db::Error& e) {
        throw Error(kLedgerFailure, QStringLiteral("The accounting ledger cannot be opened: %1").arg(e.text()));
    }
    s.name = QStringLiteral("zelvanto-ledger-%1").arg(gConnectionSerial.fetchAndAddOrdered(1));
    QSqlDatabase d = QSqlDatabase::addDatabase(cs.engine == db::Engine::SQLite ? "QSQLITE" : "QPSQL", s.name);
    d.setDatabaseName(cs.database);
    if (cs.engine == db::Engine::SQLite) {
        d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    } else {
        if (!cs.host.isEmpty())
            d.setHostName(cs.host);
        d.setPort(cs.port);
        if (!cs.user.isEmpty())
            d.setUserName(cs.user);
        d.setConnectOptions(QStringLiteral("connect_timeout=10"));
    }
    if (!d.open()) {
        const QString text = d.lastError().text();
        d = QSqlDatabase();
        QSqlDatabase::removeDatabase(s.name);
        throw Error(kLedgerFailure, QStringLiteral("The accounting ledger \"%1\" cannot be opened: %2")
                                        .arg(cs.database, text));
    }
    s.open = true;
    if (cs.engine == db::Engine::SQLite)
        s.run("PRAGMA journal_mode = WAL").finish();
    else
        s.run("SET client_min_messages TO WARNING").finish();
    s.createTables();
    l->m_available = true;
    return l;
}

std::unique_ptr<Ledger> Ledger::unavailable(const QString& why)
{
    std::unique_ptr<Ledger> l(new Ledger);
    l->m_store = std::make_unique<Store>();
    l->m_store->why = why;
    l->m_why = why;
    return l;
}

// ---- queries ----

std::vector<TransactionInfo> Ledger::byRefNumber(Kind kind, const QString& refNumber, bool withDeleted)
{
    if (!m_available)
        return {};
    QSqlQuery q = m_store->run(
        "SELECT ID, Kind, RefNumber, EntityID, TxnDate, DueDate, Memo, Flag, Amount, Deleted FROM LedgerTxn "
        "WHERE Kind = ? AND RefNumber = ? AND (Deleted = 0 OR ? = 1) ORDER BY ID",
        {kindName(kind), refNumber, withDeleted ? 1 : 0});
    return m_store->infos(q);
}

std::vector<TransactionInfo> Ledger::since(const QDate& date, bool withDeleted)
{
    if (!m_available)
        return {};
    QSqlQuery q = m_store->run(
        "SELECT ID, Kind, RefNumber, EntityID, TxnDate, DueDate, Memo, Flag, Amount, Deleted FROM LedgerTxn "
        "WHERE TxnDate >= ? AND (Deleted = 0 OR ? = 1) ORDER BY TxnDate, ID",
        {date.toString(Qt::ISODate), withDeleted ? 1 : 0});
    return m_store->infos(q);
}

std::optional<TransactionInfo> Ledger::info(const QString& id)
{
    const auto n = parseId(id);
    if (!m_available || !n)
        return std::nullopt;
    QSqlQuery q = m_store->run("SELECT ID, Kind, RefNumber, EntityID, TxnDate, DueDate, Memo, Flag, Amount, Deleted "
                               "FROM LedgerTxn WHERE ID = ?",
                               {*n});
    auto all = m_store->infos(q);
    if (all.empty())
        return std::nullopt;
    return all.front();
}

namespace {
QSqlQuery anyTxn(Ledger::Store& s, const QString& id, bool& found)
{
    const auto n = parseId(id);
    QSqlQuery q = s.run("SELECT ID, Kind, RefNumber, EntityID, TxnDate, DueDate, Memo, Flag, Amount FROM LedgerTxn "
                        "WHERE ID = ?",
                        {n.value_or(0)});
    found = n && q.next();
    return q;
}
} // namespace

std::optional<Document> Ledger::document(const QString& id)
{
    if (!m_available)
        return std::nullopt;
    bool found = false;
    QSqlQuery q = anyTxn(*m_store, id, found);
    if (!found)
        return std::nullopt;
    const Kind k = kindFrom(q.value(1).toString());
    if (k != Kind::Invoice && k != Kind::CreditMemo)
        return std::nullopt;
    return m_store->documentFrom(q);
}

std::optional<JournalEntry> Ledger::journalEntry(const QString& id)
{
    if (!m_available)
        return std::nullopt;
    bool found = false;
    QSqlQuery q = anyTxn(*m_store, id, found);
    if (!found || kindFrom(q.value(1).toString()) != Kind::JournalEntry)
        return std::nullopt;
    return m_store->journalFrom(q);
}

std::optional<Payment> Ledger::payment(const QString& id)
{
    if (!m_available)
        return std::nullopt;
    bool found = false;
    QSqlQuery q = anyTxn(*m_store, id, found);
    if (!found || kindFrom(q.value(1).toString()) != Kind::Payment)
        return std::nullopt;
    return m_store->paymentFrom(q);
}

std::optional<Customer> Ledger::customer(const QString& fullName)
{
    if (!m_available)
        return std::nullopt;
    const auto e = m_store->entity(fullName);
    if (!e)
        return std::nullopt;
    return e->customer;
}

std::vector<Customer> Ledger::customers()
{
    std::vector<Customer> out;
    if (!m_available)
        return out;
    QSqlQuery q = m_store->run(Store::entityColumns() + "ORDER BY UPPER(COALESCE(p.Name, c.Name)), c.ParentID IS NOT NULL, UPPER(c.Name)");
    while (auto e = m_store->entityFrom(q))
        out.push_back(e->customer);
    return out;
}

// ---- faults and log ----

qint64 Ledger::addFault(const Fault& f)
{
    if (!m_available)
        throw Error(kNotSetUp, m_why);
    qint64 id = 0;
    m_store->atomically([&] {
        id = m_store->next("fault");
        m_store->run("INSERT INTO LedgerFault (ID, Object, Operation, MatchText, Skip, Passed, Always, AfterAct, "
                     "Number, Description, Spent) VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, ?, 0)",
                     {id, f.object, f.operation, f.match, f.skip, f.always ? 1 : 0, f.afterAct ? 1 : 0, f.number,
                      f.description});
    });
    return id;
}

void Ledger::clearFaults()
{
    if (m_available)
        m_store->run("DELETE FROM LedgerFault");
}

std::vector<Fault> Ledger::faults()
{
    std::vector<Fault> out;
    if (!m_available)
        return out;
    QSqlQuery q = m_store->run("SELECT ID, Object, Operation, MatchText, Skip, Passed, Always, AfterAct, Number, "
                               "Description, Spent FROM LedgerFault ORDER BY ID");
    while (q.next()) {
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
        out.push_back(f);
    }
    return out;
}

std::vector<CallRecord> Ledger::callLog()
{
    if (!m_available)
        return m_store->memoryLog;
    std::vector<CallRecord> out;
    QSqlQuery q = m_store->run(
        "SELECT Seq, Object, Operation, Argument, ErrorNumber, ErrorText, ResultID FROM LedgerLog ORDER BY Seq");
    while (q.next())
        out.push_back(CallRecord{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                                 q.value(3).toString(), q.value(4).toInt(), q.value(5).toString(),
                                 q.value(6).toString()});
    return out;
}

void Ledger::clearLog()
{
    if (!m_available)
        m_store->memoryLog.clear();
    else
        m_store->run("DELETE FROM LedgerLog");
}

void Ledger::refuse(const QString& object, const QString& operation, const QString& argument, const Error& e)
{
    m_store->log(object, operation, argument, e.number(), e.description(), {});
    throw e;
}

// ---- kit operations ----

Document Ledger::loadDocument(const QString& object, const QString& id)
{
    Document d;
    call(*m_store, object, QStringLiteral("LoadById"), id, [&] {
        QSqlQuery q = m_store->liveTxn(id, {Kind::Invoice, Kind::CreditMemo});
        d = m_store->documentFrom(q);
        return d.id;
    });
    return d;
}

QString Ledger::addDocument(const QString& object, const Document& doc,
                            const std::vector<std::pair<int, QString>>& options)
{
    return call(*m_store, object, QStringLiteral("Add"), doc.refNumber, [&] {
        Store& s = *m_store;
        const qint64 entity = s.requireEntity(doc.customerFullName);
        const QString date = isoDate(doc.transactionDate, true);
        const QString due = isoDate(doc.dueDate, false);
        const std::vector<ItemLine> lines = s.checkedLines(doc, options);
        qint64 id = 0;
        s.atomically([&] {
            id = s.next("txn");
            s.run("INSERT INTO LedgerTxn (ID, Kind, RefNumber, EntityID, TxnDate, DueDate, Memo, Flag, Amount, Deleted) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
                  {id, kindName(doc.kind), doc.refNumber, entity, date, due, doc.memo, doc.transactionFlag ? 1 : 0,
                   documentAmount(lines)});
            s.writeLines(id, lines);
        });
        return QString::number(id);
    });
}

void Ledger::saveDocument(const QString& object, const QString& id, const Document& doc,
                          const std::vector<std::pair<int, QString>>& options)
{
    call(*m_store, object, QStringLiteral("Save"), id, [&] {
        Store& s = *m_store;
        if (id.isEmpty())
            throw Error(kNothingLoaded, QStringLiteral("No transaction is loaded"));
        s.liveTxn(id, {Kind::Invoice, Kind::CreditMemo});
        const qint64 entity = s.requireEntity(doc.customerFullName);
        const QString date = isoDate(doc.transactionDate, true);
        const QString due = isoDate(doc.dueDate, false);
        const std::vector<ItemLine> lines = s.checkedLines(doc, options);
        s.atomically([&] {
            s.run("UPDATE LedgerTxn SET Kind = ?, RefNumber = ?, EntityID = ?, TxnDate = ?, DueDate = ?, Memo = ?, "
                  "Flag = ?, Amount = ? WHERE ID = ?",
                  {kindName(Kind::Invoice), doc.refNumber, entity, date, due, doc.memo, doc.transactionFlag ? 1 : 0,
                   documentAmount(lines), id.toLongLong()});
            s.writeLines(id.toLongLong(), lines);
        });
        return id;
    });
}

JournalEntry Ledger::loadJournalEntry(const QString& object, const QString& id)
{
    JournalEntry e;
    call(*m_store, object, QStringLiteral("LoadById"), id, [&] {
        QSqlQuery q = m_store->liveTxn(id, {Kind::JournalEntry});
        e = m_store->journalFrom(q);
        return e.id;
    });
    return e;
}

QString Ledger::addJournalEntry(const QString& object, const JournalEntry& entry)
{
    return call(*m_store, object, QStringLiteral("Add"), entry.refNumber, [&] {
        Store& s = *m_store;
        const QString date = isoDate(entry.transactionDate, true);
        qint64 debit = 0;
        qint64 credit = 0;
        std::vector<QVariant> debitEntities;
        std::vector<QVariant> creditEntities;
        for (const auto* side : {&entry.debits, &entry.credits}) {
            for (size_t n = 0; n < side->size(); ++n) {
                const JournalLine& l = (*side)[n];
                if (l.account.isEmpty())
                    throw Error(kLineNotNamed, QStringLiteral("Journal line %1 has no account").arg(n));
                (side == &entry.debits ? debit : credit) += l.amount;
                (side == &entry.debits ? debitEntities : creditEntities).push_back(s.optionalEntity(l.entity));
            }
        }
        if (debit != credit)
            throw Error(kUnbalanced, QStringLiteral("Journal debits (%1) and credits (%2) differ").arg(debit).arg(credit));
        qint64 id = 0;
        s.atomically([&] {
            id = s.next("txn");
            s.run("INSERT INTO LedgerTxn (ID, Kind, RefNumber, EntityID, TxnDate, Amount, Deleted) "
                  "VALUES (?, ?, ?, NULL, ?, ?, 0)",
                  {id, kindName(Kind::JournalEntry), entry.refNumber, date, debit});
            for (const auto* side : {&entry.debits, &entry.credits}) {
                const bool isDebit = side == &entry.debits;
                for (size_t n = 0; n < side->size(); ++n) {
                    const JournalLine& l = (*side)[n];
                    s.run("INSERT INTO LedgerJournalLine (TxnID, Side, LineNo, Account, Amount, Memo, EntityID, "
                          "LineClass) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                          {id, isDebit ? "D" : "C", int(n), l.account, l.amount, l.memo,
                           (isDebit ? debitEntities : creditEntities)[n], l.lineClass});
                }
            }
        });
        return QString::number(id);
    });
}

Payment Ledger::loadPayment(const QString& object, const QString& id)
{
    Payment p;
    call(*m_store, object, QStringLiteral("LoadById"), id, [&] {
        QSqlQuery q = m_store->liveTxn(id, {Kind::Payment});
        p = m_store->paymentFrom(q);
        return p.id;
    });
    return p;
}

QString Ledger::addPayment(const QString& object, const Payment& payment)
{
    return call(*m_store, object, QStringLiteral("Add"), payment.customerName, [&] {
        Store& s = *m_store;
        const qint64 entity = s.requireEntity(payment.customerName);
        const QString date = isoDate(payment.transactionDate, true);
        qint64 id = 0;
        s.atomically([&] {
            id = s.next("txn");
            s.run("INSERT INTO LedgerTxn (ID, Kind, RefNumber, EntityID, TxnDate, Memo, Flag, Amount, Deleted) "
                  "VALUES (?, ?, '', ?, ?, ?, ?, ?, 0)",
                  {id, kindName(Kind::Payment), entity, date, payment.memo, payment.paymentFlag, payment.amount});
        });
        return QString::number(id);
    });
}

void Ledger::deleteTransaction(const QString& object, Kind kind, const QString& id)
{
    call(*m_store, object, QStringLiteral("Delete"), id, [&] {
        if (id.isEmpty())
            throw Error(kNothingLoaded, QStringLiteral("No transaction is loaded"));
        const bool document = kind == Kind::Invoice || kind == Kind::CreditMemo;
        if (document)
            m_store->liveTxn(id, {Kind::Invoice, Kind::CreditMemo});
        else
            m_store->liveTxn(id, {kind});
        m_store->run("UPDATE LedgerTxn SET Deleted = 1 WHERE ID = ?", {id.toLongLong()});
        return id;
    });
}

Customer Ledger::loadCustomer(const QString& object, const QString& fullName)
{
    Customer c;
    call(*m_store, object, QStringLiteral("LoadByName"), fullName, [&] {
        const auto e = m_store->entity(fullName);
        if (!e)
            throw Error(kNameNotFound, QStringLiteral("Customer or job not found: \"%1\"").arg(fullName));
        c = e->customer;
        return c.fullName();
    });
    return c;
}

void Ledger::addCustomer(const QString& object, const Customer& customer)
{
    call(*m_store, object, QStringLiteral("Add"), customer.fullName(), [&] {
        Store& s = *m_store;
        if (customer.name.isEmpty())
            throw Error(kEmptyName, QStringLiteral("A customer or job needs a name"));
        qint64 parent = 0;
        if (!customer.parentName.isEmpty()) {
            const auto p = s.entity(customer.parentName);
            if (!p || p->parentId != 0)
                throw Error(kParentNotFound,
                            QStringLiteral("Parent customer not found: \"%1\"").arg(customer.parentName));
            parent = p->id;
        }
        s.atomically([&] {
            if (s.nameTaken(parent, customer.name, 0))
                throw Error(kNameInUse, QStringLiteral("The name \"%1\" is already in use").arg(customer.fullName()));
            s.run("INSERT INTO LedgerEntity (ID, ParentID, Name, BillingAddress, Contact, Phone, Email) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?)",
                  {s.next("entity"), parent == 0 ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(parent),
                   customer.name, customer.billingAddress, customer.contact, customer.phone, customer.email});
        });
        return customer.fullName();
    });
}

void Ledger::saveCustomer(const QString& object, const QString& loadedFullName, const Customer& customer)
{
    call(*m_store, object, QStringLiteral("Save"), loadedFullName, [&] {
        Store& s = *m_store;
        if (loadedFullName.isEmpty())
            throw Error(kNothingLoaded, QStringLiteral("No customer or job is loaded"));
        const auto e = s.entity(loadedFullName);
        if (!e)
            throw Error(kNameNotFound, QStringLiteral("Customer or job not found: \"%1\"").arg(loadedFullName));
        if (customer.name.isEmpty())
            throw Error(kEmptyName, QStringLiteral("A customer or job needs a name"));
        s.atomically([&] {
            if (s.nameTaken(e->parentId, customer.name, e->id))
                throw Error(kNameInUse, QStringLiteral("The name \"%1\" is already in use").arg(customer.name));
            s.run("UPDATE LedgerEntity SET Name = ?, BillingAddress = ?, Contact = ?, Phone = ?, Email = ? WHERE ID = ?",
                  {customer.name, customer.billingAddress, customer.contact, customer.phone, customer.email, e->id});
        });
        return customer.fullName();
    });
}

} // namespace platform::accounting
