/*
 * The books behind the kit: opening a ledger on a SQLite or PostgreSQL connection, answering the
 * sync's queries about transactions and customers, and running the record objects' load, add, save
 * and delete operations. Each kit operation passes through `call`, which refuses when the books
 * were never opened, trips any matching fault, runs the act in a nested transaction and logs the
 * outcome in the same outer transaction. A Ledger comes from `open`, which connects and creates
 * the tables, or from `unavailable`, whose queries answer empty and whose operations fail with
 * kNotSetUp. `otherTables` and `holdsAnything` read a database on a throwaway read-only connection
 * without creating anything.
 */
#include "platform/accounting/AccountingLedger.h"

#include "platform/accounting/LedgerStore.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <functional>
#include <limits>
#include <set>

namespace platform::accounting {

namespace {

// Every kit call: the books there, the fault switch, the act, the log. The
// fault's count, the act and the log entry are one transaction, so a log
// that cannot be written undoes the act with it: a call reported as failed
// has done nothing, unless a fault was set to lose its reply.
QString call(Ledger::Store& s, const QString& object, const QString& op, const QString& arg,
             const std::function<QString()>& act)
{
    // A ledger made by `unavailable` stops here: the refusal is logged with the reason it was
    // given and thrown as kNotSetUp, with no fault tripped and no act run.
    if (!s.open) {
        s.log(object, op, arg, kNotSetUp, s.why, {});
        throw Error(kNotSetUp, s.why);
    }
    QString result;
    // The error is kept here and thrown only after `atomically` returns, so that a failed call's
    // fault count and log entry still commit.
    std::optional<Error> failure;
    s.atomically([&] {
        // A matching fault that fires before the act fails the call without running the act at
        // all.
        const std::optional<Fault> f = s.trip(object, op, arg);
        if (f && !f->afterAct) {
            failure = Error(f->number, f->description);
        } else {
            try {
                // The act runs in its own nested transaction, so an Error from it undoes only the
                // act's writes while the outer transaction goes on to log the failure.
                s.atomically([&] { result = act(); });
            } catch (const Error& e) {
                failure = e;
            }
            // An after-act fault keeps the act's writes but still reports failure, so an Add can
            // create a record whose id the caller never receives; the log entry still shows that
            // id as its result.
            if (!failure && f)
                failure = Error(f->number, f->description); // the act stays: its reply is lost
        }
        // Success is logged as number 0 with empty text; `result` stays empty when the act threw.
        s.log(object, op, arg, failure ? failure->number() : 0, failure ? failure->description() : QString(),
              result);
    });
    // Thrown only after the outer transaction has committed.
    if (failure)
        throw *failure;
    return result;
}

} // namespace

// Defined here, where LedgerStore.h makes Store a complete type, as the unique_ptr member needs
// for its deletion.
Ledger::~Ledger() = default;

namespace {

// A connection string the db layer cannot parse becomes kLedgerFailure, the one error callers
// handle for books that cannot be opened.
db::ConnectionString parseBooks(const QString& connectionString)
{
    try {
        return db::ConnectionString::parse(connectionString);
    } catch (const db::Error& e) {
        throw Error(kLedgerFailure, QStringLiteral("The accounting ledger cannot be opened: %1").arg(e.text()));
    }
}

// The books' database on a connection of its own, named `name`.
QSqlDatabase connectBooks(const db::ConnectionString& cs, const QString& name, bool readOnly)
{
    // Each connection is registered under its own name, so the ledger and every read-only probe
    // can each be removed without touching the others.
    QSqlDatabase d = QSqlDatabase::addDatabase(cs.engine == db::Engine::SQLite ? "QSQLITE" : "QPSQL", name);
    d.setDatabaseName(cs.database);
    if (cs.engine == db::Engine::SQLite) {
        // The busy timeout of 10000 ms makes SQLite wait for another connection's write rather
        // than fail at once; the read-only flag keeps a probe from changing the file.
        d.setConnectOptions(readOnly ? QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000;QSQLITE_OPEN_READONLY")
                                     : QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    } else {
        // Host and user are set only when given, so the driver's defaults apply otherwise;
        // connect_timeout gives up after 10 seconds.
        if (!cs.host.isEmpty())
            d.setHostName(cs.host);
        d.setPort(cs.port);
        if (!cs.user.isEmpty())
            d.setUserName(cs.user);
        d.setConnectOptions(QStringLiteral("connect_timeout=10"));
    }
    if (!d.open()) {
        const QString text = d.lastError().text();
        // The handle has to be dropped before removeDatabase, or Qt treats the connection as still
        // in use and keeps it.
        d = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw Error(kLedgerFailure, QStringLiteral("The accounting ledger \"%1\" cannot be opened: %2")
                                        .arg(cs.database, text));
    }
    return d;
}

QString newConnectionName()
{
    // The atomic counter gives every caller a distinct number, even across threads, so two
    // connection names never clash.
    return QStringLiteral("zelvanto-ledger-%1").arg(ledger::gConnectionSerial.fetchAndAddOrdered(1));
}

} // namespace

std::unique_ptr<Ledger> Ledger::open(const QString& connectionString)
{
    std::unique_ptr<Ledger> l(new Ledger);
    l->m_store = std::make_unique<Store>();
    l->m_connectionString = connectionString;
    Store& s = *l->m_store;
    // Any throw from here to createTables leaves `l` to free the Ledger; nothing half-opened is
    // returned.
    const db::ConnectionString cs = parseBooks(connectionString);
    s.name = newConnectionName();
    // The returned handle is dropped; the connection stays registered under s.name.
    connectBooks(cs, s.name, false);
    s.open = true;
    s.sqlite = cs.engine == db::Engine::SQLite;
    // WAL lets readers, the read-only probes among them, read while one connection writes; on
    // PostgreSQL the setting hides the notices CREATE TABLE IF NOT EXISTS raises for tables
    // already there.
    if (cs.engine == db::Engine::SQLite)
        s.run("PRAGMA journal_mode = WAL").finish();
    else
        s.run("SET client_min_messages TO WARNING").finish();
    s.createTables();
    // Set only once the tables exist; every query method checks it before touching the store.
    l->m_available = true;
    return l;
}

namespace {

// The books' tables that hold what they were given; the others hold their
// counters and these transactions' lines.
const QStringList kContents = {QStringLiteral("LedgerTxn"), QStringLiteral("LedgerEntity"),
                               QStringLiteral("LedgerLog"), QStringLiteral("LedgerFault")};

// For {"LedgerTxn", "LedgerLog"} this gives "SELECT 1 WHERE EXISTS (SELECT 1 FROM LedgerTxn) OR
// EXISTS (SELECT 1 FROM LedgerLog)", which yields a row only when one of them has a row; the names
// are spliced in unquoted.
QString anyRowIn(const QStringList& tables)
{
    QStringList exists;
    for (const QString& t : tables)
        exists << QStringLiteral("EXISTS (SELECT 1 FROM %1)").arg(t);
    return QStringLiteral("SELECT 1 WHERE ") + exists.join(QStringLiteral(" OR "));
}

// Reads the database that the books would be written into without writing
// anything: `read` gets a query on it and the tables there (the file's; on
// PostgreSQL those of the schema a new connection writes into, from the
// catalog, which lists every table whatever this role may read). Nothing is
// read when a SQLite file is not there. `read` returns false when its query
// failed.
void readBooksDatabase(const QString& connectionString,
                       const std::function<bool(QSqlQuery&, const QStringList&)>& read)
{
    const db::ConnectionString cs = parseBooks(connectionString);
    const bool sqlite = cs.engine == db::Engine::SQLite;
    // A missing SQLite file is not an error: `read` is never called, so otherTables answers an
    // empty list and holdsAnything false.
    if (sqlite && !QFileInfo::exists(cs.database))
        return;
    const QString name = newConnectionName();
    QString failure;
    {
        // The handles live in this block so that they are gone before removeDatabase below.
        QSqlDatabase d = connectBooks(cs, name, true);
        QSqlQuery q(d);
        QStringList tables;
        // On SQLite the ESCAPE makes the underscore literal, so only the engine's own sqlite_
        // tables are left out; on PostgreSQL the relkinds are ordinary, partitioned and foreign
        // tables, views and materialized views.
        bool ok =
            q.exec(sqlite ? QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') "
                                           "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'")
                          : QStringLiteral("SELECT c.relname FROM pg_catalog.pg_class c "
                                           "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                                           "WHERE n.nspname = current_schema() "
                                           "AND c.relkind IN ('r', 'p', 'v', 'm', 'f')"));
        while (ok && q.next())
            tables << q.value(0).toString();
        // The same query object is passed to `read`, so an error from its own query is the one
        // read from lastError here.
        if (!ok || !read(q, tables))
            failure = q.lastError().text();
        q = QSqlQuery();
        d.close();
    }
    QSqlDatabase::removeDatabase(name);
    if (!failure.isEmpty())
        throw Error(
            kLedgerFailure,
            QStringLiteral("The accounting ledger \"%1\" cannot be read: %2").arg(cs.database, failure));
}

} // namespace

// Own table names are taken from the schema's CREATE TABLE IF NOT EXISTS statements, so any table
// added there counts as own; statements of other forms add nothing.
QStringList Ledger::otherTables(const QString& connectionString)
{
    static const QRegularExpression created(QStringLiteral("^CREATE TABLE IF NOT EXISTS (\\w+)"));
    QStringList own;
    for (const char* sql : ledger::kSchema)
        if (const QRegularExpressionMatch m = created.match(QLatin1String(sql)); m.hasMatch())
            own << m.captured(1);
    QStringList other;
    readBooksDatabase(connectionString, [&](QSqlQuery&, const QStringList& tables) {
        // Compared without case, since PostgreSQL lists unquoted names in lower case; a database
        // with "ledgertxn" and "Orders" gives just "Orders".
        for (const QString& t : tables)
            if (!own.contains(t, Qt::CaseInsensitive))
                other << t;
        return true;
    });
    other.sort(Qt::CaseInsensitive);
    return other;
}

// Only the content tables actually present are asked about; when none is present the answer is
// false with no row query run.
bool Ledger::holdsAnything(const QString& connectionString)
{
    bool holds = false;
    readBooksDatabase(connectionString, [&](QSqlQuery& q, const QStringList& tables) {
        QStringList present;
        for (const QString& t : kContents)
            if (tables.contains(t, Qt::CaseInsensitive))
                present << t;
        if (present.isEmpty())
            return true;
        if (!q.exec(anyRowIn(present)))
            return false;
        holds = q.next();
        return true;
    });
    return holds;
}

// The store never connects, so its `open` stays false and every call refuses with `why`, while
// m_available keeps the queries answering empty.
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
    // Binding withDeleted as 1 makes "? = 1" true, so deleted rows pass as well; bound as 0 only
    // live rows pass.
    return m_store->infos(
        QStringLiteral("WHERE t.Kind = ? AND t.RefNumber = ? AND (t.Deleted = 0 OR ? = 1) ORDER BY t.ID"),
        {kindName(kind), refNumber, withDeleted ? 1 : 0});
}

