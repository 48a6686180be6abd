/*
 * Runs update sessions as a stage machine: idle, checking, offered, installing. A timer or a
 * caller starts a check, which fetches and parses the feed in a detached coroutine. The newest
 * item above the running build becomes the offer and is shown through the user driver. The
 * driver's reply starts the install coroutine, which downloads the file, verifies its signature
 * and waits for the driver's go-ahead before handing it to the installer. Outcomes and failures go
 * to the driver, and the stage settles only when the driver acknowledges, which also reschedules
 * the timer.
 */
#include "app/updater/AppcastUpdater.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>

#include "app/updater/AppcastUpdaterDelegate.h"
#include "core/api/session/SessionConfiguration.h"
#include "foundation/async/StartDetached.h"
#include "foundation/clock/Clock.h"
#include "core/links/BundleInformation.h"
#include "core/update/VersionComparison.h"
#include "platform/update/Appcast.h"
#include "platform/update/UpdateInstaller.h"
#include "platform/update/UpdateLog.h"
#include "platform/update/UpdateSignature.h"

namespace {
const QString kLastCheckKey = QStringLiteral("lastUpdateCheck");

QList<QByteArray> trustedKeys(const BundleInformation &bundle)
{
    // The built-in release key is always included. A bundle key is added only if its base64
    // decodes to exactly kPublicKeyBytes; otherwise it is dropped with a warning.
    QList<QByteArray> keys{UpdateSignature::releasePublicKey()};
    const QString extra = bundle.text(QStringLiteral("TRUSTED_UPDATE_KEY")).value_or(QString());
    if (extra.isEmpty())
        return keys;
    const QByteArray key = QByteArray::fromBase64(extra.toLatin1());
    if (key.size() == UpdateSignature::kPublicKeyBytes)
        keys.append(key);
    else
        qCWarning(lcUpdate).noquote() << "⚠️ [Updater] ignoring TRUSTED_UPDATE_KEY: no Ed25519 public key";
    return keys;
}

// The newest item above the running build; none when there is no such item.
std::optional<AppcastItem> newestAbove(const QString &buildNumber, const QList<AppcastItem> &items)
{
    std::optional<AppcastItem> newest;
    for (const AppcastItem &item : items) {
        // Each item is compared with the best so far, starting from the running build, so feed
        // order does not matter. With build 212 and items 213, 215, 214, ordered as numbers, 213
        // and then 215 replace the best and 214 does not.
        const QString &floor = newest ? newest->version : buildNumber;
        if (VersionComparison::isVersionLessThan(floor, item.version))
            newest = item;
    }
    return newest;
}

// The file keeps the name the feed gives it: the desktop picks its handler by it.
QString downloadName(const AppcastItem &item)
{
    const QString name = item.fileURL->fileName();
    // A URL with no file name, or with a hidden-file name, falls back to a name built from the
    // item's version.
    return name.isEmpty() || name.startsWith(u'.') ? QStringLiteral("Varnhold-update-") + item.version : name;
}
} // namespace

AppcastUpdater::Folders AppcastUpdater::Folders::standard()
{
    return {QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("Updater/state.ini")),
            QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(QStringLiteral("Updates"))};
}

AppcastUpdater::AppcastUpdater(const BundleInformation &hostBundle, Folders folders,
                               UpdateUserDriverProtocol &userDriver, AppcastUpdaterDelegate &delegate,
                               UpdateInstallerProtocol &installer, Clock &clock, QObject *parent)
    : QObject(parent)
    , m_buildNumber(hostBundle.buildNumber())
    , m_trustedKeys(trustedKeys(hostBundle))
    , m_folders(std::move(folders))
    , m_userDriver(userDriver)
    , m_delegate(delegate)
    , m_installer(installer)
    , m_clock(clock)
    , m_transfer(SessionConfiguration::fromBundle(hostBundle).extraCaCertificates)
    , m_checkTimer(clock.createTimer())
{
    // The last check time is read back at construction, so a new run waits out the rest of the
    // interval; with no saved time, the first check is due at once.
    m_lastCheck = QSettings(m_folders.stateFile, QSettings::IniFormat).value(kLastCheckKey).toDateTime();
    // Checks started by the timer run as background checks.
    connect(m_checkTimer.get(), &ClockTimer::timeout, this, [this] { beginCheck(false); });
}

AppcastUpdater::~AppcastUpdater() = default;

