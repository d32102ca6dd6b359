#pragma once

#include <QString>

namespace platform {

// Joins a configured folder (which may end in '\' or '/', or neither) with a file name.
QString joinPath(const QString& folder, const QString& fileName);
// The folder of the running program.
QString programFolder();
// The workstation's data folder: $ZELVANTO_DATA, by default ~/zelvanto-data.
QString dataFolder();

} // namespace platform
