/*
 * Maps configured lease template file names and tour numbers to paths inside the lease folder,
 * refusing any template name that is absolute or climbs out of it.
 */
#include "reports/LeaseFiles.h"

#include "platform/Paths.h"

#include <QDir>

namespace reports {

std::optional<QString> leaseTemplatePath(const QString& leaseFolder, const QString& fileName)
{
    // Names typed on Windows may separate folders with '\'.
    const QString name = QString(fileName).replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Also refuses drive forms such as "C:file", which isAbsolutePath may not treat as absolute.
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || QDir::isAbsolutePath(name) ||
        (name.size() >= 2 && name.at(1) == QLatin1Char(':')))
        return std::nullopt;
    // cleanPath folds inner steps, so "a/../../x" becomes "../x" and is caught below, while
    // "a/../b" passes as "b".
    const QString clean = QDir::cleanPath(name);
    if (clean == QLatin1String("..") || clean.startsWith(QLatin1String("../")))
        return std::nullopt;
    return platform::joinPath(leaseFolder, clean);
}

QString leaseTemplateShownPath(const QString& leaseFolder, const QString& fileName)
{
    if (const auto path = leaseTemplatePath(leaseFolder, fileName))
        return *path;
    // Plain concatenation: no separator is added between folder and name.
    return leaseFolder + fileName;
}

QString savedLeasePath(const QString& leaseFolder, qint64 tourId)
{
    return platform::joinPath(leaseFolder, QString::number(tourId) + QStringLiteral(".rtf"));
}

} // namespace reports
