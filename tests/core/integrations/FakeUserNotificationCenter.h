/*
 * Test double for the notification centre. Tests set the raw status, the grant answer and an
 * optional request error, then read back the number of status reads, the requested option sets and
 * the installed delegate.
 */
#pragma once

#include <QList>
#include <optional>

#include "platform/notifications/UserNotificationCenter.h"

// A notification centre with a status and an answer set by the test; records the requests.
class FakeUserNotificationCenter final : public UserNotificationCenterProtocol
{
public:
    QCoro::Task<int> authorizationStatus() override
    {
        ++statusReads;
        co_return status;
    }
    QCoro::Task<bool> requestAuthorization(int options) override
    {
        requestedOptions.append(options);
        // The options are recorded before the throw, and a failing request leaves status
        // unchanged.
        if (requestError)
            throw NotificationCenterError(requestError->toStdString());
        status = grant ? 2 : 1;
        co_return grant;
    }
    void setDelegate(UserNotificationCenterDelegate *d) override { delegate = d; }

    int status = 0;
    bool grant = true;
    std::optional<QString> requestError;
    int statusReads = 0;
    QList<int> requestedOptions;
    UserNotificationCenterDelegate *delegate = nullptr;
};
