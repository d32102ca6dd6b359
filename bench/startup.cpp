// Start-up to the login window: config.txt read, the connection opened, the
// schema found current, the settings loaded, the main window shown and the
// login screen opened, on an empty database and on the ten-year office,
// beside the statements the start-up needs.
#include "Bench.h"
#include "OfficeQueries.h"

#include "core/ConfigFile.h"
#include "core/MainWindow.h"
#include "core/Screen.h"
#include "core/Startup.h"
#include "platform/MessageBox.h"
#include "platform/db/Database.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

void writeConfig(const QString& path, const QString& connection)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + path.toStdString());
    QByteArray text = "\"Zelvanto\"\n\"Connection\",\"" + connection.toUtf8() + "\"\n";
    for (const char* label : {"Pictures", "Leases", "Documents"})
        text += QByteArray("\"") + label + "\",\"/tmp/\"\n";
    for (int i = 0; i < 9; ++i)
        text += "\"Accounting\",\"\"\n";
    f.write(text);
}

} // namespace

ZV_BENCH_SCENARIO("start-up to the login window (tours)", 2.0, 0, 100)
{
    QString connection;
    if (run.size() == 0) {
        // An empty database with its company row: the scratch one the runner opened.
        db::insert("Company", {{"Name", "Bench Coaches"}, {"KeyPressDelay", 1.0}});
        connection = bench::scratchConnectionString();
    } else {
        bench::openOfficeDatabase();
        connection = bench::officeConnectionString();
    }
    run.setShownSize(db::scalar("SELECT COUNT(*) FROM Tour").toLongLong());
    db::gConn().close();

    QTemporaryDir dir;
    core::setConfigFilePath(dir.filePath("config.txt"));
    writeConfig(dir.filePath("config.txt"), connection);
    core::setSingleInstanceName(
        QStringLiteral("zelvanto-bench-%1.lock").arg(QCoreApplication::applicationPid()));
    QStringList messages;
    platform::setMsgResponder([&](const platform::Message& m) {
        messages << m.text;
        return platform::MsgResult::OK;
    });
    const bool onPg = connection.contains(QLatin1String("PostgreSQL"));
    run.raw([&] {
        db::gConn().open(connection, 10);
        if (onPg && run.size() == 0)
            db::execute("SET search_path TO zv_bench");
        bench::readAll("SELECT Script FROM SchemaVersion");
        bench::readAll("SELECT * FROM Company ORDER BY ID LIMIT 1");
        bench::readAll("SELECT Name, Value FROM InstallationSetting");
        db::gConn().close();
    });
    run.after([] {
        core::Screens::reset();
        delete core::MDI::instance();
        core::releaseSingleInstance();
        db::gConn().close();
    });
    // The empty database lies in a schema of its own on PostgreSQL.
    const QByteArray pgOptions = qgetenv("PGOPTIONS");
    if (onPg && run.size() == 0)
        qputenv("PGOPTIONS", "-c search_path=zv_bench");
    run.measure([&] {
        if (!core::StartUp())
            throw std::runtime_error("start-up ended: " + messages.join(' ').toStdString());
        QApplication::processEvents();
    });
    qputenv("PGOPTIONS", pgOptions);
    platform::setMsgResponder({});
    if (!messages.isEmpty())
        throw std::runtime_error("start-up showed: " + messages.join(' ').toStdString());
}
