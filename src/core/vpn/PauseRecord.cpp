/*
 * Reads, writes and clears a pause's three stored settings together and computes its time left. A
 * record is read back only when both a start time and a valid mode are stored, the city code being
 * optional.
 */
#include "core/vpn/PauseRecord.h"

#include "core/settings/UserDefaultsStorageProtocol.h"

std::optional<PauseRecord> PauseRecord::read(const UserDefaultsStorageProtocol &storage)
{
    const std::optional<QDateTime> start = storage.pauseStartTime();
    const std::optional<qint64> seconds = storage.pauseMode();
    if (!start || !seconds)
        return std::nullopt;
    const std::optional<PauseMode> mode = PauseMode::fromRawValue(*seconds);
    if (!mode)
        return std::nullopt;
    return PauseRecord{storage.pausedServer(), *start, *mode};
}

void PauseRecord::write(UserDefaultsStorageProtocol &storage, const QString &cityCode, const QDateTime &startTime,
                        PauseMode mode)
{
    storage.setPausedServer(cityCode);
    storage.setPauseStartTime(startTime);
    storage.setPauseMode(mode.rawValue());
}

void PauseRecord::clear(UserDefaultsStorageProtocol &storage)
{
    storage.setPausedServer(std::nullopt);
    storage.setPauseStartTime(std::nullopt);
    storage.setPauseMode(std::nullopt);
}

double PauseRecord::remainingSeconds(const QDateTime &now) const
{
    // The mode's raw value is the pause length in seconds, e.g. a raw value of 600 started 90.5 s
    // ago leaves 509.5.
    return mode.rawValue() - startTime.msecsTo(now) / 1000.0;
}
