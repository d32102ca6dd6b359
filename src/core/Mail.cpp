/*
 * Sends plain-text mail through the platform SMTP helper, using the server and sender held in the
 * globals, and finds this workstation's mail password in the environment or in a private file.
 * SendMail passes empty credentials and drops the send result, while SendMailAs passes the stored
 * user and password and returns whether the send succeeded. The password file's path sits under
 * the user's generic configuration folder.
 */
#include "core/Mail.h"

#include "core/Globals.h"
#include "platform/SmtpMail.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace core {

void SendMail(const QString& ToAddress, const QString& Subject, const QString& Body)
{
    platform::SmtpServer server{gEmailServer, QString(), QString()};
    platform::sendSmtpMail(server, {gEmailFromName, gEmailFromAddress, ToAddress, Subject, Body});
}

bool SendMailAs(const QString& FromName, const QString& FromAddress, const QString& ToAddress,
                const QString& Subject, const QString& Body)
{
    platform::SmtpServer server{gEmailServer, gEmailServerUser, gEmailServerPassword};
    return platform::sendSmtpMail(server, {FromName, FromAddress, ToAddress, Subject, Body});
}

QString mailPasswordFilePath()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(config).filePath(QStringLiteral("zelvanto/smtp-password"));
}

QString workstationMailPassword()
{
    // The environment variable wins whenever it is set, even to empty text.
    if (qEnvironmentVariableIsSet("ZELVANTO_SMTP_PASSWORD"))
        return qEnvironmentVariable("ZELVANTO_SMTP_PASSWORD");
    const QFileInfo info(mailPasswordFilePath());
    if (!info.isFile())
        return {};
    // A password file that others may read (or that someone else owns) is not trusted.
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // Any group or other permission bit, or an owner other than the running user, makes the file
    // count as absent; getuid ties this check to POSIX systems.
    if ((info.permissions() & others) || info.ownerId() != ::getuid())
        return {};
    QFile f(info.filePath());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Only the first line is read, and trailing CR and LF characters are stripped, so a file saved
    // with Windows line endings gives the same password.
    QByteArray line = f.readLine();
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

} // namespace core
