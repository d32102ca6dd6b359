/*
 * Builds and runs the ticket search behind the ticket list, and reads a ticket's actions.
 * searchTickets turns the criteria that are set into WHERE conditions through Conditions, whose
 * text and parameters grow in step, then reads every row by column position into FoundTickets.
 * FoundTickets stores tickets in fixed-size blocks and keeps each repeated short text once, as a
 * number into its text table. cell turns a ticket back into the thirteen display texts in the
 * order of ticketHeaders, and ticketActions returns display rows in the order of actionHeaders.
 */
#include "maintenance/TicketSearch.h"

#include "platform/TextFormat.h"
#include "platform/db/Database.h"


namespace maintenance {

namespace {

// Conditions joined in the order they are added, the first by WHERE.
class Conditions {
public:
    // The condition text and its values are appended together, so the n-th '?' in where() always
    // matches the n-th entry of params.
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

// A row's values are read by their place in the statement: a look-up by name
// for each of thousands of cells costs more than the rest of the reading.
QString textOf(const QVariant& v)
{
    // A NULL gives a null QString instead of whatever toString yields for the NULL's type.
    return v.isNull() ? QString() : v.toString();
}

// "By - date and time" of a record's stamp, written into one text.
QString stampOf(const QString& by, const QDate& day, const QTime& time)
{
    QString out;
    // Sized once for the name, the separator and the date text appended after it.
    out.reserve(by.size() + 25);
    out += by;
    out += QLatin1String(" - ");
    platform::AppendGeneralDate(out, day, time);
    return out;
}

QString stampOf(const QVariant& by, const QVariant& when)
{
    QDate day;
    QTime time;
    db::toDateAndTime(when, &day, &time);
    return stampOf(textOf(by), day, time);
}

QString numberOf(const QVariant& v)
{
    // A NULL amount shows blank, not "0".
    return v.isNull() ? QString() : platform::NumText(v.toDouble());
}

// A stored 0 is no driver, as on the ticket screen.
QString idText(qint64 id)
{
    return id == 0 ? QString() : QString::number(id);
}

} // namespace

std::optional<qint64> ticketNumberOf(const QString& text)
{
    // Only ASCII digits are accepted after trimming, so "+5", "-3", "12a" and "1 2" give nothing.
    // toLongLong still fails on a number too large for qint64, such as twenty nines, which also
    // gives nothing.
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
    return stampOf(by, when.date(), when.time());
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

FoundTickets::Ticket& FoundTickets::add()
{
    // A new block is started when there is none or the last one holds kBlock tickets. Each block
    // is reserved to kBlock up front, so adding never moves tickets already stored, and the
    // returned reference stays usable while its row is filled.
    if (m_blocks.empty() || qsizetype(m_blocks.back().size()) == kBlock)
        m_blocks.emplace_back().reserve(size_t(kBlock));
    ++m_size;
    return m_blocks.back().emplace_back();
}

// The first time a text is seen it is appended and numbered by its place; later identical texts
// get the same number, so rows sharing a status or bus name share one copy. A NULL cell gives 0
// without any look-up.
int FoundTickets::textNumber(const QVariant& value)
{
    if (value.isNull())
        return 0;
    const QString text = value.toString();
    const auto found = m_numbers.constFind(text);
    if (found != m_numbers.cend())
        return found.value();
    m_texts.append(text);
    m_numbers.insert(text, int(m_texts.size()) - 1);
    return int(m_texts.size()) - 1;
}

QString FoundTickets::cell(qsizetype at, int col) const
{
    const Ticket& t = (*this)[at];
    switch (col) {
    // Column numbers follow ticketHeaders, from 0 Ticket to 12 Edited.
    case 0: return QString::number(t.id);
    case 1: return platform::ShortDate(t.date);
    case 2: return m_texts[t.status];
    case 3: return m_texts[t.priority];
    case 4: return idText(t.busId);
    case 5: return m_texts[t.busName];
    case 6: return idText(t.driverId);
    case 7: return m_texts[t.driver];
    case 8: return m_texts[t.location];
    // hasMiles tells a stored 0 from NULL, so a ticket without miles shows blank.
    case 9: return t.hasMiles ? platform::NumText(t.miles) : QString();
    case 10: return t.description;
    case 11: return stampOf(m_texts[t.enteredBy], t.enteredDay, t.enteredTime);
    case 12: return stampOf(m_texts[t.editedBy], t.editedDay, t.editedTime);
    default: return QString();
    }
}

FoundTickets searchTickets(const TicketCriteria& f)
{
    const db::Connection& conn = db::gConn();
    Conditions c;
    // A criterion that is not set adds no condition; with none set, the statement has no WHERE and
    // lists every ticket.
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
    // A ticket number that is not plain digits adds no condition instead of matching nothing.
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

    // Bus and drivers are LEFT JOINed, so a ticket whose bus or driver row is missing is still
    // listed, with blank names; ORDER BY SV.ID DESC puts the highest ids first.
    const QString sql =
        "SELECT SV.ID AS SVID, SV.BusID AS BusID, SV.DriverID AS DriverID, SV.AddDriverID AS AddDriverID,"
        " SV.TicketDate, SV.Miles, SV.Location, SV.Priority, SV.Status, SV.Description, SV.EnteredBy,"
        " SV.EnteredDate, SV.EditedBy, SV.EditedDate, Bus.Name AS BusName, D1.Name AS Driver,"
        " D2.Name AS AddDriver"
        " FROM ServologTicket SV LEFT JOIN Bus ON SV.BusID = Bus.ID"
        " LEFT JOIN Driver D1 ON SV.DriverID = D1.ID LEFT JOIN Driver D2 ON SV.AddDriverID = D2.ID" +
        c.where() + " ORDER BY SV.ID DESC";
    FoundTickets found;
    db::Query q(sql, c.params);
    q.exec();
    while (q.next()) {
        // 0 SVID, 1 BusID, 2 DriverID, 4 TicketDate, 5 Miles, 6 Location, 7 Priority, 8 Status,
        // 9 Description, 10/11 EnteredBy/Date, 12/13 EditedBy/Date, 14 BusName, 15 Driver.
        FoundTickets::Ticket& t = found.add();
        t.id = q.value(0).toLongLong();
        t.busId = q.value(1).toLongLong();
        t.driverId = q.value(2).toLongLong();
        t.date = db::toDate(q.value(4));
        const QVariant miles = q.value(5);
        t.hasMiles = !miles.isNull();
        t.miles = miles.toDouble();
        // Short, repeated texts go through textNumber; the description is kept per ticket as read.
        t.location = found.textNumber(q.value(6));
        t.priority = found.textNumber(q.value(7));
        t.status = found.textNumber(q.value(8));
        t.description = textOf(q.value(9));
        t.enteredBy = found.textNumber(q.value(10));
        db::toDateAndTime(q.value(11), &t.enteredDay, &t.enteredTime);
        t.editedBy = found.textNumber(q.value(12));
        db::toDateAndTime(q.value(13), &t.editedDay, &t.editedTime);
        t.busName = found.textNumber(q.value(14));
        t.driver = found.textNumber(q.value(15));
    }
    return found;
}

QList<QStringList> ticketActions(qint64 ticketId)
{
    QList<QStringList> rows;
    // Actions are listed in date order, with the id breaking ties on the same date.
    db::Query q("SELECT ID, ActionDate, Billable, Amount, Description, EnteredBy, EnteredDate, EditedBy, "
                "EditedDate FROM ServologAction WHERE TicketID = ? ORDER BY ActionDate, ID",
                {ticketId});
    q.exec();
    while (q.next()) {
        const db::Row r = q.row();
        // Billable is read by name through flag and shown as "True" or "False"; the other cells
        // are read by position.
        rows.append({textOf(r.value(0)), platform::ShortDate(db::toDate(r.value(1))),
                     r.flag("Billable") ? QStringLiteral("True") : QStringLiteral("False"), numberOf(r.value(3)),
                     textOf(r.value(4)), stampOf(r.value(5), r.value(6)), stampOf(r.value(7), r.value(8))});
    }
    return rows;
}

} // namespace maintenance
