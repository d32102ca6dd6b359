#pragma once

#include <QString>

namespace core {

// Sends one plain-text message from the company's sender (gEmailFromAddress,
// gEmailFromName) through gEmailServer, without logging in. Any failure is
// swallowed: the caller goes on as if the message had been sent.
void SendMail(const QString& ToAddress, const QString& Subject, const QString& Body);

// Sends one plain-text message from the given sender through gEmailServer,
// logging in as gEmailServerUser with gEmailServerPassword. True only when
// the server accepted the message; false on any failure (nothing is shown:
// the caller reports it).
bool SendMailAs(const QString& FromName, const QString& FromAddress, const QString& ToAddress,
                const QString& Subject, const QString& Body);

// The mail server's password of this workstation: the environment variable
// ZELVANTO_SMTP_PASSWORD when it is set, else the first line of the file
// mailPasswordFilePath() when only its owner may read it; empty otherwise.
// It is never kept in the shared database.
QString workstationMailPassword();
QString mailPasswordFilePath();

} // namespace core
