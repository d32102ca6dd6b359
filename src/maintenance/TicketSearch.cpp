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

QString stampOf(const db::Row& r, const QString& by, const QString& when)
{
    return stampText(r.text(by), r.isNull(when) ? QDateTime() : r.dateTime(when));
}

// A stored 0 is no driver, as on the ticket screen.
QString idText(const db::Row& r, const QString& column)
{
    return r.isNull(column) || r.integer(column) == 0 ? QString() : QString::number(r.integer(column));
}

QString numberText(const db::Row& r, const QString& column)
{
    return r.isNull(column) ? QString() : platform::NumText(r.number(column));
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
        rows.append({r.text("SVID"), platform::ShortDate(r.date("TicketDate")), r.text("Status"),
                     r.text("Priority"), idText(r, "BusID"), r.text("BusName"), idText(r, "DriverID"),
                     r.text("Driver"), r.text("Location"), numberText(r, "Miles"), r.text("Description"),
                     stampOf(r, "EnteredBy", "EnteredDate"), stampOf(r, "EditedBy", "EditedDate")});
    }
    return rows;
}

QList<QStringList> ticketActions(qint64 ticketId)
{
    QList<QStringList> rows;
    db::Query q("SELECT * FROM ServologAction WHERE TicketID = ? ORDER BY ActionDate, ID", {ticketId});
    q.exec();
    while (q.next()) {
        const db::Row r = q.row();
        rows.append({r.text("ID"), platform::ShortDate(r.date("ActionDate")),
                     r.flag("Billable") ? QStringLiteral("True") : QStringLiteral("False"),
                     numberText(r, "Amount"), r.text("Description"), stampOf(r, "EnteredBy", "EnteredDate"),
                     stampOf(r, "EditedBy", "EditedDate")});
    }
    return rows;
}

} // namespace maintenance
