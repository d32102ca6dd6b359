/*
 * Drives the mail senders against a local SmtpListener that records each session's commands,
 * envelope, headers and body, then checks what arrived. Before each test, init resets program
 * state and sets the company sender and a password, but leaves the server user empty. Tests point
 * gEmailServer at the listener and, where a login is wanted, also set the user and SSL_CERT_FILE
 * so the listener's certificate is trusted. SendMailAs sends as a given person and reports
 * success, SendMail sends as the company and is called only for its effect, and
 * platform::sendSmtpMail is the lower call that also hands back a failure text. The rules checked
 * are that a login only travels after STARTTLS, that failures send and show nothing, and that
 * header text cannot add headers.
 */
#include "core/Globals.h"
#include "core/Mail.h"
#include "platform/SmtpMail.h"
#include "support/Fixture.h"
#include "support/SmtpListener.h"

#include <QFile>
#include <QTemporaryDir>

using testsupport::SmtpListener;

class TestMail : public QObject {
    Q_OBJECT

    static QString decodeWords(const QString& header)
    {
        // Joins RFC 2047 words back into text (enough for UTF-8 B-words).
        QString out;
        // Splits on spaces and drops empty parts, so runs of spaces between words collapse.
        for (QString word : header.split(' ', Qt::SkipEmptyParts)) {
            // An encoded word is the 10-character prefix "=?UTF-8?B?", then base64 text, then the
            // 2-character "?=". So mid(10, size - 12) keeps only the base64 part: a 20-character
            // word leaves 8 characters to decode.
            if (word.startsWith("=?UTF-8?B?") && word.endsWith("?=")) {
                word = word.mid(10, word.size() - 12);
                // Decoded words are appended with no space, because the space between adjacent
                // encoded words is not part of the text. Plain words get one space before them
                // unless they come first.
                out += QString::fromUtf8(QByteArray::fromBase64(word.toLatin1()));
            } else {
                out += (out.isEmpty() ? "" : " ") + word;
            }
        }
        return out;
    }

private slots:
    void init()
    {
        testsupport::resetProgramState();
        // Every test starts with a sender and a password but no server user, so logging in happens
        // only where a test sets the user.
        gEmailFromAddress = "office@brenlow.example";
        gEmailFromName = "Brenlow Office";
        gEmailServerUser.clear();
        gEmailServerPassword = "s3cret";
        // With SSL_CERT_FILE unset, the listener's certificate stays untrusted until a test points
        // the variable at it.
        qunsetenv("SSL_CERT_FILE");
    }

    void sendMailAsDeliversTheMessage()
    {
        // Logging in, over the encrypted connection the server offers.
        SmtpListener listener({.offerAuth = true, .startTls = true});
        gEmailServer = listener.server();
        gEmailServerUser = "office";
        // Trusts the listener's certificate, so the STARTTLS handshake can succeed.
        qputenv("SSL_CERT_FILE", SmtpListener::certificateFile().toLocal8Bit());
        // The body mixes CR LF breaks with a line that starts with a dot, which SMTP transmission
        // escapes; the body comparison below requires it to come back unchanged.
        const QString body = "Hello Rio,\r\n\r\nYour tour ends on 5/3/2024.\r\n.leading dot\r\nThanks";
        QVERIFY(core::SendMailAs("Dana Reyes", "dana@brenlow.example", "rio@acts.example", "Tour follow-up",
                                 body));

        const auto mails = listener.mails();
        QCOMPARE(mails.size(), 1);
        const SmtpListener::Mail& m = mails.first();
        // The envelope sender and From header use the address passed in, not gEmailFromAddress,
        // and the display name is quoted.
        QCOMPARE(m.mailFrom, QString("dana@brenlow.example"));
        QCOMPARE(m.rcptTo, QStringList{"rio@acts.example"});
        QCOMPARE(m.header("From"), QString("\"Dana Reyes\" <dana@brenlow.example>"));
        QCOMPARE(m.header("To"), QString("rio@acts.example"));
        QCOMPARE(m.header("Subject"), QString("Tour follow-up"));
        QCOMPARE(m.header("Content-Type"), QString("text/plain; charset=UTF-8"));
        QVERIFY(!m.header("Date").isEmpty());
        QCOMPARE(m.body(), body);
        // The login takes its user from gEmailServerUser and its password from
        // gEmailServerPassword.
        QCOMPARE(m.authUser, QString("office"));
        QCOMPARE(m.authPassword, QString("s3cret"));
        QVERIFY(m.encrypted);
        // STARTTLS must come before AUTH PLAIN among the recorded commands, so the credentials
        // only cross the encrypted channel.
        QVERIFY(m.commands.indexOf("STARTTLS") < m.commands.indexOf("AUTH PLAIN"));
    }

