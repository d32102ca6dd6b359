#include "maintenance/TicketSearch.h"

#include "platform/TextFormat.h"
#include "platform/db/Database.h"

namespace maintenance {

namespace {

// Conditions joined in the order they are added, the first by WHERE.
class Conditions {
public:
    void add(const QString& condition, std::initializer_list<QVariant> values)
    {
        m_where += (m_where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + condition;
        params.insert(params.end(), values);
    }
    const QString& where() const { return m_where; }
    db::Params params;

private:
    QString m_where;
};

// "By - date and time" of a record's stamp; a missing side stays empty.
// Columns are read by their place in the statement: a look-up by name for
// each of thousands of cells costs more than the rest of the reading.
QString textAt(const db::Row& r, int at)
{
    const QVariant& v = r.value(at);
    return v.isNull() ? QString() : v.toString();
}

// As stampText, read from the statement's columns.
QString stampAt(const db::Row& r, int by, int when)
{
    QDate day;
    QTime time;
    const bool stamped = db::toDateAndTime(r.value(when), &day, &time);
    return textAt(r, by) + " - " + (stamped ? platform::FormatGeneralDate(day, time) : QString());
}

// A stored 0 is no driver, as on the ticket screen.
QString idAt(const db::Row& r, int at)
{
    const QVariant& v = r.value(at);
    return v.isNull() || v.toLongLong() == 0 ? QString() : QString::number(v.toLongLong());
}

QString numberAt(const db::Row& r, int at)
{
    const QVariant& v = r.value(at);
    return v.isNull() ? QString() : platform::NumText(v.toDouble());
}

QString dateAt(const db::Row& r, int at)
{
    return platform::ShortDate(db::toDate(r.value(at)));
}

} // namespace

std::optional<qint64> ticketNumberOf(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

QString stampText(const QString& by, const QDateTime& when)
{
    return by + " - " + (when.isValid() ? platform::FormatGeneralDate(when) : QString());
}

QStringList ticketHeaders()
{
    return {"Ticket",   "Date",  "Status",      "Priority", "BusID",   "Bus/Trailer", "DriverID",
            "Driver",   "Location", "Miles",    "Description", "Entered", "Edited"};
}

QStringList actionHeaders()
{
    return {"ID", "Date", "Billable", "Amount", "Description", "Entered", "Edited"};
}

QList<QStringList> searchTickets(const TicketCriteria& f)
{
    const db::Connection& conn = db::gConn();
    Conditions c;
    if (f.busId)
        c.add("SV.BusID = ?", {*f.busId});
    if (f.driverId)
        c.add("SV.DriverID = ?", {*f.driverId});
    if (f.addDriverId)
        c.add("SV.AddDriverID = ?", {*f.addDriverId});
    if (!f.status.isEmpty())
        c.add(conn.caseInsensitiveEquals("SV.Status"), {f.status});
    if (!f.priority.isEmpty())
        c.add(conn.caseInsensitiveEquals("SV.Priority"), {f.priority});
    if (f.ownerId)
        c.add("Bus.OwnerID = ?", {*f.ownerId});
    if (const auto number = ticketNumberOf(f.ticketNumber))
        c.add("SV.ID = ?", {*number});
    if (f.ticketDates)
        c.add("(SV.TicketDate >= ? AND SV.TicketDate <= ?)", {f.ticketDates->first, f.ticketDates->last});
    // A ticket with several actions in the range is listed once.
    if (f.actionDates)
        c.add("EXISTS (SELECT 1 FROM ServologAction ACT WHERE ACT.TicketID = SV.ID"
              " AND ACT.ActionDate >= ? AND ACT.ActionDate <= ?)",
              {f.actionDates->first, f.actionDates->last});
    if (!f.search.isEmpty())
        c.add("(" + conn.containsText("SV.Description") + ")", {f.search});

    const QString sql =
        "SELECT SV.ID AS SVID, SV.BusID AS BusID, SV.DriverID AS DriverID, SV.AddDriverID AS AddDriverID,"
        " SV.TicketDate, SV.Miles, SV.Location, SV.Priority, SV.Status, SV.Description, SV.EnteredBy,"
        " SV.EnteredDate, SV.EditedBy, SV.EditedDate, Bus.Name AS BusName, D1.Name AS Driver,"
        " D2.Name AS AddDriver"
        " FROM ServologTicket SV LEFT JOIN Bus ON SV.BusID = Bus.ID"
        " LEFT JOIN Driver D1 ON SV.DriverID = D1.ID LEFT JOIN Driver D2 ON SV.AddDriverID = D2.ID" +
        c.where() + " ORDER BY SV.ID DESC";
    QList<QStringList> rows;
    db::Query q(sql, c.params);
    q.exec();
    while (q.next()) {
        const db::Row r = q.row();
        // 0 SVID, 1 BusID, 2 DriverID, 4 TicketDate, 5 Miles, 6 Location, 7 Priority, 8 Status,
        // 9 Description, 10/11 EnteredBy/Date, 12/13 EditedBy/Date, 14 BusName, 15 Driver.
        rows.append({textAt(r, 0), dateAt(r, 4), textAt(r, 8), textAt(r, 7), idAt(r, 1), textAt(r, 14),
                     idAt(r, 2), textAt(r, 15), textAt(r, 6), numberAt(r, 5), textAt(r, 9), stampAt(r, 10, 11),
                     stampAt(r, 12, 13)});
    }
    return rows;
}

QList<QStringList> ticketActions(qint64 ticketId)
{
    QList<QStringList> rows;
    db::Query q("SELECT ID, ActionDate, Billable, Amount, Description, EnteredBy, EnteredDate, EditedBy, "
                "EditedDate FROM ServologAction WHERE TicketID = ? ORDER BY ActionDate, ID",
                {ticketId});
    q.exec();
    while (q.next()) {
        const db::Row r = q.row();
        rows.append({textAt(r, 0), dateAt(r, 1), r.flag("Billable") ? QStringLiteral("True") : QStringLiteral("False"),
                     numberAt(r, 3), textAt(r, 4), stampAt(r, 5, 6), stampAt(r, 7, 8)});
    }
    return rows;
}

} // namespace maintenance
