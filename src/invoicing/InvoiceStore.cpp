/*
 * Implements the invoice, line and payment operations on the Invoice, InvoiceItems and
 * InvoicePayments tables, the tmpInvoiceList work list, and the two QuickBooks deletion queues.
 * Each writer opens a db::Transaction and commits only at its end, so a thrown db::Error or an
 * early return leaves its writes uncommitted. Shared helpers decide which values bind as NULL, and
 * the row mappers and column lists keep reads consistent. The generator's calls depend on order:
 * fillWorkList must run before takeNextReusableInvoice or listedInvoices can find anything, and
 * deleteSurplusInvoices removes whatever is still listed. Payments move Invoice.Paid in the same
 * transaction, and balances are judged in whole cents.
 */
#include "invoicing/InvoiceStore.h"

#include "core/Globals.h"
#include "platform/TextFormat.h"
#include "platform/db/Database.h"

#include <algorithm>
#include <cmath>

namespace invoicing {

namespace {

// Qt binds a null text as NULL; these columns keep the empty text.
QString exactly(const QString& text)
{
    // For example, a default-constructed uom is bound as '' so the column never gets NULL from it.
    return text.isNull() ? QStringLiteral("") : text;
}

QVariant orNull(const QDate& date)
{
    // An invalid (default) date binds NULL.
    return date.isValid() ? QVariant(date) : QVariant();
}

QVariant orNull(qint64 id)
{
    // Id 0 stands for "none" and binds NULL, so a tour or customer id of 0 is never stored.
    return id != 0 ? QVariant(id) : QVariant();
}

QDateTime now()
{
    const QDateTime t = QDateTime::currentDateTime();
    // Milliseconds are dropped so stored stamps are whole seconds; for example, 14:03:27.815 is
    // stored as 14:03:27.
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute(), t.time().second()));
}

// Reads by column name, so the SELECT must include every column named here; kInvoiceColumns is
// that list.
Invoice invoiceFrom(const db::Row& r)
{
    Invoice i;
    i.id = r.integer("ID");
    i.tourId = r.integer("TourID");
    i.customerId = r.integer("CustomerID");
    i.invoiceDate = r.date("InvoiceDate");
    i.dueDate = r.date("DueDate");
    i.subTotal = r.number("SubTotal");
    i.tax = r.number("Tax");
    i.invoiceTotal = r.number("InvoiceTotal");
    i.paid = r.number("Paid");
    i.type = r.text("Type");
    i.notes = r.text("Notes");
    i.enteredBy = r.text("EnteredBy");
    i.enteredDate = r.dateTime("EnteredDate");
    i.needsUpdated = r.text("NeedsUpdated");
    i.qbid = r.text("QBID");
    i.gjqbid = r.text("GJQBID");
    return i;
}

Payment paymentFrom(const db::Row& r)
{
    Payment p;
    p.id = r.integer("ID");
    p.invoiceId = r.integer("InvoiceID");
    p.paymentDate = r.date("PaymentDate");
    p.amount = r.number("Amount");
    p.paymentMethod = r.text("PaymentMethod");
    p.note = r.text("Note");
    p.enteredBy = r.text("EnteredBy");
    p.enteredDate = r.dateTime("EnteredDate");
    p.qbid = r.text("QBID");
    return p;
}

const QString kInvoiceColumns = QStringLiteral(
    "ID, TourID, CustomerID, InvoiceDate, DueDate, SubTotal, Tax, InvoiceTotal, Paid, Type, Notes, "
    "EnteredBy, EnteredDate, NeedsUpdated, QBID, GJQBID");

const QString kPaymentColumns =
    QStringLiteral("ID, InvoiceID, PaymentDate, Amount, PaymentMethod, Note, EnteredBy, EnteredDate, QBID");

const QStringList& lineColumnNames()
{
    // These 18 names must stay in the same order as the values appendLineRows pushes for each row;
    // change both together.
    static const QStringList names{
        "InvoiceID", "Row",   "TourID",  "Qty1", "Qty2",       "UoM",  "Description", "Rate",      "PriceExt",
        "BusID",     "Other", "BusType", "Acct", "OrderField", "Type", "Taxable",     "StartDate", "EndDate"};
    return names;
}

