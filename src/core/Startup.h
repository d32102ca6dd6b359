#pragma once

#include <QString>

#include <functional>

namespace core {

// The start procedure: reads config.txt, opens the connection, loads the
// company settings, refuses a second copy, shows the main window with its
// menu locked and opens the login screen. Returns the program's exit code.
int Main(int argc, char** argv);

// Steps of the start that run inside an existing application object; false
// when the start ended (a message has been shown). Tests drive it directly.
bool StartUp();

// Opens gConn from gConnectionString with the 10-second time-out.
void OpenConnection();

// Closes the connection and ends the program at once: no screen's unload
// handling runs.
void CloseAndEnd();
// Tests replace the ending of the program.
void setEndProgramHook(std::function<void()> hook);

// One copy per user and workstation: true when this process holds the lock.
bool acquireSingleInstance();
// Tests use a lock of their own so that a running copy of the program does not interfere.
void setSingleInstanceName(const QString& lockName);
void releaseSingleInstance();

} // namespace core
