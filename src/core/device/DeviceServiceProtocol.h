#pragma once

#include <QString>

#include <qcorotask.h>

// The two device headers of every API request: "User-Agent" and "Device-ID".
class DeviceServiceProtocol
{
public:
    virtual ~DeviceServiceProtocol() = default;

    // The user-agent text, built afresh on every call.
    virtual QString getDeviceModel() const = 0;
    // The stored device identifier ("MAC-" + UUID), or an empty text when none is stored.
    virtual QCoro::Task<QString> getDeviceID() = 0;
    // Creates and stores an identifier when none exists.
    virtual QCoro::Task<> saveDeviceID() = 0;
    virtual QCoro::Task<> clearDeviceID() = 0;
};
