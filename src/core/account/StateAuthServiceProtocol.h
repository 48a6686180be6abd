#pragma once

#include <QObject>
#include <QString>

// What the account-state service needs of the auth service.
class StateAuthServiceProtocol : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~StateAuthServiceProtocol() override = default;

    virtual bool isAuthorized() const = 0;
    // Publishes the user name found in the access token.
    virtual void processToken(const QString &accessToken) = 0;

signals:
    void isAuthorizedChanged(bool authorized);
};
