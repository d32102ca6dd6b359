// Sets up a Zelvanto database: writes a default config.txt when asked,
// creates or upgrades the schema with its pick lists, and creates the first
// administrator. The password is asked on the terminal, or taken from
// ZELVANTO_ADMIN_PASSWORD for unattended set-ups; it is stored only as a hash.

#include "core/ConfigFile.h"
#include "core/Globals.h"
#include "core/InstallationSettings.h"
#include "core/Users.h"
#include "documents/NotFoundPicture.h"
#include "platform/OfflineMap.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

// Runs the set-up steps in a fixed order: write a default config.txt if asked and none exists,
// choose a connection string (the --connection option, else the config file), open the database
// and upgrade its schema, place NotFound.bmp in the document folder, store installation settings,
// then add an administrator if one is needed. All settings are validated in a first pass before
// any is stored. The helpers above setUp handle console output, terminal prompts and the config
// file's quoted "name","value" line format. main turns any thrown error into a message on stderr
// and exit status 1.
QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

// Prompts on stderr so stdout carries only results. Returns the line without its newline, or an
// empty string at end of input.
std::string ask(const char* prompt, bool hidden)
{
    std::cerr << prompt << std::flush;
    termios old{};
    // Echo is turned off only when stdin is a terminal whose settings could be read into old, so
    // piped input is read unchanged and old always holds something to restore.
    const bool tty = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &old) == 0;
    if (hidden && tty) {
        termios quiet = old;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    std::getline(std::cin, line);
    if (hidden && tty) {
        tcsetattr(STDIN_FILENO, TCSANOW, &old);
        // The user's Enter was not echoed, so the newline is printed here.
        std::cerr << '\n';
    }
    return line;
}

// Every field of the config file written here takes this double-quoted form.
QString quoted(const QString& s)
{
    return '"' + s + '"';
}

// Returns false only when the file cannot be opened. A relative dataDir is made absolute first, so
// "data" run from /srv gives the line "Connection","Driver=SQLite;Database=/srv/data/zelvanto.db".
bool writeDefaultConfig(const QString& path, const QString& dataDir)
{
    const QString data = QDir(dataDir).absolutePath();
    for (const char* sub : {"pictures", "leases", "documents"})
        QDir().mkpath(data + "/" + sub);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream s(&f);
    s << quoted("Zelvanto configuration") << '\n';
    const QStringList pairs[] = {
        {"Connection", "Driver=SQLite;Database=" + data + "/zelvanto.db"},
        {"Pictures", data + "/pictures/"},
        {"Leases", data + "/leases/"},
        {"Documents", data + "/documents/"},
    };
    for (const QStringList& p : pairs)
        s << quoted(p[0]) << ',' << quoted(p[1]) << '\n';
    // The account defaults follow the four fixed pairs, with label and value read as Latin-1.
    for (const core::AccountSetting& a : core::defaultAccountSettings())
        s << quoted(QString::fromLatin1(a.label)) << ',' << quoted(QString::fromLatin1(a.value)) << '\n';
    return true;
}

} // namespace

// Declared ahead so main can wrap it in the exception handlers.
int setUp(QCoreApplication& app);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("zelvanto-setup");
    // Every failure ends as a message and a non-zero status, never an abort.
    try {
        return setUp(app);
    } catch (const db::Error& e) {
        err() << e.text() << Qt::endl;
    } catch (const std::exception& e) {
        err() << e.what() << Qt::endl;
    } catch (...) {
        err() << "The set-up failed for an unknown reason." << Qt::endl;
    }
    return 1;
}

