#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <mutex>
#include <thread>

namespace testsupport {

// A small SMTP server on 127.0.0.1 for tests: it runs on a thread of its own
// (the mail sending blocks the test's thread) and keeps what arrived.
class SmtpListener {
public:
    struct Options {
        bool rejectRecipient = false; // answers RCPT TO with 550
        bool rejectMessage = false;   // answers the end of DATA with 554
        bool offerAuth = false;       // advertises AUTH PLAIN LOGIN and accepts any login
        bool offerStartTls = false;   // advertises STARTTLS, then declines it (454)
        bool startTls = false;        // advertises STARTTLS and switches to TLS (see certificateFile)
        bool silent = false;          // accepts connections and never says a word
    };

    struct Mail {
        QString mailFrom;   // the envelope sender, without brackets
        QStringList rcptTo; // the envelope recipients, without brackets
        QByteArray data;    // the message as received, dot-stuffing undone
        QString authUser;
        QString authPassword;
        bool encrypted = false; // the session switched to TLS before this point
        QStringList commands;   // every command of the session, in order (AUTH lines shortened)

        QByteArray headerBlock() const;
        QString header(const QString& name) const; // unfolded; empty when absent
        QByteArray rawBody() const;                // as transferred
        QString body() const;                      // decoded when quoted-printable
    };

    SmtpListener();
    explicit SmtpListener(Options options);
    ~SmtpListener();
    SmtpListener(const SmtpListener&) = delete;
    SmtpListener& operator=(const SmtpListener&) = delete;

    quint16 port() const { return m_port; }
    QString server() const; // "127.0.0.1:<port>"
    // Every accepted message, and every session that got as far as MAIL FROM.
    QList<Mail> mails() const;
    QList<Mail> sessions() const;

    // The self-signed certificate (for 127.0.0.1) a startTls listener shows;
    // trusting it takes SSL_CERT_FILE set to this file.
    static QString certificateFile();

    // A port on which nothing listens (the connection is refused).
    static quint16 closedPort();

private:
    void run();
    void serve(int fd);

    Options m_options;
    int m_listenFd = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    QList<Mail> m_mails;
    QList<Mail> m_sessions;
    std::thread m_thread;
};

} // namespace testsupport
