/*
 * Builds the statistics tab's output from the connection sources, the auth service and a fetched
 * weekly report. The constructor queues each source's current value and then lays out both card
 * lists, so every handler finds its cards. Each handler copies m_output, edits the copy, refreshes
 * the cards from it and publishes it through setOutput, which signals only on a real change.
 * Sign-in starts a week fetch whose reply is applied a turn later, and only while it is still
 * current. Sign-out wipes the connection and activity values and makes every pending fetch stale.
 */
#include "app/scenes/statistics/StatisticsViewModel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <algorithm>

#include "app/connection/ConnectionStatusManager.h"
#include "app/connection/SessionTimeFormatter.h"
#include "app/scenes/statistics/StatisticsWeek.h"
#include "core/api/clients/profile/ProfileRepository.h"
#include "core/auth/AuthServiceProtocol.h"
#include "core/links/LinksServiceProtocol.h"
#include "core/vpn/VPNStateServiceProtocol.h"
#include "core/vpn/VPNStatusServiceProtocol.h"
#include "foundation/async/StartDetached.h"
#include "foundation/clock/Clock.h"
#include "text/TextCatalog.h"

Q_LOGGING_CATEGORY(lcStatistics, "varnhold.statistics")

namespace {

// The activity cards are found again by these exact titles, both when built and when refreshed, so
// the two uses must keep the same constant.
const QString kTodayTitle = QStringLiteral("Today Connection Time");
const QString kWeeklyTitle = QStringLiteral("Weekly Connection Time");
const QString kLongestTitle = QStringLiteral("Longest Active Session");

// The first card titled `title` takes the values; none, nothing changes.
void updateCard(QList<StatisticCardContentInfo> &cards, const QString &title, const QString &content,
                const std::optional<QString> &additionalLabel = std::nullopt,
                const std::optional<QString> &countryCode = std::nullopt)
{
    const auto card = std::find_if(cards.begin(), cards.end(), [&](const auto &c) { return c.title == title; });
    if (card == cards.end())
        return;
    card->contetn = content;
    // An absent label leaves the card's current label in place rather than clearing it.
    if (additionalLabel)
        card->additionalLabelTitle = additionalLabel;
    // Only the country card takes the code, and it takes it even when it is empty, so losing the
    // server also clears the flag.
    if (title == R::string().localizable().country().text())
        card->countryCode = countryCode;
}

bool isLoadingState(const VPNConnectionState &state)
{
    // Both count as loading, so the IP card shows the loading text while a connection is made or
    // the server changes.
    return state.kind() == VPNConnectionState::Case::connecting || state.kind() == VPNConnectionState::Case::switching;
}

} // namespace

StatisticsViewModel::StatisticsViewModel(ConnectionStatusManager &connectionStatusManager,
                                         VPNStatusServiceProtocol &vpnStatusService,
                                         VPNStateServiceProtocol &vpnStateManager, AuthServiceProtocol &authService,
                                         StatisticsRepositoryProtocol &statisticsRepository,
                                         LinksServiceProtocol &linksService, Clock &clock, QLocale locale,
                                         QObject *parent)
    : QObject(parent)
    , m_connectionStatusManager(connectionStatusManager)
    , m_vpnStatusService(vpnStatusService)
    , m_vpnStateManager(vpnStateManager)
    , m_authService(authService)
    , m_statisticsRepository(statisticsRepository)
    , m_linksService(linksService)
    , m_clock(clock)
    , m_locale(std::move(locale))
{
    // The bindings only post calls, so both card lists below already exist when the first handler
    // runs and updateCard finds its targets.
    setBindings();
    configureCards();
    configureStatisticsCards();
}

