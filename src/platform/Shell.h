#pragma once

#include <QString>

#include <functional>

// Hands a file to the desktop: it opens in the application the desktop
// associates with its type, in a normal window; it is never run as a program.
namespace platform {

// False when no application took the file.
bool openWithDefaultApplication(const QString& path);

// Replaces the desktop (tests); an empty function restores it.
using OpenResponder = std::function<bool(const QString& path)>;
void setOpenResponder(OpenResponder responder);

} // namespace platform
