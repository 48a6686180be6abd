/*
 * Manages the two voice shortcuts. It builds each type's user activity, donates it to the
 * voice-shortcut centre and records a per-type flag in the settings store. It also runs the action
 * a shortcut triggers through the connection service, and looks up or invalidates a recorded
 * shortcut. Lookup lists every recorded shortcut from the centre and matches on the activity type.
 * The flags are set on donation and cleared only when deletion finds a recorded shortcut of that
 * type.
 */
#include "core/shortcuts/SiriShortcutsService.h"

#include <QLoggingCategory>

#include "core/settings/UserDefaultsStorageProtocol.h"
#include "core/shortcuts/ShortcutConnectionProtocol.h"

Q_LOGGING_CATEGORY(lcShortcuts, "varnhold.shortcuts")

namespace {
// Returns the first recorded shortcut whose activity type equals the type's identifier, or none
// when nothing matches.
std::optional<VoiceShortcut> firstOfType(const QList<VoiceShortcut> &shortcuts, VPNShortcutType type)
{
    const QString identifier = type.activityIdentifier();
    for (const VoiceShortcut &shortcut : shortcuts) {
        if (shortcut.shortcut.userActivity.activityType == identifier)
            return shortcut;
    }
    return std::nullopt;
}
} // namespace

SiriShortcutsService::SiriShortcutsService(ShortcutConnectionProtocol &vpnConnectionService,
                                           UserDefaultsStorageProtocol &userDefaultsStorage,
                                           VoiceShortcutCenterProtocol &voiceShortcutCenter)
    : m_vpnConnectionService(vpnConnectionService)
    , m_userDefaultsStorage(userDefaultsStorage)
    , m_voiceShortcutCenter(voiceShortcutCenter)
{
}

UserActivity SiriShortcutsService::createUserActivity(VPNShortcutType type)
{
    // The identifier serves as the activity type, the persistent identifier and the shortcutType
    // user-info value; the activity type is what firstOfType matches on later.
    const QString identifier = type.activityIdentifier();
    return {
        .activityType = identifier,
        .title = type.title(),
        .suggestedInvocationPhrase = type.suggestedPhrase(),
        .contentDescription = type.activityTitle(),
        .isEligibleForSearch = true,
        .isEligibleForHandoff = true,
        .persistentIdentifier = identifier,
        .userInfo = {{QStringLiteral("shortcutType"), identifier}},
    };
}

void SiriShortcutsService::setFlag(VPNShortcutType type, bool isSet)
{
    switch (type) {
    case VPNShortcutType::quickConnect:
        m_userDefaultsStorage.setSiriQuickConnectShortcut(isSet);
        break;
    case VPNShortcutType::disconnect:
        m_userDefaultsStorage.setSiriDisconnectShortcut(isSet);
        break;
    }
}

void SiriShortcutsService::configureSiriShortcut(VPNShortcutType type)
{
    // The flag is set right after donation, whether or not the user ever records a voice shortcut.
    m_voiceShortcutCenter.becomeCurrent(createUserActivity(type));
    setFlag(type, true);
}

QCoro::Task<> SiriShortcutsService::handleSiriShortcut(VPNShortcutType type)
{
    switch (type) {
    case VPNShortcutType::quickConnect:
        connectInBackground(); // the dropped task runs on
        co_return;
    case VPNShortcutType::disconnect:
        co_await m_vpnConnectionService.disconnect();
        co_return;
    }
}

QCoro::Task<> SiriShortcutsService::connectInBackground()
{
    // Errors are logged at debug level and dropped, because nobody awaits this task.
    try {
        co_await m_vpnConnectionService.connectToFastestServer();
    } catch (const std::exception &error) {
        qCDebug(lcShortcuts) << "quick connect failed:" << error.what();
    }
}

std::optional<Shortcut> SiriShortcutsService::activateVoiceShortcut(VPNShortcutType type)
{
    // This implementation never returns none: it always builds a Shortcut from a fresh activity.
    return Shortcut{createUserActivity(type)};
}

QCoro::Task<QList<VoiceShortcut>> SiriShortcutsService::allVoiceShortcuts()
{
    try {
        // A centre failure becomes an empty list, so callers see "no shortcut" rather than an
        // error.
        co_return co_await m_voiceShortcutCenter.allVoiceShortcuts();
    } catch (const std::exception &error) {
        qCWarning(lcShortcuts).noquote() << QStringLiteral("Error getting voice shortcuts: ") + QString::fromUtf8(error.what());
        co_return {};
    }
}

QCoro::Task<std::optional<VoiceShortcut>> SiriShortcutsService::checkExistingShortcut(VPNShortcutType type)
{
    const QList<VoiceShortcut> shortcuts = co_await allVoiceShortcuts();
    co_return firstOfType(shortcuts, type);
}

QCoro::Task<> SiriShortcutsService::deleteVoiceShortcut(VPNShortcutType type)
{
    const std::optional<VoiceShortcut> existing = co_await checkExistingShortcut(type);
    // Nothing is cleared when the centre has no recorded shortcut of this type, including when
    // listing failed.
    if (!existing)
        co_return;
    setFlag(type, false);
    // invalidate receives a bare activity carrying only the type and the eligibility flags, not
    // the full one createUserActivity builds.
    UserActivity activity;
    activity.activityType = type.activityIdentifier();
    activity.isEligibleForSearch = true;
    activity.isEligibleForHandoff = true;
    m_voiceShortcutCenter.invalidate(activity);
}
