#pragma once

#include <QString>

#include <stdexcept>

namespace platform {

// A file that could not be read or written: the message names the file and why.
class FileError : public std::runtime_error {
public:
    explicit FileError(const QString& message)
        : std::runtime_error(message.toLocal8Bit().toStdString())
    {}
};

} // namespace platform
