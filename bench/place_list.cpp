// Loading the route editor's place list, a long one and a hostile one,
// beside the plain reading of the rows it keeps: the cost of its checks and
// its lenient keys. Sizes are rows of the file (the list keeps 100,000 at
// most), or megabytes of the one line.
#include "Bench.h"

#include "platform/Gazetteer.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>

namespace {

// Two copies, loaded in turn: the place list keeps a file it has read
// while it is unchanged, and each timed load must read one.
struct ListFiles {
    QTemporaryDir dir;
    QString paths[2];
    int loads = 0;
    int reads = 0;

    explicit ListFiles(const QByteArray& csv)
    {
        for (int i = 0; i < 2; ++i) {
            paths[i] = dir.filePath(QStringLiteral("gazetteer-%1.csv").arg(i));
            QFile f(paths[i]);
            if (!f.open(QIODevice::WriteOnly) || f.write(csv) != csv.size())
                qFatal("cannot write %s", qPrintable(paths[i]));
        }
    }
    void load() { platform::Gazetteer::load(paths[loads++ % 2], QString()); }
    // The plain work of any reader of the rows the list keeps: lines split
    // at their commas, the city decoded, the position read, the city filed.
    void readRows()
    {
        QFile f(paths[reads++ % 2]);
        if (!f.open(QIODevice::ReadOnly))
            return;
        QHash<QString, QPair<double, double>> rows;
        char line[600];
        qint64 n = 0;
        while (rows.size() < platform::kGazetteerMaxRows && (n = f.readLine(line, sizeof line)) > 0) {
            const QList<QByteArray> fields = QByteArray(line, n).split(',');
            if (fields.size() >= 4)
                rows.insert(QString::fromUtf8(fields[0]).toLower(),
                            {fields[2].toDouble(), fields[3].toDouble()});
        }
    }
};

} // namespace

ZV_BENCH_SCENARIO("place list: load a list of N rows", 4.0, 100000, 1000000)
{
    QByteArray csv = "city,state,latitude,longitude\n";
    for (int i = 0; i < run.size(); ++i)
        csv += "Town " + QByteArray::number(i) + ",TN," + QByteArray::number(35 + (i % 1000) / 1000.0) +
               ",-86.5\n";
    ListFiles files(csv);
    run.raw([&] { files.readRows(); });
    run.measure([&] { files.load(); });
}

ZV_BENCH_SCENARIO("place list: load a list whose one line is N MB of commas", 3.0, 63)
{
    const QByteArray csv =
        "city,state,latitude,longitude\n" + QByteArray(run.size() * 1024 * 1024, ',') + "\n";
    ListFiles files(csv);
    run.raw([&] { files.readRows(); });
    run.measure([&] { files.load(); });
}