    void aLoginTravelsOnlyEncrypted_data()
    {
        QTest::addColumn<bool>("offerStartTls"); // offered, then declined
        QTest::addColumn<bool>("startTls");
        QTest::addColumn<bool>("trusted");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("error"); // empty: sent
        // The failure text expected whenever a user is set but no encryption was negotiated.
        const QString none = platform::kNoEncryption;
        QTest::addRow("no STARTTLS, a user") << false << false << true << "office" << none;
        QTest::addRow("STARTTLS declined, a user") << true << false << true << "office" << none;
        // With no user there is no login to protect, so the send goes ahead without encryption.
        QTest::addRow("no STARTTLS, no user") << false << false << true << ""
                                              << "";
        QTest::addRow("STARTTLS declined, no user") << true << false << true << ""
                                                    << "";
        QTest::addRow("STARTTLS, a user") << false << true << true << "office"
                                          << "";
        // "?" marks a row that must fail but whose failure text is not compared.
        QTest::addRow("certificate not trusted, a user") << false << true << false << "office"
                                                         << "?";
    }
    void aLoginTravelsOnlyEncrypted()
    {
        QFETCH(bool, offerStartTls);
        QFETCH(bool, startTls);
        QFETCH(bool, trusted);
        QFETCH(QString, user);
        QFETCH(QString, error);
        SmtpListener listener({.offerAuth = true, .offerStartTls = offerStartTls, .startTls = startTls});
        // Only trusted rows point SSL_CERT_FILE at the listener's certificate; for the rest the
        // handshake is expected to fail.
        if (trusted)
            qputenv("SSL_CERT_FILE", SmtpListener::certificateFile().toLocal8Bit());
        QString failure;
        // The first brace list gives server, user and password. The second gives sender name,
        // sender address, recipient, subject and body. The failure text comes back through the
        // pointer.
        const bool sent =
            platform::sendSmtpMail({listener.server(), user, "s3cret"},
                                   {"Dana", "dana@brenlow.example", "rio@acts.example", "S", "B"}, &failure);
        // A send must succeed exactly when the row's error column is empty.
        QCOMPARE(sent, error.isEmpty());
        if (error != "?")
            QCOMPARE(failure, error);
        if (!sent) {
            // Nothing went: no login, no message.
            QVERIFY(listener.sessions().isEmpty());
            QVERIFY(listener.mails().isEmpty());
            return;
        }
        const SmtpListener::Mail m = listener.mails().first();
        QCOMPARE(m.authUser, user);
        // The message counts as encrypted only when the listener ran STARTTLS.
        QCOMPARE(m.encrypted, startTls);

        // The screens' call says no the same way, and sends nothing.
        if (!error.isEmpty())
            return;
        // Points the globals at the same listener so SendMailAs, which reads them, meets the same
        // server. Its message makes the count 2.
        gEmailServer = listener.server();
        gEmailServerUser = user;
        QVERIFY(core::SendMailAs("Dana", "dana@brenlow.example", "rio@acts.example", "S", "B"));
        QCOMPARE(listener.mails().size(), 2);
    }