std::optional<TransactionInfo> Ledger::earlierPosting(const Document& doc)
{
    // The cheap live check comes first; the answer is the first row that `postings` gives, or
    // none.
    if (!m_available || !m_store->anyLive(doc.kind, doc.refNumber))
        return std::nullopt;
    auto found = m_store->postings(doc.kind, doc.refNumber, doc.customerFullName);
    if (found.empty())
        return std::nullopt;
    return std::move(found.front());
}

std::vector<TransactionInfo> Ledger::postedBefore(const Payment& payment)
{
    // A payment date that does not read as a date gives an empty answer rather than an error;
    // otherwise the date and the amount, widened to 64 bits, join the customer as match keys.
    const auto date = readableDate(payment.transactionDate);
    if (!m_available || !date || !m_store->anyLive(Kind::Payment, payment.refNumber))
        return {};
    return m_store->postings(Kind::Payment, payment.refNumber, payment.customerName,
                             std::pair{*date, qint64(payment.amount)});
}

namespace {
// Whether the live, sound transaction with that id, of one of the kinds, is
// kept as `now` gives the record. A record the books could not take matches
// nothing; a failure of the books themselves is passed on.
template <class Now, class Stored>
bool keptAs(Ledger::Store& s, const QString& id, std::initializer_list<Kind> kinds, Now now, Stored stored)
{
    // Missing, deleted or damaged rows and rows of other kinds match nothing, before any
    // comparison is made.
    const auto t = s.txn(id);
    if (!t || t->deleted || !damageOf(*t).isEmpty() ||
        std::find(kinds.begin(), kinds.end(), *t->kind) == kinds.end())
        return false;
    try {
        // Both sides are compared in their kept form; a record the books would refuse, such as one
        // naming an unknown customer, throws here and so matches nothing.
        return now() == stored(*t);
    } catch (const Error& e) {
        if (e.number() == kLedgerFailure)
            throw;
        return false;
    }
}
} // namespace

