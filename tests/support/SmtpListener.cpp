/*
 * Runs an SMTP server on a loopback port. The constructor binds a port the system picks and starts
 * a thread that accepts connections and serves each to its end before taking the next. A session
 * records its commands into one Mail, replying with codes chosen by Options. Accepted messages and
 * sessions that reached MAIL go into lists guarded by m_mutex, because tests read them from their
 * own thread.
 */
#include "support/SmtpListener.h"

#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <cstring>
#include <vector>

namespace testsupport {

namespace {

// Binding port 0 lets the system pick a free loopback port, which getsockname then reports through
// port; a failure to create, bind or listen ends the test program.
int listenOn(quint16& port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        qFatal("SMTP listener: no socket");
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 8) != 0)
        qFatal("SMTP listener: cannot listen");
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

// A session's connection: plain, or TLS once STARTTLS has switched it.
struct Conn {
    int fd = -1;
    SSL* ssl = nullptr;
};

// Loops because one write may take only part of the text; the plain send uses MSG_NOSIGNAL so a
// closed peer gives an error rather than SIGPIPE, and any error ends the attempt unreported.
void sendAll(Conn& c, const QByteArray& text)
{
    qsizetype done = 0;
    while (done < text.size()) {
        const auto size = static_cast<size_t>(text.size() - done);
        const ssize_t n = c.ssl ? SSL_write(c.ssl, text.constData() + done, int(size))
                                : ::send(c.fd, text.constData() + done, size, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        done += n;
    }
}

// Reads one line ending in CR LF (returned without it); false at the end of the session.
bool readLine(Conn& c, QByteArray& buffer, QByteArray& line, const std::atomic<bool>& stop)
{
    for (;;) {
        const qsizetype end = buffer.indexOf("\r\n");
        if (end >= 0) {
            line = buffer.left(end);
            buffer.remove(0, end + 2);
            return true;
        }
        // Bytes OpenSSL has already decrypted do not show on the socket, so poll is skipped while
        // SSL_pending reports some.
        if (!c.ssl || SSL_pending(c.ssl) == 0) {
            pollfd p{c.fd, POLLIN, 0};
            // Polling in 100 ms steps lets m_stop, set by the destructor, end a waiting session
            // within about a tenth of a second.
            const int ready = ::poll(&p, 1, 100);
            if (stop)
                return false;
            if (ready <= 0)
                continue;
        }
        char chunk[4096];
        const ssize_t n = c.ssl ? SSL_read(c.ssl, chunk, sizeof chunk) : ::recv(c.fd, chunk, sizeof chunk, 0);
        if (n <= 0)
            return false;
        buffer.append(chunk, n);
    }
}

// A key and a self-signed certificate for 127.0.0.1, made once per test program.
struct TestCertificate {
    QTemporaryDir dir;
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    QString file;

    TestCertificate()
    {
        key = EVP_EC_gen("P-256");
        cert = X509_new();
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600L * 24);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(cert, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        if (X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1")) {
            X509_add_ext(cert, ext, -1);
            X509_EXTENSION_free(ext);
        }
        X509_sign(cert, key, EVP_sha256());
        file = dir.filePath("test-ca.pem");
        if (FILE* f = std::fopen(file.toLocal8Bit().constData(), "w")) {
            PEM_write_X509(f, cert);
            std::fclose(f);
        }
    }
};

TestCertificate& testCertificate()
{
    // A function-local static, so the key is made on first use and shared by every listener of the
    // process.
    static TestCertificate c;
    return c;
}

QString bracketed(const QByteArray& arg)
{
    const qsizetype open = arg.indexOf('<');
    const qsizetype close = arg.indexOf('>', open + 1);
    if (open < 0 || close < 0)
        return QString::fromUtf8(arg.trimmed());
    return QString::fromUtf8(arg.mid(open + 1, close - open - 1));
}

// A '=' before CR LF is a soft line break and is dropped; otherwise the next two characters are
// read as hex, e.g. "=3D" becomes '='.
QByteArray decodeQuotedPrintable(const QByteArray& in)
{
    QByteArray out;
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in.at(i) != '=') {
            out += in.at(i);
        } else if (in.mid(i + 1, 2) == "\r\n") {
            i += 2;
        } else {
            out += static_cast<char>(QByteArray::fromHex(in.mid(i + 1, 2)).at(0));
            i += 2;
        }
    }
    return out;
}

} // namespace

