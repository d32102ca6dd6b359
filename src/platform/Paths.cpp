/*
 * Builds file paths and finds the program's folder and the data folder; a non-empty ZELVANTO_DATA
 * overrides the data folder.
 */
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>

namespace platform {

QString joinPath(const QString& folder, const QString& fileName)
{
    if (folder.isEmpty())
        return fileName;
    QString f = folder;
    // Trailing separators are dropped down to one character: "/x//" gives "/x/a", and "/" or "\"
    // gives "/a".
    while (f.size() > 1 && (f.endsWith('\\') || f.endsWith('/')))
        f.chop(1);
    if (f == "/" || f == "\\")
        return "/" + fileName;
    return f + '/' + fileName;
}

QString programFolder()
{
    return QCoreApplication::applicationDirPath();
}

QString dataFolder()
{
    const QString set = qEnvironmentVariable("ZELVANTO_DATA");
    return set.isEmpty() ? QDir::home().filePath("zelvanto-data") : set;
}

} // namespace platform