bool Ledger::holds(const QString& id, const Document& doc,
                   const std::vector<std::pair<int, QString>>& options)
{
    Store& s = *m_store;
    return m_available && keptAs(
                              s, id, {Kind::Invoice, Kind::CreditMemo}, [&] { return s.kept(doc, options); },
                              [&](const TxnRow& t) { return s.keptDocument(t); });
}

bool Ledger::holds(const QString& id, const JournalEntry& entry)
{
    Store& s = *m_store;
    return m_available && keptAs(
                              s, id, {Kind::JournalEntry}, [&] { return s.kept(entry); },
                              [&](const TxnRow& t) { return s.keptJournal(t); });
}

std::vector<TransactionInfo> Ledger::journalsFor(const QString& refNumber, const QStringList& entityFullNames)
{
    std::vector<TransactionInfo> found = byRefNumber(Kind::JournalEntry, refNumber);
    if (found.empty())
        return found;
    std::set<qint64> entities;
    for (const QString& name : entityFullNames)
        if (const auto e = m_store->entity(name))
            entities.insert(e->id);
    // When none of the names is a known customer or job the answer is empty, even though journals
    // with that reference exist.
    if (entities.empty())
        return {};
    return m_store->journalsWith(std::move(found), refNumber, entities);
}

std::vector<TransactionInfo> Ledger::since(const QDate& date, bool withDeleted)
{
    if (!m_available)
        return {};
    // Dates are stored as yyyy-MM-dd text, so comparing the ISO text keeps date order.
    return m_store->infos(
        QStringLiteral("WHERE t.TxnDate >= ? AND (t.Deleted = 0 OR ? = 1) ORDER BY t.TxnDate, t.ID"),
        {date.toString(Qt::ISODate), withDeleted ? 1 : 0});
}