    void theScreensCallSendsNothingUnencryptedWithALogin()
    {
        // The listener offers a login but no STARTTLS, so with a user set SendMailAs must return
        // false without opening a recorded session.
        SmtpListener listener({.offerAuth = true});
        gEmailServer = listener.server();
        gEmailServerUser = "office";
        QCOMPARE(core::SendMailAs("Dana", "dana@brenlow.example", "rio@acts.example", "S", "B"), false);
        QVERIFY(listener.sessions().isEmpty());
    }

    void sendMailAsFailures_data()
    {
        QTest::addColumn<int>("kind");
        // kind selects the failure. 0 and 1 make the listener reject the recipient or the message,
        // 2 points at a closed port and 3 clears the server. 4 sends to an empty recipient, and 5
        // makes the listener never answer.
        QTest::addRow("recipient rejected") << 0;
        QTest::addRow("message refused") << 1;
        QTest::addRow("connection refused") << 2;
        QTest::addRow("no server set") << 3;
        QTest::addRow("no recipient") << 4;
        QTest::addRow("server never answers") << 5;
    }
    void sendMailAsFailures()
    {
        QFETCH(int, kind);
        SmtpListener listener({.rejectRecipient = kind == 0, .rejectMessage = kind == 1, .silent = kind == 5});
        gEmailServer = listener.server();
        if (kind == 2)
            gEmailServer = QStringLiteral("127.0.0.1:%1").arg(SmtpListener::closedPort());
        if (kind == 3)
            gEmailServer.clear();
        const QString to = kind == 4 ? QString() : QString("rio@acts.example");
        testsupport::MessageScript msgs; // nothing may be shown
        // Every failure must come back as a plain false, with no mail delivered.
        QCOMPARE(core::SendMailAs("Dana", "dana@brenlow.example", to, "Subject", "Body"), false);
        QVERIFY(listener.mails().isEmpty());
    }

    void sendMailUsesTheCompanySenderWithoutLoggingIn()
    {
        SmtpListener listener({.offerAuth = true});
        gEmailServer = listener.server();
        core::SendMail("shop@brenlow.example", "New Servolog Ticket - Coach 7", "Ticket ID: 12");
        const auto mails = listener.mails();
        QCOMPARE(mails.size(), 1);
        QCOMPARE(mails.first().mailFrom, QString("office@brenlow.example"));
        QCOMPARE(mails.first().header("From"), QString("\"Brenlow Office\" <office@brenlow.example>"));
        QCOMPARE(mails.first().rcptTo, QStringList{"shop@brenlow.example"});
        QCOMPARE(mails.first().body(), QString("Ticket ID: 12"));
        // With the server user cleared by init, no AUTH command may appear, even though the
        // listener offers one and a password is set.
        for (const QString& c : mails.first().commands)
            QVERIFY2(!c.startsWith("AUTH"), qPrintable(c));
    }

    void sendMailSwallowsEveryFailure()
    {
        // Records every message shown, so the end can require none across all four failed sends.
        testsupport::MessageScript msgs;
        SmtpListener rejecting({.rejectRecipient = true});
        gEmailServer = rejecting.server();
        core::SendMail("nobody@brenlow.example", "Subject", "Body");
        core::SendMail(QString(), "Subject", "Body"); // a NULL recipient
        gEmailServer = QStringLiteral("127.0.0.1:%1").arg(SmtpListener::closedPort());
        core::SendMail("shop@brenlow.example", "Subject", "Body");
        gEmailServer.clear();
        core::SendMail("shop@brenlow.example", "Subject", "Body");
        // The rejecting listener kept no mail and nothing was shown, so each failure was absorbed
        // inside SendMail.
        QVERIFY(rejecting.mails().isEmpty());
        QVERIFY(msgs.shown().isEmpty());
    }

    void twoRecipientsAreTwoMessages()
    {
        SmtpListener listener;
        gEmailServer = listener.server();
        // Each call becomes its own message with a single recipient, and both bodies match.
        core::SendMail("a@brenlow.example", "Same", "Same body");
        core::SendMail("b@brenlow.example", "Same", "Same body");
        const auto mails = listener.mails();
        QCOMPARE(mails.size(), 2);
        QCOMPARE(mails.at(0).rcptTo, QStringList{"a@brenlow.example"});
        QCOMPARE(mails.at(1).rcptTo, QStringList{"b@brenlow.example"});
        QCOMPARE(mails.at(1).body(), mails.at(0).body());
    }

