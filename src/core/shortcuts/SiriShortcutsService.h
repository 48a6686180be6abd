#pragma once

#include <optional>

#include <qcorotask.h>

#include "core/model/SystemTypes.h"
#include "platform/shortcuts/VoiceShortcutCenter.h"

class ShortcutConnectionProtocol;
class UserDefaultsStorageProtocol;

class SiriShortcutsServiceProtocol
{
public:
    virtual ~SiriShortcutsServiceProtocol() = default;
    // Donates the type's activity and sets its flag.
    virtual void configureSiriShortcut(VPNShortcutType type) = 0;
    // Quick connect returns at once; disconnect returns once the tunnel is down.
    virtual QCoro::Task<> handleSiriShortcut(VPNShortcutType type) = 0;
    virtual std::optional<Shortcut> activateVoiceShortcut(VPNShortcutType type) = 0;
    // Clears the flag when the user recorded a voice shortcut for the type.
    virtual QCoro::Task<> deleteVoiceShortcut(VPNShortcutType type) = 0;
    virtual QCoro::Task<std::optional<VoiceShortcut>> checkExistingShortcut(VPNShortcutType type) = 0;
};

// The two voice shortcuts: donation, lookup, forgetting and their actions.
class SiriShortcutsService final : public SiriShortcutsServiceProtocol
{
public:
    SiriShortcutsService(ShortcutConnectionProtocol &vpnConnectionService, UserDefaultsStorageProtocol &userDefaultsStorage,
                         VoiceShortcutCenterProtocol &voiceShortcutCenter);

    static UserActivity createUserActivity(VPNShortcutType type);

    void configureSiriShortcut(VPNShortcutType type) override;
    QCoro::Task<> handleSiriShortcut(VPNShortcutType type) override;
    std::optional<Shortcut> activateVoiceShortcut(VPNShortcutType type) override;
    QCoro::Task<> deleteVoiceShortcut(VPNShortcutType type) override;
    QCoro::Task<std::optional<VoiceShortcut>> checkExistingShortcut(VPNShortcutType type) override;

private:
    void setFlag(VPNShortcutType type, bool isSet);
    // Every recorded voice shortcut; empty (and a console line) when the centre fails.
    QCoro::Task<QList<VoiceShortcut>> allVoiceShortcuts();
    QCoro::Task<> connectInBackground();

    ShortcutConnectionProtocol &m_vpnConnectionService;
    UserDefaultsStorageProtocol &m_userDefaultsStorage;
    VoiceShortcutCenterProtocol &m_voiceShortcutCenter;
};
