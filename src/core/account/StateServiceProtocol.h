#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <optional>

#include <qcorotask.h>

// One stored member of the account-state service, by its name.
struct StateMember
{
    QString name;
    QVariant value;
};

// The signed-in account's server-side state: public IP, referral link, two-factor and test flags.
// Main thread only. Every send is signalled, repeats included.
class StateServiceProtocol : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~StateServiceProtocol() override = default;

    virtual std::optional<QString> currentIP() const = 0;
    virtual QString referralLink() const = 0;
    virtual bool twoFactorEnabled() const = 0;
    virtual bool isTestUser() const = 0;
    // The stored members in declaration order; the profile screen finds
    // "twoFactorEnabledSubject" and "referralLinkSubject" here by name.
    virtual QList<StateMember> storedMembers() const = 0;

    // Waits 1.5 s, then refreshes.
    virtual QCoro::Task<> handleAppActivation() = 0;
    // Returns at once when a refresh is already running.
    virtual QCoro::Task<> refreshState() = 0;
    // The public IP only, at most once per 10 s.
    virtual QCoro::Task<> refreshMyIPThrottledForTabNavigation() = 0;
    virtual QCoro::Task<> refreshStateOnAppBecameActive() = 0;

signals:
    void currentIPChanged(const std::optional<QString> &ip);
    void referralLinkChanged(const QString &link);
    void twoFactorEnabledChanged(bool enabled);
    void isTestUserChanged(bool isTest);
};
