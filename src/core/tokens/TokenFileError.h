#pragma once

#include <QString>
#include <stdexcept>

// The token backup file could not be written, read or removed.
class TokenFileError : public std::runtime_error
{
public:
    explicit TokenFileError(const QString &message) : std::runtime_error(message.toStdString()) {}
};
