/*
 * Runs the SQL behind the maintenance field definitions, each bus's field values and the
 * preventive-maintenance run. Definitions live in BusServologFields and each bus's values live in
 * BusServolog, with at most one row per bus and field, which the shared upsert statement relies
 * on. The run reads every active bus's ten values with pmBuses in one query, and testPmRules
 * passes them through workingRow and dueFiring. The caller hands each firing to a FiringWriter,
 * which stores a ticket and then the bus's three field values in one transaction.
 */
#include "maintenance/ServologStore.h"

#include "platform/db/Database.h"

namespace maintenance {

using db::Connection;

std::vector<core::PickEntry> fieldEntries()
{
    std::vector<core::PickEntry> out;
    // Each entry is built from the name and then the id, ordered by the connection's name
    // ordering, with the id breaking ties between equal names.
    for (const db::Row& r :
         db::select("SELECT ID, Name FROM BusServologFields ORDER BY " + Connection::byName("Name") + ", ID"))
        out.push_back({r.text("Name"), r.text("ID")});
    return out;
}

QStringList fieldCategories()
{
    QStringList out;
    // GROUP BY yields each non-NULL category once; a blank but non-NULL category still appears.
    for (const db::Row& r : db::select("SELECT Category FROM BusServologFields WHERE Category IS NOT NULL "
                                       "GROUP BY Category ORDER BY " +
                                       Connection::byName("Category") + ", Category"))
        out << r.text("Category");
    return out;
}

std::optional<FieldDefinition> loadField(qint64 id)
{
    const auto r = db::selectFirst("SELECT ID, Name, FieldType, Category FROM BusServologFields WHERE ID = ?", {id});
    if (!r)
        return std::nullopt;
    return FieldDefinition{r->integer("ID"), r->text("Name"), r->text("FieldType"), r->text("Category")};
}

qint64 saveField(const FieldDefinition& f)
{
    const db::Values values{{"Name", f.name}, {"FieldType", f.fieldType}, {"Category", f.category}};
    // An id of 0 inserts and returns the new id from db::insert; any other id updates that row in
    // place.
    if (f.id == 0)
        return db::insert("BusServologFields", values);
    // Zero rows updated means the definition is gone, so a db::Error is thrown instead of adding
    // it again.
    if (db::update("BusServologFields", values, {{"ID", f.id}}) == 0)
        throw db::Error({}, QStringLiteral("The Servolog field %1 no longer exists.").arg(f.id));
    return f.id;
}

bool deleteField(qint64 id)
{
    // A value row added meanwhile by another workstation waits for this check.
    db::Transaction t("BusServolog");
    // A definition still referenced by any bus's value row is kept and false is returned, without
    // reaching the commit.
    if (db::scalar("SELECT COUNT(ID) FROM BusServolog WHERE BusServologFieldID = ?", {id}).toLongLong() != 0)
        return false;
    db::execute("DELETE FROM BusServologFields WHERE ID = ?", {id});
    t.commit();
    return true;
}

std::vector<ValueRow> busValueRows(qint64 busId)
{
    std::vector<ValueRow> out;
    if (busId == 0)
        return out;
    // The bus filter sits in the join's ON clause, not in WHERE, so a definition the bus has no
    // value for still appears, with empty SVID, FieldValue and Notes; in WHERE it would drop those
    // rows.
    const auto rows = db::select(
        "SELECT F.ID, F.Name, F.FieldType, F.Category, SV.ID AS SVID, SV.FieldValue, SV.Notes "
        "FROM BusServologFields F LEFT OUTER JOIN BusServolog SV ON SV.BusServologFieldID = F.ID AND SV.BusID = ? "
        "ORDER BY " +
            Connection::byName("F.Category") + ", " + Connection::byName("F.Name") + ", F.ID",
        {busId});
    out.reserve(rows.size());
    for (const db::Row& r : rows)
        out.push_back({r.text("ID"), r.text("FieldType"), r.text("SVID"), r.text("Category"), r.text("Name"),
                       r.text("FieldValue"), r.text("Notes")});
    return out;
}

namespace {

// The bus's one row for the field: added with both stamps, or its value (and
// notes, when given) and edit stamps changed. The unique index on bus and
// field makes the look-up and the write one step on both engines.
QString upsertSql(bool withNotes)
{
    // Two variants: with notes, used by the grid save, it writes and updates Notes; without notes,
    // used by the run, an update leaves Notes as stored. EnteredDate and EnteredBy are set only on
    // insert, so a later save keeps the original stamp.
    const QString notes = withNotes ? QStringLiteral(", Notes") : QString();
    return QStringLiteral("INSERT INTO BusServolog (BusID, BusServologFieldID, FieldValue%1, EnteredDate, EnteredBy, "
                          "EditedDate, EditedBy) VALUES (?, ?, ?%2, ?, ?, ?, ?) "
                          "ON CONFLICT (BusID, BusServologFieldID) DO UPDATE SET FieldValue = excluded.FieldValue%3, "
                          "EditedDate = excluded.EditedDate, EditedBy = excluded.EditedBy")
        .arg(notes, withNotes ? QStringLiteral(", ?") : QString(),
             withNotes ? QStringLiteral(", Notes = excluded.Notes") : QString());
}

} // namespace

void saveBusValues(qint64 busId, const std::vector<ValueRow>& rows, const QString& user, const QDateTime& now)
{
    if (busId == 0)
        return;
    // An empty cell is stored as an empty text, as typed.
    auto text = [](const QString& s) { return s.isNull() ? QStringLiteral("") : s; };
    // One transaction for all rows, so either the whole grid is stored or none of it is.
    db::Transaction t;
    // Prepared once and run for each row; with notes the statement takes eight values, in the
    // order of its column list.
    db::Statement write(upsertSql(true));
    for (const ValueRow& r : rows)
        write.run({busId, r.fieldId.toLongLong(), text(r.value), text(r.notes), now, user, now, user});
    t.commit();
}

QString pmBusesSql()
{
    // Columns 0 and 1 are the bus id and name; column i+2 is V<i>, which pmBuses reads by
    // position.
    QString sql = QStringLiteral("SELECT Bus.ID AS BusID, Bus.Name AS BusName");
    QString joins;
    for (size_t i = 0; i < kPmFields.size(); ++i) {
        // Each field gets its own LEFT JOIN alias; for example, i = 0 joins SV1 on field 30
        // (kCurrentMiles) as V0. A missing value row yields NULL instead of dropping the bus.
        const QString alias = QStringLiteral("SV%1").arg(i + 1);
        sql += QStringLiteral(", %1.FieldValue AS V%2").arg(alias).arg(i);
        joins += QStringLiteral(" LEFT JOIN BusServolog %1 ON Bus.ID = %1.BusID AND %1.BusServologFieldID = %2")
                     .arg(alias)
                     .arg(kPmFields[i]);
    }
    // Only buses with Inactive = 0 are read, in name order, with the id breaking ties.
    return sql + " FROM Bus" + joins + " WHERE Bus.Inactive = 0 ORDER BY " + Connection::byName("Bus.Name") +
           ", Bus.ID";
}

std::vector<PmBus> pmBuses()
{
    std::vector<PmBus> out;
    db::Query q(pmBusesSql());
    q.exec();
    while (q.next()) {
        const db::Row r = q.row();
        PmBus b;
        b.busId = r.integer("BusID");
        b.busName = r.text("BusName");
        for (size_t i = 0; i < kPmFields.size(); ++i)
            b.values[i] = r.value(int(i) + 2).toString();
        out.push_back(std::move(b));
    }
    return out;
}

void testPmRules(const QDate& today, const std::function<void(const PmWorkingRow&, const PmFiring&)>& fire)
{
    // All buses are fetched before any rule runs, so tickets and values written by `fire` do not
    // change what this run tests.
    for (const PmBus& bus : pmBuses()) {
        // workingRow runs before the miles check, so an unreadable mileage throws even for a bus
        // that would otherwise be skipped.
        const PmWorkingRow row = workingRow(bus);
        // A bus whose current miles read as 0 or less, a blank value included, has no rule tested.
        if (!(row.currentMiles > 0))
            continue;
        for (PmRule rule : kPmRules)
            if (const auto firing = dueFiring(row, rule, today))
                fire(row, *firing);
    }
}

// Both statements are prepared here and reused for every write of the run.
FiringWriter::FiringWriter(QString user)
    : m_user(std::move(user))
    , m_ticket(std::make_unique<db::Statement>(
          "INSERT INTO ServologTicket (BusID, TicketDate, Miles, Location, Priority, Status, EmailMaintenance, "
          "AddNotifyEmail, AltReplyEmail, Description, EnteredDate, EnteredBy, EditedDate, EditedBy) "
          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING ID"))
    , m_value(std::make_unique<db::Statement>(upsertSql(false)))
{
}

FiringWriter::~FiringWriter() = default;

qint64 FiringWriter::write(const PmWorkingRow& bus, const PmFiring& firing, const QDate& today,
                           const QDateTime& now)
{
    db::Transaction t;
    // Each run ticket gets location "Servolog PM", priority Medium, status Open, email
    // notification on and no extra or reply addresses; the date is the run's day and the miles are
    // the bus's current miles.
    m_ticket->run({bus.busId, today, bus.currentMiles, QStringLiteral("Servolog PM"), QStringLiteral("Medium"),
                   QStringLiteral("Open"), true, QString(""), QString(""), firing.description, now, m_user, now,
                   m_user});
    // RETURNING ID makes the insert yield the new ticket's id, which becomes the third field
    // value.
    const qint64 ticket = m_ticket->scalar().toLongLong();
    const QString values[3] = {firing.firstValue, firing.secondValue, QString::number(ticket)};
    // Written with the upsert that has no notes, so each field's existing notes stay. fields[i]
    // pairs with values[i]; for Engine that is the current miles, the run's date and the ticket
    // id. The ticket and its values commit together.
    for (int i = 0; i < 3; ++i)
        m_value->run({bus.busId, qint64(firing.fields[size_t(i)]), values[i], now, m_user, now, m_user});
    t.commit();
    return ticket;
}

} // namespace maintenance
