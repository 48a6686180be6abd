#pragma once

#include <QString>
#include <stdexcept>

// A record holds a value JSON cannot carry (a coordinate that is not a finite number).
class EncodingError : public std::runtime_error
{
public:
    EncodingError(const QString &member, const QString &reason)
        : std::runtime_error((member + QStringLiteral(": ") + reason).toStdString())
    {
    }
};
