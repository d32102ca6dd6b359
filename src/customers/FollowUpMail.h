#pragma once

#include <QDateTime>
#include <QString>

#include <vector>

// The post-tour follow-up: the queue of tours whose first contact is to be
// thanked and asked for feedback, and the ready-made message.
namespace customers {

// The installation settings that give the message's fixed values.
inline constexpr char kFollowUpSenderName[] = "FollowUpSenderName";
inline constexpr char kFollowUpSenderAddress[] = "FollowUpSenderAddress";
inline constexpr char kFollowUpLegalName[] = "FollowUpLegalName";
inline constexpr char kFollowUpOfficePhone[] = "FollowUpOfficePhone";
inline constexpr char kFollowUpWebAddress[] = "FollowUpWebAddress";
inline constexpr char kFollowUpSurveyLink[] = "FollowUpSurveyLink";

inline constexpr char kFollowUpSubject[] = "Recent Tour";

// The six fixed values, as the installation settings hold them.
struct FollowUpSender {
    QString name;
    QString address;
    QString legalName;
    QString officePhone;
    QString webAddress;
    QString surveyLink;

    static FollowUpSender fromSettings();
};

// The message's eighteen lines for the contact, each ended by CR LF.
QString followUpBody(const QString& contactName, const FollowUpSender& sender);

// A pending queue entry with its tour and customer (empty when missing).
struct DropEntry {
    qint64 id = 0;
    QString tourId;
    QString customerName;
    QString tourName;
    QDateTime dropDate; // invalid when NULL
    QString tourStatus;
    QString status;
    QString contact;
    QString email;
};

// Every "Pending" entry, by drop date, customer name and tour name. One statement.
std::vector<DropEntry> pendingDropEmails();

// Marks the entry "Email Sent" with the moment and what was sent; the subject
// and body are stored without apostrophes. Returns the rows changed.
int markDropEmailSent(qint64 id, const QString& to, const QString& subject, const QString& body,
                      const QDateTime& when = QDateTime::currentDateTime());

} // namespace customers