// Values are handled a turn later, as the sources' subscribers receive them on the main run
// loop; a posted call dies with the model.
void StatisticsViewModel::setBindings()
{
    // Each signal's argument is captured by value into the posted call, so the handler sees the
    // value as it was sent, even if the source changes again before that turn.
    const auto later = [this](auto handle) { QMetaObject::invokeMethod(this, std::move(handle), Qt::QueuedConnection); };

    later([this] { handleStatusBarState(m_connectionStatusManager.statusBarState()); });
    connect(&m_connectionStatusManager, &ConnectionStatusManager::statusBarStateChanged, this,
            [this, later](const StatusBarState &state) { later([this, state] { handleStatusBarState(state); }); });

    later([this] { handleIPAddress(m_connectionStatusManager.ipAddress()); });
    connect(&m_connectionStatusManager, &ConnectionStatusManager::ipAddressChanged, this,
            [this, later](const std::optional<QString> &ip) { later([this, ip] { handleIPAddress(ip); }); });

    later([this] { handleConnectionState(m_vpnStateManager.connectionState()); });
    connect(&m_vpnStateManager, &VPNStateServiceProtocol::connectionStateChanged, this,
            [this, later](const VPNConnectionState &state) { later([this, state] { handleConnectionState(state); }); });

    later([this] { setUsageTimeInterval(m_vpnStatusService.connectionTime()); });
    connect(&m_vpnStatusService, &VPNStatusServiceProtocol::connectionTimeChanged, this,
            [this, later](const QString &time) { later([this, time] { setUsageTimeInterval(time); }); });

    later([this] { handleAuthorization(m_authService.isAuthorized()); });
    connect(&m_authService, &AuthServiceProtocol::isAuthorizedChanged, this,
            [this, later](bool isAuthorized) { later([this, isAuthorized] { handleAuthorization(isAuthorized); }); });
}

void StatisticsViewModel::configureCards()
{
    const auto &texts = R::string().localizable();
    StatisticCardContentInfo status;
    status.icon = QStringLiteral("shield.lefthalf.filled");
    status.title = texts.connection_status().text();
    // Built from the default output, which has no server, so the status card starts with the
    // no-connection text and the country card with a dash until a connection state arrives.
    status.contetn = getConnectionStatusText(m_output);
    status.additionalLabelIcon = QStringLiteral("power");
    status.additionalLabelTitle = getConnectionStatusLabel(m_output);

    StatisticCardContentInfo country;
    country.icon = QStringLiteral("globe.americas");
    country.title = texts.country().text();
    country.contetn = getCountryText(m_output);
    if (m_output.connectedServer)
        country.countryCode = m_output.connectedServer->countryCode;

    StatisticCardContentInfo ip;
    ip.icon = QStringLiteral("server.rack");
    ip.title = texts.ip_adress().text();
    ip.contetn = getIPAddressText(m_output);

    // This order is the order of cardRows in the views.
    m_output.cards = {status, country, ip};
}

void StatisticsViewModel::configureStatisticsCards()
{
    const auto card = [](const char *icon, const QString &title, const QString &content) {
        StatisticCardContentInfo info;
        info.icon = QString::fromLatin1(icon);
        info.title = title;
        info.contetn = content;
        return info;
    };
    // These start at the output's default times and change only through updateStatisticsCards
    // after a week is applied or reset.
    m_output.statisticsCards = {card("gauge.with.needle", kTodayTitle, m_output.todayConnectionsTime),
                                card("waveform.circle", kWeeklyTitle, m_output.weeklySessionTime),
                                card("externaldrive.badge.timemachine", kLongestTitle, m_output.longestActiveSession)};
}

void StatisticsViewModel::handleStatusBarState(const StatusBarState &state)
{
    // Only connected and noInternet touch the address; any other bar state keeps the last one.
    Output next = m_output;
    if (state.kind() == StatusBarState::Case::connected)
        next.connectionIP = state.ip();
    else if (state.kind() == StatusBarState::Case::noInternet)
        next.connectionIP.reset();
    updateCardsInfo(next);
    setOutput(next);
}

// A later address never replaces a known one: the status bar's next connected state does.
void StatisticsViewModel::handleIPAddress(const std::optional<QString> &ip)
{
    // A disconnected model keeps its dash, and an empty text counts as no address.
    if (!m_output.isVPNConnected || m_output.connectionIP || !ip || ip->isEmpty())
        return;
    Output next = m_output;
    next.connectionIP = ip;
    updateCardsInfo(next);
    setOutput(next);
}

