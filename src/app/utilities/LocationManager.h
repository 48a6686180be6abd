#pragma once

#include <QObject>
#include <memory>

// What the platform says about the application's access to the device's location.
enum class LocationAuthorizationStatus {
    notDetermined = 0,
    restricted = 1,
    denied = 2,
    authorizedAlways = 3,
    authorizedWhenInUse = 4
};

// The platform's location-permission source; it tells when its answer changes.
class LocationAuthorizationProtocol : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual LocationAuthorizationStatus authorizationStatus() const = 0;

signals:
    void authorizationChanged();
};

// This desktop grants no location access to applications: the question is never settled.
class DesktopLocationAuthorization final : public LocationAuthorizationProtocol
{
    Q_OBJECT
public:
    using LocationAuthorizationProtocol::LocationAuthorizationProtocol;
    LocationAuthorizationStatus authorizationStatus() const override
    {
        return LocationAuthorizationStatus::notDetermined;
    }
};

// Whether location access is granted. Nothing makes one yet.
class LocationManagerProtocol : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool accessGranted() const = 0;

signals:
    void accessGrantedChanged();
};

// Follows its permission source without ever asking for access or for the location: granted
// only while the source answers authorizedAlways, set on the next turn after a change.
class LocationManager final : public LocationManagerProtocol
{
    Q_OBJECT
public:
    explicit LocationManager(std::unique_ptr<LocationAuthorizationProtocol> clManager =
                                 std::make_unique<DesktopLocationAuthorization>());

    bool accessGranted() const override { return m_accessGranted; }
    // The source's change call: reads `manager` on a later turn of the event loop.
    void locationManagerDidChangeAuthorization(LocationAuthorizationProtocol &manager);

    static bool grantsAccess(LocationAuthorizationStatus status)
    {
        return status == LocationAuthorizationStatus::authorizedAlways;
    }

private:
    void setAccessGranted(bool granted);

    const std::unique_ptr<LocationAuthorizationProtocol> m_clManager;
    bool m_accessGranted = false;
};
