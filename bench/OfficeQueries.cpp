/*
 * Supplies the raw statements that the office scenarios time beside the system's own operations.
 * readAll prepares a forward-only query on the global connection, binds each parameter through the
 * connection's conversion and converts every column of every row to text. The read helpers are
 * only sequences of readAll calls. TourWrite converts a tour save into bound values in its
 * constructor, so that its run executes only statements, inside one transaction. DailyRewrite
 * holds bills computed beforehand and rewrites the tour's Daily invoices in its run.
 */
#include "OfficeQueries.h"

#include "core/DateProcedures.h"
#include "platform/TextFormat.h"
#include "platform/db/Database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <stdexcept>

namespace bench {

namespace {

// Summing the text sizes into a global gives the conversions an effect the optimiser must keep.
qsizetype g_sink = 0; // keeps the reads from being optimised away

const QString kInvoiceColumns =
    QStringLiteral("ID, TourID, CustomerID, InvoiceDate, DueDate, SubTotal, Tax, InvoiceTotal, Paid, Type, "
                   "Notes, EnteredBy, EnteredDate, NeedsUpdated, QBID, GJQBID");
const QString kPaymentColumns =
    QStringLiteral("ID, InvoiceID, PaymentDate, Amount, PaymentMethod, Note, EnteredBy, EnteredDate, QBID");

} // namespace

void readAll(const QString& sql, const std::vector<QVariant>& params)
{
    QSqlQuery q(db::gConn().database());
    // Forward-only lets the driver skip keeping rows for backward moves.
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant& p : params)
        q.addBindValue(db::gConn().toDb(p));
    // Errors throw, which main reports as a failed scenario.
    if (!q.exec())
        throw std::runtime_error(q.lastError().text().toStdString());
    const int columns = q.record().count();
    while (q.next())
        for (int i = 0; i < columns; ++i)
            g_sink += q.value(i).toString().size();
}

qint64 tourWithLines(int lines)
{
    // HAVING COUNT(*) = ? finds tours with exactly that many lines, and ORDER BY TourID LIMIT 1
    // takes the lowest id, so every run picks the same tour. No match gives an invalid QVariant.
    const QVariant id = db::scalar(
        "SELECT TourID FROM TourItems GROUP BY TourID HAVING COUNT(*) = ? ORDER BY TourID LIMIT 1", {lines});
    if (!id.isValid())
        throw std::runtime_error("the office has no tour of " + std::to_string(lines) + " lines");
    return id.toLongLong();
}

void readTourEditorLists()
{
    readAll("SELECT State FROM State ORDER BY State");
    // UPPER gives case-insensitive name order, and NULLS FIRST fixes where null names go on both
    // SQLite and PostgreSQL, whose defaults differ.
    readAll("SELECT ID, Name FROM Customer ORDER BY UPPER(Name) NULLS FIRST, ID");
    readAll("SELECT Status FROM TourStatus ORDER BY Status");
    readAll("SELECT ID, Name, Lease, CommAmount, CommPercent FROM Bus WHERE Inactive = 0 "
            "ORDER BY UPPER(Name) NULLS FIRST, ID");
    readAll("SELECT ID, Name FROM Driver WHERE Inactive = 0 ORDER BY UPPER(Name) NULLS FIRST, ID");
    readAll("SELECT Customer.Name AS CustomerName, Tour.ID, Tour.TourName FROM Tour "
            "LEFT JOIN Customer ON Tour.CustomerID = Customer.ID "
            "ORDER BY UPPER(Customer.Name) NULLS FIRST, UPPER(Tour.TourName) NULLS FIRST, Tour.ID");
}

void readTourInvoicesAndPayments(qint64 tourId)
{
    readAll("SELECT " + kInvoiceColumns + " FROM Invoice WHERE TourID = ? ORDER BY InvoiceDate, ID",
            {tourId});
    // The subquery reaches the payments of all the tour's invoices in a single statement.
    readAll("SELECT " + kPaymentColumns +
                " FROM InvoicePayments WHERE InvoiceID IN (SELECT ID FROM Invoice WHERE TourID = ?) "
                "ORDER BY PaymentDate, InvoiceID, ID",
            {tourId});
}

void readTour(qint64 tourId)
{
    readAll("SELECT * FROM Tour WHERE ID = ?", {tourId});
    readAll("SELECT TourItems.*, Bus.Name AS BusName, Driver.Name AS DvrName, AddDriver.Name AS AddDvrName "
            "FROM TourItems LEFT JOIN Bus ON TourItems.BusID = Bus.ID "
            "LEFT JOIN Driver ON TourItems.DriverID = Driver.ID "
            "LEFT JOIN Driver AS AddDriver ON TourItems.AddDriverID = AddDriver.ID "
            "WHERE TourItems.TourID = ? ORDER BY TourItems.ID",
            {tourId});
    readTourInvoicesAndPayments(tourId);
}