void AppcastUpdater::start()
{
    m_started = true;
    scheduleNextCheck();
}

void AppcastUpdater::checkForUpdates()
{
    beginCheck(true);
}

void AppcastUpdater::checkForUpdatesInBackground()
{
    beginCheck(false);
}

void AppcastUpdater::setAutomaticallyChecksForUpdates(bool enabled)
{
    m_automaticallyChecks = enabled;
    scheduleNextCheck();
}

void AppcastUpdater::setUpdateCheckInterval(std::chrono::seconds interval)
{
    // A shorter interval is raised to the minimum; for example, 10 s becomes 60 s.
    m_checkInterval = std::max(interval, kMinimumCheckInterval);
    scheduleNextCheck();
}

void AppcastUpdater::scheduleNextCheck()
{
    m_checkTimer->stop();
    if (!m_started || !m_automaticallyChecks)
        return;
    const QDateTime now = m_clock.now();
    // a last check in the future (the clock was set back) counts as long ago
    const QDateTime due = m_lastCheck.isValid() && m_lastCheck <= now ? m_lastCheck.addSecs(m_checkInterval.count()) : now;
    // restarted by every change, so settings made together lead to one check
    m_checkTimer->start(std::chrono::milliseconds(std::max<qint64>(0, now.msecsTo(due))));
}

void AppcastUpdater::beginCheck(bool userInitiated)
{
    // A running check or install is never doubled. The offered stage is not refused here, so a
    // background check can replace or withdraw an open offer.
    if (m_stage == Stage::checking || m_stage == Stage::installing) {
        qCInfo(lcUpdate).noquote() << "ℹ️ [Updater] a check or an install is running; not checking again";
        return;
    }
    // A user asking again while an offer is open gets that offer brought to the front instead of a
    // new check.
    if (userInitiated && m_stage == Stage::offered) {
        m_userDriver.showUpdateInFocus();
        return;
    }
    if (userInitiated)
        m_userDriver.showUserInitiatedUpdateCheck();
    m_stage = Stage::checking;
    // The time is stamped and saved before the fetch, so a failing check still counts toward the
    // interval, and the timer is restarted from the new time.
    m_lastCheck = m_clock.now();
    QSettings state(m_folders.stateFile, QSettings::IniFormat);
    state.setValue(kLastCheckKey, m_lastCheck);
    scheduleNextCheck();
    startDetached(check(), this, "update check");
}

