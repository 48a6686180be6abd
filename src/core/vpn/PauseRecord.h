#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "core/model/Options.h"

class UserDefaultsStorageProtocol;

// A pause as the settings store keeps it across launches: "pausedServer", "pauseStartTime", "pauseMode".
struct PauseRecord
{
    std::optional<QString> cityCode;
    QDateTime startTime;
    PauseMode mode;

    // None when the start time or the mode is missing, or the mode is not a pause length.
    static std::optional<PauseRecord> read(const UserDefaultsStorageProtocol &storage);
    static void write(UserDefaultsStorageProtocol &storage, const QString &cityCode, const QDateTime &startTime,
                      PauseMode mode);
    static void clear(UserDefaultsStorageProtocol &storage);

    // The pause's length minus the time since it began; negative once it ran out.
    double remainingSeconds(const QDateTime &now) const;
};