// The lines' rows in the table's physical order, numbered 1 to n, carrying
// the invoice's tour and type.
void appendLineRows(std::vector<db::Params>& rows, qint64 invoiceId, qint64 tourId, const QString& type,
                    const std::vector<InvoiceItem>& lines)
{
    // The counter restarts on each call, so each invoice's lines are numbered from 1; three lines
    // become Rows 1, 2 and 3. Rate and PriceExt are rounded to cents, a missing bus binds NULL,
    // and Taxable is bound as 1 or 0.
    int row = 0;
    for (const InvoiceItem& l : lines)
        rows.push_back({invoiceId, ++row, orNull(tourId), l.qty1, l.qty2, exactly(l.uom),
                        exactly(l.description), platform::RoundCents(l.rate),
                        platform::RoundCents(l.priceExt), l.busId ? QVariant(*l.busId) : QVariant(),
                        exactly(l.other), exactly(l.busType), exactly(l.acct), l.orderField, exactly(type),
                        l.taxable ? 1 : 0, orNull(l.startDate), orNull(l.endDate)});
}

// The lines in one statement.
void insertLines(qint64 invoiceId, qint64 tourId, const QString& type, const std::vector<InvoiceItem>& lines)
{
    std::vector<db::Params> rows;
    appendLineRows(rows, invoiceId, tourId, type, lines);
    // All lines of the invoice go in through a single insertRows call rather than one INSERT per
    // line.
    db::insertRows("InvoiceItems", lineColumnNames(), rows);
}

// Carries two placeholders (tourId, type). Each statement below uses it once, so those two values
// are all it binds.
const QString kListed =
    QStringLiteral("(SELECT InvoiceID FROM tmpInvoiceList WHERE TourID = ? AND Type = ?)");

} // namespace

const QStringList& paymentMethods()
{
    static const QStringList methods{"Cash", "Check", "Visa", "MC", "AmEx", "Disc", "Other"};
    return methods;
}

// ---- invoices and their lines

qint64 addInvoice(const Invoice& invoice, const std::vector<InvoiceItem>& lines)
{
    // If insertLines throws, the new Invoice row is not committed either.
    db::Transaction t;
    // Paid is written as 0.0 whatever invoice.paid holds. Type and Notes bind as given, so a null
    // notes string stores NULL.
    const qint64 id = db::insert("Invoice", {{"TourID", orNull(invoice.tourId)},
                                             {"CustomerID", orNull(invoice.customerId)},
                                             {"InvoiceDate", orNull(invoice.invoiceDate)},
                                             {"DueDate", orNull(invoice.dueDate)},
                                             {"SubTotal", invoice.subTotal},
                                             {"Tax", invoice.tax},
                                             {"InvoiceTotal", invoice.invoiceTotal},
                                             {"Paid", 0.0},
                                             {"Type", invoice.type},
                                             {"Notes", invoice.notes},
                                             {"EnteredBy", gUsername},
                                             {"EnteredDate", now()}});
    insertLines(id, invoice.tourId, invoice.type, lines);
    t.commit();
    return id;
}

bool rewriteInvoice(const Invoice& invoice, const std::vector<InvoiceItem>& lines, Stamp stamp)
{
    db::Transaction t;
    // The params below must follow the placeholders in this exact order.
    QString sql =
        QStringLiteral("UPDATE Invoice SET TourID = ?, CustomerID = ?, InvoiceDate = ?, DueDate = ?, "
                       "SubTotal = ?, Tax = ?, InvoiceTotal = ?, Type = ?, Notes = ?, NeedsUpdated = ?");
    db::Params params{orNull(invoice.tourId),
                      orNull(invoice.customerId),
                      orNull(invoice.invoiceDate),
                      orNull(invoice.dueDate),
                      invoice.subTotal,
                      invoice.tax,
                      invoice.invoiceTotal,
                      invoice.type,
                      invoice.notes,
                      kNeedsUpdated};
    // The two stamp columns are appended before the WHERE, so the ID pushed last still matches the
    // final placeholder.
    if (stamp == Stamp::Renew) {
        sql += QStringLiteral(", EnteredBy = ?, EnteredDate = ?");
        params.push_back(gUsername);
        params.push_back(now());
    }
    sql += QStringLiteral(" WHERE ID = ?");
    params.push_back(invoice.id);
    // No row updated means no such invoice. Returning before commit leaves the lines untouched as
    // well.
    if (db::execute(sql, std::move(params)) == 0)
        return false;
    // The lines are replaced, not merged, so a shorter list drops the extra old rows and numbering
    // starts again at 1.
    db::execute(QStringLiteral("DELETE FROM InvoiceItems WHERE InvoiceID = ?"), {invoice.id});
    insertLines(invoice.id, invoice.tourId, invoice.type, lines);
    t.commit();
    return true;
}

