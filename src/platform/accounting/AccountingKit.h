#pragma once

#include <QString>

#include <stdexcept>
#include <vector>

// The accounting kit: five record objects through which the sync posts to the
// books. Each object holds one record at a time; its operations reach the
// ledger (AccountingLedger.h) and fail with an Error (number, description).
namespace platform::accounting {

// A failing operation: its number and description, as the run handlers show
// them ("Error " & number & ": " & description).
class Error : public std::runtime_error {
public:
    Error(int number, const QString& description);
    int number() const { return m_number; }
    const QString& description() const { return m_description; }

private:
    int m_number;
    QString m_description;
};

// Numbers of failures. 20703 (no such transaction) is the kit's own; 6, 11 and
// 13 are the run-time errors of number conversions; the rest are the ledger's.
enum ErrorNumber : int {
    kOverflow = 6,
    kDivisionByZero = 11,
    kTypeMismatch = 13,
    kNotFound = 20703,
    kNameNotFound = 21001,   // LoadByName, or a customer/job named by a record, unknown
    kBadDate = 21002,        // a date text that does not read as a date
    kLineNotNamed = 21003,   // an item or journal line without item name / account
    kLineIndex = 21004,      // a line or option index outside the line count
    kUnbalanced = 21005,     // journal debits differ from credits
    kNameInUse = 21006,      // Add of a customer or job whose name is taken
    kParentNotFound = 21007, // Add of a job under a customer the books lack
    kNothingLoaded = 21008,  // Save or Delete without a loaded record
    kBadOption = 21009,      // SetOption text not understood
    kNotSupported = 21010,   // an operation the object does not have
    kNotSetUp = 21011,       // no ledger for this office
    kLedgerFailure = 21012,  // the ledger's store failed
    kEmptyName = 21013,      // Add of a customer or job without a name
    kDamaged = 21014,        // a row of the books that cannot be read as it was written
};

// Amount in whole cents: the amount times 100 rounded half to even, as a
// 32-bit integer; Error(6, "Overflow") beyond that range (after rounding).
qint32 toCents(double amount);

class Ledger;

enum class Kind { Invoice, CreditMemo, JournalEntry, Payment };
QString kindName(Kind kind); // "Invoice", "CreditMemo", "JournalEntry", "Payment"

struct ItemLine {
    QString itemName;
    QString description;
    qint32 rate = 0; // cents
    QString itemClass;
    QString taxCode;
    QString quantity; // from SetOption, as sent (plain decimal text); empty when none
    bool operator==(const ItemLine&) const = default;
};

// An invoice or credit memo.
struct Document {
    QString id;
    Kind kind = Kind::Invoice;
    QString refNumber;
    QString customerFullName;
    QString transactionDate; // yyyy-MM-dd
    QString dueDate;         // yyyy-MM-dd, or empty
    QString memo;
    bool transactionFlag = false;
    std::vector<ItemLine> lines;
};

struct JournalLine {
    QString account;
    qint32 amount = 0; // cents
    QString memo;
    QString entity; // a customer or job's full name, or empty
    QString lineClass;
};

struct JournalEntry {
    QString id;
    QString refNumber;
    QString transactionDate;
    std::vector<JournalLine> debits;
    std::vector<JournalLine> credits;
};

struct Payment {
    QString id;
    QString customerName; // full name of a customer or job
    QString transactionDate;
    qint32 amount = 0; // cents
    QString memo;
    qint32 paymentFlag = 0;
    QString refNumber; // the office's key of the payment (its InvoicePayments.ID), asked for before an Add
};

// A customer, or a job (name under a parent customer).
struct Customer {
    QString name;       // own name (a job: the tour name)
    QString parentName; // the parent customer's name; empty for a customer
    QString billingAddress;
    QString contact;
    QString phone;
    QString email;
    QString fullName() const { return parentName.isEmpty() ? name : parentName + ':' + name; }
};

// Invoice1 and CreditMemo1. Either loads an invoice or a credit memo; Add
// creates a document of the object's own kind; Save (Invoice1 only) rewrites
// the loaded document, which then is an invoice.
class DocumentObject {
public:
    DocumentObject(Ledger& ledger, Kind kind);
    QString objectName() const; // "Invoice1" or "CreditMemo1"

    void Reset();
    void LoadById(const QString& id);
    void Add();
    void Save();
    void Delete();
    // "Items[n].Quantity=q", n the 0-based line; n is checked against ItemCount
    // by Add. A quantity that is not a finite number is error 6 "Overflow".
    void SetOption(const QString& option);
    QString TransactionId() const { return m_id; }

