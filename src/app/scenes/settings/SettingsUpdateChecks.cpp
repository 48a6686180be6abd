// The settings tab's update card and the checks behind it.
#include "app/scenes/settings/SettingsViewModel.h"

#include <QPointer>

#include "app/update/UpdateOffer.h"
#include "core/model/SystemTypes.h"
#include "core/settings/UserDefaultsStorageProtocol.h"
#include "foundation/async/StartDetached.h"

// True only for a direct build. It chooses which check feeds the update card: the updater service
// for a direct build, the app update service for a store build.
bool SettingsViewModel::isDirectBuild()
{
    return AppDistributionType::current() == AppDistributionType::direct;
}

void SettingsViewModel::applyUpdaterInfo(const SparkleUpdateInfo &info)
{
    // The latest info is kept even while automatic checks are off, so turning them on can show it
    // without checking again.
    m_lastSparkleUpdateInfo = info;
    if (m_state.autoCheckForUpdatesIsOn) {
        // the store build's card comes from its own check, not from the idle updater
        if (isDirectBuild())
            applySparkleUpdateInfo(info);
    } else {
        State next = m_state;
        next.updateAvailable = false;
        setState(next);
    }
}

// Runs on each change reported by the defaults storage. It recomputes the card from the stored
// setting, the build kind and the last result of each kind of check.
void SettingsViewModel::reevaluateUpdateCard()
{
    State next = m_state;
    applyUpdateOffer(next, m_services.userdefaults->autoUpdateAppEnable(), isDirectBuild(), m_lastSparkleUpdateInfo,
                     m_lastAppStoreUpdateResult);
    setState(next);
}

// The setting is stored first. Off hides the card and stops the updater's checks. On for a direct
// build reuses cached info that offers an update, or else starts a background check. On for a
// store build awaits a store check.
QCoro::Task<> SettingsViewModel::handleSetAutomaticallyCheckForUpdates(bool newValue)
{
    m_services.userdefaults->setAutoUpdateAppEnable(newValue);
    if (!newValue) {
        State next = m_state;
        next.updateAvailable = false;
        setState(next);
        m_services.sparkleUpdateService->setAutomaticallyChecksForUpdates(false);
        co_return;
    }
    if (isDirectBuild()) {
        m_services.sparkleUpdateService->setAutomaticallyChecksForUpdates(true);
        if (m_lastSparkleUpdateInfo && m_lastSparkleUpdateInfo->isAvailable)
            applySparkleUpdateInfo(*m_lastSparkleUpdateInfo);
        else
            m_services.sparkleUpdateService->checkForUpdatesInBackground();
        co_return;
    }
    co_await checkForUpdates();
}

QCoro::Task<> SettingsViewModel::checkForUpdates()
{
    QPointer self(this);
    auto appUpdate = m_services.appUpdateService;
    const UpdateCheckResult result = co_await appUpdate->checkForUpdates();
    // If the view model is gone, the result is dropped.
    if (!self)
        co_return;
    m_lastAppStoreUpdateResult = result;
    State next = m_state;
    applyStoreResult(next, result);
    setState(next);
}

void SettingsViewModel::applySparkleUpdateInfo(const SparkleUpdateInfo &info)
{
    State next = m_state;
    next.updateAvailable = info.isAvailable;
    next.updateVersion = info.version;
    setState(next);
}

// The cached result is cleared before installing or opening the update, so a stale offer is not
// reused afterwards.
void SettingsViewModel::handleUpdateCheckDidTap()
{
    if (isDirectBuild()) {
        m_lastSparkleUpdateInfo.reset();
        m_services.sparkleUpdateService->installUpdate();
        return;
    }
    m_lastAppStoreUpdateResult.reset();
    startDetached(m_services.appUpdateService->refreshRemoteConfigAndOpenUpdate(), this, "opening the update");
}
