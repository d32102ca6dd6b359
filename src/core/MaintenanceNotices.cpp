/*
 * Mails plain-text notices for new maintenance tickets and for new actions on tickets. Each
 * function looks up its record by id through rowById and builds the body line by line with the
 * NULL-tolerant textOf, dateOf and numberOf helpers. It joins the lines with CRLF and makes one
 * SendMail call per recipient. When IsNew is false, the id text does not parse, or no row matches,
 * the function returns without sending anything.
 */
#include "core/MaintenanceNotices.h"

#include "core/Globals.h"
#include "core/Lookups.h"
#include "core/Mail.h"
#include "platform/TextFormat.h"
#include "platform/db/Database.h"

#include <QStringList>

namespace core {

namespace {

// The bodies hold \r\n between their lines.
const QString kCrLf = QStringLiteral("\r\n");

// A notice's values: NULL adds nothing, a date its general date text, a
// number its plain decimal text.
QString textOf(const db::Row& r, const QString& column)
{
    return r.isNull(column) ? QString() : r.text(column);
}

// Gives empty text for NULL, so a missing date leaves the label bare, for example "Ticket Date: ".
QString dateOf(const db::Row& r, const QString& column)
{
    return r.isNull(column) ? QString() : platform::FormatGeneralDate(r.dateTime(column));
}

QString numberOf(const db::Row& r, const QString& column)
{
    return r.isNull(column) ? QString() : platform::NumText(r.number(column));
}

// Converts the id text first. Text that idFromText rejects returns nullopt without running the
// query; otherwise the result is the first matching row, or nullopt when no row matches.
std::optional<db::Row> rowById(const QString& sql, const QString& idText)
{
    const auto id = idFromText(idText);
    if (!id)
        return std::nullopt;
    return db::selectFirst(sql, {*id});
}

} // namespace

void SendServologTicketEmail(const QString& TicketID, bool IsNew)
{
    // Only new tickets are mailed; an edit returns before any query runs.
    if (!IsNew)
        return;
    // The LEFT JOINs keep the ticket when its bus or either driver is missing; those names then
    // come back NULL and read as empty.
    const auto row = rowById(QStringLiteral("SELECT SV.*, Bus.Name AS BusName, D1.Name AS DriverName, "
                                            "D2.Name AS AddDriverName FROM ServologTicket SV "
                                            "LEFT JOIN Bus ON SV.BusID = Bus.ID "
                                            "LEFT JOIN Driver D1 ON SV.DriverID = D1.ID "
                                            "LEFT JOIN Driver D2 ON SV.AddDriverID = D2.ID WHERE SV.ID = ?"),
                             TicketID);
    if (!row)
        return;
    const db::Row& r = *row;
    // Each entry becomes one line. The QString() entries produce blank lines, for example between
    // "Description:" and the description text.
    const QStringList lines{
        "Ticket ID: " + TicketID,
        "Bus: " + textOf(r, "BusName"),
        "Driver: " + textOf(r, "DriverName"),
        "Add Driver: " + textOf(r, "AddDriverName"),
        "Ticket Date: " + dateOf(r, "TicketDate"),
        "Miles: " + numberOf(r, "Miles"),
        "Location: " + textOf(r, "Location"),
        "Priority: " + textOf(r, "Priority"),
        "Add. Notify Email: " + textOf(r, "AddNotifyEmail") + "   ",
        "Entered: " + textOf(r, "EnteredBy") + " - " + dateOf(r, "EnteredDate"),
        QStringLiteral("Description:"),
        QString(),
        textOf(r, "Description"),
    };
    // Thirteen entries give twelve CRLF separators, so the body has no line end after the last
    // line.
    const QString body = lines.join(kCrLf);
    const QString subject = "New Servolog Ticket - " + textOf(r, "BusName");

    // The maintenance address gets every new-ticket notice; gMaintenanceEmail is passed as it is,
    // without an emptiness check.
    SendMail(gMaintenanceEmail, subject, body);
    // The ticket's additional notify address gets its own copy, but only when that address is
    // non-empty.
    const QString extra = textOf(r, "AddNotifyEmail");
    if (!extra.isEmpty())
        SendMail(extra, subject, body);
}

void SendServologActionEmail(const QString& ActionID, bool IsNew)
{
    // Only new actions are mailed; an edit returns before any query runs.
    if (!IsNew)
        return;
    // The query starts from the action and LEFT JOINs the ticket, so an action whose ticket row is
    // absent still yields a row, with the ticket fields read as empty. The aliases (TktEnteredBy,
    // ActEnteredBy, ActDescription) keep apart the columns that both tables share.
    const auto row =
        rowById(QStringLiteral(
                    "SELECT SV.ID AS TicketID, SV.TicketDate, SV.Miles, SV.Location, SV.Priority, SV.Status, "
                    "SV.AltReplyEmail, SV.Description, SV.EnteredDate AS TktEnteredDate, "
                    "SV.EnteredBy AS TktEnteredBy, Bus.Name AS BusName, D1.Name AS DriverName, "
                    "D1.Email AS D1Email, D2.Name AS AddDriverName, D2.Email AS D2Email, Act.ID AS ActID, "
                    "Act.ActionDate, Act.EmailDriver, Act.AddNotifyEmail, Act.Description AS ActDescription, "
                    "Act.EnteredBy AS ActEnteredBy, Act.EnteredDate AS ActEnteredDate "
                    "FROM ServologAction Act LEFT JOIN ServologTicket SV ON Act.TicketID = SV.ID "
                    "LEFT JOIN Bus ON SV.BusID = Bus.ID LEFT JOIN Driver D1 ON SV.DriverID = D1.ID "
                    "LEFT JOIN Driver D2 ON SV.AddDriverID = D2.ID WHERE Act.ID = ?"),
                ActionID);
    if (!row)
        return;
    const db::Row& r = *row;
    // The ticket section comes first, then a banner line, then the action section. Each
    // description is preceded by a blank line.
    const QStringList lines{
        "Ticket ID: " + textOf(r, "TicketID"),
        "Bus: " + textOf(r, "BusName"),
        "Driver: " + textOf(r, "DriverName"),
        "Add Driver: " + textOf(r, "AddDriverName"),
        "Ticket Date: " + dateOf(r, "TicketDate"),
        "Miles: " + numberOf(r, "Miles"),
        "Location: " + textOf(r, "Location"),
        "Priority: " + textOf(r, "Priority"),
        "Status: " + textOf(r, "Status"),
        "Entered: " + textOf(r, "TktEnteredBy") + " - " + dateOf(r, "TktEnteredDate"),
        QStringLiteral("Description:"),
        QString(),
        textOf(r, "Description"),
        QString(),
        QStringLiteral("========================== ACTION ========================="),
        QString(),
        "Action ID: " + textOf(r, "ActID"),
        "Action Date: " + dateOf(r, "ActionDate"),
        "Entered: " + textOf(r, "ActEnteredBy") + " - " + dateOf(r, "ActEnteredDate"),
        QStringLiteral("Description:"),
        QString(),
        textOf(r, "ActDescription"),
    };
    const QString body = lines.join(kCrLf);
    const QString subject = "New Servolog Action - " + textOf(r, "BusName");

    // Drivers are mailed only when the action's EmailDriver flag is set. The maintenance address
    // receives no action notice.
    if (r.flag("EmailDriver")) {
        // Each non-empty driver address gets its own message, so when D1Email and D2Email hold the
        // same address, that address receives two.
        for (const char* column : {"D1Email", "D2Email"}) {
            const QString address = textOf(r, QString::fromLatin1(column));
            if (!address.isEmpty())
                SendMail(address, subject, body);
        }
    }
    // AddNotifyEmail here is the action's column, not the ticket's.
    const QString extra = textOf(r, "AddNotifyEmail");
    if (!extra.isEmpty())
        SendMail(extra, subject, body);
}

} // namespace core