void deleteGeneratedLines(qint64 tourId, const QString& type)
{
    // Filters on the lines' own TourID and Type, with no join to Invoice. The invoice rows
    // themselves stay.
    db::execute(QStringLiteral("DELETE FROM InvoiceItems WHERE TourID = ? AND Type = ?"), {tourId, type});
}

void deleteInvoice(qint64 invoiceId)
{
    db::Transaction t;
    // The queue row must be copied before the Invoice row is deleted. QBID <> '' is not true for
    // NULL, so unsent invoices with a NULL QBID are not queued either.
    db::execute(QStringLiteral("INSERT INTO QBInvoicesToBeDeleted (InvoiceID, QBID, GJQBID) "
                               "SELECT ID, QBID, GJQBID FROM Invoice WHERE ID = ? AND QBID <> ''"),
                {invoiceId});
    db::execute(QStringLiteral("DELETE FROM Invoice WHERE ID = ?"), {invoiceId});
    db::execute(QStringLiteral("DELETE FROM InvoiceItems WHERE InvoiceID = ?"), {invoiceId});
    db::execute(QStringLiteral("DELETE FROM InvoicePayments WHERE InvoiceID = ?"), {invoiceId});
    t.commit();
}

std::optional<Invoice> invoice(qint64 invoiceId)
{
    // No row yields nullopt rather than a default Invoice.
    const auto r = db::selectFirst(QStringLiteral("SELECT %1 FROM Invoice WHERE ID = ?").arg(kInvoiceColumns),
                                   {invoiceId});
    if (!r)
        return std::nullopt;
    return invoiceFrom(*r);
}

std::vector<Invoice> invoicesOfTour(qint64 tourId)
{
    std::vector<Invoice> out;
    // The ID tie-break keeps invoices with the same date in a stable order.
    for (const db::Row& r :
         db::select(QStringLiteral("SELECT %1 FROM Invoice WHERE TourID = ? ORDER BY InvoiceDate, ID")
                        .arg(kInvoiceColumns),
                    {tourId}))
        out.push_back(invoiceFrom(r));
    return out;
}

std::vector<InvoiceItem> invoiceLines(qint64 invoiceId)
{
    std::vector<InvoiceItem> out;
    for (const db::Row& r : db::select(
             QStringLiteral("SELECT InvoiceID, Row, TourID, Qty1, Qty2, UoM, Description, Rate, PriceExt, "
                            "BusID, Other, BusType, Acct, OrderField, Type, Taxable, StartDate, EndDate "
                            "FROM InvoiceItems WHERE InvoiceID = ? ORDER BY Row"),
             {invoiceId})) {
        InvoiceItem l;
        l.invoiceId = r.integer("InvoiceID");
        l.row = int(r.integer("Row"));
        l.tourId = r.integer("TourID");
        l.qty1 = r.number("Qty1");
        l.qty2 = r.number("Qty2");
        l.uom = r.text("UoM");
        l.description = r.text("Description");
        l.rate = r.number("Rate");
        l.priceExt = r.number("PriceExt");
        // A NULL BusID leaves busId empty rather than setting it to 0.
        if (!r.isNull("BusID"))
            l.busId = r.integer("BusID");
        l.other = r.text("Other");
        l.busType = r.text("BusType");
        l.acct = r.text("Acct");
        l.orderField = int(r.integer("OrderField"));
        l.type = r.text("Type");
        l.taxable = r.flag("Taxable");
        l.startDate = r.date("StartDate");
        l.endDate = r.date("EndDate");
        out.push_back(std::move(l));
    }
    return out;
}

// ---- the generator's work list

void fillWorkList(qint64 tourId, const QString& type)
{
    db::Transaction t;
    // Clearing first keeps a rerun from listing an invoice twice. Rows for other tours or types
    // are untouched.
    db::execute(QStringLiteral("DELETE FROM tmpInvoiceList WHERE TourID = ? AND Type = ?"), {tourId, type});
    db::execute(QStringLiteral("INSERT INTO tmpInvoiceList (InvoiceID, TourID, Type) "
                               "SELECT ID, TourID, Type FROM Invoice WHERE TourID = ? AND Type = ?"),
                {tourId, type});
    t.commit();
}

