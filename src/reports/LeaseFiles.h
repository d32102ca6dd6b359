#pragma once

#include <QString>

#include <optional>

namespace reports {

// The path of a template file inside the lease folder. A file name that is
// absolute or climbs out of the folder has none: it is treated as not found.
std::optional<QString> leaseTemplatePath(const QString& leaseFolder, const QString& fileName);
// What the missing-template message names for a file name: the template path,
// or for a refused name the folder followed by the name as configured.
QString leaseTemplateShownPath(const QString& leaseFolder, const QString& fileName);
// The saved lease of a tour: the tour number and ".rtf" in the lease folder.
QString savedLeasePath(const QString& leaseFolder, qint64 tourId);

} // namespace reports
