#pragma once

// The local ledger's store on its own connection: its tables, counters,
// fault switch and call log. Private to the ledger (AccountingLedger.cpp).

#include "platform/accounting/AccountingLedger.h"

#include "platform/DateText.h"
#include "platform/db/Database.h"
#include "platform/db/StatementCount.h"

#include <QAtomicInteger>
#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>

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

inline Error overflow()
{
    return Error(kOverflow, QStringLiteral("Overflow"));
}

// The date as the books would keep it, or none when it does not read.
inline std::optional<QString> readableDate(const QString& text)
{
    const QDate d = readDate(text.trimmed(), kSlashedDate | kIsoDate);
    if (!d.isValid())
        return std::nullopt;
    return d.toString(Qt::ISODate);
}

// A date as the books keep it (yyyy-MM-dd); the sync sends MM/dd/yyyy.
inline QString isoDate(const QString& text, bool required)
{
    if (text.trimmed().isEmpty() && !required)
        return {};
    if (const auto d = readableDate(text))
        return *d;
    throw Error(kBadDate, QStringLiteral("Date cannot be read: \"%1\"").arg(text));
}

// Cents that round into the kit's 32-bit range, rounded; error 6 "Overflow"
// otherwise (an infinite or undefined amount included).
inline qint32 fittingCents(double cents)
{
    if (!(cents > double(std::numeric_limits<qint32>::min()) - 0.5 &&
          cents < double(std::numeric_limits<qint32>::max()) + 0.5))
        throw overflow();
    return qint32(std::llround(cents));
}

// A document's amount: each line's rate times its quantity (1 when none),
// every line and the sum within the 32-bit cents range.
inline qint64 documentAmount(const std::vector<ItemLine>& lines)
{
    double sum = 0;
    for (const ItemLine& l : lines) {
        const double quantity = l.quantity.isEmpty() ? 1.0 : l.quantity.toDouble();
        const double line = double(l.rate) * quantity;
        fittingCents(line);
        sum += line;
    }
    return fittingCents(sum);
}

inline std::optional<Kind> kindFrom(const QString& name)
{
    for (Kind k : {Kind::Invoice, Kind::CreditMemo, Kind::JournalEntry, Kind::Payment})
        if (kindName(k) == name)
            return k;
    return std::nullopt;
}

// "customer" or "customer:job" from the joined names; empty without an entity.
inline QString fullName(const QVariant& name, const QVariant& parentName)
{
    if (name.isNull())
        return {};
    return parentName.isNull() ? name.toString() : parentName.toString() + ':' + name.toString();
}

using Values = std::vector<QVariant>;

// A transaction's row with its entity's full name, as kTxnColumns reads it.
struct TxnRow {
    qint64 id = 0;
    QString kindText;
    std::optional<Kind> kind;
    QString refNumber;
    QString entity;
    QString date;
    QString dueDate;
    QString memo;
    QVariant flag;
    QVariant amount;
    bool deleted = false;
    qint64 entityId = 0; // 0: none (a journal entry)

    explicit TxnRow(const Values& v)
        : id(v[0].toLongLong())
        , kindText(v[1].toString())
        , kind(kindFrom(kindText))
        , refNumber(v[2].toString())
        , entity(fullName(v[3], v[4]))
        , date(v[5].toString())
        , dueDate(v[6].toString())
        , memo(v[7].toString())
        , flag(v[8])
        , amount(v[9])
        , deleted(v[10].toInt() != 0)
        , entityId(v[11].toLongLong())
    {}
};

// A document as the books keep it: what an Add or Save writes, and what a
// transaction in the books is compared by (its customer or job by id).
struct KeptDocument {
    Kind kind = Kind::Invoice;
    QString refNumber;
    qint64 entity = 0;
    QString date;    // yyyy-MM-dd
    QString dueDate; // yyyy-MM-dd, or empty
    QString memo;
    bool flag = false;
    std::vector<ItemLine> lines; // with their quantities
    bool operator==(const KeptDocument&) const = default;
};

// A journal entry as the books keep it, its lines' customers or jobs by id.
struct KeptJournalLine {
    QString account;
    qint32 amount = 0;
    QString memo;
    qint64 entity = 0; // 0: none
    QString lineClass;
    bool operator==(const KeptJournalLine&) const = default;
};

struct KeptJournal {
    QString refNumber;
    QString date;
    std::vector<KeptJournalLine> debits;
    std::vector<KeptJournalLine> credits;
    bool operator==(const KeptJournal&) const = default;
};