std::optional<qint64> takeNextReusableInvoice(qint64 tourId, const QString& type)
{
    db::Transaction t;
    // MIN over no rows still returns one NULL value, hence the isNull test rather than a row
    // check.
    const QVariant next =
        db::scalar(QStringLiteral("SELECT MIN(InvoiceID) FROM tmpInvoiceList WHERE TourID = ? AND Type = ?"),
                   {tourId, type});
    if (next.isNull()) {
        t.commit(); // nothing written; leaving uncommitted would roll back the caller's run
        return std::nullopt;
    }
    const qint64 id = next.toLongLong();
    // Only the taken number is removed, so successive calls walk upward: with 12, 15 and 20
    // listed, the calls return 12, 15, 20 and then nothing.
    db::execute(QStringLiteral("DELETE FROM tmpInvoiceList WHERE TourID = ? AND Type = ? AND InvoiceID = ?"),
                {tourId, type, id});
    t.commit();
    return id;
}

std::vector<qint64> deleteSurplusInvoices(qint64 tourId, const QString& type)
{
    db::Transaction t;
    // The same two values serve every statement below, each of which has exactly the two
    // placeholders of kListed.
    const db::Params listed{tourId, type};
    std::vector<qint64> ids;
    // The numbers are read before anything is deleted, because the list is emptied at the end and
    // this is the only record of what was removed.
    for (const db::Row& r : db::select(
             QStringLiteral("SELECT DISTINCT InvoiceID FROM tmpInvoiceList WHERE TourID = ? AND Type = ? "
                            "ORDER BY InvoiceID"),
             listed))
        ids.push_back(r.integer("InvoiceID"));
    if (!ids.empty()) {
        // Queued before the Invoice delete, since the SELECT reads those rows. COALESCE stores a
        // NULL GJQBID as ''.
        db::execute(QStringLiteral("INSERT INTO QBInvoicesToBeDeleted (InvoiceID, QBID, GJQBID) "
                                   "SELECT ID, QBID, COALESCE(GJQBID, '') FROM Invoice "
                                   "WHERE ID IN %1 AND QBID <> '' ORDER BY ID")
                        .arg(kListed),
                    listed);
        db::execute(QStringLiteral("DELETE FROM Invoice WHERE ID IN %1").arg(kListed), listed);
        // Lines are matched through the work list, not through Invoice, so this still finds them
        // after the invoices are gone.
        db::execute(QStringLiteral("DELETE FROM InvoiceItems WHERE InvoiceID IN %1").arg(kListed), listed);
        // Payments are queued before their rows are deleted; unsent ones (QBID '' or NULL) are not
        // queued.
        db::execute(QStringLiteral("INSERT INTO QBPaymentsToBeDeleted (PaymentID, QBID) "
                                   "SELECT ID, QBID FROM InvoicePayments "
                                   "WHERE InvoiceID IN %1 AND QBID <> '' ORDER BY ID")
                        .arg(kListed),
                    listed);
        db::execute(QStringLiteral("DELETE FROM InvoicePayments WHERE InvoiceID IN %1").arg(kListed), listed);
    }
    // Runs even when nothing was listed, leaving the tour's list for this type empty in every
    // case.
    db::execute(QStringLiteral("DELETE FROM tmpInvoiceList WHERE TourID = ? AND Type = ?"), listed);
    t.commit();
    return ids;
}

SurplusListing listSurplusInvoices(qint64 tourId, const QString& type)
{
    // Read-only, with no transaction. It reads the same kListed set that deleteSurplusInvoices
    // would delete.
    const db::Params listed{tourId, type};
    SurplusListing out;
    for (const db::Row& r : db::select(
             QStringLiteral("SELECT ID, InvoiceDate, InvoiceTotal FROM Invoice WHERE ID IN %1 ORDER BY ID")
                 .arg(kListed),
             listed)) {
        Invoice i;
        i.id = r.integer("ID");
        i.invoiceDate = r.date("InvoiceDate");
        i.invoiceTotal = r.number("InvoiceTotal");
        out.invoices.push_back(std::move(i));
    }
    for (const db::Row& r : db::select(
             QStringLiteral(
                 "SELECT ID, InvoiceID, PaymentDate, Amount FROM InvoicePayments WHERE InvoiceID IN %1 "
                 "ORDER BY ID")
                 .arg(kListed),
             listed)) {
        Payment p;
        p.id = r.integer("ID");
        p.invoiceId = r.integer("InvoiceID");
        p.paymentDate = r.date("PaymentDate");
        p.amount = r.number("Amount");
        out.payments.push_back(std::move(p));
    }
    return out;
}