void StatisticsViewModel::handleConnectionState(const VPNConnectionState &state)
{
    Output next = m_output;
    next.connectionState = state;
    // Called only in the branches that have a server; the disconnected and noInternet branch never
    // reads a location.
    const auto location = [&] { return CommonModels::VPNServerLocation::from(state.location().get()); };
    // Reset first, so every state except connected shows a dash for the protocol.
    next.protocolName = QStringLiteral("-");
    switch (state.kind()) {
    case VPNConnectionState::Case::connecting:
    // isVPNConnected keeps its earlier value here; the IP card still shows loading, because that
    // check comes first in getIPAddressText.
    case VPNConnectionState::Case::switching:
        next.connectedServer = location();
        break;
    case VPNConnectionState::Case::connected:
        next.isVPNConnected = true;
        next.connectedServer = location();
        next.protocolName = R::string().localizable().ikev2().text();
        break;
    case VPNConnectionState::Case::paused:
        next.isVPNConnected = false;
        next.connectedServer = location();
        break;
    case VPNConnectionState::Case::disconnected:
    case VPNConnectionState::Case::noInternet:
        next.isVPNConnected = false;
        next.connectedServer.reset();
        break;
    }
    // The cards are derived from `next`, so they are refreshed only after every field above is
    // set.
    updateCardsInfo(next);
    setOutput(next);
}

void StatisticsViewModel::handleAuthorization(bool isAuthorized)
{
    Output next = m_output;
    next.isLoggedIn = isAuthorized;
    // Published before the fetch because handleOnChartViewAppear reads m_output.isLoggedIn and
    // would return early on the old value.
    setOutput(next);
    if (isAuthorized)
        handleOnChartViewAppear();
    else
        resetStatisticsState();
}

void StatisticsViewModel::updateCardsInfo(Output &next) const
{
    const auto &texts = R::string().localizable();
    std::optional<QString> countryCode;
    if (next.connectedServer)
        countryCode = next.connectedServer->countryCode;
    // Only the status card gets a new label; the IP and country cards keep theirs.
    updateCard(next.cards, texts.ip_adress().text(), getIPAddressText(next));
    updateCard(next.cards, texts.country().text(), getCountryText(next), std::nullopt, countryCode);
    updateCard(next.cards, texts.connection_status().text(), getConnectionStatusText(next),
               getConnectionStatusLabel(next));
}

void StatisticsViewModel::updateStatisticsCards(Output &next) const
{
    updateCard(next.statisticsCards, kTodayTitle, next.todayConnectionsTime);
    updateCard(next.statisticsCards, kWeeklyTitle, next.weeklySessionTime);
    updateCard(next.statisticsCards, kLongestTitle, next.longestActiveSession);
}

QString StatisticsViewModel::getConnectionStatusText(const Output &from) const
{
    // The status card shows the server's city and the country card its country, both from the same
    // connectedServer.
    if (from.connectedServer)
        return from.connectedServer->city;
    return R::string().localizable().no_active_connection().text();
}

QString StatisticsViewModel::getConnectionStatusLabel(const Output &from) const
{
    const auto &texts = R::string().localizable();
    switch (from.connectionState.kind()) {
    case VPNConnectionState::Case::connected:
        return texts.active().text();
    case VPNConnectionState::Case::paused:
        return texts.paused().text();
    case VPNConnectionState::Case::connecting:
    case VPNConnectionState::Case::switching:
        return texts.connecting().text();
    case VPNConnectionState::Case::disconnected:
    case VPNConnectionState::Case::noInternet:
        break;
    }
    // Disconnected and noInternet fall through to this text.
    return QStringLiteral("Stopped");
}

QString StatisticsViewModel::getCountryText(const Output &from) const
{
    if (from.connectedServer)
        return from.connectedServer->country;
    return QStringLiteral("-");
}

QString StatisticsViewModel::getIPAddressText(const Output &from) const
{
    const QString loading = R::string().localizable().loading().text();
    // The order matters: a loading state comes first, then a disconnected model shows a dash, then
    // the address already known, and last the manager's current address, or the loading text while
    // it has none.
    if (isLoadingState(from.connectionState))
        return loading;
    if (!from.isVPNConnected)
        return QStringLiteral("-");
    if (from.connectionIP)
        return *from.connectionIP;
    return m_connectionStatusManager.ipAddress().value_or(loading);
}

void StatisticsViewModel::handleOnChartViewAppear()
{
    if (!m_output.isLoggedIn)
        return;
    // The number is taken before the fetch starts, and the reply is later checked against it.
    startDetached(fetchStatistics(++m_fetchesStarted), this, "statistics fetch");
}

