/*
 * Follows the desktop's dark preference through the freedesktop settings portal over D-Bus. The
 * constructor subscribes to SettingChanged before it sends an asynchronous Read, so a change that
 * arrives meanwhile is not missed. Both paths lead into apply. apply unwraps nested variants, maps
 * the value to a boolean and emits prefersDarkChanged only when the result differs from the stored
 * one.
 */
#include "platform/appearance/SystemColorScheme.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include "platform/log/PlatformLog.h"

namespace {
const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kNamespace = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");
// The portal's value for preferring dark; any other number, or a value that is not a number,
// counts as light.
constexpr uint kPreferDark = 1;
constexpr int kReadTimeoutMs = 2000;

// `Read` wraps the value in a second variant (`ReadOne`, which Debian 12's portal lacks, does not).
QVariant unwrapped(QVariant value)
{
    // Loops rather than unwrapping once, so a value wrapped in one layer and a value wrapped in
    // two both reach the plain value.
    while (value.canConvert<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}
} // namespace

PortalColorScheme::PortalColorScheme(QDBusConnection bus, QObject *parent)
    : SystemColorSchemeProtocol(parent), m_bus(std::move(bus))
{
    // Without a bus, the object stays light and never signals.
    if (!m_bus.isConnected())
        return;
    // the slot's variant argument is matched by type name, which Qt 6 knows only once registered
    qRegisterMetaType<QDBusVariant>();
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), this,
                  SLOT(settingChanged(QString, QString, QDBusVariant)));
    QDBusMessage read = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
    read << kNamespace << kKey;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(read, kReadTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *call) {
        // Queues the watcher's deletion for after this handler, on the error path as well.
        call->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *call;
        if (reply.isError()) {
            qCInfo(lcPlatform) << "no colour scheme from the settings portal:" << reply.error().message();
            return;
        }
        // The reply's own variant may still hold another QDBusVariant; apply peels that layer off.
        apply(reply.value().variant());
    });
}

void PortalColorScheme::settingChanged(const QString &nameSpace, const QString &key, const QDBusVariant &value)
{
    // Other keys and other namespaces arrive on the same signal and are ignored.
    if (nameSpace == kNamespace && key == kKey)
        apply(value.variant());
}

void PortalColorScheme::apply(const QVariant &value)
{
    const QVariant scheme = unwrapped(value);
    // Signed and unsigned are both accepted: an int 1 gives dark, but the string "1" stays light.
    const bool isNumber = scheme.typeId() == QMetaType::UInt || scheme.typeId() == QMetaType::Int;
    const bool prefersDark = isNumber && scheme.toUInt() == kPreferDark;
    // A repeat of the current value emits nothing.
    if (prefersDark == m_prefersDark)
        return;
    m_prefersDark = prefersDark;
    emit prefersDarkChanged(prefersDark);
}
