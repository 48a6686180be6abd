#pragma once

#include <optional>

#include "core/update/AppUpdateService.h"
#include "core/update/SparkleUpdateService.h"

// The update offer the tab bar and the settings tab both show: with automatic checks off there is
// none; on, the latest result of the build's own channel (the appcast in the direct build, the store
// check otherwise) shows an available update and its version, and no result leaves the offer as it was.
template <typename Offer>
void applyUpdateOffer(Offer &offer, bool autoCheckIsOn, bool directBuild,
                      const std::optional<SparkleUpdateInfo> &appcast, const std::optional<UpdateCheckResult> &store)
{
    offer.autoCheckForUpdatesIsOn = autoCheckIsOn;
    if (!autoCheckIsOn) {
        offer.updateAvailable = false;
    } else if (directBuild) {
        if (appcast && appcast->isAvailable) {
            offer.updateAvailable = true;
            offer.updateVersion = appcast->version;
        }
    } else if (store && store->updateAvailable) {
        offer.updateAvailable = true;
        offer.updateVersion = store->version;
    }
}