bool Ledger::isEmpty()
{
    if (!m_available)
        return true;
    // Log and fault rows count too, so books holding only log entries are not empty.
    return !m_store->firstRow(anyRowIn(kContents));
}

std::optional<TransactionInfo> Ledger::info(const QString& id)
{
    if (!m_available)
        return std::nullopt;
    const auto t = m_store->txn(id);
    if (!t)
        return std::nullopt;
    return Store::infoFrom(*t);
}

namespace {
// A transaction of one of the given kinds, deleted or not, read by `read`;
// none otherwise. A damaged row throws Error kDamaged.
template <class T, class Read>
std::optional<T> readTxn(Ledger::Store& s, const QString& id, std::initializer_list<Kind> kinds, Read read)
{
    const auto t = s.txn(id);
    if (!t)
        return std::nullopt;
    // Soundness is checked before the kind is read, since a damaged row may have no readable kind;
    // deleted rows are still returned.
    requireSound(*t);
    if (std::find(kinds.begin(), kinds.end(), *t->kind) == kinds.end())
        return std::nullopt;
    return read(*t);
}
} // namespace

std::optional<Document> Ledger::document(const QString& id)
{
    if (!m_available)
        return std::nullopt;
    return readTxn<Document>(*m_store, id, {Kind::Invoice, Kind::CreditMemo},
                             [&](const TxnRow& t) { return m_store->documentFrom(t); });
}

std::optional<JournalEntry> Ledger::journalEntry(const QString& id)
{
    if (!m_available)
        return std::nullopt;
    return readTxn<JournalEntry>(*m_store, id, {Kind::JournalEntry},
                                 [&](const TxnRow& t) { return m_store->journalFrom(t); });
}

std::optional<Payment> Ledger::payment(const QString& id)
{
    if (!m_available)
        return std::nullopt;
    return readTxn<Payment>(*m_store, id, {Kind::Payment},
                            [](const TxnRow& t) { return Store::paymentFrom(t); });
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
    // Customers sort by name without case, a job under its parent's name; each customer precedes
    // its jobs (false sorts first), and jobs follow by their own name: "acme", "Acme:North",
    // "Acme:south", "Bolt".
    for (const Values& v :
         m_store->rows(Store::entityColumns() +
                       "ORDER BY UPPER(COALESCE(p.Name, c.Name)), c.ParentID IS NOT NULL, UPPER(c.Name)"))
        out.push_back(Store::entityFrom(v).customer);
    return out;
}

// ---- faults and log ----

qint64 Ledger::addFault(const Fault& f)
{
    // Unlike the queries, setting a fault on unavailable books is an error.
    if (!m_available)
        throw Error(kNotSetUp, m_why);
    qint64 id = 0;
    // The id is drawn and the row written in one transaction; Passed and Spent both start at 0.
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
    for (const Values& v : m_store->rows(Store::kFaultColumns + QStringLiteral(" ORDER BY ID")))
        out.push_back(Store::readFault(v));
    return out;
}

