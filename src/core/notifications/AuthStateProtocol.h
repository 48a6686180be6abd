#pragma once

#include <QObject>

// The signed-in state as the push service follows it: read it when connecting, then follow
// the signal. The shell adapts the auth service to it.
class AuthStateProtocol : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool isAuthorized() const = 0;

signals:
    void isAuthorizedChanged(bool isAuthorized);
};
