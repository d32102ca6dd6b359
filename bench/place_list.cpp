// Loading the route editor's place list, a long one and a hostile one,
// beside the plain reading of the rows it keeps: the cost of its checks and
// its lenient keys. Sizes are rows of the file (the list keeps 100,000 at
// most), or megabytes of the one line or of the lines that are all skipped.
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

// Every line skipped, each of a kind the reader turns down: blank, an unknown
// state, no position, a state of combining marks (the dearest to read). The
// list reads its cap of lines, not the whole file.
ZV_BENCH_SCENARIO("place list: load a list of N MB of lines that are all skipped", 3.0, 63)
{
    QByteArray marks;
    for (int i = 0; i < 99; ++i)
        marks += i % 2 ? "\xCC\x81" : "\xCC\xA3"; // acute and dot below, alternating
    const QByteArray kinds[] = {"\n", "Town,XX,36,-86\n", "Town,TN,north,west\n",
                                "Town,T" + marks + ",36,-86\n"};
    QByteArray csv = "city,state,latitude,longitude\n";
    const qsizetype size = qsizetype(run.size()) * 1024 * 1024;
    csv.reserve(size);
    for (int i = 0; csv.size() + kinds[i % 4].size() <= size; ++i)
        csv += kinds[i % 4];
    ListFiles files(csv);
    run.raw([&] { files.readRows(); });
    run.measure([&] { files.load(); });
}
