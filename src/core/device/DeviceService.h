#pragma once

#include <QObject>
#include <optional>

#include "core/device/DeviceServiceProtocol.h"
#include "core/tokens/KeyChainStorageProtocol.h"
#include "foundation/clock/Clock.h"

// Keeps the device identifier in the keychain (repairing older forms on first read) and
// builds the user agent from the build, the machine, the system and the user's language.
class DeviceService final : public QObject, public DeviceServiceProtocol
{
    Q_OBJECT
public:
    static inline const QString defaultProductNamePath = QStringLiteral("/sys/class/dmi/id/product_name");

    // Starts saveDeviceID(): an identifier exists once that has run.
    // The machine's product name is read here once: it does not change while the client runs, and
    // every request's user agent carries it. A wait for the running save ends with ContainerGone
    // once `clock`'s container has gone.
    explicit DeviceService(KeyChainStorageProtocol &keychainStorage,
                           const QString &productNamePath = defaultProductNamePath, Clock &clock = Clock::system());

    QString getDeviceModel() const override;
    // Waits for a running save, so no caller sees the identifier missing while it is being made.
    QCoro::Task<QString> getDeviceID() override;
    // One save at a time: a second call waits for the running one.
    QCoro::Task<> saveDeviceID() override;
    QCoro::Task<> clearDeviceID() override;

    // "IOS-" or "MAC-" (the first that matches) replaced by "MAC-", a bare text prefixed with it;
    // a text that is nothing but a prefix stays as it is.
    static QString normalizeStoredDeviceID(const QString &stored);

signals:
    void savingEnded();

private:
    QCoro::Task<QString> readDeviceID();
    // Ends when the running save does, or, once this service is destroyed, on the next turn of the
    // event loop: a waiter of a destroyed service then ends instead of waiting on.
    QCoro::Task<> savingEndedOrGone();

    KeyChainStorageProtocol &m_keychainStorage;
    Clock &m_clock;
    QString m_modelToken;
    std::optional<QString> m_cachedDeviceID;
    bool m_saving = false;
};