std::vector<CallRecord> Ledger::callLog()
{
    // Unavailable books have no tables, so the call log comes from the store's memory log.
    if (!m_available)
        return m_store->memoryLog;
    std::vector<CallRecord> out;
    for (const Values& v : m_store->rows("SELECT Seq, Object, Operation, Argument, ErrorNumber, ErrorText, "
                                         "ResultID FROM LedgerLog ORDER BY Seq"))
        out.push_back(CallRecord{v[0].toLongLong(), v[1].toString(), v[2].toString(), v[3].toString(),
                                 v[4].toInt(), v[5].toString(), v[6].toString()});
    return out;
}

void Ledger::clearLog()
{
    if (!m_available)
        m_store->memoryLog.clear();
    else
        m_store->run("DELETE FROM LedgerLog");
}

// Logs an error found without running an act and rethrows it; on open books the entry commits in a
// transaction of its own.
void Ledger::refuse(const QString& object, const QString& operation, const QString& argument, const Error& e)
{
    Store& s = *m_store;
    if (s.open)
        s.atomically([&] { s.log(object, operation, argument, e.number(), e.description(), {}); });
    else
        s.log(object, operation, argument, e.number(), e.description(), {});
    throw e;
}

// ---- kit operations ----

Document Ledger::loadDocument(const QString& object, const QString& id)
{
    Document d;
    // Whatever liveTxn refuses fails the call and is logged; the logged result is the loaded id.
    call(*m_store, object, QStringLiteral("LoadById"), id, [&] {
        d = m_store->documentFrom(m_store->liveTxn(id, {Kind::Invoice, Kind::CreditMemo}));
        return d.id;
    });
    return d;
}

QString Ledger::addDocument(const QString& object, const Document& doc,
                            const std::vector<std::pair<int, QString>>& options)
{
    return call(*m_store, object, QStringLiteral("Add"), doc.refNumber, [&] {
        Store& s = *m_store;
        // The record is checked and normalised before the transaction, so a bad customer, date or
        // line fails before any id is drawn.
        const KeptDocument k = s.kept(doc, options);
        qint64 id = 0;
        s.atomically([&] {
            // The row's Amount is computed from the kept lines, not passed in by the caller.
            id = s.next("txn");
            s.run("INSERT INTO LedgerTxn (ID, Kind, RefNumber, EntityID, TxnDate, DueDate, Memo, Flag, "
                  "Amount, Deleted) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
                  {id, kindName(k.kind), k.refNumber, k.entity, k.date, k.dueDate, k.memo, k.flag ? 1 : 0,
                   documentAmount(k.lines)});
            s.writeLines(id, k.lines);
        });
        return QString::number(id);
    });
}

void Ledger::saveDocument(const QString& object, const QString& id, const Document& doc,
                          const std::vector<std::pair<int, QString>>& options)
{
    call(*m_store, object, QStringLiteral("Save"), id, [&] {
        Store& s = *m_store;
        // An object that has loaded or added nothing sends an empty id, refused as kNothingLoaded.
        if (id.isEmpty())
            throw Error(kNothingLoaded, QStringLiteral("No transaction is loaded"));
        s.liveTxn(id, {Kind::Invoice, Kind::CreditMemo});
        const KeptDocument k = s.kept(doc, options);
        s.atomically([&] {
            // Kind is always written as Invoice, so a loaded credit memo becomes an invoice when
            // saved.
            s.run("UPDATE LedgerTxn SET Kind = ?, RefNumber = ?, EntityID = ?, TxnDate = ?, DueDate = ?, "
                  "Memo = ?, Flag = ?, Amount = ? WHERE ID = ?",
                  {kindName(Kind::Invoice), k.refNumber, k.entity, k.date, k.dueDate, k.memo, k.flag ? 1 : 0,
                   documentAmount(k.lines), id.toLongLong()});
            s.writeLines(id.toLongLong(), k.lines);
        });
        return id;
    });
}

JournalEntry Ledger::loadJournalEntry(const QString& object, const QString& id)
{
    JournalEntry e;
    call(*m_store, object, QStringLiteral("LoadById"), id, [&] {
        e = m_store->journalFrom(m_store->liveTxn(id, {Kind::JournalEntry}));
        return e.id;
    });
    return e;
}

