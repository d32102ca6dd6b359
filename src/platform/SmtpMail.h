#pragma once

#include <QByteArray>
#include <QString>

// Sends one plain-text message to one recipient through an SMTP server, over
// libcurl. Every call makes and frees its own session; nothing outlives it.
namespace platform {

struct SmtpServer {
    // "host", "host:port" (port 25 when none is given) or a full
    // "smtp://host:port" / "smtps://host:port" address.
    QString server;
    // Logs in only when a user name is given. The password is never shown,
    // logged or put into an error text.
    QString user;
    QString password;
};

struct MailMessage {
    QString fromName;
    QString fromAddress;
    QString to;
    QString subject;
    QString body; // lines separated by CR LF (a lone LF or CR is sent as CR LF)
};

inline constexpr char kNoEncryption[] = "The mail server does not offer an encrypted connection";

// True only when the server accepted the message for delivery. On failure
// error (when given) receives a short description for the caller to show.
// The session upgrades to TLS with STARTTLS whenever the server offers it;
// when it logs in (a user name is set), TLS is required with the server's
// certificate checked, and a server without it gets kNoEncryption and
// nothing. SSL_CERT_FILE, when set, names the trusted authorities.
bool sendSmtpMail(const SmtpServer& server, const MailMessage& message, QString* error = nullptr);

// The message as it goes over the wire after DATA (headers and body, before
// the dot-stuffing that the transfer adds); exposed for tests.
QByteArray composeMessage(const MailMessage& message);

} // namespace platform
