#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "platform/notifications/RemoteNotificationRegistrar.h"

// Answers a registration with the token or the error the test set, or not at all;
// `deliver` and `fail` answer unasked.
class FakeRemoteNotificationRegistrar final : public RemoteNotificationRegistrarProtocol
{
public:
    void registerForRemoteNotifications() override
    {
        ++registrations;
        if (token)
            deliver(*token);
        else if (error)
            fail(*error);
    }
    void deliver(const QByteArray &value) { emit didRegister(value); }
    void fail(const QString &message) { emit didFailToRegister(message); }

    int registrations = 0;
    std::optional<QByteArray> token;
    std::optional<QString> error;
};