QString Ledger::addJournalEntry(const QString& object, const JournalEntry& entry)
{
    return call(*m_store, object, QStringLiteral("Add"), entry.refNumber, [&] {
        Store& s = *m_store;
        const KeptJournal k = s.kept(entry);
        // The header's Amount is the sum of debit cents, summed in 64 bits so that many 32-bit
        // lines cannot overflow it.
        qint64 debit = 0;
        for (const KeptJournalLine& l : k.debits)
            debit += l.amount;
        qint64 id = 0;
        s.atomically([&] {
            id = s.next("txn");
            s.run("INSERT INTO LedgerTxn (ID, Kind, RefNumber, EntityID, TxnDate, Amount, Deleted) "
                  "VALUES (?, ?, ?, NULL, ?, ?, 0)",
                  {id, kindName(Kind::JournalEntry), k.refNumber, k.date, debit});
            Store::Repeated insert(s, "INSERT INTO LedgerJournalLine (TxnID, Side, LineNo, Account, Amount, Memo, "
                                      "EntityID, LineClass) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
            for (const auto* side : {&k.debits, &k.credits}) {
                const bool isDebit = side == &k.debits;
                for (size_t n = 0; n < side->size(); ++n) {
                    const KeptJournalLine& l = (*side)[n];
                    // Lines are numbered from 0 within each side, marked "D" or "C"; an entity of
                    // 0 is written as a typed NULL.
                    insert.run({id, isDebit ? "D" : "C", int(n), l.account, l.amount, l.memo,
                                l.entity ? QVariant(l.entity) : QVariant(QMetaType(QMetaType::LongLong)),
                                l.lineClass});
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
        p = Store::paymentFrom(m_store->liveTxn(id, {Kind::Payment}));
        return p.id;
    });
    return p;
}

QString Ledger::addPayment(const QString& object, const Payment& payment)
{
    // The log shows the payment's reference, or the customer name when the reference is empty.
    const QString argument = payment.refNumber.isEmpty() ? payment.customerName : payment.refNumber;
    return call(*m_store, object, QStringLiteral("Add"), argument, [&] {
        Store& s = *m_store;
        // An unknown customer or job fails here, before any id is drawn.
        const qint64 entity = s.requireEntity(payment.customerName);
        const QString date = isoDate(payment.transactionDate, true);
        qint64 id = 0;
        s.atomically([&] {
            id = s.next("txn");
            s.run(
                "INSERT INTO LedgerTxn (ID, Kind, RefNumber, EntityID, TxnDate, Memo, Flag, Amount, Deleted) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)",
                {id, kindName(Kind::Payment), payment.refNumber, entity, date, payment.memo,
                 payment.paymentFlag, payment.amount});
        });
        return QString::number(id);
    });
}

void Ledger::deleteTransaction(const QString& object, Kind kind, const QString& id)
{
    call(*m_store, object, QStringLiteral("Delete"), id, [&] {
        if (id.isEmpty())
            throw Error(kNothingLoaded, QStringLiteral("No transaction is loaded"));
        // A document object may delete either an invoice or a credit memo; the other objects only
        // their own kind.
        const bool document = kind == Kind::Invoice || kind == Kind::CreditMemo;
        if (document)
            m_store->liveTxn(id, {Kind::Invoice, Kind::CreditMemo});
        else
            m_store->liveTxn(id, {kind});
        // The row is only marked deleted: byRefNumber and since still return it when asked for
        // deleted rows.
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
        // The logged result is the full name, "customer:job" for a job.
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
        // The parent has to be a top-level customer (parentId 0), so a job cannot be added under
        // another job.
        if (!customer.parentName.isEmpty()) {
            const auto p = s.entity(customer.parentName);
            if (!p || p->parentId != 0)
                throw Error(kParentNotFound,
                            QStringLiteral("Parent customer not found: \"%1\"").arg(customer.parentName));
            parent = p->id;
        }
        s.atomically([&] {
            // The name is checked inside the same transaction as the insert; names count only
            // under the same parent, so "Acme:Spring" and "Bolt:Spring" can coexist.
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
            // Passing its own id leaves the entity out of the check, so a save that keeps the name
            // is no clash; ParentID is not updated, so a job keeps its parent.
            if (s.nameTaken(e->parentId, customer.name, e->id))
                throw Error(kNameInUse, QStringLiteral("The name \"%1\" is already in use").arg(customer.name));
            s.run("UPDATE LedgerEntity SET Name = ?, BillingAddress = ?, Contact = ?, Phone = ?, Email = ? WHERE ID = ?",
                  {customer.name, customer.billingAddress, customer.contact, customer.phone, customer.email, e->id});
        });
        return customer.fullName();
    });
}

} // namespace platform::accounting
