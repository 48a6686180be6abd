#pragma once

#include <QObject>
#include <QString>
#include <exception>
#include <optional>

#include <qcorotask.h>

#include "core/model/Options.h"

// What configureAutoConnect left in the profile, and why it fell back to off.
struct AutoConnectResult
{
    AutoConnectOption option;
    std::exception_ptr error; // the failed preparation; none on success

    bool ok() const { return !error; }
};

// The auto-connect choice and its preferred city; the profile's on-demand rules do the connecting.
class AutoConnectServiceProtocol : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~AutoConnectServiceProtocol() override = default;

    // The option the profile holds, as last published.
    virtual AutoConnectOption currentAutoConnectState() const = 0;
    // Writes the option's rules into the profile; never throws.
    virtual QCoro::Task<AutoConnectResult> configureAutoConnect(AutoConnectOption option) = 0;
    // The stored option.
    virtual AutoConnectOption getAutoConnectState() const = 0;
    virtual void setPreferredServer(std::optional<QString> cityCode) = 0;
    virtual std::optional<QString> getPreferredServer() const = 0;
    // Stores off without touching the profile or the published option.
    virtual void notifyUserInitiatedDisconnect() = 0;

signals:
    // Every publication, repeats included.
    void currentAutoConnectStateChanged(AutoConnectOption option);
};