QByteArray SmtpListener::Mail::headerBlock() const
{
    const qsizetype end = data.indexOf("\r\n\r\n");
    return end < 0 ? data : data.left(end);
}

// Continuation lines are unfolded before matching, names compare case-insensitively, and the first
// matching line wins; e.g. "subject" finds "Subject: Hi".
QString SmtpListener::Mail::header(const QString& name) const
{
    QByteArray unfolded = headerBlock();
    unfolded.replace("\r\n ", " ");
    unfolded.replace("\r\n\t", " ");
    const QByteArray key = name.toLatin1().toLower() + ':';
    for (const QByteArray& line : unfolded.split('\n')) {
        const QByteArray l = line.endsWith('\r') ? line.chopped(1) : line;
        if (l.toLower().startsWith(key))
            return QString::fromUtf8(l.mid(key.size()).trimmed());
    }
    return {};
}

QByteArray SmtpListener::Mail::rawBody() const
{
    const qsizetype end = data.indexOf("\r\n\r\n");
    // Without the blank line after the headers there is no body, while headerBlock then returns
    // all of data.
    return end < 0 ? QByteArray() : data.mid(end + 4);
}

QString SmtpListener::Mail::body() const
{
    if (header("Content-Transfer-Encoding").compare("quoted-printable", Qt::CaseInsensitive) == 0)
        return QString::fromUtf8(decodeQuotedPrintable(rawBody()));
    return QString::fromUtf8(rawBody());
}

SmtpListener::SmtpListener()
    : SmtpListener(Options{})
{}

SmtpListener::SmtpListener(Options options)
    : m_options(options)
{
    m_listenFd = listenOn(m_port);
    // The port is bound before the thread starts, so port() and server() are valid once the
    // constructor returns.
    m_thread = std::thread([this] { run(); });
}

SmtpListener::~SmtpListener()
{
    // m_stop is set before join so the accept loop and any session in progress notice it within
    // one poll; the listening socket closes only after the thread is done with it.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    ::close(m_listenFd);
}

QString SmtpListener::server() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

QList<SmtpListener::Mail> SmtpListener::mails() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_mails;
}

QList<SmtpListener::Mail> SmtpListener::sessions() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sessions;
}

QString SmtpListener::certificateFile()
{
    return testCertificate().file;
}

// The port is bound and closed at once, so nothing listens on it when it is returned.
quint16 SmtpListener::closedPort()
{
    quint16 port = 0;
    const int fd = listenOn(port);
    ::close(fd);
    return port;
}

void SmtpListener::run()
{
    std::vector<int> held; // a silent listener's connections, open until it stops
    while (!m_stop) {
        pollfd p{m_listenFd, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0)
            continue;
        const int fd = ::accept(m_listenFd, nullptr, nullptr);
        if (fd < 0)
            continue;
        // A silent listener keeps the socket open without a greeting, so a client waits for the
        // 220 line until it gives up.
        if (m_options.silent) {
            held.push_back(fd);
            continue;
        }
        // Sessions are served one at a time; another client waits in the listen backlog until this
        // one ends.
        serve(fd);
        ::close(fd);
    }
    for (int fd : held)
        ::close(fd);
}

