/*
 * Tests the set-up tool by running it as a child process against temporary SQLite databases, or a
 * PostgreSQL server when one is given, and reading back what it wrote through the application's
 * own config, database and settings code. runSetup passes the administrator's name and password
 * through the environment, merges the tool's output streams, and returns -1 on a timeout and -2 on
 * an abnormal exit, so tests can compare exit codes directly. Tests open the shared global
 * connection only between runs of the tool and close it before the tool runs again. Tests that
 * load installation settings clear them at the end, so later tests start empty.
 */
#include "core/ConfigFile.h"
#include "core/Globals.h"
#include "core/InstallationSettings.h"
#include "platform/PasswordHash.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "support/Fixture.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

class TestSetupTool : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Runs the set-up tool, or the given program with the tool and its arguments after it.
    int runSetup(const QStringList& args, const QString& user, const QString& password,
                 QString* output = nullptr, const QStringList& wrapper = {})
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The credentials go in environment variables, not arguments, and the child inherits the
        // rest of the test's environment.
        env.insert("ZELVANTO_ADMIN_USER", user);
        env.insert("ZELVANTO_ADMIN_PASSWORD", password);
        p.setProcessEnvironment(env);
        // Merged channels let one output string hold both streams, so a message is found by
        // contains whichever stream the tool wrote it to.
        p.setProcessChannelMode(QProcess::MergedChannels);
        if (wrapper.isEmpty())
            p.start(ZELVANTO_SETUP_EXE, args);
        else
            p.start(wrapper.first(), wrapper.mid(1) + QStringList{ZELVANTO_SETUP_EXE} + args);
        // Closing stdin gives the tool end of input at once, so it cannot wait there for input.
        p.closeWriteChannel();
        // On a timeout the output is left unread and -1 comes back.
        if (!p.waitForFinished(60000))
            return -1;
        if (output)
            *output = QString::fromUtf8(p.readAll());
        // A crash or abort returns -2, so a test expecting exit code 1 cannot pass on a crash.
        if (p.exitStatus() != QProcess::NormalExit)
            return -2; // an abort or a crash
        return p.exitCode();
    }

