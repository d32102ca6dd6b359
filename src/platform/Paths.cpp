#include "platform/Paths.h"

#include <QCoreApplication>

namespace platform {

QString joinPath(const QString& folder, const QString& fileName)
{
    if (folder.isEmpty())
        return fileName;
    QString f = folder;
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

} // namespace platform