QCoro::Task<> AppcastUpdater::check()
{
    QPointer self(this);
    const QUrl feed(m_delegate.feedURLString());
    QList<AppcastItem> items;
    QString failure;
    try {
        // the task first: g++ 12 destroys the temporaries of an awaited call twice
        QCoro::Task<QByteArray> fetching = m_transfer.fetch(feed, Appcast::kMaximumFeedBytes, kTransferTimeout);
        const QByteArray body = co_await std::move(fetching);
        items = Appcast::parse(body);
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    // Members are touched only if the updater survived the await.
    if (!self)
        co_return;
    if (!failure.isEmpty()) {
        // what was offered before stays offered
        fail(QStringLiteral("cannot read the update feed: ") + failure, m_offered ? Stage::offered : Stage::idle);
        co_return;
    }
    finishCheck(items);
}

void AppcastUpdater::finishCheck(const QList<AppcastItem> &items)
{
    const std::optional<AppcastItem> newest = newestAbove(m_buildNumber, items);
    // Bumping the counter makes any reply captured for an earlier offer fail the check in replied.
    ++m_offer;  // a reply of an earlier finding no longer answers
    if (!newest) {
        const bool wasOffered = m_offered.has_value();
        m_offered.reset();
        // An offer the new feed no longer backs is withdrawn from the driver.
        if (wasOffered)
            m_userDriver.dismissUpdateInstallation();
        const QString reason = QStringLiteral("no release above build ") + m_buildNumber;
        m_delegate.updaterDidNotFindUpdate(reason);
        // The stage stays checking until the driver acknowledges the not-found notice, so checks
        // are refused in the meantime.
        m_userDriver.showUpdateNotFound(reason, settlingIn(Stage::idle));
        return;
    }
    m_offered = newest;
    m_stage = Stage::offered;
    m_delegate.updaterDidFindValidUpdate(*newest);
    m_userDriver.showUpdateFound(*newest, [self = QPointer(this), offer = m_offer] {
        if (self)
            self->replied(offer);
    });
}

void AppcastUpdater::replied(quint64 offer)
{
    // Stale, repeated or out-of-stage replies are ignored; after the first reply the stage is
    // installing and m_offered is empty.
    if (offer != m_offer || m_stage != Stage::offered || !m_offered) {
        qCInfo(lcUpdate).noquote() << "ℹ️ [Updater] ignoring the reply to an update no longer offered";
        return;
    }
    m_stage = Stage::installing;
    AppcastItem item = *m_offered;
    // The offer is cleared here, so a failed install settles to idle rather than back to offered.
    m_offered.reset();
    startDetached(install(std::move(item)), this, "update install");
}

QCoro::Task<> AppcastUpdater::install(AppcastItem item)
{
    QPointer self(this);
    if (!item.fileURL) {
        fail(QStringLiteral("update %1 names no file: nothing to install").arg(item.displayVersion), Stage::idle);
        co_return;
    }
    m_userDriver.showDownloadInitiated();
    QCoro::Task<std::optional<QString>> downloading = download(item);
    const std::optional<QString> path = co_await std::move(downloading);
    // A failed download has already reported itself and set its settling stage, so nothing more is
    // done here.
    if (!self || !path)
        co_return;
    m_userDriver.showDownloadDidStartVerifyingUpdate();
    if (!UpdateSignature::verifyFile(*path, item.signature, m_trustedKeys)) {
        // A file that does not verify is deleted, so it cannot be installed later.
        QFile::remove(*path);
        fail(QStringLiteral("the signature of update %1 does not verify against a trusted key: nothing installed")
                 .arg(item.displayVersion),
             Stage::idle);
        co_return;
    }
    // The shared flag makes the install run at most once, even if the driver calls the go-ahead
    // more than once.
    auto answered = std::make_shared<bool>(false);
    m_userDriver.showReadyToInstall([self, answered, file = *path] {
        if (self && !*answered) {
            *answered = true;
            self->installVerified(file);
        }
    });
}

QCoro::Task<std::optional<QString>> AppcastUpdater::download(AppcastItem item)
{
    QPointer self(this);
    QDir folder(m_folders.downloads);
    // only the newest download is kept
    folder.removeRecursively();
    QDir().mkpath(folder.path());
    const QString path = folder.filePath(downloadName(item));
    // A declared length is the cap; a zero or missing length falls back to
    // kMaximumUndeclaredBytes.
    const qint64 maximum = item.contentLength ? qint64(item.contentLength) : kMaximumUndeclaredBytes;
    QString failure;
    try {
        // Progress passes the expected length to the driver, but only while the updater still
        // exists.
        QCoro::Task<> transfer = m_transfer.download(*item.fileURL, path, maximum, kTransferTimeout, [self](qint64 length) {
            if (self)
                self->m_userDriver.showDownloadDidReceiveExpectedContentLength(quint64(length));
        });
        co_await std::move(transfer);
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self)
        co_return std::nullopt;
    if (!failure.isEmpty()) {
        fail(QStringLiteral("cannot download update %1: %2").arg(item.displayVersion, failure), Stage::idle);
        co_return std::nullopt;
    }
    co_return path;
}

void AppcastUpdater::installVerified(const QString &path)
{
    m_userDriver.showInstallingUpdate(false);
    if (!m_installer.install(path)) {
        fail(QStringLiteral("the desktop did not take the update ") + path, Stage::idle);
        return;
    }
    qCInfo(lcUpdate).noquote() << "✅ [Updater] handed the verified update to the desktop:" << path;
    // Whether the hand-off succeeded or failed, the stage returns to idle only once the driver
    // acknowledges.
    m_userDriver.showUpdateInstalled(false, settlingIn(Stage::idle));
}

void AppcastUpdater::fail(const QString &error, Stage stage)
{
    qCWarning(lcUpdate).noquote() << "❌ [Updater]" << error;
    m_userDriver.showUpdaterError(error, settlingIn(stage));
}

UpdateUserDriverProtocol::Acknowledgement AppcastUpdater::settlingIn(Stage stage)
{
    // The acknowledgement holds only a weak reference, so a driver answering after the updater is
    // gone changes nothing.
    return [self = QPointer(this), stage] {
        if (!self)
            return;
        self->m_stage = stage;
        // a check that fell due meanwhile runs now
        self->scheduleNextCheck();
    };
}
