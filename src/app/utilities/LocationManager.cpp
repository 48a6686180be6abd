/*
 * Follows a location-permission source and keeps a cached grant flag that emits
 * accessGrantedChanged only when the flag flips.
 */
#include "app/utilities/LocationManager.h"

#include <QPointer>
#include <utility>

LocationManager::LocationManager(std::unique_ptr<LocationAuthorizationProtocol> clManager)
    : m_clManager(std::move(clManager))
{
    connect(m_clManager.get(), &LocationAuthorizationProtocol::authorizationChanged, this,
            [this] { locationManagerDidChangeAuthorization(*m_clManager); });
    // The first status is read at once. Changes arrive through the connection above, whose context
    // ends it with this object.
    m_accessGranted = grantsAccess(m_clManager->authorizationStatus());
}

void LocationManager::locationManagerDidChangeAuthorization(LocationAuthorizationProtocol &manager)
{
    // The status is read on a later turn, and the QPointer skips the read if the source was
    // destroyed in the meantime.
    QMetaObject::invokeMethod(
        this,
        [this, source = QPointer<LocationAuthorizationProtocol>(&manager)] {
            if (source)
                setAccessGranted(grantsAccess(source->authorizationStatus()));
        },
        Qt::QueuedConnection);
}

void LocationManager::setAccessGranted(bool granted)
{
    // Reporting the same status again emits nothing.
    if (m_accessGranted == granted)
        return;
    m_accessGranted = granted;
    emit accessGrantedChanged();
}
