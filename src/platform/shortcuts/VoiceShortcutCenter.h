#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <stdexcept>

#include <qcorotask.h>

// An activity the application offers for voice shortcuts and search.
struct UserActivity
{
    QString activityType;
    QString title;
    QString suggestedInvocationPhrase;
    QString contentDescription; // plain-text searchable description
    bool isEligibleForSearch = false;
    bool isEligibleForHandoff = false;
    QString persistentIdentifier;
    QVariantMap userInfo;

    bool operator==(const UserActivity &) const = default;
};

struct Shortcut
{
    UserActivity userActivity;
};

// A shortcut the user recorded with a phrase of their own.
struct VoiceShortcut
{
    QString invocationPhrase;
    Shortcut shortcut;
};

class VoiceShortcutError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Donated activities and the user's recorded voice shortcuts.
class VoiceShortcutCenterProtocol
{
public:
    virtual ~VoiceShortcutCenterProtocol() = default;
    // Makes the activity the current one (the donation).
    virtual void becomeCurrent(const UserActivity &activity) = 0;
    virtual void invalidate(const UserActivity &activity) = 0;
    // Throws VoiceShortcutError.
    virtual QCoro::Task<QList<VoiceShortcut>> allVoiceShortcuts() = 0;
};

// The desktop keeps the donated activities; it has no voice assistant, so the user has
// recorded no voice shortcut.
class DesktopVoiceShortcutCenter final : public VoiceShortcutCenterProtocol
{
public:
    void becomeCurrent(const UserActivity &activity) override;
    void invalidate(const UserActivity &activity) override;
    QCoro::Task<QList<VoiceShortcut>> allVoiceShortcuts() override;

    QList<UserActivity> donatedActivities() const { return m_donated; }

private:
    QList<UserActivity> m_donated;
};