QCoro::Task<> StatisticsViewModel::fetchStatistics(quint64 fetch)
{
    // The coroutine resumes in a later turn, so `this` is checked through a guarded pointer after
    // the await.
    QPointer self(this);
    try {
        const StatisticsModel week = co_await m_statisticsRepository.fetchStatistics();
        if (!self)
            co_return;  // screen closed meanwhile
        // a turn later, as every other value: a reply never lands inside the view's own update
        QMetaObject::invokeMethod(
            this,
            [this, fetch, week] {
                // Example: fetches 1 and 2 start and sign-out sets the sign-out mark to 2, so both
                // replies are dropped; after sign-in, fetch 3 applies and sets the last-applied
                // mark to 3, so a late reply numbered 2 would also fail.
                if (fetch <= m_fetchesBeforeSignOut || fetch <= m_lastFetchApplied)
                    return;  // signed out since, or a newer week is shown
                m_lastFetchApplied = fetch;
                applyStatistics(week);
            },
            Qt::QueuedConnection);
    } catch (const std::exception &error) {
        // A failed fetch only logs, and the cards keep whatever week they showed.
        qCWarning(lcStatistics) << "failure to get statistics:" << error.what();
    }
}

void StatisticsViewModel::applyStatistics(const StatisticsModel &week)
{
    // Today is the local calendar date, and its yyyy-MM-dd text is matched against the entries'
    // day strings for the today card.
    const QDate today = m_clock.now().toLocalTime().date();
    const QString todayText = statisticsDayText(today);
    Output next = m_output;
    next.weeklyStyats = weekBars(week.lastWeekDaily, today, m_locale);

    const auto todayEntry = std::find_if(week.lastWeekDaily.begin(), week.lastWeekDaily.end(),
                                         [&](const DailyStatisticModel &entry) { return entry.day == todayText; });
    // Without an entry for today the card reads 0m.
    next.todayConnectionsTime =
        todayEntry == week.lastWeekDaily.end() ? QStringLiteral("0m") : formatSessionTime(todayEntry->sessionsTime);
    next.weeklySessionTime = formatSessionTime(week.lastWeekSessionTime);
    // The longest value is the largest single day's total over every entry in the reply, not only
    // the days weekBars keeps; it is 0 when there are no entries.
    qint64 longest = 0;
    for (const DailyStatisticModel &entry : week.lastWeekDaily)
        longest = std::max(longest, entry.sessionsTime);
    next.longestActiveSession = formatSessionTimeWithSeconds(longest);
    updateStatisticsCards(next);
    setOutput(next);
}

void StatisticsViewModel::resetStatisticsState()
{
    // Every fetch started so far becomes stale, so a reply still in flight can't show the
    // signed-out account's week.
    m_fetchesBeforeSignOut = m_fetchesStarted;
    Output next = m_output;
    next.connectionState = VPNConnectionState::disconnected();
    next.isVPNConnected = false;
    next.connectedServer.reset();
    next.connectionIP.reset();
    next.protocolName = QStringLiteral("-");
    next.todayConnectionsTime = QStringLiteral("0m");
    next.weeklySessionTime = QStringLiteral("0m");
    next.longestActiveSession = QStringLiteral("0m");
    // Seven bars of zero hours, the same shape a fetched week has.
    next.weeklyStyats = completeWeekData({}, 0, m_locale);
    updateCardsInfo(next);
    updateStatisticsCards(next);
    setOutput(next);
    // The session clock lives outside the output and is reset on its own.
    setUsageTimeInterval(QStringLiteral("00:00:00"));
}

void StatisticsViewModel::copyIPAddress(const QString &ip) const
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Cleared first and then set, so the clipboard holds only the new text.
    clipboard->clear();
    clipboard->setText(ip);
}

void StatisticsViewModel::logIn()
{
    m_authService.authorize();
}

void StatisticsViewModel::createAccount()
{
    m_authService.register_();
}

QString StatisticsViewModel::termsOfServiceURL() const
{
    return m_linksService.termsOfService();
}

QString StatisticsViewModel::privacyPolicyURL() const
{
    return m_linksService.privacyPolicy();
}

void StatisticsViewModel::setOutput(const Output &next)
{
    // The defaulted equality compares every field, cards and bars included, so an unchanged copy
    // emits nothing.
    if (next == m_output)
        return;
    m_output = next;
    emit outputChanged();
}

void StatisticsViewModel::setUsageTimeInterval(const QString &time)
{
    if (time == m_usageTimeInterval)
        return;
    m_usageTimeInterval = time;
    emit usageTimeIntervalChanged();
}
