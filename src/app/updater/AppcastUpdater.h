#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>

#include <qcorotask.h>

#include "app/updater/UpdateUserDriverProtocol.h"
#include "platform/update/AppcastItem.h"
#include "platform/update/UpdateTransfer.h"

class AppcastUpdaterDelegate;
class BundleInformation;
class Clock;
class ClockTimer;
class UpdateInstallerProtocol;

// The application's updater: reads the appcast feed, offers the newest release above the
// running build through its user driver, and on the install choice downloads it over HTTPS,
// checks its Ed25519 signature and hands it to the installer step. One check or install runs
// at a time; automatic checks run once the interval has passed since the last (kept between
// runs), also right at start.
class AppcastUpdater : public QObject
{
    Q_OBJECT
public:
    struct Folders
    {
        QString stateFile;  // keeps the time of the last check
        QString downloads;  // holds the downloaded update until the next one

        // In the application's data and cache folders.
        static Folders standard();
    };

    static constexpr std::chrono::seconds kDefaultCheckInterval{86400};
    static constexpr std::chrono::seconds kMinimumCheckInterval{60};
    // Cap of a download whose size the feed does not declare.
    static constexpr qint64 kMaximumUndeclaredBytes = 512LL * 1024 * 1024;
    static constexpr std::chrono::seconds kTransferTimeout{60};

    // The host bundle gives the running build, the extra trusted CA and the extra trusted
    // update key (TRUSTED_UPDATE_KEY, base64) besides the built-in release key.
    AppcastUpdater(const BundleInformation &hostBundle, Folders folders, UpdateUserDriverProtocol &userDriver,
                   AppcastUpdaterDelegate &delegate, UpdateInstallerProtocol &installer, Clock &clock,
                   QObject *parent = nullptr);
    ~AppcastUpdater() override;

    // From here automatic checks run while they are switched on.
    void start();
    void checkForUpdates();
    void checkForUpdatesInBackground();

    bool automaticallyChecksForUpdates() const { return m_automaticallyChecks; }
    void setAutomaticallyChecksForUpdates(bool enabled);
    std::chrono::seconds updateCheckInterval() const { return m_checkInterval; }
    // At least kMinimumCheckInterval.
    void setUpdateCheckInterval(std::chrono::seconds interval);
    QDateTime lastUpdateCheckDate() const { return m_lastCheck; }

private:
    enum class Stage { idle, checking, offered, installing };

    void scheduleNextCheck();
    void beginCheck(bool userInitiated);
    QCoro::Task<> check();
    void finishCheck(const QList<AppcastItem> &items);
    void replied(quint64 offer);
    QCoro::Task<> install(AppcastItem item);
    // The file's path; none when it failed (and was reported).
    QCoro::Task<std::optional<QString>> download(AppcastItem item);
    void installVerified(const QString &path);
    // Reports the failure; the session ends in `stage` once the driver acknowledges.
    void fail(const QString &error, Stage stage);
    UpdateUserDriverProtocol::Acknowledgement settlingIn(Stage stage);

    QString m_buildNumber;
    QList<QByteArray> m_trustedKeys;
    Folders m_folders;
    UpdateUserDriverProtocol &m_userDriver;
    AppcastUpdaterDelegate &m_delegate;
    UpdateInstallerProtocol &m_installer;
    Clock &m_clock;
    UpdateTransfer m_transfer;
    std::unique_ptr<ClockTimer> m_checkTimer;

    bool m_started = false;
    bool m_automaticallyChecks = false;
    std::chrono::seconds m_checkInterval = kDefaultCheckInterval;
    QDateTime m_lastCheck;
    Stage m_stage = Stage::idle;
    std::optional<AppcastItem> m_offered;
    quint64 m_offer = 0;  // names the reply that may still answer
};
