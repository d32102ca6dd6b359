/*
 * Builds the post-tour follow-up message and manages its queue in TourDropEmails. fromSettings
 * reads the sender's fixed values, and followUpBody merges them with a contact name into the text.
 * pendingDropEmails lists the queue entries still "Pending", and markDropEmailSent records what
 * was sent and moves an entry out of that state, so it no longer appears in later listings.
 */
#include "customers/FollowUpMail.h"

#include "core/InstallationSettings.h"
#include "platform/db/Database.h"

#include <QStringList>

namespace customers {

FollowUpSender FollowUpSender::fromSettings()
{
    using core::InstallationSettings;
    // Brace initialisation fills the fields in declaration order, so each setting key here must
    // line up with the member at the same position.
    return {
        InstallationSettings::value(kFollowUpSenderName), InstallationSettings::value(kFollowUpSenderAddress),
        InstallationSettings::value(kFollowUpLegalName),  InstallationSettings::value(kFollowUpOfficePhone),
        InstallationSettings::value(kFollowUpWebAddress), InstallationSettings::value(kFollowUpSurveyLink)};
}

QString followUpBody(const QString& contactName, const FollowUpSender& s)
{
    // Eighteen lines: the greeting, the paragraphs with blank separators, the survey line, the
    // signature block and the closing notice.
    const QStringList lines{
        "Hey " + contactName + "!",
        "",
        "Hope you are well and enjoying some down time before you hit the road again.",
        "",
        "We would like to get your feedback on your recent tour experience with Brenlow Coach.  I have "
        "pasted a "
        "survey link below that will only take a few quick seconds.  We appreciate your business and your "
        "feeback is important to us!",
        "",
        "Thanks so much.  We look forward to working with you again soon!",
        "",
        "5 Question Survey: " + s.surveyLink,
        "",
        s.name,
        "Marketing Manager /",
        "Leasing Consultant",
        s.legalName,
        s.officePhone + " office",
        s.webAddress,
        "",
        "**All tour estimates are subject to coach availability**"};
    QString body;
    // Every line gets CR LF, including the last, so the body ends with a line break.
    for (const QString& line : lines)
        body += line + "\r\n";
    return body;
}

std::vector<DropEntry> pendingDropEmails()
{
    std::vector<DropEntry> entries;
    // The LEFT JOINs keep an entry whose tour or customer is missing. COALESCE sorts missing names
    // as empty text, and the ID at the end settles ties, so the order is the same on every call.
    const auto rows = db::select(
        "SELECT TourDropEmails.ID, Tour.ID AS TourID, Customer.Name AS CustomerName, Tour.TourName, "
        "TourDropEmails.DropDate, Tour.Status AS TourStatus, TourDropEmails.Status, Tour.Contact1, "
        "Tour.Email1 "
        "FROM TourDropEmails LEFT JOIN Tour ON TourDropEmails.TourID = Tour.ID "
        "LEFT JOIN Customer ON Tour.CustomerID = Customer.ID WHERE TourDropEmails.Status = 'Pending' "
        "ORDER BY TourDropEmails.DropDate, UPPER(COALESCE(Customer.Name, '')), "
        "UPPER(COALESCE(Tour.TourName, '')), TourDropEmails.ID");
    entries.reserve(rows.size());
    for (const db::Row& r : rows)
        entries.push_back({r.integer("ID"), r.text("TourID"), r.text("CustomerName"), r.text("TourName"),
                           r.dateTime("DropDate"), r.text("TourStatus"), r.text("Status"), r.text("Contact1"),
                           r.text("Email1")});
    return entries;
}

int markDropEmailSent(qint64 id, const QString& to, const QString& subject, const QString& body,
                      const QDateTime& when)
{
    // Only the stored copies lose their apostrophes; the recipient address is stored as given.
    QString storedSubject = subject;
    QString storedBody = body;
    storedSubject.remove(QLatin1Char('\''));
    storedBody.remove(QLatin1Char('\''));
    return db::update("TourDropEmails",
                      {{"Status", "Email Sent"},
                       {"Updated", when},
                       {"EmailTo", to},
                       {"EmailSubject", storedSubject},
                       {"EmailBody", storedBody}},
                      {{"ID", id}});
}

} // namespace customers