private slots:
    // The first run writes the config file and lays out the data folder. The second run omits
    // --data-dir and gives different credentials, and it must change neither.
    void createsConfigSchemaAndHashedAdministrator()
    {
        const QString config = m_dir.filePath("config.txt");
        const QString data = m_dir.filePath("data");
        QString output;
        QCOMPARE(runSetup({"--config", config, "--write-config", "--data-dir", data}, "boss", "pa$$ word",
                          &output),
                 0);
        QVERIFY2(output.contains("Created the administrator boss"), qPrintable(output));

        // Fills the globals from the file the tool wrote, so the checks below test that file and
        // not the tool's output.
        core::ReadConfigFile(config);
        // With data at /tmp/x/data the expected string is
        // Driver=SQLite;Database=/tmp/x/data/zelvanto.db.
        QCOMPARE(gConnectionString, "Driver=SQLite;Database=" + data + "/zelvanto.db");
        QCOMPARE(gImageFolder, data + "/pictures/");
        QCOMPARE(gLeaseFolder, data + "/leases/");
        QCOMPARE(gDocumentFolder, data + "/documents/");
        // Accounts a commission journal line can post to, in the file's order.
        QCOMPARE(QStringList({gQBOwnerAccountSuffix, gQBDriverAccountPrefix, gQBAccountDefault,
                              gQBAccountTrailer, gQBAccountEngine, gQBAccountDriver, gQBAccountLinen,
                              gQBAccountBusWash, gQBAccountAddDriver}),
                 QStringList({"Owners:", "Drivers:", "Coach Lease", "Trailer Lease", "Engine Service",
                              "Driver Pay", "Linen", "Bus Wash", "Additional Driver Pay"}));
        QVERIFY(QFileInfo(data + "/documents").isDir());
        // The document folder gets the picture shown for a missing stored picture.
        const QImage notFound(data + "/documents/NotFound.bmp", "BMP");
        QVERIFY(!notFound.isNull());
        QVERIFY(notFound.width() > 0 && notFound.height() > 0);

        // The connection string comes from the written config, so this opens the database the
        // config points to.
        db::gConn().open(gConnectionString);
        const auto rows = db::select("SELECT * FROM \"User\"");
        QCOMPARE(rows.size(), size_t(1));
        const db::Row& u = rows[0];
        QCOMPARE(u.text("Username"), QString("boss"));
        QCOMPARE(u.text("Type"), QString("Admin"));
        QCOMPARE(u.integer("Inactive"), qint64(0));
        // The stored value is an argon2id hash that verifies the exact password and rejects one
        // differing only in letter case.
        QVERIFY(u.text("Password").startsWith("$argon2id$"));
        QVERIFY(!u.text("Password").contains("pa$$ word"));
        QVERIFY(platform::verifyPassword(u.text("Password"), "pa$$ word"));
        QVERIFY(!platform::verifyPassword(u.text("Password"), "pa$$ Word"));
        QCOMPARE(u.date("DateEntered"), QDate::currentDate());
        // The schema set-up seeds 50 permission rows.
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM Permission").toInt(), 50);
        db::gConn().close();

        // A second run finds the schema current and an administrator present.
        QCOMPARE(runSetup({"--config", config, "--write-config"}, "other", "x", &output), 0);
        QVERIFY2(output.contains("up to date"), qPrintable(output));
        db::gConn().open(gConnectionString);
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM \"User\"").toInt(), 1);
        db::gConn().close();
    }

    void refusesWithoutUserOrPassword_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addRow("neither") << ""
                                 << "";
        // The login compares the password without its outer blanks, so blanks alone are no password.
        QTest::addRow("password of blanks") << "boss"
                                            << "   ";
    }
    // Each row gets its own database, with spaces in the row tag replaced, e.g. "password of
    // blanks" becomes empty-password-of-blanks.db.
    void refusesWithoutUserOrPassword()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        const QString file =
            m_dir.filePath(QStringLiteral("empty-%1.db").arg(QTest::currentDataTag()).replace(' ', '-'));
        const QString cs = "Driver=SQLite;Database=" + file;
        QString output;
        // Any nonzero exit counts as a refusal here; the message and the empty User table show
        // that no administrator was made.
        QVERIFY(runSetup({"--connection", cs}, user, password, &output) != 0);
        QVERIFY2(output.contains("no administrator was created"), qPrintable(output));
        db::gConn().open(cs);
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM \"User\"").toInt(), 0);
        db::gConn().close();
    }

    // prlimit caps the tool's data segment at 45,000,000 bytes, so hashing the password fails for
    // lack of memory. Exit code 1, not -2, shows the tool ended normally and printed a message.
    void aFailedHashIsAMessageNotAnAbort()
    {
        // Too little memory for the password hash: the tool says so and fails.
        const QString cs = "Driver=SQLite;Database=" + m_dir.filePath("no-memory.db");
        QString output;
        QCOMPARE(runSetup({"--connection", cs}, "boss", "secret", &output, {"prlimit", "--data=45000000"}),
                 1);
        QVERIFY2(output.contains("out of memory while hashing a password"), qPrintable(output));
        QVERIFY2(!output.contains("Created the administrator"), qPrintable(output));
    }

    void twoSetUpsAtOnceOnOneNewPostgreSQLDatabase()
    {
        const QString server = qEnvironmentVariable("ZELVANTO_TEST_PG");
        // Skipped unless ZELVANTO_TEST_PG holds a connection string for a server where databases
        // can be created.
        if (server.isEmpty())
            QSKIP("No PostgreSQL server given (ZELVANTO_TEST_PG)");
        // The process id in the name keeps concurrent test runs from sharing or dropping each
        // other's database.
        const QString name = QStringLiteral("zv_setup_race_%1").arg(QCoreApplication::applicationPid());
        // The parsed host, port and user are reused to build a connection string for the new
        // database.
        const db::ConnectionString cs = db::ConnectionString::parse(server);
        db::gConn().open(server);
        db::execute("DROP DATABASE IF EXISTS " + name);
        db::execute("CREATE DATABASE " + name);
        db::gConn().close();
        const QString fresh = QStringLiteral("Driver=PostgreSQL;Host=%1;Port=%2;Database=%3;User=%4")
                                  .arg(cs.host, QString::number(cs.port), name, cs.user);

        // Both tools start before either is waited on, so they run at the same time against one
        // empty database.
        QProcess runs[2];
        for (QProcess& p : runs) {
            p.setProcessChannelMode(QProcess::MergedChannels);
            p.start(ZELVANTO_SETUP_EXE, {"--connection", fresh, "--no-admin"});
        }
        QStringList outputs;
        for (QProcess& p : runs) {
            QVERIFY(p.waitForFinished(120000));
            outputs << QString::fromUtf8(p.readAll());
            QCOMPARE(p.exitStatus(), QProcess::NormalExit);
            QVERIFY2(p.exitCode() == 0, qPrintable(outputs.last()));
        }
        // One applied the scripts, the other found them applied.
        QCOMPARE(outputs.filter("(ran ").size(), 1);
        QCOMPARE(outputs.filter("up to date").size(), 1);

        db::gConn().open(fresh);
        const int scripts = int(db::schema::scripts().size());
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM SchemaVersion").toInt(), scripts);
        // Equal total and distinct counts, both matching the script list, mean each script was
        // recorded once.
        QCOMPARE(db::scalar("SELECT COUNT(DISTINCT Script) FROM SchemaVersion").toInt(), scripts);
        QVERIFY(db::schema::pending().isEmpty());
        // Row 30 is seeded data, so finding it shows the applied scripts' rows are present.
        QCOMPARE(db::scalar("SELECT Name FROM BusServologFields WHERE ID = 30").toString(),
                 QString("Current Miles"));
        db::gConn().close();
        // The database is dropped through a connection to the server's own database, because
        // PostgreSQL will not drop the database a session is connected to.
        db::gConn().open(server);
        db::execute("DROP DATABASE " + name);
        db::gConn().close();
    }

    void setsTheInstallationSettingsReadAtStartUp()
    {
        const QString cs = "Driver=SQLite;Database=" + m_dir.filePath("settings.db");
        QString output;
        // A run with no --setting leaves the mailbox unset, which reads back as an empty string.
        QCOMPARE(runSetup({"--connection", cs, "--no-admin"}, "", "", &output), 0);
        db::gConn().open(cs);
        core::InstallationSettings::load();
        QCOMPARE(core::InstallationSettings::value(core::kInvoiceMailbox), QString()); // empty until set
        db::gConn().close();

        // Blanks around the equals sign are dropped, so "FollowUpSubject = Thank you" reads back
        // as name FollowUpSubject and value Thank you.
        QCOMPARE(runSetup({"--connection", cs, "--no-admin", "--setting", "InvoiceMailbox=ar@coach.example",
                           "--setting", "FollowUpSubject = Thank you"},
                          "", "", &output),
                 0);
        // Setting a name again replaces its value, so the table still holds two rows.
        QCOMPARE(
            runSetup({"--connection", cs, "--no-admin", "--setting", "InvoiceMailbox=billing@coach.example"},
                     "", "", &output),
            0);
        // A setting without an equals sign is refused with a message naming the name=value form,
        // and the values set earlier stay as they were.
        QVERIFY(runSetup({"--connection", cs, "--no-admin", "--setting", "NoValueGiven"}, "", "", &output) !=
                0);
        QVERIFY2(output.contains("name=value"), qPrintable(output));
        db::gConn().open(cs);
        core::InstallationSettings::load();
        QCOMPARE(core::InstallationSettings::value(core::kInvoiceMailbox), QString("billing@coach.example"));
        QCOMPARE(core::InstallationSettings::value("FollowUpSubject"), QString("Thank you"));
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM InstallationSetting").toInt(), 2);
        db::gConn().close();
        // The loaded settings are cleared so the next test does not see them.
        core::InstallationSettings::clear();
    }

    // A road factor or speed outside its range would make every leg absurd:
    // refused when set, and then nothing of that run is set.
    void refusesRouteSettingsOutOfRange_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("taken");
        QTest::addRow("road factor") << "RouteRoadFactor"
                                     << "1.25" << true;
        QTest::addRow("road factor at its top") << "RouteRoadFactor"
                                                << "3" << true;
        QTest::addRow("road factor below 1") << "RouteRoadFactor"
                                             << "0.5" << false;
        QTest::addRow("absurd road factor") << "RouteRoadFactor"
                                            << "1e300" << false;
        QTest::addRow("road factor no number") << "RouteRoadFactor"
                                               << "fast" << false;
        QTest::addRow("speed") << "RouteAverageSpeed"
                               << "52" << true;
        QTest::addRow("speed at its bottom") << "RouteAverageSpeed"
                                             << "10" << true;
        QTest::addRow("speed too high") << "RouteAverageSpeed"
                                        << "500" << false;
        QTest::addRow("speed too low") << "RouteAverageSpeed"
                                       << "0.001" << false;
    }
    // The database is named after the row tag, so each row starts from an empty database.
    void refusesRouteSettingsOutOfRange()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(bool, taken);
        const QString cs =
            "Driver=SQLite;Database=" + m_dir.filePath(QTest::currentDataTag() + QString(".db"));
        QString output;
        // InvoiceMailbox is set in the same run, so a refusal must drop it as well. E.g.
        // RouteRoadFactor=0.5 leaves both values empty.
        const int status = runSetup({"--connection", cs, "--no-admin", "--setting",
                                     "InvoiceMailbox=ar@coach.example", "--setting", name + "=" + value},
                                    "", "", &output);
        QCOMPARE(status == 0, taken);
        // Refused values, whether out of range like 500 or not numbers like fast, give the same
        // "must be a number" message.
        if (!taken)
            QVERIFY2(output.contains(name + " must be a number") && output.contains("Nothing was set."),
                     qPrintable(output));
        db::gConn().open(cs);
        core::InstallationSettings::load();
        // An accepted value reads back exactly as given, e.g. "3" stays "3".
        QCOMPARE(core::InstallationSettings::value(name), taken ? value : QString());
        QCOMPARE(core::InstallationSettings::value(core::kInvoiceMailbox),
                 taken ? QString("ar@coach.example") : QString());
        db::gConn().close();
        core::InstallationSettings::clear();
    }
};

ZV_TEST_MAIN(TestSetupTool)
#include "tst_setuptool.moc"
