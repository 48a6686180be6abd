#pragma once

#include <QObject>

#include "core/model/Options.h"
#include "core/settings/SettingKinds.h"

// The user's settings and the small state kept between launches, one key per property, each
// declared once in UserDefaultsSettings.def. Reads never fail: a missing key or a value of the
// wrong kind reads as the property's default.
class UserDefaultsStorageProtocol : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~UserDefaultsStorageProtocol() override = default;

#define SETTING(getter, setter, Kind, key) \
    virtual SettingKind::Kind::Type getter() const = 0; \
    virtual void setter(SettingKind::Kind::Type value) = 0;
#include "core/settings/UserDefaultsSettings.def"
#undef SETTING

    // The signed-out reset: most keys back to their signed-out values; the gateway, the original IP
    // address, the account-state snapshot, the analytics consent, the device token, the icon
    // placement, the auto-update flag and the trusted networks stay.
    virtual void clearUserData() = 0;

signals:
    // After every write of either favourites list, synchronously.
    void favoritesDidChangeInStorage();
    // After every write or removal of `key` (one of UserDefaultsKeys), synchronously.
    void changed(const QString &key);
};
