/*
 * Composes a plain-text UTF-8 message and sends it to one recipient over SMTP with libcurl.
 * composeMessage first turns every line break into CRLF. It sends the body as 7bit, or as
 * quoted-printable when it holds non-ASCII or NUL bytes or an overlong line. Header texts go
 * through oneLine and, unless plain ASCII, become encoded words. sendSmtpMail checks the server
 * and recipient, composes the message and feeds it to curl through readUpload; failures come back
 * as text in the optional error string.
 */
#include "platform/SmtpMail.h"

#include <QDateTime>
#include <QUuid>

#include <curl/curl.h>

#include <cstring>
#include <mutex>

namespace platform {

namespace {

// Header values never carry line breaks: a subject or name holding one could
// otherwise add headers of its own.
QString oneLine(QString s)
{
    // CRLF is replaced first, so a Windows line break becomes one space rather than two.
    s.replace(QLatin1String("\r\n"), QLatin1String(" "));
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
}

// An address for the envelope and the headers: no line breaks, no brackets.
QString bareAddress(const QString& address)
{
    QString a = oneLine(address).trimmed();
    // Callers add brackets of their own exactly once: "<a>" and "a" both become "a".
    a.remove(QLatin1Char('<'));
    a.remove(QLatin1Char('>'));
    return a;
}

// Only printable ASCII (0x20 to 0x7E) and tab pass. Any other control character or non-ASCII code
// unit sends the text to encodedWords.
bool isAscii(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() > 0x7E || (c.unicode() < 0x20 && c != QLatin1Char('\t')))
            return false;
    return true;
}

// RFC 2047 encoded words, each short enough for a header line, split between
// whole characters.
QByteArray encodedWords(const QString& text)
{
    QByteArray out;
    QString chunk;
    auto flush = [&] {
        if (chunk.isEmpty())
            return;
        // Each word after the first goes on a continuation line, since CRLF followed by a space
        // folds the header.
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + chunk.toUtf8().toBase64() + "?=";
        chunk.clear();
    };
    for (int i = 0; i < text.size(); ++i) {
        QString ch = text.at(i);
        // A surrogate pair is taken as one character, so no chunk splits it.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            ch += text.at(++i);
        // 45 UTF-8 bytes base64-encode to 60 characters. With the 12 of "=?UTF-8?B?" and "?=",
        // each word stays within 72 characters.
        if ((chunk + ch).toUtf8().size() > 45)
            flush();
        chunk += ch;
    }
    flush();
    return out;
}

QByteArray headerText(const QString& text)
{
    const QString t = oneLine(text);
    // ASCII text goes out as it is; toLatin1 keeps every character because isAscii let through
    // nothing above 0x7E.
    return isAscii(t) ? t.toLatin1() : encodedWords(t);
}

QByteArray mailbox(const QString& name, const QString& address)
{
    const QByteArray addr = bareAddress(address).toUtf8();
    const QString n = oneLine(name).trimmed();
    // Without a name the bare address stands alone, as composeMessage always uses it for To.
    if (n.isEmpty())
        return addr;
    QByteArray display;
    if (isAscii(n)) {
        QString quoted = n;
        // Backslashes are doubled before quotes are escaped, so the backslash a quote gains is not
        // doubled again: a"b becomes "a\"b".
        quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        quoted.replace(QLatin1Char('"'), QLatin1String("\\\""));
        display = '"' + quoted.toLatin1() + '"';
    } else {
        display = encodedWords(n);
    }
    return display + " <" + addr + '>';
}

QByteArray withCrLf(const QString& body)
{
    QByteArray in = body.toUtf8();
    QByteArray out;
    // Leaves room for about one added byte in 20, for LFs that grow into CRLF.
    out.reserve(in.size() + in.size() / 20);
    for (int i = 0; i < in.size(); ++i) {
        const char c = in.at(i);
        // A lone CR, a lone LF and CRLF each become one CRLF; after a CR, the LF that follows is
        // skipped so it does not add a second break.
        if (c == '\r') {
            out += "\r\n";
            if (i + 1 < in.size() && in.at(i + 1) == '\n')
                ++i;
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

bool needsEncoding(const QByteArray& body)
{
    int lineLength = 0;
    for (char c : body) {
        const auto u = static_cast<unsigned char>(c);
        // A byte of 0x80 or above belongs to non-ASCII UTF-8, and NUL cannot travel as 7bit;
        // either forces quoted-printable.
        if (u >= 0x80 || u == 0)
            return true;
        // Line length is counted between LFs. Past 998 bytes the body is encoded, as SMTP limits a
        // line to 1000 bytes with its CRLF.
        if (c == '\n')
            lineLength = 0;
        else if (++lineLength > 998)
            return true;
    }
    return false;
}

// Quoted-printable (RFC 2045): for bodies with non-ASCII text or lines longer
// than SMTP carries.
QByteArray quotedPrintable(const QByteArray& body)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    int lineLength = 0;
    auto put = [&](const QByteArray& encoded) {
        // A soft break "=" CRLF goes in before any item that would pass 75 characters, so lines
        // stay within 76 with the "=". A three-character escape is never split.
        if (lineLength + encoded.size() > 75) {
            out += "=\r\n";
            lineLength = 0;
        }
        out += encoded;
        lineLength += encoded.size();
    };
    for (int i = 0; i < body.size(); ++i) {
        const auto c = static_cast<unsigned char>(body.at(i));
        // A CRLF in the body is a real line break: it passes through unchanged and resets the
        // count.
        if (c == '\r' && i + 1 < body.size() && body.at(i + 1) == '\n') {
            out += "\r\n";
            lineLength = 0;
            ++i;
            continue;
        }
        // A space or tab just before a line end, or at the body's end, is escaped (a space becomes
        // =20), since trailing whitespace may be stripped in transit.
        const bool lineEnd = i + 1 == body.size() || body.at(i + 1) == '\r';
        const bool plain = (c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !lineEnd);
        if (plain)
            put(QByteArray(1, static_cast<char>(c)));
        else
            put(QByteArray("=") + hex[c >> 4] + hex[c & 15]);
    }
    return out;
}

QByteArray rfc2822Now()
{
    return QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1();
}

QString smtpUrl(const QString& server)
{
    const QString s = server.trimmed();
    if (s.contains(QLatin1String("://")))
        return s;
    return QStringLiteral("smtp://") + s;
}

struct Upload {
    QByteArray data;
    qsizetype offset = 0;
};

// curl calls this again and again, each time for up to size*count bytes. Once offset reaches the
// end it returns 0, which ends the upload.
size_t readUpload(char* buffer, size_t size, size_t count, void* userData)
{
    auto* up = static_cast<Upload*>(userData);
    const size_t room = size * count;
    const size_t left = static_cast<size_t>(up->data.size() - up->offset);
    const size_t n = left < room ? left : room;
    std::memcpy(buffer, up->data.constData() + up->offset, n);
    up->offset += static_cast<qsizetype>(n);
    return n;
}

void initCurlOnce()
{
    static std::once_flag once;
    // curl_global_init runs at most once per process, even when sends start on several threads.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Always returns false, so callers can write return fail(...).
bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

QByteArray composeMessage(const MailMessage& message)
{
    const QByteArray body = withCrLf(message.body);
    const bool encode = needsEncoding(body);
    QByteArray from = bareAddress(message.fromAddress).toUtf8();
    // The Message-ID's domain is the text after the sender's last '@', or localhost when there is
    // no '@'.
    const qsizetype at = from.lastIndexOf('@');
    const QByteArray domain = at >= 0 ? from.mid(at + 1) : QByteArray("localhost");

    QByteArray out;
    out += "Date: " + rfc2822Now() + "\r\n";
    out += "From: " + mailbox(message.fromName, message.fromAddress) + "\r\n";
    out += "To: " + mailbox(QString(), message.to) + "\r\n";
    out += "Subject: " + headerText(message.subject) + "\r\n";
    // A fresh UUID gives each composed message a distinct ID.
    out += "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + '@' + domain +
           ">\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: text/plain; charset=UTF-8\r\n";
    out += QByteArray("Content-Transfer-Encoding: ") + (encode ? "quoted-printable" : "7bit") + "\r\n";
    out += "\r\n";
    out += encode ? quotedPrintable(body) : body;
    return out;
}

bool sendSmtpMail(const SmtpServer& server, const MailMessage& message, QString* error)
{
    // Both input checks come before curl is touched, so these failures have nothing to clean up.
    if (server.server.trimmed().isEmpty())
        return fail(error, QStringLiteral("No mail server is set."));
    const QString to = bareAddress(message.to);
    if (to.isEmpty())
        return fail(error, QStringLiteral("No recipient was given."));

    initCurlOnce();
    CURL* curl = curl_easy_init();
    if (!curl)
        return fail(error, QStringLiteral("The mail session could not be started."));

    // upload must live until curl_easy_perform returns, because curl reads it through READDATA.
    Upload upload{composeMessage(message)};
    const QByteArray url = smtpUrl(server.server).toUtf8();
    const QByteArray mailFrom = '<' + bareAddress(message.fromAddress).toUtf8() + '>';
    const QByteArray rcpt = '<' + to.toUtf8() + '>';
    const QByteArray user = server.user.toUtf8();
    const QByteArray password = server.password.toUtf8();
    char errorBuffer[CURL_ERROR_SIZE] = {0};

    curl_slist* recipients = curl_slist_append(nullptr, rcpt.constData());
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    // Only smtp and smtps are allowed, so a URL naming any other scheme fails.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // A session that logs in must be encrypted, or the password would travel
    // in clear: TLS is then required (STARTTLS, or an smtps address) and the
    // server's certificate checked. Without a login, TLS is used when offered.
    const bool login = !user.isEmpty();
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(login ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // The usual OpenSSL setting names another set of trusted authorities.
    const QByteArray caFile = qgetenv("SSL_CERT_FILE");
    if (!caFile.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, mailFrom.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    if (!user.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    // The message's exact size is given as the upload's length.
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(upload.data.size()));
    // NOSIGNAL keeps curl from using signals to enforce its timeouts.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Sending runs on the user interface thread: a server that does not
    // answer holds the program for about 20 s at most, connecting included.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 20L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);

    const CURLcode rc = curl_easy_perform(curl);
    // The recipient list and handle are freed before the result is examined; any detail curl wrote
    // is already in errorBuffer on this stack.
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);
    // A server that would not encrypt a session that required encryption gets a message of its
    // own.
    if (rc == CURLE_USE_SSL_FAILED)
        return fail(error, QString::fromLatin1(kNoEncryption));
    if (rc != CURLE_OK) {
        // curl's detailed message is used when one was written; otherwise the generic text for the
        // code.
        const QString detail = errorBuffer[0] ? QString::fromLocal8Bit(errorBuffer)
                                              : QString::fromLatin1(curl_easy_strerror(rc));
        return fail(error, detail);
    }
    // On success, any error text left from earlier is cleared.
    if (error)
        error->clear();
    return true;
}

} // namespace platform