// The reason a row cannot be read as it was written, or empty.
inline QString damageOf(const QVariant& value, const char* column)
{
    bool ok = false;
    const qint64 n = value.toLongLong(&ok);
    if (!ok || n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
        return QStringLiteral("%1 \"%2\" is beyond the 32-bit range")
            .arg(QLatin1String(column), value.toString());
    return {};
}

inline Error damaged(qint64 id, const QString& why)
{
    return Error(kDamaged, QStringLiteral("Transaction %1 in the books is damaged: %2").arg(id).arg(why));
}

inline QString damageOf(const TxnRow& t)
{
    if (!t.kind)
        return QStringLiteral("unknown kind \"%1\"").arg(t.kindText);
    return damageOf(t.amount, "Amount");
}

inline void requireSound(const TxnRow& t)
{
    const QString why = damageOf(t);
    if (!why.isEmpty())
        throw damaged(t.id, why);
}

// A 32-bit value of a transaction, or the error of a damaged row.
inline qint32 whole32(const TxnRow& t, const QVariant& value, const char* column)
{
    const QString why = damageOf(value, column);
    if (!why.isEmpty())
        throw damaged(t.id, why);
    return qint32(value.toLongLong());
}

} // namespace ledger

using namespace ledger;

// The ledger's store on its own connection. Every read takes its rows whole
// before the next statement runs: PostgreSQL gives a forward-only result row
// by row, and a statement run while one is still open loses the rest of it.
class Ledger::Store {
public:
    QString name;
    bool open = false;
    bool sqlite = true;
    QString why;
    std::vector<CallRecord> memoryLog; // for books that are not there
    int depth = 0;                     // open transaction and savepoints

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
    static Fault readFault(const Values& v)
    {
        Fault f;
        f.id = v[0].toLongLong();
        f.object = v[1].toString();
        f.operation = v[2].toString();
        f.match = v[3].toString();
        f.skip = v[4].toInt();
        f.passed = v[5].toInt();
        f.always = v[6].toInt() != 0;
        f.afterAct = v[7].toInt() != 0;
        f.number = v[8].toInt();
        f.description = v[9].toString();
        f.spent = v[10].toInt() != 0;
        return f;
    }

