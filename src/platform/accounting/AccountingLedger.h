#pragma once

#include "platform/accounting/AccountingKit.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

// The local ledger behind the accounting kit: a set of books of its own, in a
// store on its own connection (never inside a transaction of the office
// database). It holds customers and jobs, transactions (ids of one sequence
// across all kinds, never reused; a deleted one is kept but no longer loads),
// item lines and journal lines, a log of every kit call and a fault switch.
namespace platform::accounting {

// A chosen kit call made to fail. Matching: the object ("Invoice1", ...; empty
// for any), the operation ("LoadById", "LoadByName", "Add", "Save", "Delete";
// empty for any) and `match` (compared with the call's id, reference number
// or name, as the log's argument shows it; empty for any). A payment's Add
// carries its reference number, or its customer's name when it has none.
struct Fault {
    qint64 id = 0; // given by addFault
    QString object;
    QString operation;
    QString match;
    int skip = 0;          // matching calls let through before it fires
    bool always = false;   // false: fires once, then is spent
    bool afterAct = false; // true: the call acts, then fails (a lost reply)
    int number = 0;
    QString description;
    int passed = 0; // matching calls let through so far
    bool spent = false;
};

// One kit call and its outcome, in call order.
struct CallRecord {
    qint64 seq = 0;
    QString object;
    QString operation;
    QString argument; // id, reference number or name the call carried
    int errorNumber = 0; // 0: it succeeded
    QString errorText;
    QString resultId; // the id an Add or load gave
    bool ok() const { return errorNumber == 0; }
};

// A transaction as the queries list it.
struct TransactionInfo {
    QString id;
    Kind kind = Kind::Invoice;
    QString refNumber;
    QString customerFullName; // documents and payments; empty for journal entries
    QString transactionDate;  // yyyy-MM-dd
    qint64 amount = 0;        // cents: document lines' rate times quantity, journal debits, payment amount
    bool deleted = false;
    // Why the row cannot be read as it was written (an unknown kind, an amount
    // past 32 bits); empty when it is sound.
    QString damage;
};

class Ledger {
public:
    ~Ledger();
    Ledger(const Ledger&) = delete;
    Ledger& operator=(const Ledger&) = delete;

    // Opens the books named by a connection string in the program's form
    // ("Driver=SQLite;Database=FILE" or "Driver=PostgreSQL;Host=..;Port=..;
    // Database=..;User=.."), creating and upgrading its tables. A SQLite file
    // is created when missing. Throws Error kLedgerFailure when it cannot.
    static std::unique_ptr<Ledger> open(const QString& connectionString);
    // The tables other than the books' own that those books' database holds
    // where the books would be written (a SQLite file; a PostgreSQL
    // database's current schema, every table there whatever this role may
    // read), read without writing anything; none when a SQLite file is not
    // there. Throws Error kLedgerFailure when it cannot.
    static QStringList otherTables(const QString& connectionString);
    // Whether the books there hold anything (see isEmpty), read the same way
    // without writing anything; false when they are not made yet.
    static bool holdsAnything(const QString& connectionString);
    // Books that are not there: every kit call fails with kNotSetUp and `why`.
    static std::unique_ptr<Ledger> unavailable(const QString& why);

    bool available() const { return m_available; }
    QString connectionString() const { return m_connectionString; }

    // Queries for the sync, the tests and the tool (no call is logged); each
    // list is one statement. A damaged row is listed with its damage; read
    // whole (document, journalEntry, payment) it throws Error kDamaged.
    std::vector<TransactionInfo> byRefNumber(Kind kind, const QString& refNumber, bool withDeleted = false);
    // The invoice or credit memo that this document was posted as before (an
    // Add whose reply or id was lost), whatever its figures: the first live
    // one of its kind under its reference for its customer or job (by id in
    // the books, so a job renamed since is still its own). None when the books
    // lack the name; one statement when nothing carries the reference.
    std::optional<TransactionInfo> earlierPosting(const Document& doc);
    // The live payments that are this payment posted before: of its reference,
    // customer, date and amount; by id. None when the books could not take it.
    std::vector<TransactionInfo> postedBefore(const Payment& payment);
    // Whether the live transaction with that id holds the record as the books
    // would keep it now: kind, reference, customer or job (by id), dates,
    // memo, flag and every line with its item, description, rate, quantity,
    // class and tax code (a journal entry: each side's lines with account,
    // amount, memo, customer or job and class). False when it is not live, is
    // damaged, or the books could not take the record (its Add says why).
    bool holds(const QString& id, const Document& doc, const std::vector<std::pair<int, QString>>& options);
    bool holds(const QString& id, const JournalEntry& entry);
    // The live journal entries under a reference number each of whose lines
    // names one of these customers or jobs (names the books lack count for
    // none); by id.
    std::vector<TransactionInfo> journalsFor(const QString& refNumber, const QStringList& entityFullNames);
    std::vector<TransactionInfo> since(const QDate& date, bool withDeleted = true); // by date, then id
    std::optional<TransactionInfo> info(const QString& id);
    std::optional<Document> document(const QString& id); // deleted ones too
    std::optional<JournalEntry> journalEntry(const QString& id);
    std::optional<Payment> payment(const QString& id);
    std::optional<Customer> customer(const QString& fullName);
    std::vector<Customer> customers(); // by full name
    // Whether the books hold nothing at all: no transaction, customer, job,
    // logged call or fault (books that are not there hold nothing).
    bool isEmpty();

    // Fault switch, kept in the store so that a running program sees what the tool set.
    qint64 addFault(const Fault& fault);
    void clearFaults();
    std::vector<Fault> faults();

    // Call log.
    std::vector<CallRecord> callLog();
    void clearLog();

    // Kit operations (the objects call these; each is logged and meets the faults).
    Document loadDocument(const QString& object, const QString& id);
    QString addDocument(const QString& object, const Document& doc, const std::vector<std::pair<int, QString>>& options);
    void saveDocument(const QString& object, const QString& id, const Document& doc,
                      const std::vector<std::pair<int, QString>>& options);
    JournalEntry loadJournalEntry(const QString& object, const QString& id);
    QString addJournalEntry(const QString& object, const JournalEntry& entry);
    Payment loadPayment(const QString& object, const QString& id);
    QString addPayment(const QString& object, const Payment& payment);
    void deleteTransaction(const QString& object, Kind kind, const QString& id);
    Customer loadCustomer(const QString& object, const QString& fullName);
    void addCustomer(const QString& object, const Customer& customer);
    void saveCustomer(const QString& object, const QString& loadedFullName, const Customer& customer);
    // A call that the object refuses before it reaches the books, logged all the same.
    [[noreturn]] void refuse(const QString& object, const QString& operation, const QString& argument, const Error& e);

    class Store; // the store on its own connection (opaque)

private:
    Ledger() = default;
    std::unique_ptr<Store> m_store;
    bool m_available = false;
    QString m_why;
    QString m_connectionString;
};

} // namespace platform::accounting
