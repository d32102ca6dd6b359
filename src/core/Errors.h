#pragma once

#include <QString>

#include <exception>
#include <functional>

namespace core {

// Shows an unexpected failure (a database or file error) with its number and text.
void reportError(const std::exception& e);

// Runs an event handler's work; a failure is shown to the user instead of
// leaving the handler through the event loop. Returns false when it failed.
bool guarded(const std::function<void()>& work);

} // namespace core