// ---- a generator run's invoices, all at once

namespace {

QString marks(size_t count)
{
    // Builds one placeholder per value: 3 gives "?, ?, ?". Zero gives an empty string, and the
    // callers here return before reaching it with no ids.
    return count == 0 ? QString()
                      : QStringLiteral("?, ").repeated(qsizetype(count) - 1) + QStringLiteral("?");
}

db::Params idParams(const std::vector<qint64>& ids)
{
    // One bound value per id, in the same order as the placeholders from marks.
    return db::Params(ids.begin(), ids.end());
}

// Must equal both the number of casts in the row template and the number of values pushed per
// invoice in rewriteChunk.
constexpr int kRewriteColumns = 13;

// The rewritten invoices' new values in as few UPDATEs as the engine's limit
// on bound values allows, each read from a VALUES list (its columns
// column1..column13 on both engines, typed by the casts).
void rewriteChunk(const std::vector<const Invoice*>& invoices, const QDateTime& stamp);

void rewriteAll(const std::vector<const Invoice*>& invoices, const QDateTime& stamp)
{
    // Invoices per UPDATE, rounded down. Were the limit 999, a chunk would hold 76 invoices (988
    // values).
    const size_t most = size_t(db::kMostBoundValues / kRewriteColumns);
    for (size_t from = 0; from < invoices.size(); from += most) {
        const auto first = invoices.begin() + qsizetype(from);
        // The last chunk takes the remainder; 200 invoices in chunks of 76 become 76, 76 and 48.
        rewriteChunk({first, first + qsizetype(std::min(most, invoices.size() - from))}, stamp);
    }
}

void rewriteChunk(const std::vector<const Invoice*>& invoices, const QDateTime& stamp)
{
    if (invoices.empty())
        return;
    // One row template, repeated per invoice. Its column order (id first, stamp last) must match
    // the values pushed below and the columnN mapping in the UPDATE.
    const QString row = db::gConn().scriptText(QStringLiteral(
        "(CAST(? AS BIGINT), CAST(? AS BIGINT), CAST(? AS BIGINT), CAST(? AS @DATE@), CAST(? AS @DATE@), "
        "CAST(? AS DOUBLE PRECISION), CAST(? AS DOUBLE PRECISION), CAST(? AS DOUBLE PRECISION), "
        "CAST(? AS VARCHAR(50)), CAST(? AS TEXT), CAST(? AS VARCHAR(10)), CAST(? AS VARCHAR(50)), "
        "CAST(? AS @DATETIME@))"));
    QStringList rows;
    db::Params params;
    std::vector<qint64> ids;
    for (const Invoice* i : invoices) {
        rows << row;
        params.insert(params.end(), {i->id, orNull(i->tourId), orNull(i->customerId), orNull(i->invoiceDate),
                                     orNull(i->dueDate), i->subTotal, i->tax, i->invoiceTotal, i->type,
                                     i->notes, kNeedsUpdated, gUsername, stamp});
        ids.push_back(i->id);
    }
    // Each VALUES row is joined to its invoice by ID. Paid, QBID and GJQBID are not in the SET, so
    // they keep their values.
    const int changed = db::execute(
        QStringLiteral(
            "UPDATE Invoice SET TourID = v.column2, CustomerID = v.column3, InvoiceDate = v.column4, "
            "DueDate = v.column5, SubTotal = v.column6, Tax = v.column7, InvoiceTotal = v.column8, "
            "Type = v.column9, Notes = v.column10, NeedsUpdated = v.column11, EnteredBy = v.column12, "
            "EnteredDate = v.column13 FROM (VALUES %1) AS v WHERE Invoice.ID = v.column1")
            .arg(rows.join(QStringLiteral(", "))),
        std::move(params));
    // Fewer changed rows than invoices means some number has vanished. A re-select finds which,
    // and the throw leaves the transaction uncommitted. With 12, 15 and 20 and 15 gone, changed is
    // 2 and the message names 15; if none is actually missing, it names 0.
    if (changed != int(invoices.size())) {
        std::vector<qint64> missing = ids;
        for (const db::Row& r :
             db::select(QStringLiteral("SELECT ID FROM Invoice WHERE ID IN (%1)").arg(marks(ids.size())),
                        idParams(ids)))
            missing.erase(std::remove(missing.begin(), missing.end(), r.integer("ID")), missing.end());
        throw db::Error(
            {}, QStringLiteral("Invoice %1 no longer exists.").arg(missing.empty() ? 0 : missing.front()));
    }
    // Removes the rewritten invoices' old lines; storeRunInvoices inserts the new ones after every
    // invoice has a number.
    db::execute(QStringLiteral("DELETE FROM InvoiceItems WHERE InvoiceID IN (%1)").arg(marks(ids.size())),
                idParams(ids));
}

} // namespace

