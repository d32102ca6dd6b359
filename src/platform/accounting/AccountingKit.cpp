/*
 * Provides the script-facing accounting objects (invoice, credit memo, journal entry, received
 * payment, customer), each a set of public fields plus indexed line accessors. An object turns its
 * fields into a record and hands it to the Ledger to add or save, and fills its fields from a
 * record the Ledger loads. Operations an object does not support go to Ledger::refuse with an
 * Error that carries a number and a description. Line lists grow as lines are set, and each record
 * cuts them to the object's count field. Kit builds one object of each kind, all bound to the same
 * ledger.
 */
#include "platform/accounting/AccountingKit.h"

#include "platform/accounting/AccountingLedger.h"

#include <QRegularExpression>

#include <cfenv>
#include <cmath>
#include <limits>

namespace platform::accounting {

// what() reads "number: description", as in "5: Overflow" for number 5.
Error::Error(int number, const QString& description)
    : std::runtime_error(QStringLiteral("%1: %2").arg(number).arg(description).toStdString())
    , m_number(number)
    , m_description(description)
{}

qint32 toCents(double amount)
{
    // Amounts become whole cents; an infinite or NaN product is refused as kOverflow.
    const double scaled = amount * 100.0;
    if (!std::isfinite(scaled))
        throw Error(kOverflow, QStringLiteral("Overflow"));
    // Rounds to nearest under FE_TONEAREST, where ties go to even: 0.125 gives 12.5, which becomes
    // 12 cents. The caller's rounding mode is put back afterwards.
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(scaled);
    std::fesetround(mode);
    // Cents beyond qint32 are refused: 21474836.48 would be 2147483648, one past the maximum.
    if (rounded < double(std::numeric_limits<qint32>::min()) || rounded > double(std::numeric_limits<qint32>::max()))
        throw Error(kOverflow, QStringLiteral("Overflow"));
    return qint32(rounded);
}

QString kindName(Kind kind)
{
    switch (kind) {
    case Kind::Invoice:
        return QStringLiteral("Invoice");
    case Kind::CreditMemo:
        return QStringLiteral("CreditMemo");
    case Kind::JournalEntry:
        return QStringLiteral("JournalEntry");
    case Kind::Payment:
        return QStringLiteral("Payment");
    }
    // Reached only for a value outside the listed kinds; gives an empty name.
    return {};
}

namespace {

Error lineIndexError(int n)
{
    return Error(kLineIndex, QStringLiteral("Line index %1 is outside the line count").arg(n));
}

// The index is checked against the object's count field, not against the stored lines. The vector
// then grows with empty lines up to n, so with ItemCount 3 and no lines, ItemName(2, ...) creates
// three lines.
template <class Line>
Line& lineAt(std::vector<Line>& lines, int count, int n)
{
    if (n < 0 || n >= count)
        throw lineIndexError(n);
    if (size_t(n) >= lines.size())
        lines.resize(size_t(n) + 1);
    return lines[size_t(n)];
}

// Takes the lines by value, so the object keeps every line. Only the first `count` go into the
// record, padded with empty lines if fewer are stored; a negative count gives none. Lowering
// ItemCount from 5 to 2 sends 2 lines, and the other 3 come back if the count is raised.
template <class Line>
std::vector<Line> cut(std::vector<Line> lines, int count)
{
    lines.resize(size_t(std::max(0, count)));
    return lines;
}

} // namespace

// ---- Invoice1 and CreditMemo1 ----

DocumentObject::DocumentObject(Ledger& ledger, Kind kind)
    : m_ledger(ledger)
    , m_kind(kind)
{}

QString DocumentObject::objectName() const
{
    // This name is passed to every ledger call and differs by kind.
    return m_kind == Kind::CreditMemo ? QStringLiteral("CreditMemo1") : QStringLiteral("Invoice1");
}

void DocumentObject::Reset()
{
    RefNumber.clear();
    CustomerFullName.clear();
    TransactionDate.clear();
    DueDate.clear();
    Memo.clear();
    TransactionFlag = false;
    ItemCount = 0;
    m_id.clear();
    m_lines.clear();
    // Options set through SetOption are dropped here and only here.
    m_options.clear();
}

void DocumentObject::LoadById(const QString& id)
{
    // The id is cleared before the ledger call, so if the load throws, the object keeps its old
    // fields but no id for Save or Delete to act on.
    m_id.clear();
    const Document d = m_ledger.loadDocument(objectName(), id);
    Reset();
    m_id = d.id;
    RefNumber = d.refNumber;
    CustomerFullName = d.customerFullName;
    TransactionDate = d.transactionDate;
    DueDate = d.dueDate;
    Memo = d.memo;
    TransactionFlag = d.transactionFlag;
    // The count follows the loaded lines, narrowed to qint16.
    ItemCount = qint16(d.lines.size());
    m_lines = d.lines;
}

Document DocumentObject::record() const
{
    Document d;
    d.id = m_id;
    d.kind = m_kind;
    d.refNumber = RefNumber;
    d.customerFullName = CustomerFullName;
    d.transactionDate = TransactionDate;
    d.dueDate = DueDate;
    d.memo = Memo;
    d.transactionFlag = TransactionFlag;
    d.lines = cut(m_lines, ItemCount);
    return d;
}

void DocumentObject::Add()
{
    // The ledger's returned id becomes the object's id, which later Save and Delete calls use.
    m_id = m_ledger.addDocument(objectName(), record(), m_options);
}

void DocumentObject::Save()
{
    // Only invoices may be saved; for a credit memo the refusal goes to the ledger with
    // kNotSupported.
    if (m_kind != Kind::Invoice)
        m_ledger.refuse(objectName(), QStringLiteral("Save"), m_id,
                        Error(kNotSupported, QStringLiteral("Save is not available for credit memos")));
    m_ledger.saveDocument(objectName(), m_id, record(), m_options);
}

void DocumentObject::Delete()
{
    m_ledger.deleteTransaction(objectName(), m_kind, m_id);
}

void DocumentObject::SetOption(const QString& option)
{
    // Accepts only "Items[n].Quantity=value" with n of 1 to 5 digits. "Items[2].Quantity= 3.5"
    // stores option (2, "3.5"): the trimmed text, not the parsed number.
    static const QRegularExpression quantity(QStringLiteral(R"(^Items\[(\d{1,5})\]\.Quantity=(.*)$)"));
    const QRegularExpressionMatch m = quantity.match(option);
    bool number = false;
    double value = 0;
    if (m.hasMatch())
        value = m.captured(2).trimmed().toDouble(&number);
    if (!number)
        m_ledger.refuse(objectName(), QStringLiteral("SetOption"), option,
                        Error(kBadOption, QStringLiteral("Option not understood: %1").arg(option)));
    if (!std::isfinite(value))
        m_ledger.refuse(objectName(), QStringLiteral("SetOption"), option,
                        Error(kOverflow, QStringLiteral("Overflow")));
    // Options build up in order, repeats included, until Reset, and go with every Add and Save.
    m_options.emplace_back(m.captured(1).toInt(), m.captured(2).trimmed());
}

ItemLine& DocumentObject::line(int n)
{
    return lineAt(m_lines, ItemCount, n);
}

const ItemLine& DocumentObject::line(int n) const
{
    // Checks the same range as the setters but never grows the list. An index in range with no
    // stored line reads as a shared empty line.
    if (n < 0 || n >= ItemCount)
        throw lineIndexError(n);
    static const ItemLine empty;
    return size_t(n) < m_lines.size() ? m_lines[size_t(n)] : empty;
}

// Each setter goes through line(n), so it throws for an index outside ItemCount and creates any
// missing lines.
void DocumentObject::ItemName(int n, const QString& value) { line(n).itemName = value; }
void DocumentObject::ItemDescription(int n, const QString& value) { line(n).description = value; }
void DocumentObject::ItemRate(int n, qint32 cents) { line(n).rate = cents; }
void DocumentObject::ItemClass(int n, const QString& value) { line(n).itemClass = value; }
void DocumentObject::ItemTaxCode(int n, const QString& value) { line(n).taxCode = value; }
QString DocumentObject::ItemName(int n) const { return line(n).itemName; }
QString DocumentObject::ItemDescription(int n) const { return line(n).description; }
qint32 DocumentObject::ItemRate(int n) const { return line(n).rate; }
QString DocumentObject::ItemClass(int n) const { return line(n).itemClass; }
QString DocumentObject::ItemTaxCode(int n) const { return line(n).taxCode; }
QString DocumentObject::ItemQuantity(int n) const { return line(n).quantity; }

// ---- JournalEntry1 ----

JournalEntryObject::JournalEntryObject(Ledger& ledger)
    : m_ledger(ledger)
{}

void JournalEntryObject::Reset()
{
    RefNumber.clear();
    TransactionDate.clear();
    DebitLineCount = 0;
    CreditLineCount = 0;
    m_id.clear();
    m_debits.clear();
    m_credits.clear();
}

// Same pattern as DocumentObject::LoadById: the id is cleared first, and fields are replaced only
// after a successful load.
void JournalEntryObject::LoadById(const QString& id)
{
    m_id.clear();
    const JournalEntry e = m_ledger.loadJournalEntry(objectName(), id);
    Reset();
    m_id = e.id;
    RefNumber = e.refNumber;
    TransactionDate = e.transactionDate;
    DebitLineCount = qint16(e.debits.size());
    CreditLineCount = qint16(e.credits.size());
    m_debits = e.debits;
    m_credits = e.credits;
}

JournalEntry JournalEntryObject::record() const
{
    JournalEntry e;
    e.id = m_id;
    e.refNumber = RefNumber;
    e.transactionDate = TransactionDate;
    e.debits = cut(m_debits, DebitLineCount);
    // Debits and credits are cut independently, each to its own count.
    e.credits = cut(m_credits, CreditLineCount);
    return e;
}

void JournalEntryObject::Add()
{
    m_id = m_ledger.addJournalEntry(objectName(), record());
}

void JournalEntryObject::Save()
{
    // Journal entries can only be added or deleted; Save always goes to refuse.
    m_ledger.refuse(objectName(), QStringLiteral("Save"), m_id,
                    Error(kNotSupported, QStringLiteral("Save is not available for journal entries")));
}

void JournalEntryObject::Delete()
{
    m_ledger.deleteTransaction(objectName(), Kind::JournalEntry, m_id);
}

JournalLine& JournalEntryObject::debit(int n)
{
    return lineAt(m_debits, DebitLineCount, n);
}

JournalLine& JournalEntryObject::credit(int n)
{
    return lineAt(m_credits, CreditLineCount, n);
}

// Debit and credit lines grow and are range-checked separately, against DebitLineCount and
// CreditLineCount.
void JournalEntryObject::DebitAccount(int n, const QString& value) { debit(n).account = value; }
void JournalEntryObject::DebitAmount(int n, qint32 cents) { debit(n).amount = cents; }
void JournalEntryObject::DebitLineMemo(int n, const QString& value) { debit(n).memo = value; }
void JournalEntryObject::DebitEntity(int n, const QString& value) { debit(n).entity = value; }
void JournalEntryObject::DebitClass(int n, const QString& value) { debit(n).lineClass = value; }
void JournalEntryObject::CreditAccount(int n, const QString& value) { credit(n).account = value; }
void JournalEntryObject::CreditAmount(int n, qint32 cents) { credit(n).amount = cents; }
void JournalEntryObject::CreditLineMemo(int n, const QString& value) { credit(n).memo = value; }
void JournalEntryObject::CreditEntity(int n, const QString& value) { credit(n).entity = value; }
void JournalEntryObject::CreditClass(int n, const QString& value) { credit(n).lineClass = value; }

// ---- ReceivePayment1 ----

ReceivePaymentObject::ReceivePaymentObject(Ledger& ledger)
    : m_ledger(ledger)
{}

void ReceivePaymentObject::Reset()
{
    CustomerName.clear();
    TransactionDate.clear();
    Amount = 0;
    Memo.clear();
    PaymentFlag = 0;
    RefNumber.clear();
    m_id.clear();
}

void ReceivePaymentObject::LoadById(const QString& id)
{
    m_id.clear();
    const Payment p = m_ledger.loadPayment(objectName(), id);
    Reset();
    m_id = p.id;
    CustomerName = p.customerName;
    TransactionDate = p.transactionDate;
    Amount = p.amount;
    Memo = p.memo;
    PaymentFlag = p.paymentFlag;
    RefNumber = p.refNumber;
}

Payment ReceivePaymentObject::record() const
{
    // Aggregate initialization is positional, so this order must match Payment's member order.
    return Payment{m_id, CustomerName, TransactionDate, Amount, Memo, PaymentFlag, RefNumber};
}

void ReceivePaymentObject::Add()
{
    m_id = m_ledger.addPayment(objectName(), record());
}

void ReceivePaymentObject::Save()
{
    // Payments can only be added or deleted; Save always goes to refuse.
    m_ledger.refuse(objectName(), QStringLiteral("Save"), m_id,
                    Error(kNotSupported, QStringLiteral("Save is not available for payments")));
}

void ReceivePaymentObject::Delete()
{
    m_ledger.deleteTransaction(objectName(), Kind::Payment, m_id);
}

// ---- Customer1 ----

CustomerObject::CustomerObject(Ledger& ledger)
    : m_ledger(ledger)
{}

void CustomerObject::Reset()
{
    Name.clear();
    ParentName.clear();
    BillingAddress.clear();
    Contact.clear();
    Phone.clear();
    Email.clear();
    // Clearing the loaded name means a Save after Reset passes an empty old name.
    m_loadedFullName.clear();
}

void CustomerObject::LoadByName(const QString& fullName)
{
    // Cleared first so that a failed load leaves no old name for Save to use.
    m_loadedFullName.clear();
    const Customer c = m_ledger.loadCustomer(objectName(), fullName);
    Reset();
    Name = c.name;
    ParentName = c.parentName;
    BillingAddress = c.billingAddress;
    Contact = c.contact;
    Phone = c.phone;
    Email = c.email;
    m_loadedFullName = c.fullName();
}

Customer CustomerObject::record() const
{
    return Customer{Name, ParentName, BillingAddress, Contact, Phone, Email};
}

void CustomerObject::Add()
{
    // Add does not set m_loadedFullName, so a Save after Add passes whatever name was loaded
    // earlier, or an empty one.
    m_ledger.addCustomer(objectName(), record());
}

void CustomerObject::Save()
{
    // Passes the full name the customer was loaded under along with the new record, so Name or
    // ParentName may change in the same call.
    m_ledger.saveCustomer(objectName(), m_loadedFullName, record());
    // Runs only once saveCustomer returns. The new full name becomes the one later Saves refer to.
    m_loadedFullName = record().fullName();
}

// ---- the kit ----

Kit::Kit(Ledger& ledger)
    : Invoice1(ledger, Kind::Invoice)
    , CreditMemo1(ledger, Kind::CreditMemo)
    , JournalEntry1(ledger)
    , ReceivePayment1(ledger)
    , Customer1(ledger)
    , m_ledger(ledger)
{}

} // namespace platform::accounting
