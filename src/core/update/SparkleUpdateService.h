#pragma once

#include <QObject>
#include <QString>
#include <optional>

// What the appcast updater last announced.
struct SparkleUpdateInfo
{
    Q_GADGET
    Q_PROPERTY(bool isAvailable MEMBER isAvailable)
    Q_PROPERTY(QString version MEMBER version)
    Q_PROPERTY(quint64 contentLength MEMBER contentLength)
public:
    bool isAvailable = false;
    QString version;
    std::optional<QString> releaseNotes;
    quint64 contentLength = 0; // 0: size unknown

    bool operator==(const SparkleUpdateInfo &) const = default;
};

// The contract the screens use for self-update of the direct build. Results arrive only
// through updateInfo(): a subscriber reads it when it connects, then follows the signal.
class SparkleUpdateServiceProtocol : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void checkForUpdates() = 0;
    virtual void checkForUpdatesInBackground() = 0;
    virtual void installUpdate() = 0;

    virtual bool automaticallyChecksForUpdates() const = 0;
    virtual void setAutomaticallyChecksForUpdates(bool enabled) = 0;
    virtual double updateCheckInterval() const = 0; // seconds
    virtual void setUpdateCheckInterval(double seconds) = 0;

    virtual SparkleUpdateInfo updateInfo() const = 0;

signals:
    void updateInfoChanged(const SparkleUpdateInfo &info);
};

// The core's default: stores its two settings, announces nothing, installs nothing.
class SparkleUpdateService final : public SparkleUpdateServiceProtocol
{
    Q_OBJECT
public:
    using SparkleUpdateServiceProtocol::SparkleUpdateServiceProtocol;

    void checkForUpdates() override {}
    void checkForUpdatesInBackground() override {}
    void installUpdate() override {}

    bool automaticallyChecksForUpdates() const override { return m_automaticallyChecksForUpdates; }
    void setAutomaticallyChecksForUpdates(bool enabled) override { m_automaticallyChecksForUpdates = enabled; }
    double updateCheckInterval() const override { return m_updateCheckInterval; }
    void setUpdateCheckInterval(double seconds) override { m_updateCheckInterval = seconds; }

    SparkleUpdateInfo updateInfo() const override { return {}; }

private:
    bool m_automaticallyChecksForUpdates = false;
    double m_updateCheckInterval = 3600;
};