    QSqlQuery run(const QString& sql, const QVariantList& params = {})
    {
        QSqlQuery q(db());
        q.setForwardOnly(true);
        ::db::countStatement();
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

    // One statement prepared once and run again for each row of a loop.
    class Repeated
    {
    public:
        Repeated(Store& store, const QString& sql) : m_query(store.db()), m_sql(sql)
        {
            if (!m_query.prepare(sql))
                fail(m_query.lastError(), sql.left(40));
        }
        void run(const QVariantList& params)
        {
            ::db::countStatement();
            for (int i = 0; i < params.size(); ++i)
                m_query.bindValue(i, params[i]);
            if (!m_query.exec())
                fail(m_query.lastError(), m_sql.left(40));
        }

    private:
        QSqlQuery m_query;
        QString m_sql;
    };

    // Every row of a statement, read to its end.
    std::vector<Values> rows(const QString& sql, const QVariantList& params = {})
    {
        QSqlQuery q = run(sql, params);
        std::vector<Values> out;
        const int columns = q.record().count();
        while (q.next()) {
            Values v;
            v.reserve(size_t(columns));
            for (int i = 0; i < columns; ++i)
                v.push_back(q.value(i));
            out.push_back(std::move(v));
        }
        return out;
    }

    std::optional<Values> firstRow(const QString& sql, const QVariantList& params = {})
    {
        auto all = rows(sql, params);
        if (all.empty())
            return std::nullopt;
        return std::move(all.front());
    }

    // One transaction; nested, a savepoint inside it, so that a failed inner
    // step undoes only itself.
    void atomically(const std::function<void()>& work)
    {
        const QString savepoint = QStringLiteral("ledger_step_%1").arg(depth);
        if (depth == 0)
            run(sqlite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
        else
            run("SAVEPOINT " + savepoint);
        ++depth;
        try {
            work();
        } catch (...) {
            --depth;
            try {
                if (depth == 0) {
                    run(QStringLiteral("ROLLBACK"));
                } else {
                    run("ROLLBACK TO SAVEPOINT " + savepoint);
                    run("RELEASE SAVEPOINT " + savepoint);
                }
            } catch (const Error&) {
                // The first failure is the one to report.
            }
            throw;
        }
        --depth;
        if (depth > 0) {
            run("RELEASE SAVEPOINT " + savepoint);
            return;
        }
        try {
            run(QStringLiteral("COMMIT"));
        } catch (const Error&) {
            try {
                run(QStringLiteral("ROLLBACK"));
            } catch (const Error&) {
            }
            throw;
        }
    }

    qint64 next(const char* counter)
    {
        const auto v = firstRow("UPDATE LedgerMeta SET Value = Value + 1 WHERE Name = ? RETURNING Value",
                                {QString::fromLatin1(counter)});
        if (!v)
            throw Error(kLedgerFailure, QStringLiteral("The accounting ledger lacks its counter %1").arg(counter));
        return (*v)[0].toLongLong();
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

    // Writes one call to the log; inside the caller's transaction when one is open.
    void log(const QString& object, const QString& op, const QString& arg, int number, const QString& text,
             const QString& resultId)
    {
        CallRecord r{0, object, op, arg, number, text, resultId};
        if (!open) {
            r.seq = qint64(memoryLog.size()) + 1;
            memoryLog.push_back(r);
            return;
        }
        const qint64 seq = next("log");
        run("INSERT INTO LedgerLog (Seq, At, Object, Operation, Argument, ErrorNumber, ErrorText, ResultID) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {seq, QDateTime::currentDateTime().toString(Qt::ISODate), object, op, arg, number, text,
             resultId});
    }

    // The fault that this call meets, if any; counts the calls it lets pass.
    std::optional<Fault> trip(const QString& object, const QString& op, const QString& arg)
    {
        std::vector<Fault> matching;
        for (const Values& v : rows(kFaultColumns + QStringLiteral(" WHERE Spent = 0 ORDER BY ID"))) {
            const Fault f = readFault(v);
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

    static Entity entityFrom(const Values& v)
    {
        Entity e;
        e.id = v[0].toLongLong();
        e.parentId = v[1].toLongLong();
        e.customer = Customer{v[2].toString(), v[3].toString(), v[4].toString(),
                              v[5].toString(), v[6].toString(), v[7].toString()};
        return e;
    }

    std::optional<Entity> firstEntity(const QString& where, const QVariantList& params)
    {
        const auto v = firstRow(entityColumns() + where, params);
        if (!v)
            return std::nullopt;
        return entityFrom(*v);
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
        if (auto e = firstEntity("WHERE c.ParentID IS NULL AND UPPER(c.Name) = UPPER(?)", {fullName}))
            return e;
        for (qsizetype i = fullName.indexOf(':'); i >= 0; i = fullName.indexOf(':', i + 1)) {
            if (auto e = firstEntity(
                    "WHERE p.ParentID IS NULL AND UPPER(p.Name) = UPPER(?) AND UPPER(c.Name) = UPPER(?)",
                    {fullName.left(i), fullName.mid(i + 1)}))
                return e;
        }
        return std::nullopt;
    }

    qint64 requireEntity(const QString& fullName)
    {
        const auto e = entity(fullName);
        if (!e)
            throw Error(kNameNotFound, QStringLiteral("Customer or job not found: \"%1\"").arg(fullName));
        return e->id;
    }

    bool nameTaken(qint64 parentId, const QString& name, qint64 except)
    {
        return parentId == 0 ? firstRow("SELECT ID FROM LedgerEntity WHERE ParentID IS NULL AND UPPER(Name) "
                                        "= UPPER(?) AND ID <> ?",
                                        {name, except})
                                   .has_value()
                             : firstRow("SELECT ID FROM LedgerEntity WHERE ParentID = ? AND UPPER(Name) = "
                                        "UPPER(?) AND ID <> ?",
                                        {parentId, name, except})
                                   .has_value();
    }

    // ---- transactions ----

    // Transactions with their entities' full names, in one statement.
    static inline const QString kTxnColumns =
        QStringLiteral("SELECT t.ID, t.Kind, t.RefNumber, e.Name, p.Name, t.TxnDate, t.DueDate, t.Memo, "
                       "t.Flag, t.Amount, t.Deleted, t.EntityID "
                       "FROM LedgerTxn t LEFT JOIN LedgerEntity e ON e.ID = t.EntityID LEFT JOIN "
                       "LedgerEntity p ON p.ID = e.ParentID ");

    std::vector<TxnRow> txns(const QString& whereAndOrder, const QVariantList& params)
    {
        std::vector<TxnRow> out;
        for (const Values& v : rows(kTxnColumns + whereAndOrder, params))
            out.emplace_back(v);
        return out;
    }

    // The transaction with that id, deleted or not.
    std::optional<TxnRow> txn(const QString& id)
    {
        const auto n = parseId(id);
        if (!n)
            return std::nullopt;
        auto found = txns(QStringLiteral("WHERE t.ID = ?"), {*n});
        if (found.empty())
            return std::nullopt;
        return std::move(found.front());
    }

    // The live transaction of one of the kinds, or 20703; a damaged one is
    // the kit's error of its own.
    TxnRow liveTxn(const QString& id, std::initializer_list<Kind> kinds)
    {
        auto t = txn(id);
        if (!t || t->deleted)
            throw notFound(id);
        requireSound(*t);
        if (std::find(kinds.begin(), kinds.end(), *t->kind) == kinds.end())
            throw notFound(id);
        return std::move(*t);
    }

    // The members a document and a listed transaction both carry.
    template <typename T>
    static T headedBy(const TxnRow& t)
    {
        T out;
        out.id = QString::number(t.id);
        out.kind = t.kind.value_or(Kind::Invoice);
        out.refNumber = t.refNumber;
        out.customerFullName = t.entity;
        out.transactionDate = t.date;
        return out;
    }

    Document documentFrom(const TxnRow& t)
    {
        Document d = headedBy<Document>(t);
        d.dueDate = t.dueDate;
        d.memo = t.memo;
        d.transactionFlag = t.flag.toLongLong() != 0;
        for (const Values& v :
             rows("SELECT ItemName, Description, Rate, ItemClass, TaxCode, Quantity FROM LedgerItem "
                  "WHERE TxnID = ? ORDER BY LineNo",
                  {t.id}))
            d.lines.push_back(ItemLine{v[0].toString(), v[1].toString(), whole32(t, v[2], "Rate"),
                                       v[3].toString(), v[4].toString(), v[5].toString()});
        return d;
    }

    JournalEntry journalFrom(const TxnRow& t)
    {
        JournalEntry e;
        e.id = QString::number(t.id);
        e.refNumber = t.refNumber;
        e.transactionDate = t.date;
        for (const Values& v : rows("SELECT l.Side, l.Account, l.Amount, l.Memo, e.Name, p.Name, l.LineClass "
                                    "FROM LedgerJournalLine l LEFT JOIN LedgerEntity e ON e.ID = l.EntityID "
                                    "LEFT JOIN LedgerEntity p ON p.ID = e.ParentID "
                                    "WHERE l.TxnID = ? ORDER BY l.Side DESC, l.LineNo",
                                    {t.id})) {
            JournalLine l{v[1].toString(), whole32(t, v[2], "Amount"), v[3].toString(), fullName(v[4], v[5]),
                          v[6].toString()};
            (v[0].toString() == "D" ? e.debits : e.credits).push_back(l);
        }
        return e;
    }

    static Payment paymentFrom(const TxnRow& t)
    {
        return Payment{QString::number(t.id),      t.entity,   t.date, whole32(t, t.amount, "Amount"), t.memo,
                       whole32(t, t.flag, "Flag"), t.refNumber};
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

    // The document as the books would keep it; the error its Add gives when
    // they cannot take it (checked in the order the Add checks).
    KeptDocument kept(const Document& d, const std::vector<std::pair<int, QString>>& options)
    {
        KeptDocument k;
        k.kind = d.kind;
        k.refNumber = d.refNumber;
        k.entity = requireEntity(d.customerFullName);
        k.date = isoDate(d.transactionDate, true);
        k.dueDate = isoDate(d.dueDate, false);
        k.memo = d.memo;
        k.flag = d.transactionFlag;
        k.lines = checkedLines(d, options);
        return k;
    }

    KeptDocument keptDocument(const TxnRow& t)
    {
        Document d = documentFrom(t);
        return {d.kind,    d.refNumber, t.entityId,        d.transactionDate,
                d.dueDate, d.memo,      d.transactionFlag, std::move(d.lines)};
    }

    // The journal entry as the books would keep it: every line with an
    // account, each side's sum within 32 bits, debits equal to credits.
    KeptJournal kept(const JournalEntry& e)
    {
        KeptJournal k{e.refNumber, isoDate(e.transactionDate, true), {}, {}};
        qint64 debit = 0;
        qint64 credit = 0;
        for (const auto* side : {&e.debits, &e.credits}) {
            const bool isDebit = side == &e.debits;
            for (size_t n = 0; n < side->size(); ++n) {
                const JournalLine& l = (*side)[n];
                if (l.account.isEmpty())
                    throw Error(kLineNotNamed, QStringLiteral("Journal line %1 has no account").arg(n));
                (isDebit ? debit : credit) += l.amount;
                (isDebit ? k.debits : k.credits)
                    .push_back({l.account, l.amount, l.memo, l.entity.isEmpty() ? 0 : requireEntity(l.entity),
                                l.lineClass});
            }
        }
        for (const qint64 sum : {debit, credit})
            if (sum > std::numeric_limits<qint32>::max() || sum < std::numeric_limits<qint32>::min())
                throw overflow();
        if (debit != credit)
            throw Error(kUnbalanced,
                        QStringLiteral("Journal debits (%1) and credits (%2) differ").arg(debit).arg(credit));
        return k;
    }

    KeptJournal keptJournal(const TxnRow& t)
    {
        KeptJournal k{t.refNumber, t.date, {}, {}};
        for (const Values& v : rows("SELECT Side, Account, Amount, Memo, COALESCE(EntityID, 0), LineClass "
                                    "FROM LedgerJournalLine WHERE TxnID = ? ORDER BY Side DESC, LineNo",
                                    {t.id}))
            (v[0].toString() == "D" ? k.debits : k.credits)
                .push_back({v[1].toString(), whole32(t, v[2], "Amount"), v[3].toString(), v[4].toLongLong(),
                            v[5].toString()});
        return k;
    }

    void writeLines(qint64 id, const std::vector<ItemLine>& lines)
    {
        run("DELETE FROM LedgerItem WHERE TxnID = ?", {id});
        Repeated insert(*this, "INSERT INTO LedgerItem (TxnID, LineNo, ItemName, Description, Rate, ItemClass, "
                               "TaxCode, Quantity) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        int n = 0;
        for (const ItemLine& l : lines)
            insert.run({id, n++, l.itemName, l.description, l.rate, l.itemClass, l.taxCode, l.quantity});
    }

    static TransactionInfo infoFrom(const TxnRow& t)
    {
        TransactionInfo i = headedBy<TransactionInfo>(t);
        i.amount = t.amount.toLongLong();
        i.deleted = t.deleted;
        i.damage = damageOf(t);
        return i;
    }

    std::vector<TransactionInfo> infos(const QString& whereAndOrder, const QVariantList& params)
    {
        std::vector<TransactionInfo> out;
        for (const Values& v : rows(kTxnColumns + whereAndOrder, params))
            out.push_back(infoFrom(TxnRow(v)));
        return out;
    }

    // ---- postings of the office's documents ----

    // Whether a live transaction of the kind carries the reference: all that
    // a posting without a forerunner costs.
    bool anyLive(Kind kind, const QString& refNumber)
    {
        return !refNumber.isEmpty() &&
               firstRow("SELECT 1 FROM LedgerTxn WHERE Kind = ? AND RefNumber = ? AND Deleted = 0 LIMIT 1",
                        {kindName(kind), refNumber})
                   .has_value();
    }

    // The live transactions of the kind under the reference for that customer
    // or job (by id); with figures, only those on that date (yyyy-MM-dd) and of
    // that amount.
    std::vector<TransactionInfo> postings(Kind kind, const QString& refNumber, const QString& entityName,
                                          const std::optional<std::pair<QString, qint64>>& figures = {})
    {
        const auto e = entity(entityName);
        if (!e)
            return {};
        QVariantList params{kindName(kind), refNumber, e->id};
        QString where =
            QStringLiteral("WHERE t.Kind = ? AND t.RefNumber = ? AND t.Deleted = 0 AND t.EntityID = ? ");
        if (figures) {
            where += QStringLiteral("AND t.TxnDate = ? AND t.Amount = ? ");
            params << figures->first << figures->second;
        }
        return infos(where + QStringLiteral("ORDER BY t.ID"), params);
    }

    // The journal entries among `found` (all under `refNumber`) that have
    // lines and each of whose lines names one of these entities.
    std::vector<TransactionInfo> journalsWith(std::vector<TransactionInfo> found, const QString& refNumber,
                                              const std::set<qint64>& entities)
    {
        if (found.empty())
            return found;
        std::map<qint64, std::set<qint64>> onLines;
        for (const Values& v : rows("SELECT l.TxnID, COALESCE(l.EntityID, 0) FROM LedgerJournalLine l "
                                    "JOIN LedgerTxn t ON t.ID = l.TxnID "
                                    "WHERE t.Kind = ? AND t.RefNumber = ? AND t.Deleted = 0",
                                    {kindName(Kind::JournalEntry), refNumber}))
            onLines[v[0].toLongLong()].insert(v[1].toLongLong());
        std::erase_if(found, [&](const TransactionInfo& t) {
            const std::set<qint64>& named = onLines[t.id.toLongLong()];
            return named.empty() ||
                   !std::includes(entities.begin(), entities.end(), named.begin(), named.end());
        });
        return found;
    }
};

} // namespace platform::accounting
