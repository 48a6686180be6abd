#pragma once

#include <optional>

#include "core/update/AppUpdateService.h"
#include "core/update/SparkleUpdateService.h"

// The update offer the map, the tab bar and the settings tab show: with automatic checks off there is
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

// An updater result (direct build): with automatic checks on it is the offer, available or not, with
// its version; off, there is none and the version stays.
template <typename Offer>
void applyUpdaterResult(Offer &offer, const SparkleUpdateInfo &info)
{
    if (offer.autoCheckForUpdatesIsOn) {
        offer.updateAvailable = info.isAvailable;
        offer.updateVersion = info.version;
    } else {
        offer.updateAvailable = false;
    }
}

// The store check's result is the offer, available or not, with its version.
template <typename Offer>
void applyStoreResult(Offer &offer, const UpdateCheckResult &result)
{
    offer.updateAvailable = result.updateAvailable;
    offer.updateVersion = result.version;
}