void SmtpListener::serve(int fd)
{
    Conn conn{fd};
    SSL_CTX* tls = nullptr;
    Mail mail;
    bool started = false;
    QByteArray buffer;
    QByteArray line;
    // Runs once, after the loop ends by QUIT, a closed connection, a failed handshake or m_stop,
    // and records the session only if MAIL was seen.
    auto finishSession = [&] {
        if (started) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_sessions << mail;
        }
    };
    sendAll(conn, "220 test.invalid ESMTP\r\n");
    while (readLine(conn, buffer, line, m_stop)) {
        const QByteArray verb = line.left(line.indexOf(' ') < 0 ? line.size() : line.indexOf(' ')).toUpper();
        // AUTH lines keep their first ten characters, e.g. "AUTH PLAIN", without the credentials.
        mail.commands << QString::fromUtf8(verb == "AUTH" ? line.left(10) : line);
        if (verb == "EHLO") {
            QByteArray reply = "250-test.invalid\r\n";
            if ((m_options.offerStartTls || m_options.startTls) && !conn.ssl)
                reply += "250-STARTTLS\r\n";
            if (m_options.offerAuth)
                reply += "250-AUTH PLAIN LOGIN\r\n";
            reply += "250 8BITMIME\r\n";
            sendAll(conn, reply);
        } else if (verb == "HELO" || verb == "RSET" || verb == "NOOP") {
            sendAll(conn, "250 OK\r\n");
        } else if (verb == "STARTTLS" && m_options.startTls && !conn.ssl) {
            sendAll(conn, "220 Ready to start TLS\r\n");
            tls = SSL_CTX_new(TLS_server_method());
            SSL_CTX_use_certificate(tls, testCertificate().cert);
            SSL_CTX_use_PrivateKey(tls, testCertificate().key);
            conn.ssl = SSL_new(tls);
            SSL_set_fd(conn.ssl, fd);
            // Bytes read in the clear before the handshake are discarded so none carry over into
            // the encrypted session; a failed handshake ends the session.
            buffer.clear();
            if (SSL_accept(conn.ssl) != 1)
                break;
            mail.encrypted = true;
        } else if (verb == "STARTTLS") {
            sendAll(conn, "454 TLS not available\r\n");
        } else if (verb == "AUTH") {
            const QList<QByteArray> parts = line.split(' ');
            const QByteArray mech = parts.value(1).toUpper();
            if (mech == "PLAIN") {
                QByteArray b64 = parts.value(2);
                if (b64.isEmpty()) {
                    sendAll(conn, "334 \r\n");
                    readLine(conn, buffer, b64, m_stop);
                }
                // The PLAIN payload is authorization id, user and password separated by NUL bytes,
                // so fields 1 and 2 are user and password; any credentials are accepted.
                const QList<QByteArray> fields = QByteArray::fromBase64(b64).split('\0');
                mail.authUser = QString::fromUtf8(fields.value(1));
                mail.authPassword = QString::fromUtf8(fields.value(2));
                sendAll(conn, "235 OK\r\n");
            } else if (mech == "LOGIN") {
                // The user may come on the AUTH line, otherwise it is asked for; the password is
                // always asked for separately.
                QByteArray u = parts.value(2);
                if (u.isEmpty()) {
                    sendAll(conn, "334 VXNlcm5hbWU6\r\n");
                    readLine(conn, buffer, u, m_stop);
                }
                QByteArray pw;
                sendAll(conn, "334 UGFzc3dvcmQ6\r\n");
                readLine(conn, buffer, pw, m_stop);
                mail.authUser = QString::fromUtf8(QByteArray::fromBase64(u));
                mail.authPassword = QString::fromUtf8(QByteArray::fromBase64(pw));
                sendAll(conn, "235 OK\r\n");
            } else {
                sendAll(conn, "504 Unknown mechanism\r\n");
            }
        } else if (verb == "MAIL") {
            started = true;
            mail.mailFrom = bracketed(line.mid(5));
            sendAll(conn, "250 OK\r\n");
        } else if (verb == "RCPT") {
            if (m_options.rejectRecipient) {
                sendAll(conn, "550 No such user here\r\n");
            } else {
                mail.rcptTo << bracketed(line.mid(3));
                sendAll(conn, "250 OK\r\n");
            }
        } else if (verb == "DATA") {
            // With rejectRecipient set no recipient is ever accepted, so every DATA is refused
            // here.
            if (mail.rcptTo.isEmpty()) {
                sendAll(conn, "503 No valid recipients\r\n");
                continue;
            }
            sendAll(conn, "354 End data with <CR><LF>.<CR><LF>\r\n");
            QByteArray data;
            bool complete = false;
            while (readLine(conn, buffer, line, m_stop)) {
                // A lone dot ends the message; another line's leading dot is stuffing and is
                // removed, e.g. "..x" becomes ".x".
                if (line == ".") {
                    complete = true;
                    break;
                }
                data += (line.startsWith('.') ? line.mid(1) : line) + "\r\n";
            }
            // A connection lost or stopped mid-message ends the session without storing the mail.
            if (!complete)
                break;
            data.chop(2); // the line break that ends the last line belongs to the transfer
            mail.data = data;
            if (m_options.rejectMessage) {
                sendAll(conn, "554 Message refused\r\n");
            } else {
                {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    m_mails << mail;
                }
                sendAll(conn, "250 Queued\r\n");
            }
        } else if (verb == "QUIT") {
            sendAll(conn, "221 Bye\r\n");
            break;
        } else {
            sendAll(conn, "502 Command not implemented\r\n");
        }
    }
    finishSession();
    // Only the TLS objects are freed here; run closes the socket after serve returns.
    if (conn.ssl) {
        SSL_shutdown(conn.ssl);
        SSL_free(conn.ssl);
    }
    if (tls)
        SSL_CTX_free(tls);
}

} // namespace testsupport