    QString RefNumber;
    QString CustomerFullName;
    QString TransactionDate; // MM/dd/yyyy or yyyy-MM-dd
    QString DueDate;
    QString Memo;
    bool TransactionFlag = false;
    qint16 ItemCount = 0;

    // Per line n (0 to ItemCount - 1; anything else is Error kLineIndex).
    void ItemName(int n, const QString& value);
    void ItemDescription(int n, const QString& value);
    void ItemRate(int n, qint32 cents);
    void ItemClass(int n, const QString& value);
    void ItemTaxCode(int n, const QString& value);
    QString ItemName(int n) const;
    QString ItemDescription(int n) const;
    qint32 ItemRate(int n) const;
    QString ItemClass(int n) const;
    QString ItemTaxCode(int n) const;
    QString ItemQuantity(int n) const;
    // The quantities set by SetOption, in order (line, quantity text).
    const std::vector<std::pair<int, QString>>& options() const { return m_options; }

    // The held record as the ledger would store it (lines cut to ItemCount).
    Document record() const;

private:
    ItemLine& line(int n);
    const ItemLine& line(int n) const;
    Ledger& m_ledger;
    Kind m_kind;
    QString m_id; // loaded or added
    std::vector<ItemLine> m_lines;
    std::vector<std::pair<int, QString>> m_options;
};

class JournalEntryObject {
public:
    explicit JournalEntryObject(Ledger& ledger);
    QString objectName() const { return QStringLiteral("JournalEntry1"); }

    void Reset();
    void LoadById(const QString& id);
    void Add();
    void Save(); // not supported: Error kNotSupported
    void Delete();
    QString TransactionId() const { return m_id; }

    QString RefNumber;
    QString TransactionDate;
    qint16 DebitLineCount = 0;
    qint16 CreditLineCount = 0;

    void DebitAccount(int n, const QString& value);
    void DebitAmount(int n, qint32 cents);
    void DebitLineMemo(int n, const QString& value);
    void DebitEntity(int n, const QString& value);
    void DebitClass(int n, const QString& value);
    void CreditAccount(int n, const QString& value);
    void CreditAmount(int n, qint32 cents);
    void CreditLineMemo(int n, const QString& value);
    void CreditEntity(int n, const QString& value);
    void CreditClass(int n, const QString& value);

    JournalEntry record() const;

private:
    JournalLine& debit(int n);
    JournalLine& credit(int n);
    Ledger& m_ledger;
    QString m_id;
    std::vector<JournalLine> m_debits;
    std::vector<JournalLine> m_credits;
};

class ReceivePaymentObject {
public:
    explicit ReceivePaymentObject(Ledger& ledger);
    QString objectName() const { return QStringLiteral("ReceivePayment1"); }

    void Reset();
    void LoadById(const QString& id);
    void Add();
    void Save(); // not supported: Error kNotSupported
    void Delete();
    QString TransactionId() const { return m_id; }

    QString CustomerName;
    QString TransactionDate;
    qint32 Amount = 0; // cents
    QString Memo;
    qint32 PaymentFlag = 0;
    // The payment's key in the office (InvoicePayments.ID as text), kept as
    // its reference so that the books can be asked whether it is there.
    QString RefNumber;

    Payment record() const;

private:
    Ledger& m_ledger;
    QString m_id;
};

// Customer1: a customer, or a job under its customer.
class CustomerObject {
public:
    explicit CustomerObject(Ledger& ledger);
    QString objectName() const { return QStringLiteral("Customer1"); }

    void Reset();
    // A customer by its name, or a job by "customer:job".
    void LoadByName(const QString& fullName);
    void Add();
    // Rewrites the loaded customer or job; a new Name renames it (a job keeps
    // its parent and its transactions).
    void Save();

    QString Name;
    QString ParentName;
    QString BillingAddress;
    QString Contact;
    QString Phone;
    QString Email;

    Customer record() const;

private:
    Ledger& m_ledger;
    QString m_loadedFullName; // empty while nothing is loaded
};

// The five objects of the sync screen, on one ledger.
class Kit {
public:
    explicit Kit(Ledger& ledger);
    Kit(const Kit&) = delete;
    Kit& operator=(const Kit&) = delete;

    Ledger& ledger() { return m_ledger; }

    DocumentObject Invoice1;
    DocumentObject CreditMemo1;
    JournalEntryObject JournalEntry1;
    ReceivePaymentObject ReceivePayment1;
    CustomerObject Customer1;

private:
    Ledger& m_ledger;
};

} // namespace platform::accounting
