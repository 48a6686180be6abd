/*
 * Keeps the store's single JSON file. read maps every failure to an empty state, and write
 * replaces the file through QSaveFile. save and remove wrap write, turning false into the
 * SystemVPNError the system would raise. Removal writes an empty object rather than deleting the
 * file.
 */
#include "platform/systemvpn/VPNProfileStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

#include "platform/log/PlatformLog.h"
#include "platform/systemvpn/SystemVPNError.h"

VPNProfileStore::State VPNProfileStore::read() const
{
    QFile file(m_path);
    // An absent file means nothing stored, without a warning.
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcPlatform) << "cannot read the VPN profile:" << file.errorString();
        return {};
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    const QJsonValue profile = document.object().value(QStringLiteral("profile"));
    // A well-formed object without "profile" is what remove() writes, so it reads as empty
    // silently; a parse error also yields an empty object but falls through to the warning.
    if (error.error == QJsonParseError::NoError && document.isObject() && profile.isUndefined())
        return {};
    State state;
    if (profile.isObject())
        state.profile = VPNProfile::fromJson(profile.toObject());
    if (!state.profile) {
        qCWarning(lcPlatform) << "the stored VPN profile is damaged; it reads as none";
        return {};
    }
    // The date is kept only beside a valid profile; a missing or unparsable one leaves none.
    const QDateTime connected =
        QDateTime::fromString(document.object().value(QStringLiteral("connectedDate")).toString(), Qt::ISODateWithMs);
    if (connected.isValid())
        state.connectedDate = connected;
    return state;
}

bool VPNProfileStore::write(const State &state) const
{
    QJsonObject json;
    if (state.profile)
        json.insert(QStringLiteral("profile"), state.profile->toJson());
    if (state.connectedDate)
        json.insert(QStringLiteral("connectedDate"), state.connectedDate->toUTC().toString(Qt::ISODateWithMs));

    // The result is ignored; a folder that cannot be made shows up as open failing.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    // QSaveFile writes a temporary file and renames it on commit, so a failed write leaves the old
    // file in place.
    QSaveFile file(m_path);
    // owner-only before a byte is written
    const bool ok = file.open(QIODevice::WriteOnly)
        && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        && file.write(QJsonDocument(json).toJson()) >= 0 && file.commit();
    if (!ok)
        qCWarning(lcPlatform) << "cannot write the VPN profile:" << file.errorString();
    return ok;
}

void VPNProfileStore::save(const State &state) const
{
    if (!write(state))
        throw SystemVPNError(SystemVPNError::Code::saveFailed, QStringLiteral("The VPN preferences could not be saved"));
}

void VPNProfileStore::remove() const
{
    // Writes {}, which read takes as nothing stored.
    if (!write({}))
        throw SystemVPNError(SystemVPNError::Code::removeFailed, QStringLiteral("The VPN preferences could not be removed"));
}