    void startTlsIsAskedForWhenOffered()
    {
        SmtpListener listener({.offerStartTls = true});
        gEmailServer = listener.server();
        QVERIFY(core::SendMailAs("Dana", "dana@brenlow.example", "rio@acts.example", "Subject", "Body"));
        // With STARTTLS offered and no login needed, the client still asks for it.
        QVERIFY(listener.mails().first().commands.contains("STARTTLS"));
    }

    void headersCannotBeInjectedAndTextSurvives()
    {
        SmtpListener listener;
        gEmailServer = listener.server();
        // A 1200-character line must be wrapped by the transfer encoding, since each raw body line
        // is held to 78 bytes.
        const QString longLine = QString(1200, QChar('x'));
        const QString body = "Größe: 5 €\r\n" + longLine + "\nlast line";
        // The subject carries a CR LF followed by a header line. It must arrive as one Subject
        // with the break turned into a space and no Bcc header. The sender name has non-ASCII text
        // and quotes, which go out as encoded words that decodeWords turns back.
        QVERIFY(core::SendMailAs("Zoë \"Z\" Marsh", "zoe@brenlow.example", "rio@acts.example",
                                 "Bus ready\r\nBcc: everyone@example.com", body));
        const SmtpListener::Mail m = listener.mails().first();
        QVERIFY(m.header("Bcc").isEmpty());
        QCOMPARE(m.header("Subject"), QString("Bus ready Bcc: everyone@example.com"));
        QCOMPARE(decodeWords(m.header("From").section(" <", 0, 0)), QString("Zoë \"Z\" Marsh"));
        QCOMPARE(m.header("Content-Transfer-Encoding"), QString("quoted-printable"));
        for (const QByteArray& line : m.rawBody().split('\n'))
            QVERIFY(line.size() <= 78);
        QCOMPARE(m.body(), "Größe: 5 €\r\n" + longLine + "\r\nlast line"); // a lone LF goes as CR LF

        SmtpListener second;
        gEmailServer = second.server();
        QVERIFY(
            core::SendMailAs("Dana", "dana@brenlow.example", "rio@acts.example", "Ankunft in Zürich", "x"));
        QCOMPARE(decodeWords(second.mails().first().header("Subject")), QString("Ankunft in Zürich"));
    }

    void thePasswordComesFromTheWorkstation()
    {
        QTemporaryDir config;
        // Points the config directory at a temporary folder, so the password file path is
        // predictable and no real file is read.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        // Clears the variable so the file is the only source until it is set near the end.
        qunsetenv("ZELVANTO_SMTP_PASSWORD");
        QCOMPARE(core::mailPasswordFilePath(), config.filePath("zelvanto/smtp-password"));
        QCOMPARE(core::workstationMailPassword(), QString()); // no file

        QVERIFY(QDir().mkpath(config.filePath("zelvanto")));
        QFile f(core::mailPasswordFilePath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The trailing newline is dropped on reading, while the inner space is kept.
        f.write("pa55 word\n");
        f.close();
        // Owner read and write only is the mode under which the file's password is used.
        QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QCOMPARE(core::workstationMailPassword(), QString("pa55 word"));

        QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
        QCOMPARE(core::workstationMailPassword(), QString()); // others may read it: not used
        // Read access for others is refused as well, even with owner write removed.
        QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadOther));
        QCOMPARE(core::workstationMailPassword(), QString());

        // The environment variable is used even while the file is refused.
        qputenv("ZELVANTO_SMTP_PASSWORD", "from-env");
        QCOMPARE(core::workstationMailPassword(), QString("from-env"));
        // Unsets both variables so later tests see the default config location.
        qunsetenv("ZELVANTO_SMTP_PASSWORD");
        qunsetenv("XDG_CONFIG_HOME");
    }
};

ZV_TEST_MAIN(TestMail)
#include "tst_mail.moc"
