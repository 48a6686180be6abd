#pragma once

#include <QObject>

#include "platform/pathmonitor/NetworkPath.h"

// Watches the network path over all interfaces.
class PathMonitorProtocol : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~PathMonitorProtocol() override = default;

    // The latest path; valid before start().
    virtual NWPath currentPath() const = 0;
    // Begins reporting updates; a second call does nothing.
    virtual void start() = 0;
    virtual void cancel() = 0;

signals:
    // Every update, also when the path reads as before; always on the main thread.
    void pathUpdated(const NWPath &path);
};