std::vector<qint64> listedInvoices(qint64 tourId, const QString& type)
{
    std::vector<qint64> ids;
    // DISTINCT collapses repeated rows of one invoice; nothing is removed from the list here.
    for (const db::Row& r : db::select(
             QStringLiteral("SELECT DISTINCT InvoiceID FROM tmpInvoiceList WHERE TourID = ? AND Type = ? "
                            "ORDER BY InvoiceID"),
             {tourId, type}))
        ids.push_back(r.integer("InvoiceID"));
    return ids;
}

void takeListedInvoices(qint64 tourId, const QString& type, const std::vector<qint64>& ids)
{
    if (ids.empty())
        return;
    // tourId and type come first, then the ids, in the order of the placeholders in the statement.
    db::Params params{tourId, type};
    params.insert(params.end(), ids.begin(), ids.end());
    db::execute(
        QStringLiteral("DELETE FROM tmpInvoiceList WHERE TourID = ? AND Type = ? AND InvoiceID IN (%1)")
            .arg(marks(ids.size())),
        std::move(params));
}

void storeRunInvoices(std::vector<InvoiceWithLines>& invoices)
{
    // One transaction covers the rewrites, the inserts and the lines. The shared stamp gives every
    // invoice of the run the same EnteredDate.
    db::Transaction t;
    const QDateTime stamp = now();
    std::vector<const Invoice*> rewritten;
    std::vector<Invoice*> added;
    // An id of 0 marks an invoice to be added; any other id is rewritten.
    for (InvoiceWithLines& w : invoices) {
        if (w.invoice.id != 0)
            rewritten.push_back(&w.invoice);
        else
            added.push_back(&w.invoice);
    }
    // Rewrites go first; rewriteChunk deletes those invoices' old lines before the new lines below
    // are inserted.
    rewriteAll(rewritten, stamp);

    std::vector<db::Params> rows;
    for (const Invoice* i : added)
        rows.push_back({orNull(i->tourId), orNull(i->customerId), orNull(i->invoiceDate), orNull(i->dueDate),
                        i->subTotal, i->tax, i->invoiceTotal, 0.0, i->type, i->notes, gUsername, stamp});
    // ids[k] is paired with added[k], so the numbers insertRows returns are used in the order the
    // rows were given.
    const std::vector<qint64> ids =
        db::insertRows("Invoice",
                       {"TourID", "CustomerID", "InvoiceDate", "DueDate", "SubTotal", "Tax", "InvoiceTotal",
                        "Paid", "Type", "Notes", "EnteredBy", "EnteredDate"},
                       rows, true);
    // Writes the new numbers back into the caller's vector, so the caller sees them and the line
    // rows below carry them.
    for (size_t k = 0; k < added.size(); ++k)
        added[k]->id = ids[k];

    std::vector<db::Params> lines;
    // An invoice with no lines pointer gets no lines. A rewritten one is then left with none,
    // because its old lines were already deleted.
    for (const InvoiceWithLines& w : invoices)
        if (w.lines)
            appendLineRows(lines, w.invoice.id, w.invoice.tourId, w.invoice.type, *w.lines);
    // Every line of the run goes in through one insertRows call.
    db::insertRows("InvoiceItems", lineColumnNames(), lines);
    t.commit();
}

// ---- payments

double centBalance(double balance)
{
    const double cents = platform::RoundCents(balance);
    // -0.0 compares equal to 0, so a tiny negative remainder is returned as +0.0.
    return cents == 0 ? 0.0 : cents; // no "-0"
}

