#pragma once

#include <QLocale>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include <qcorotask.h>

#include "app/scenes/statistics/StatisticsViewModelOutput.h"

class AuthServiceProtocol;
class Clock;
class ConnectionStatusManager;
class LinksServiceProtocol;
class StatisticsRepositoryProtocol;
class StatusBarState;
class VPNStateServiceProtocol;
class VPNStatusServiceProtocol;
struct StatisticsModel;

// The statistics tab: the live connection cards from the status manager and the connection
// services, and the week's activity from the statistics endpoint while signed in. Every source
// hands its current value a turn after construction, then each change a turn after it is sent,
// so both card lists exist before the first value. Main thread only.
class StatisticsViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its builder")
    Q_PROPERTY(StatisticsViewModelOutput output READ output NOTIFY outputChanged)
    // the current session's length, apart: it changes every second, the rest of the output seldom
    Q_PROPERTY(QString usageTimeInterval READ usageTimeInterval NOTIFY usageTimeIntervalChanged)
    // the two documents of the signed-out sidebar, as the links service has them
    Q_PROPERTY(QString termsOfServiceURL READ termsOfServiceURL CONSTANT)
    Q_PROPERTY(QString privacyPolicyURL READ privacyPolicyURL CONSTANT)

public:
    using Output = StatisticsViewModelOutput;

    // `locale` names the weekdays and picks the week's first day.
    StatisticsViewModel(ConnectionStatusManager &connectionStatusManager, VPNStatusServiceProtocol &vpnStatusService,
                        VPNStateServiceProtocol &vpnStateManager, AuthServiceProtocol &authService,
                        StatisticsRepositoryProtocol &statisticsRepository, LinksServiceProtocol &linksService,
                        Clock &clock, QLocale locale, QObject *parent = nullptr);

    const Output &output() const { return m_output; }
    const QString &usageTimeInterval() const { return m_usageTimeInterval; }

    // The chart came on screen: fetch the week while signed in.
    Q_INVOKABLE void handleOnChartViewAppear();
    // The IP card's copy: the clipboard holds exactly `ip` as plain text.
    Q_INVOKABLE void copyIPAddress(const QString &ip) const;
    // The signed-out sidebar's two buttons: the web sign-in and account creation.
    Q_INVOKABLE void logIn();
    Q_INVOKABLE void createAccount();
    QString termsOfServiceURL() const;
    QString privacyPolicyURL() const;

signals:
    void outputChanged();
    void usageTimeIntervalChanged();

private:
    void setBindings();
    void configureCards();
    void configureStatisticsCards();
    void handleStatusBarState(const StatusBarState &state);
    void handleIPAddress(const std::optional<QString> &ip);
    void handleConnectionState(const VPNConnectionState &state);
    void handleAuthorization(bool isAuthorized);
    void updateCardsInfo(Output &next) const;
    void updateStatisticsCards(Output &next) const;
    QString getConnectionStatusText(const Output &from) const;
    QString getConnectionStatusLabel(const Output &from) const;
    QString getCountryText(const Output &from) const;
    QString getIPAddressText(const Output &from) const;
    QCoro::Task<> fetchStatistics(quint64 fetch);
    void applyStatistics(const StatisticsModel &week);
    void resetStatisticsState();
    void setOutput(const Output &next);
    void setUsageTimeInterval(const QString &time);

    ConnectionStatusManager &m_connectionStatusManager;
    VPNStatusServiceProtocol &m_vpnStatusService;
    VPNStateServiceProtocol &m_vpnStateManager;
    AuthServiceProtocol &m_authService;
    StatisticsRepositoryProtocol &m_statisticsRepository;
    LinksServiceProtocol &m_linksService;
    Clock &m_clock;
    QLocale m_locale;
    Output m_output;
    QString m_usageTimeInterval = QStringLiteral("00:00:00");
    // Fetches are numbered as they start. A reply counts only when it is newer than the last one
    // applied and no sign-out came after its fetch started: a slow reply never shows an older
    // week, nor the previous account's week to the next one.
    quint64 m_fetchesStarted = 0;
    quint64 m_fetchesBeforeSignOut = 0;
    quint64 m_lastFetchApplied = 0;
};