// Returns 0 on success and 1 on a reported failure. Database and other exceptions are left for
// main to catch.
int setUp(QCoreApplication& app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription("Creates or upgrades a Zelvanto database and its first administrator.");
    parser.addHelpOption();
    QCommandLineOption configOpt("config", "The config.txt to use (default: beside the program).", "file");
    QCommandLineOption writeOpt("write-config",
                                "Write a default config.txt for the embedded database when there is none.");
    QCommandLineOption dataOpt("data-dir", "Folder of the embedded database, pictures, leases and documents.",
                               "dir");
    QCommandLineOption connOpt("connection", "Connection string to use instead of the one in config.txt.",
                               "text");
    QCommandLineOption adminOpt("add-admin", "Create an administrator even when one exists.");
    QCommandLineOption noAdminOpt("no-admin", "Create no administrator.");
    QCommandLineOption settingOpt("setting",
                                  "Set a setting of the installation, such as InvoiceMailbox=ar@example.com "
                                  "(the accounts-receivable mailbox printed on invoices). May be repeated.",
                                  "name=value");
    parser.addOptions({configOpt, writeOpt, dataOpt, connOpt, adminOpt, noAdminOpt, settingOpt});
    // Exits the program on --help or an unknown option.
    parser.process(app);

    const QString configPath = parser.isSet(configOpt)
                                   ? parser.value(configOpt)
                                   : QDir(QCoreApplication::applicationDirPath()).filePath("config.txt");
    // An existing file is never overwritten; --write-config then does nothing.
    if (parser.isSet(writeOpt) && !QFileInfo::exists(configPath)) {
        const QString dataDir =
            parser.isSet(dataOpt) ? parser.value(dataOpt) : QDir::home().filePath("zelvanto-data");
        if (!writeDefaultConfig(configPath, dataDir)) {
            err() << "Cannot write " << configPath << Qt::endl;
            return 1;
        }
        out() << "Wrote " << configPath << Qt::endl;
    }

    // A non-empty --connection means config.txt is not read at all.
    QString connection = parser.value(connOpt);
    if (connection.isEmpty()) {
        try {
            core::ReadConfigFile(configPath);
        } catch (const core::ConfigError& e) {
            err() << e.message() << Qt::endl;
            return 1;
        }
        connection = gConnectionString;
    }

    // The upgrade needs this open connection.
    db::gConn().open(connection, 10, true);
    const QStringList ran = db::schema::upgrade();
    // An empty list means no upgrade step ran.
    if (ran.isEmpty())
        out() << QStringLiteral("The schema is up to date (version %1).").arg(db::schema::currentVersion())
              << Qt::endl;
    else
        out() << QStringLiteral("Schema now at version %1 (ran %2).")
                     .arg(QString::number(db::schema::currentVersion()), ran.join(", "))
              << Qt::endl;

    // A failure here is reported but does not stop the set-up.
    if (!gDocumentFolder.isEmpty()) {
        if (documents::ensureNotFoundPicture(gDocumentFolder))
            out() << "The document folder holds NotFound.bmp." << Qt::endl;
        else
            err() << "Cannot write NotFound.bmp into the document folder " << gDocumentFolder << Qt::endl;
    }

    // Every setting is checked before any is written.
    for (const QString& setting : parser.values(settingOpt)) {
        const int eq = setting.indexOf('=');
        if (eq <= 0) {
            err() << "A setting is given as name=value: " << setting << Qt::endl;
            return 1;
        }
        const QString refusal =
            platform::routeSettingRefusal(setting.left(eq).trimmed(), setting.mid(eq + 1).trimmed());
        // Any non-empty refusal text ends the run before anything is stored.
        if (!refusal.isEmpty()) {
            err() << refusal << " Nothing was set." << Qt::endl;
            return 1;
        }
    }
    // This pass skips the checks because the first pass has already returned on any bad setting.
    for (const QString& setting : parser.values(settingOpt)) {
        const int eq = setting.indexOf('=');
        core::InstallationSettings::set(setting.left(eq).trimmed(), setting.mid(eq + 1).trimmed());
        out() << "Set " << setting.left(eq).trimmed() << Qt::endl;
    }

    const bool haveAdmin = core::adminCount() > 0;
    // --no-admin overrides --add-admin. Otherwise an administrator is created when none exists, or
    // when --add-admin is given.
    if (!parser.isSet(noAdminOpt) && (!haveAdmin || parser.isSet(adminOpt))) {
        QString user = qEnvironmentVariable("ZELVANTO_ADMIN_USER");
        QString password = qEnvironmentVariable("ZELVANTO_ADMIN_PASSWORD");
        if (user.isEmpty())
            user = QString::fromStdString(ask("User name of the first administrator: ", false)).trimmed();
        // A password taken from the environment is used without confirmation. A typed one must be
        // entered twice and match.
        if (password.isEmpty()) {
            password = QString::fromStdString(ask("Password: ", true));
            const QString again = QString::fromStdString(ask("Password again: ", true));
            if (password != again) {
                err() << "The two passwords differ; no administrator was created." << Qt::endl;
                return 1;
            }
        }
        // The login ignores a password's outer blanks, so blanks alone would be no password at all.
        if (user.isEmpty() || password.trimmed().isEmpty()) {
            err() << "A user name and a password are needed; no administrator was created." << Qt::endl;
            return 1;
        }
        core::createUser(user, user, password, "Admin");
        out() << "Created the administrator " << user << Qt::endl;
    }
    // The connection is closed before success is reported.
    db::gConn().close();
    return 0;
}
