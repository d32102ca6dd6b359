/*
 * Implements small lookups of stored records. Each one parses its id texts to whole numbers, runs
 * one query with bound parameters and turns a missing row or a NULL column into a fixed fallback.
 * The shared firstRow helper returns nothing without querying when any id text fails to parse, so
 * a bad id looks the same as an absent record. Commission ratios go through ratio, which divides a
 * chosen TourItems column by BusRate and raises DivisionByZero for a zero rate. DropTable acts
 * only on names from its own list.
 */
#include "core/Lookups.h"

#include <QFileInfo>

#include <cmath>

namespace core {

// Trims first, so " 42 " gives 42; text such as "4.2", "" or a number beyond the qint64 range
// fails to convert and gives nothing.
std::optional<qint64> idFromText(const QString& text)
{
    bool ok = false;
    const qint64 id = text.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return id;
}

namespace {

// Converts the ids in order and stops at the first bad one; the query runs only when all of them
// convert, with the numbers bound to the placeholders in that same order.
std::optional<db::Row> firstRow(const QString& sql, std::initializer_list<QString> ids)
{
    db::Params params;
    for (const QString& text : ids) {
        const auto id = idFromText(text);
        if (!id)
            return std::nullopt;
        params.push_back(*id);
    }
    return db::selectFirst(sql, std::move(params));
}

// The column name is spliced into the SQL text, and only the two fixed names passed from this file
// reach it; the ids stay bound parameters. Example: Amount 150 and BusRate 600 give 0.25.
double ratio(const QString& TourID, const QString& BusID, const QString& column)
{
    // Several lines may carry the same bus; the first line by number answers.
    const auto row = firstRow(QStringLiteral("SELECT %1 AS Amount, BusRate FROM TourItems "
                                             "WHERE TourID = ? AND BusID = ? ORDER BY ID LIMIT 1")
                                  .arg(column),
                              {TourID, BusID});
    if (!row || row->isNull("Amount") || row->isNull("BusRate"))
        return 0.0;
    const double rate = row->number("BusRate");
    // Tested after the NULL checks, so a NULL rate gives 0 while a stored 0 raises the error
    // rather than dividing.
    if (rate == 0.0)
        throw DivisionByZero();
    return row->number("Amount") / rate;
}

} // namespace

bool FileExists(const QString& Path)
{
    // An empty path is rejected before the file system is asked; isFile is false for folders and
    // for paths that do not exist.
    return !Path.isEmpty() && QFileInfo(Path).isFile();
}

QString GetBusType(const QString& BusID)
{
    const auto row = firstRow(QStringLiteral("SELECT Type FROM Bus WHERE ID = ?"), {BusID});
    if (!row || row->isNull("Type"))
        return QStringLiteral("?");
    return row->text("Type");
}

QString GetDriverName(const QString& DriverID)
{
    const auto row = firstRow(
        QStringLiteral("SELECT COALESCE(Name, '') AS DriverName FROM Driver WHERE ID = ?"), {DriverID});
    // COALESCE turns a NULL name into empty text inside SQL, so only a missing driver takes the
    // branch with no row.
    return row ? row->text("DriverName") : QString();
}

int GetRouteMileage(const QString& TourID, const QString& BusID)
{
    const auto row =
        firstRow(QStringLiteral("SELECT TotalMileage FROM TourRoute WHERE TourID = ? AND BusID = ? "
                                "ORDER BY Row LIMIT 1"),
                 {TourID, BusID});
    if (!row || row->isNull("TotalMileage"))
        return -1;
    // llround rounds halves away from zero, so a mileage of 120.5 gives 121 before narrowing to
    // int.
    return static_cast<int>(std::llround(row->number("TotalMileage")));
}

void DropTable(const QString& TableName)
{
    // Only the work tables may be dropped; the name never reaches SQL as given.
    static const char* const workTables[] = {"tmpCustomerInvoices", "tmpCustomerPayments"};
    for (const char* table : workTables) {
        // Matching ignores case and surrounding blanks, but the SQL uses the list's own spelling,
        // so " TMPCUSTOMERINVOICES" drops tmpCustomerInvoices.
        if (TableName.trimmed().compare(QLatin1String(table), Qt::CaseInsensitive) != 0)
            continue;
        try {
            db::execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(QLatin1String(table)));
        } catch (const db::Error&) {
            // Dropping is a clean-up before the table is made again: nothing to report.
        }
        // Stops after the first match; a name matching no entry leaves the loop and nothing is
        // run.
        return;
    }
}

double GetCommissionRatio(const QString& TourID, const QString& BusID)
{
    return ratio(TourID, BusID, QStringLiteral("Commission"));
}

double GetMonthlyCommissionRatio(const QString& TourID, const QString& BusID)
{
    return ratio(TourID, BusID, QStringLiteral("CommissionPerMonth"));
}

QString GetInvoiceTourID(const QString& InvoiceID)
{
    const auto row = firstRow(QStringLiteral("SELECT TourID FROM Invoice WHERE ID = ?"), {InvoiceID});
    return row ? row->text("TourID") : QString();
}

QString GetTourItemDriverNames(const QString& TourID, const QString& ItemID)
{
    // The LEFT JOINs keep the line even when a driver id names no Driver, so an existing line
    // always yields a row.
    const auto row =
        firstRow(QStringLiteral("SELECT D1.Name AS DriverName, D2.Name AS AddDriverName FROM TourItems "
                                "LEFT JOIN Driver D1 ON TourItems.DriverID = D1.ID "
                                "LEFT JOIN Driver D2 ON TourItems.AddDriverID = D2.ID "
                                "WHERE TourItems.TourID = ? AND TourItems.ID = ?"),
                 {TourID, ItemID});
    if (!row)
        return {};
    QString names = row->text("DriverName");
    const QString additional = row->text("AddDriverName");
    // With driver "A" and additional driver "B" the result is "A / B"; with no additional driver
    // it is just "A".
    if (!additional.isEmpty())
        names += QStringLiteral(" / ") + additional;
    return names;
}

QString GetTourItemBusName(const QString& TourID, const QString& ItemID)
{
    // Through the LEFT JOIN, a line whose bus does not exist still yields a row, with a NULL Name.
    const auto row =
        firstRow(QStringLiteral("SELECT Bus.Name FROM TourItems LEFT JOIN Bus ON TourItems.BusID = Bus.ID "
                                "WHERE TourItems.TourID = ? AND TourItems.ID = ?"),
                 {TourID, ItemID});
    return row ? row->text("Name") : QString();
}

} // namespace core
