/*
 * Creates, reads, normalises and deletes a device identifier kept in the keychain storage, caches
 * it, and builds the user-agent text. The constructor reads the product name once and starts a
 * save. saveDeviceID and getDeviceID coordinate through m_saving and the savingEnded signal, so a
 * read waits for a running save and two saves never run at once. Each coroutine holds a QPointer
 * to this and checks it after suspending, then returns an empty text or stops if the service was
 * destroyed meanwhile.
 */
#include "core/device/DeviceService.h"

#include <QFile>
#include <QLocale>
#include <QLoggingCategory>
#include <QPointer>
#include <QSysInfo>
#include <QUuid>
#include <qcorosignal.h>

#include "core/device/UserAgent.h"
#include "core/links/BundleInformation.h"

Q_LOGGING_CATEGORY(lcDevice, "varnhold.device")

namespace {

// Any of these prefixes is recognised in stored identifiers; kPrefix is the only one ever written.
const QStringList kKnownDeviceIDPrefixes{QStringLiteral("IOS-"), QStringLiteral("MAC-")};
const QString kPrefix = QStringLiteral("MAC-");
// a product name is a short line; more is not one
constexpr qint64 kProductNameLimit = 256;

// Gives nullopt only when the file cannot be opened. An empty file gives an empty array, which the
// model token turns into "Mac". At most kProductNameLimit bytes are read.
std::optional<QByteArray> readProductName(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.read(kProductNameLimit);
}

} // namespace

DeviceService::DeviceService(KeyChainStorageProtocol &keychainStorage, const QString &productNamePath, Clock &clock)
    : m_keychainStorage(keychainStorage)
    , m_clock(clock)
    , m_modelToken(userAgentModelToken(readProductName(productNamePath)))
{
    // m_saving is still false here, so the save starts at once and runs up to its first suspension
    // before the constructor returns.
    saveDeviceID(); // the dropped task runs on
}

QString DeviceService::getDeviceModel() const
{
    return formatUserAgent(BundleInformation::current(), m_modelToken,
                           QSysInfo::productType() + QLatin1Char(' ') + QSysInfo::productVersion(),
                           userAgentLanguageToken(QLocale::system().uiLanguages()));
}

// Example: "IOS-4A7" matches the first prefix, leaves "4A7" and becomes "MAC-4A7". "4A7" matches
// none, so the whole text is the remainder and gets "MAC-". "" and "MAC-" leave an empty remainder
// and are returned as given.
QString DeviceService::normalizeStoredDeviceID(const QString &stored)
{
    QString remainder = stored;
    for (const QString &prefix : kKnownDeviceIDPrefixes) {
        if (stored.startsWith(prefix)) {
            remainder = stored.mid(prefix.size());
            break;
        }
    }
    return remainder.isEmpty() ? stored : kPrefix + remainder;
}

QCoro::Task<QString> DeviceService::getDeviceID()
{
    QPointer self(this);
    // Waits for one running save only; if the service is destroyed during the wait, the result is
    // an empty text.
    if (m_saving)
        co_await savingEndedOrGone();
    if (!self)
        co_return QString();
    QString deviceID = co_await readDeviceID();
    co_return deviceID;
}

QCoro::Task<QString> DeviceService::readDeviceID()
{
    // The cache skips the keychain. It is set below and by saveDeviceID, and cleared by
    // clearDeviceID.
    if (m_cachedDeviceID)
        co_return QString(*m_cachedDeviceID); // a copy: QCoro moves from a returned lvalue
    QPointer self(this);
    std::optional<QString> stored;
    try {
        stored = co_await m_keychainStorage.getDeviceID();
    } catch (const std::exception &) {
        // an unreadable keychain counts as an empty one
    }
    if (!self)
        co_return QString();
    // A missing value and an empty one both count as no identifier and neither is cached, so the
    // next call asks the keychain again.
    if (!stored || stored->isEmpty()) {
        qCInfo(lcDevice).noquote() << QStringLiteral("💾 NO CACHED DEVICE ID IN KEYCHAIN");
        co_return QString();
    }
    const QString normalized = normalizeStoredDeviceID(*stored);
    m_cachedDeviceID = normalized;
    // Only a value that changed is written back; "MAC-4A7" normalises to itself and causes no
    // write.
    if (normalized != *stored) {
        try {
            co_await m_keychainStorage.saveDeviceID(normalized);
        } catch (const std::exception &) {
            // the normalised form is used anyway; the next run tries again
        }
    }
    co_return normalized;
}

QCoro::Task<> DeviceService::savingEndedOrGone()
{
    // a stopped timer only relays: its signal outlives this service, which a waiter's would not
    const std::unique_ptr<ClockTimer> relay = Clock::system().createTimer();
    // Both signals are relayed into the timer's timeout, so the single co_await below ends on
    // whichever comes first.
    connect(this, &DeviceService::savingEnded, relay.get(), &ClockTimer::timeout);
    connect(this, &QObject::destroyed, relay.get(), &ClockTimer::timeout);
    // the caller (a request's adaptation) outlives this service and must not go on either
    co_await watched(m_clock.container(), qCoro(relay.get(), &ClockTimer::timeout));
}

QCoro::Task<> DeviceService::saveDeviceID()
{
    QPointer self(this);
    // A loop, not one wait: another waiter may start a save between the signal and this coroutine
    // resuming. m_saving is set right after the loop with no suspension in between, so two saves
    // never overlap.
    while (self && m_saving)
        co_await savingEndedOrGone();
    // An identifier already cached means one exists, so there is nothing to save.
    if (!self || m_cachedDeviceID)
        co_return;
    m_saving = true;
    // readDeviceID may find and cache a value already in the keychain; existing is then non-empty
    // and no new identifier is made.
    const QString existing = co_await readDeviceID();
    if (self && existing.isEmpty()) {
        // The identifier is "MAC-" followed by a fresh UUID in uppercase without braces, 36
        // characters after the prefix.
        const QString deviceID = kPrefix + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        try {
            co_await m_keychainStorage.saveDeviceID(deviceID);
            if (self) {
                m_cachedDeviceID = deviceID;
                qCInfo(lcDevice).noquote() << QStringLiteral("💾 Saved new DeviceID to Keychain: ") + deviceID;
            }
        } catch (const std::exception &error) {
            // On failure the cache stays empty, so getDeviceID returns an empty text until a later
            // save succeeds.
            qCInfo(lcDevice).noquote() << QStringLiteral("💾 Failed to save DeviceID to Keychain: ")
                                              + QString::fromUtf8(error.what());
        }
    }
    if (!self)
        co_return;
    // The flag is reset and the signal emitted only while the service exists; waiters on a
    // destroyed service are ended by the destroyed relay instead.
    m_saving = false;
    emit savingEnded();
}

QCoro::Task<> DeviceService::clearDeviceID()
{
    QPointer self(this);
    try {
        co_await m_keychainStorage.deleteDeviceID();
        qCInfo(lcDevice).noquote() << QStringLiteral("💾 Cleared DeviceID from Keychain");
    } catch (const std::exception &error) {
        qCInfo(lcDevice).noquote() << QStringLiteral("💾 Failed to clear DeviceID from Keychain: ")
                                          + QString::fromUtf8(error.what());
    }
    // The cache is dropped even when the delete failed, so the next read asks the keychain again.
    if (self)
        m_cachedDeviceID.reset();
}
