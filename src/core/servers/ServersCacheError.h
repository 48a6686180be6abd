#pragma once

#include <QString>
#include <stdexcept>

// The servers cache folder or file could not be created, written, read or removed.
class ServersCacheError : public std::runtime_error
{
public:
    explicit ServersCacheError(const QString &message) : std::runtime_error(message.toStdString()) {}
};