// Each line's values start with the tour id, then one value per column: JoinedName is skipped and
// Payer expands to three booleans, matching the column list that run builds. A Payer cell "Driver
// Collect" gives false, true, false.
TourWrite::TourWrite(const tours::store::TourSave& t)
    : m_id(t.id.toLongLong())
{
    m_header = tours::store::tourRowValues(t);
    using tours::store::LineColumn;
    const auto& columns = tours::store::lineColumns();
    for (const QStringList& cells : t.lines) {
        std::vector<QVariant> values{m_id};
        for (int c = 0; c < tours::store::kLineColumns; ++c) {
            const QString cell = cells.value(c);
            switch (columns[size_t(c)].kind) {
            case LineColumn::JoinedName:
                break;
            case LineColumn::LineNumber:
            case LineColumn::Key:
                // An empty cell becomes a null typed as qint64, so the database receives NULL
                // rather than 0.
                values.push_back(cell.isEmpty() ? QVariant(QMetaType::fromType<qint64>())
                                                : QVariant(cell.toLongLong()));
                break;
            case LineColumn::Date:
                values.push_back(core::dateFromText(cell));
                break;
            case LineColumn::Number:
                values.push_back(platform::Val(cell));
                break;
            case LineColumn::Text:
                values.push_back(cell);
                break;
            case LineColumn::Payer:
                values.push_back(cell == QLatin1String("Contract"));
                values.push_back(cell == QLatin1String("Driver Collect"));
                values.push_back(cell == QLatin1String("Client Resp"));
                break;
            }
        }
        m_lines.push_back(std::move(values));
    }
    // Keeps the latest date parsed from cell 4 of any line; with no lines, m_dropDate stays
    // invalid.
    for (const QStringList& cells : t.lines) {
        const QDate end = core::dateFromText(cells.value(4));
        if (!m_dropDate.isValid() || end > m_dropDate)
            m_dropDate = end;
    }
}

void TourWrite::run(const QDateTime& when) const
{
    db::Transaction t;
    QStringList sets;
    std::vector<QVariant> params;
    // The SET clauses follow m_header's order, then DateEdited and EditedBy; m_id goes last to
    // match the WHERE placeholder.
    for (const auto& [column, value] : m_header) {
        sets << column + " = ?";
        params.push_back(value);
    }
    sets << "DateEdited = ?"
         << "EditedBy = ?";
    params.push_back(when);
    params.push_back(QStringLiteral("bench"));
    params.push_back(m_id);
    db::execute("UPDATE Tour SET " + sets.join(", ") + " WHERE ID = ?", params);
    db::execute("UPDATE TourDropEmails SET DateAdded = ?, DropDate = ? WHERE TourID = ?",
                {when, m_dropDate, m_id});
    // Lines are deleted and reinserted rather than matched one by one.
    db::execute("DELETE FROM TourItems WHERE TourID = ?", {m_id});
    QStringList names{"TourID"}, marks{"?"};
    using tours::store::LineColumn;
    for (const LineColumn& c : tours::store::lineColumns()) {
        const QString name = QString::fromLatin1(c.column);
        if (c.kind == LineColumn::JoinedName)
            continue;
        if (c.kind == LineColumn::Payer)
            names << name + "Contract" << name + "Driver" << name + "Client";
        else
            names << name;
    }
    // One placeholder per column name; names starts with TourID, just as each row in m_lines
    // starts with the tour id.
    while (marks.size() < names.size())
        marks << "?";
    QSqlQuery add(db::gConn().database());
    // Prepared once and executed for every line, binding by position.
    add.prepare("INSERT INTO TourItems (" + names.join(',') + ") VALUES (" + marks.join(',') + ")");
    for (const std::vector<QVariant>& values : m_lines) {
        for (int i = 0; i < int(values.size()); ++i)
            add.bindValue(i, db::gConn().toDb(values[size_t(i)]));
        if (!add.exec())
            throw std::runtime_error(add.lastError().text().toStdString());
    }
    t.commit();
}

DailyRewrite::DailyRewrite(qint64 tourId, std::vector<invoicing::DailyBill> bills)
    : m_tour(tourId)
    , m_bills(std::move(bills))
{}

void DailyRewrite::run() const
{
    db::Transaction t;
    std::vector<qint64> ids;
    // Existing Daily invoice ids come in id order and are reused in that order.
    for (const db::Row& r :
         db::select("SELECT ID FROM Invoice WHERE TourID = ? AND Type = ? ORDER BY ID", {m_tour, "Daily"}))
        ids.push_back(r.integer("ID"));
    db::execute("DELETE FROM InvoiceItems WHERE TourID = ? AND Type = ?", {m_tour, "Daily"});
    db::Statement update("UPDATE Invoice SET InvoiceDate = ?, DueDate = ?, SubTotal = ?, Tax = ?, "
                         "InvoiceTotal = ?, Notes = ?, NeedsUpdated = ?, EnteredBy = ?, EnteredDate = ? "
                         "WHERE ID = ?");
    db::Statement add("INSERT INTO InvoiceItems (InvoiceID, Row, TourID, Qty1, Qty2, UoM, Description, Rate, "
                      "PriceExt, BusID, Other, BusType, Acct, OrderField, Type, Taxable, StartDate, EndDate) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    size_t next = 0;
    const QDateTime now = QDateTime::currentDateTime();
    for (const invoicing::DailyBill& bill : m_bills) {
        // Bills without lines take no id, and once the ids run out the remaining bills are
        // skipped. With 3 ids and bills of 2, 0, 5 and 4 lines, the bills get ids[0], nothing,
        // ids[1] and ids[2].
        if (bill.lines.empty() || next >= ids.size())
            continue;
        const qint64 id = ids[next++];
        // InvoiceDate and DueDate both take bill.due, and the total is subTotal plus tax.
        update.run({bill.due, bill.due, bill.subTotal, bill.tax, bill.subTotal + bill.tax,
                    "Invoice Recreated", "YES", "bench", now, id});
        int row = 0;
        // Row numbers restart at 1 for each invoice; an absent busId binds a null, and taxable
        // binds as 1 or 0.
        for (const invoicing::InvoiceItem& l : bill.lines)
            add.run({id, ++row, m_tour, l.qty1, l.qty2, l.uom, l.description, l.rate, l.priceExt,
                     l.busId ? QVariant(*l.busId) : QVariant(), l.other, l.busType, l.acct, l.orderField,
                     "Daily", l.taxable ? 1 : 0, l.startDate, l.endDate});
    }
    t.commit();
}

} // namespace bench
