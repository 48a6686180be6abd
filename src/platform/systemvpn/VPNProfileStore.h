#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "platform/systemvpn/VPNProfile.h"

// The one profile on disk as JSON, readable by its owner only, with when its tunnel came up.
// The password never enters it: the profile holds only a reference into the secret store.
class VPNProfileStore
{
public:
    struct State
    {
        std::optional<VPNProfile> profile;
        std::optional<QDateTime> connectedDate;
    };

    explicit VPNProfileStore(QString path) : m_path(std::move(path)) {}

    QString path() const { return m_path; }
    // An absent file reads as nothing stored; an unreadable or damaged one too, with a warning.
    State read() const;
    // Replaces the file atomically with mode 0600; false (with a warning) when that fails.
    bool write(const State &state) const;
    // The system's save and removal of the profile: write, failing as the system VPN does.
    void save(const State &state) const;
    void remove() const;

private:
    QString m_path;
};