bool isOpenBalance(double balance)
{
    // A floating remainder such as 1e-12 rounds to 0, so the invoice counts as settled.
    return centBalance(balance) != 0;
}

qint64 addPayment(const Payment& payment)
{
    db::Transaction t;
    // The amount is stored as given, not rounded. PaymentMethod and Note store '' rather than
    // NULL.
    const qint64 id = db::insert("InvoicePayments", {{"InvoiceID", payment.invoiceId},
                                                     {"PaymentDate", orNull(payment.paymentDate)},
                                                     {"Amount", payment.amount},
                                                     {"PaymentMethod", exactly(payment.paymentMethod)},
                                                     {"Note", exactly(payment.note)},
                                                     {"EnteredBy", gUsername},
                                                     {"EnteredDate", now()}});
    // COALESCE lets the first payment on a NULL Paid set it to the amount instead of leaving NULL.
    // A missing invoice throws, and the inserted payment is rolled back with it.
    if (db::execute(QStringLiteral("UPDATE Invoice SET Paid = COALESCE(Paid, 0) + ? WHERE ID = ?"),
                    {payment.amount, payment.invoiceId}) == 0)
        throw db::Error({}, QStringLiteral("Invoice %1 no longer exists.").arg(payment.invoiceId));
    t.commit();
    return id;
}

bool deletePayment(qint64 paymentId)
{
    db::Transaction t;
    // Reads the stored amount, so Paid drops by exactly what was recorded, whatever a screen
    // shows.
    const auto p = db::selectFirst(
        QStringLiteral("SELECT InvoiceID, Amount FROM InvoicePayments WHERE ID = ?"), {paymentId});
    // The return comes before any write, so the uncommitted transaction changes nothing.
    if (!p)
        return false;
    db::execute(QStringLiteral("UPDATE Invoice SET Paid = COALESCE(Paid, 0) - ? WHERE ID = ?"),
                {p->number("Amount"), p->integer("InvoiceID")});
    // Queued before the delete, since the SELECT reads the payment row itself.
    db::execute(QStringLiteral("INSERT INTO QBPaymentsToBeDeleted (PaymentID, QBID) "
                               "SELECT ID, QBID FROM InvoicePayments WHERE ID = ? AND QBID <> ''"),
                {paymentId});
    db::execute(QStringLiteral("DELETE FROM InvoicePayments WHERE ID = ?"), {paymentId});
    t.commit();
    return true;
}

std::vector<Payment> paymentsOfTour(qint64 tourId)
{
    std::vector<Payment> out;
    // Matches through Invoice.TourID, so it takes payments of every invoice of the tour, whatever
    // its type.
    for (const db::Row& r : db::select(QStringLiteral("SELECT %1 FROM InvoicePayments WHERE InvoiceID IN "
                                                      "(SELECT ID FROM Invoice WHERE TourID = ?) "
                                                      "ORDER BY PaymentDate, InvoiceID, ID")
                                           .arg(kPaymentColumns),
                                       {tourId}))
        out.push_back(paymentFrom(r));
    return out;
}

std::vector<qint64> openInvoiceIds(qint64 customerId)
{
    // Half a cent either way is a settled balance; the same on both engines.
    std::vector<qint64> out;
    // NULL totals or payments count as 0. For example, total 100 with 99.996 paid leaves 0.004 and
    // is settled, while 99.99 paid leaves 0.01 and is open. ABS also makes an overpaid invoice
    // open.
    for (const db::Row& r :
         db::select(QStringLiteral("SELECT ID FROM Invoice WHERE CustomerID = ? "
                                   "AND ABS(COALESCE(InvoiceTotal, 0) - COALESCE(Paid, 0)) "
                                   ">= 0.005 ORDER BY ID"),
                    {customerId})) {
        out.push_back(r.integer("ID"));
    }
    return out;
}

double invoiceBalance(qint64 invoiceId)
{
    const QVariant v = db::scalar(
        QStringLiteral("SELECT COALESCE(InvoiceTotal, 0) - COALESCE(Paid, 0) FROM Invoice WHERE ID = ?"),
        {invoiceId});
    // An invalid value (no such invoice) returns 0.0, the same as a settled invoice.
    return v.isValid() ? centBalance(v.toDouble()) : 0.0;
}

} // namespace invoicing
