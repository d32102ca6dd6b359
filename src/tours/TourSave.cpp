/*
 * Checks a TourSave gathered from the editor and writes it inside one db::Transaction that is
 * committed after the last insert. The writes cover a rename entry in OldTourName, the Tour header
 * row (an insert for a blank id, an update otherwise), a TourDropEmails entry for statuses other
 * than the two quote ones, and a full replacement of the tour's TourItems lines. Every line cell,
 * the tour id and the drop date are converted first, so bad text throws a db::Error naming it
 * before the transaction is opened. lineColumnNames and lineValues walk lineColumns in the same
 * order, which keeps each value aligned with its column name.
 */
#include "tours/TourStore.h"

#include "core/DateProcedures.h"
#include "invoicing/TourLineColumns.h"
#include "platform/TextFormat.h"
#include "platform/db/Database.h"
#include "tours/FrmRentalEntry.h"

// Writing a tour: its header, rename log, follow-up e-mail entry and lines.
namespace tours::store {

namespace {

// The line's money columns that take the cell's value as it stands: an
// empty cell stores NULL, any other text must be a number.
bool takesCellValue(int col)
{
    // An inclusive range of grid column indexes, so every column between the two counts as well.
    return col >= invoicing::tourline::colBusBudget && col <= invoicing::tourline::colBusClientAmt;
}

[[noreturn]] void badCell(int line, int col, const QString& cell, const char* what)
{
    // The line number is 1-based, and the column is named by its header text.
    throw db::Error({}, QStringLiteral("Line %1, column \"%2\": \"%3\" is not %4. Nothing was saved.")
                            .arg(line)
                            .arg(invoicing::tourline::headers()[size_t(col)], cell, QLatin1String(what)));
}

// The columns a line is written to: TourID, then the stored grid columns in
// grid order, a payer as its three flags.
QStringList lineColumnNames()
{
    // JoinedName columns are not stored and get no name. A Payer column named X becomes XContract,
    // XDriver and XClient.
    QStringList names{QStringLiteral("TourID")};
    for (const LineColumn& c : lineColumns()) {
        const QString name = QString::fromLatin1(c.column);
        if (c.kind == LineColumn::JoinedName)
            continue;
        if (c.kind == LineColumn::Payer)
            names << name + "Contract" << name + "Driver" << name + "Client";
        else
            names << name;
    }
    return names;
}

// One line's values in the order of lineColumnNames, the tour id left to the writer.
db::Params lineValues(const QStringList& cells, int line)
{
    db::Params out;
    const auto& columns = lineColumns();
    // All kLineColumns columns are walked even when the row is shorter; a missing cell reads as a
    // null string. JoinedName pushes nothing, which matches lineColumnNames.
    for (int col = 0; col < kLineColumns; ++col) {
        const LineColumn& c = columns[size_t(col)];
        const QString cell = col < cells.size() ? cells[col] : QString();
        switch (c.kind) {
        case LineColumn::JoinedName:
            break;
        case LineColumn::LineNumber:
        case LineColumn::Key: {
            // Only a blank Key becomes a typed NULL. A blank LineNumber gets no special case and
            // goes to recordId like any other text.
            if (cell.trimmed().isEmpty() && c.kind == LineColumn::Key) {
                out.push_back(QVariant(QMetaType::fromType<qint64>()));
                break;
            }
            const auto id = recordId(cell);
            if (!id)
                badCell(line, col, cell, "a whole number");
            out.push_back(*id);
            break;
        }
        case LineColumn::Date: {
            if (cell.trimmed().isEmpty()) {
                out.push_back(QVariant(QMetaType::fromType<QDate>()));
                break;
            }
            const QDate d = core::dateFromText(cell);
            if (!d.isValid())
                badCell(line, col, cell, "a date");
            out.push_back(d);
            break;
        }
        case LineColumn::Number:
            if (takesCellValue(col)) {
                if (cell.trimmed().isEmpty()) {
                    out.push_back(QVariant(QMetaType::fromType<double>()));
                    break;
                }
                const auto n = platform::LenientNumber(cell);
                if (!n)
                    badCell(line, col, cell, "a number");
                out.push_back(*n);
            } else {
                // The other number columns are never rejected: whatever Val reads from the text is
                // stored.
                out.push_back(platform::Val(cell));
            }
            break;
        case LineColumn::Text:
            out.push_back(cell);
            break;
        case LineColumn::Payer:
            // Three flags with at most one true. Any other text, an empty one included, stores
            // three false flags.
            out.push_back(cell == QLatin1String("Contract"));
            out.push_back(cell == QLatin1String("Driver Collect"));
            out.push_back(cell == QLatin1String("Client Resp"));
            break;
        }
    }
    return out;
}

QVariant textOrNull(const QString& text)
{
    // Only a null string becomes a typed NULL; an empty but non-null string is stored as empty
    // text.
    return text.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

} // namespace

bool busListChanged(const QStringList& loadedBusNames, const QStringList& gridBusNames)
{
    // The comparison is by position. A grid shorter than the loaded list counts as changed only if
    // a dropped name was non-empty, so loaded ["A","B",""] against grid ["A","B"] is unchanged.
    // Grid ["B","A"] against loaded ["A","B"] is changed.
    for (qsizetype i = 0; i < gridBusNames.size(); ++i)
        if (gridBusNames[i] != (i < loadedBusNames.size() ? loadedBusNames[i] : QString()))
            return true;
    for (qsizetype i = gridBusNames.size(); i < loadedBusNames.size(); ++i)
        if (!loadedBusNames[i].isEmpty())
            return true;
    return false;
}

QString latestEndDate(const std::vector<QStringList>& lines)
{
    QString latest;
    for (const QStringList& cells : lines) {
        const QString end = cells.value(invoicing::tourline::colEndDate);
        // An empty cell in an early line is replaced by the next line's end date. No lines, or
        // only blank end dates, give an empty result.
        if (latest.isEmpty())
            latest = end;
        else if (core::CompareDates(latest, end) < 0)
            latest = end;
    }
    return latest;
}

bool hasDropEmail(const QString& status)
{
    return status != QLatin1String("Quote - Active") && status != QLatin1String("Quote - Closed");
}

db::Values tourRowValues(const TourSave& t)
{
    // A blank customer id stores NULL; a non-numeric one stores 0.
    const QVariant customer = t.customerId.isEmpty() ? QVariant(QMetaType::fromType<qint64>())
                                                     : QVariant(recordId(t.customerId).value_or(0));
    return db::Values{{"CustomerID", customer},
                      {"Address1", t.address1},
                      {"Address2", t.address2},
                      {"City", t.city},
                      {"State", t.state},
                      {"Zip", t.zip},
                      {"Contact1", t.contact1},
                      {"Phone1", t.phone1},
                      {"Fax1", t.fax1},
                      {"Email1", t.email1},
                      {"Email1a", t.email1a},
                      {"Contact2", t.contact2},
                      {"Phone2", t.phone2},
                      {"Fax2", t.fax2},
                      {"Email2", t.email2},
                      {"Email2a", t.email2a},
                      {"TourName", t.tourName},
                      {"Status", t.status},
                      {"Notes", textOrNull(t.notes)},
                      {"TotalTourBudget", t.totalTourBudget},
                      {"IncludedInContract", t.includedInContract},
                      {"ClientResp", t.clientResp},
                      {"AllInclusive", t.allInclusive},
                      {"Cell1", t.cell1},
                      {"Cell2", t.cell2}};
}

qint64 saveTour(const TourSave& t, const QString& user, const QDateTime& now)
{
    // Every cell is converted before the first write.
    std::vector<db::Params> lines;
    lines.reserve(t.lines.size());
    // Lines are numbered from 1 for the messages of badCell.
    for (size_t i = 0; i < t.lines.size(); ++i)
        lines.push_back(lineValues(t.lines[i], int(i) + 1));
    std::optional<qint64> existing;
    // A blank id means a new tour; a non-numeric id stops the save here.
    if (!t.id.isEmpty()) {
        existing = recordId(t.id);
        if (!existing)
            throw db::Error({}, "The tour id \"" + t.id + "\" is not a number. Nothing was saved.");
    }
    QDate dropDate;
    if (hasDropEmail(t.status)) {
        const QString latest = latestEndDate(t.lines);
        // With no end date on any line, the drop date is today.
        dropDate = latest.isEmpty() ? now.date() : core::dateFromText(latest);
        if (!dropDate.isValid())
            throw db::Error({}, "The end date \"" + latest + "\" is not a date. Nothing was saved.");
    }

    db::Transaction work;
    if (t.tourName != t.origTourName) {
        // First the log row that renamed something to the old name is repointed, so A to B
        // followed by B to C leaves one row, A to C. Only when no such row exists for this
        // customer is a new row inserted.
        const int renamed = db::update("OldTourName", {{"NewName", t.tourName}},
                                       {{"Customer", t.customerName}, {"NewName", t.origTourName}});
        if (renamed == 0)
            db::insertRow(
                "OldTourName",
                {{"Customer", t.customerName}, {"OldName", t.origTourName}, {"NewName", t.tourName}});
    }

    db::Values header = tourRowValues(t);
    qint64 id = 0;
    if (!existing) {
        header.push_back({"DateEntered", now});
        header.push_back({"EnteredBy", user});
        id = db::insert("Tour", header);
    } else {
        header.push_back({"DateEdited", now});
        header.push_back({"EditedBy", user});
        // Zero rows updated means the id matched no tour, and the save stops inside the
        // transaction.
        if (db::update("Tour", header, {{"ID", *existing}}) == 0)
            throw db::Error({}, "Tour " + t.id + " no longer exists. Nothing was saved.");
        id = *existing;
    }

    if (hasDropEmail(t.status)) {
        // A found entry keeps its status: a sent e-mail stays sent.
        if (db::update("TourDropEmails", {{"DateAdded", now}, {"DropDate", dropDate}}, {{"TourID", id}}) == 0)
            db::insert("TourDropEmails",
                       {{"TourID", id}, {"DateAdded", now}, {"DropDate", dropDate}, {"Status", "Pending"}});
    }

    // Every existing line is deleted and the lines are inserted again from the grid. Key columns
    // keep the ids their cells held, and blank keys go in as NULL.
    db::execute("DELETE FROM TourItems WHERE TourID = ?", {id});
    // All the lines in one statement, however many the tour has.
    for (db::Params& values : lines)
        values.insert(values.begin(), id);
    // Built once per process, so lineColumns must give the same columns on every call.
    static const QStringList columns = lineColumnNames();
    db::insertRows("TourItems", columns, lines);
    work.commit();
    return id;
}

} // namespace tours::store
