/*
 * Wraps AppcastUpdater for the shell, with the silent user driver standing in for the user and
 * this object as the updater's delegate. The driver's hooks lead to handleUpdateFound() and
 * handleUpdateNotFound(), which build a SparkleUpdateInfo. When the item declares no size, a HEAD
 * request on its file supplies one. publish() stores the info and emits updateInfoChanged on a
 * later event-loop turn. The delegate callbacks only log.
 */
#include "app/updater/SparkleUpdateServiceLive.h"

#include <QPointer>

#include "app/alerts/CustomAlertManager.h"

#include "core/api/session/SessionConfiguration.h"
#include "foundation/async/StartDetached.h"
#include "core/links/BundleInformation.h"
#include "core/model/SystemTypes.h"
#include "platform/update/UpdateLog.h"
#include "text/TextCatalog.h"

namespace {
QString feedURLFor(const BundleInformation &bundle)
{
    const QString host = bundle.text(QStringLiteral("DOWNLOADS_HOST")).value_or(QString());
    return QStringLiteral("https://") + host + QLatin1String(SparkleUpdateServiceLive::kFeedPath);
}

SparkleUpdateInfo foundInfo(const AppcastItem &item, quint64 size)
{
    return {.isAvailable = true, .version = item.displayVersion, .releaseNotes = item.itemDescription, .contentLength = size};
}
} // namespace

SparkleUpdateServiceLive::SparkleUpdateServiceLive(const BundleInformation &bundle, AppcastUpdater::Folders folders,
                                                   UpdateInstallerProtocol &installer, Clock &clock, QObject *parent)
    : SparkleUpdateServiceProtocol(parent)
    , m_feedURLString(feedURLFor(bundle))
    , m_headTransfer(SessionConfiguration::fromBundle(bundle).extraCaCertificates)
{
    // Each hook reaches this service only while the QPointer still points to it.
    m_userDriver.onUpdateFound = [self = QPointer(this)](const AppcastItem &item) {
        if (self)
            self->handleUpdateFound(item);
    };
    m_userDriver.onUpdateNotFound = [self = QPointer(this)] {
        if (self)
            self->handleUpdateNotFound();
    };
    // The updater's error text is not shown: the alert carries only the fixed localized title and
    // the unknown-error text.
    m_userDriver.onInstallFailed = [](const QString &) {
        const LocalizableTable texts = R::string().localizable();
        CustomAlertManager::error(texts.update_varnhold().text(), texts.unknown_error().text());
    };
    // The hooks are set before the updater is made and started, so a finding reported from start()
    // already reaches them.
    AppcastUpdaterDelegate &delegate = *this;
    m_updater = std::make_unique<AppcastUpdater>(bundle, std::move(folders), m_userDriver, delegate, installer, clock);
    m_updater->start();
    // Only the direct distribution turns automatic checks on, every 3600 seconds. Other builds
    // keep the updater's own setting.
    if (AppDistributionType::current() == AppDistributionType::direct) {
        m_updater->setAutomaticallyChecksForUpdates(true);
        m_updater->setUpdateCheckInterval(kDirectCheckInterval);
    }
}

SparkleUpdateServiceLive::~SparkleUpdateServiceLive() = default;

void SparkleUpdateServiceLive::checkForUpdates()
{
    qCInfo(lcUpdate).noquote() << "🔍 [Updater] checking for updates (asked by the user)";
    m_updater->checkForUpdates();
}

void SparkleUpdateServiceLive::checkForUpdatesInBackground()
{
    qCInfo(lcUpdate).noquote() << "🔍 [Updater] checking for updates in the background";
    m_updater->checkForUpdatesInBackground();
}

void SparkleUpdateServiceLive::installUpdate()
{
    qCInfo(lcUpdate).noquote() << "⬇️ [Updater] install asked for";
    m_userDriver.triggerInstall();
}

bool SparkleUpdateServiceLive::automaticallyChecksForUpdates() const
{
    return m_updater->automaticallyChecksForUpdates();
}

void SparkleUpdateServiceLive::setAutomaticallyChecksForUpdates(bool enabled)
{
    m_updater->setAutomaticallyChecksForUpdates(enabled);
}

double SparkleUpdateServiceLive::updateCheckInterval() const
{
    return double(m_updater->updateCheckInterval().count());
}

void SparkleUpdateServiceLive::setUpdateCheckInterval(double seconds)
{
    // Fractions are cut off by the conversion to qint64: 90.7 becomes a 90-second interval.
    m_updater->setUpdateCheckInterval(std::chrono::seconds(qint64(seconds)));
}

void SparkleUpdateServiceLive::updaterDidFindValidUpdate(const AppcastItem &item)
{
    // Only logs: the published state comes from the driver's onUpdateFound hook.
    qCInfo(lcUpdate).noquote() << "✅ [Updater] valid update found:" << item.displayVersion << "declared length"
                               << item.contentLength;
}

void SparkleUpdateServiceLive::updaterDidNotFindUpdate(const QString &reason)
{
    qCInfo(lcUpdate).noquote() << "ℹ️ [Updater] no update found:" << reason;
}

void SparkleUpdateServiceLive::handleUpdateFound(const AppcastItem &item)
{
    qCInfo(lcUpdate).noquote() << "🔔 [Updater] update" << item.displayVersion << "declares" << item.contentLength
                               << "bytes";
    // The size comes from the item's declared length, else from a HEAD request when the item has a
    // file URL, else it is 0.
    if (item.contentLength != 0)
        publish(foundInfo(item, item.contentLength));
    else if (item.fileURL)
        startDetached(publishWithHeadSize(item), this, "update size");
    else
        publish(foundInfo(item, 0));
}

// The item is taken by value, so it outlives the caller's reference across the co_await.
QCoro::Task<> SparkleUpdateServiceLive::publishWithHeadSize(AppcastItem item)
{
    QPointer self(this);
    // no reply, another status or no Content-Length: the size is unknown, 0
    QCoro::Task<std::optional<quint64>> asking = m_headTransfer.contentLength(*item.fileURL, kHeadTimeout);
    const std::optional<quint64> length = co_await std::move(asking);
    const quint64 size = length.value_or(0);
    qCInfo(lcUpdate).noquote() << "📦 [Updater] update size from HEAD:" << size << "bytes";
    // The service can be destroyed while the HEAD request is pending, so it is checked after the
    // await.
    if (self)
        publish(foundInfo(item, size));
}

void SparkleUpdateServiceLive::handleUpdateNotFound()
{
    qCInfo(lcUpdate).noquote() << "ℹ️ [Updater] publishing that no update is available";
    // A default SparkleUpdateInfo replaces whatever update was published before.
    publish({});
}

void SparkleUpdateServiceLive::publish(SparkleUpdateInfo info)
{
    // Queued, so m_updateInfo changes and the signal fires on this object's thread on a later
    // turn, also when the call comes from a resumed coroutine, in the order publish() was called.
    QMetaObject::invokeMethod(
        this,
        [this, info = std::move(info)] {
            qCInfo(lcUpdate).noquote() << "📣 [Updater] available:" << info.isAvailable << "version:" << info.version
                                       << "size:" << info.contentLength;
            m_updateInfo = info;
            emit updateInfoChanged(m_updateInfo);
        },
        Qt::QueuedConnection);
}
