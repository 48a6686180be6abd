#pragma once

#include <QObject>

// The signed-in state as the push and account-state services follow it: read it when
// connecting, then follow the signal. The container adapts the auth service to it.
class AuthStateProtocol : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool isAuthorized() const = 0;

signals:
    void isAuthorizedChanged(bool isAuthorized);
};
