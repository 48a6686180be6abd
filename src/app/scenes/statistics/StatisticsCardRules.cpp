/*
 * Classifies statistics cards either by their stored icon name or by whether their title contains
 * the current language's text for a resource key, with both sides lower-cased. From that it
 * derives display details: the tile's symbol, the palette roles of the status dot and badge for a
 * connection state, and whether the copy button shows. Since titles are matched against localized
 * text, a title-based match holds only for titles in that same language.
 */
#include "app/scenes/statistics/StatisticsCardRules.h"

#include "text/TextCatalog.h"

namespace {

bool titleContains(const StatisticCardContentInfo &card, const QString &keyText)
{
    return card.title.toLower().contains(keyText.toLower());
}

} // namespace

bool isStatusCard(const StatisticCardContentInfo &card)
{
    return card.icon == QLatin1String("shield.lefthalf.filled")
           || titleContains(card, R::string().localizable().connection_status().text());
}

bool isCountryCard(const StatisticCardContentInfo &card)
{
    return card.icon == QLatin1String("globe.americas") || titleContains(card, R::string().localizable().country().text());
}

bool isIPCard(const StatisticCardContentInfo &card)
{
    return titleContains(card, R::string().localizable().ip_adress().text()) || card.icon == QLatin1String("server.rack");
}

bool isTodayConnectionCard(const StatisticCardContentInfo &card)
{
    return titleContains(card, R::string().localizable().today_connection_time().text());
}

bool isWeeklyConnectionCard(const StatisticCardContentInfo &card)
{
    return titleContains(card, R::string().localizable().weekly_connection_time().text());
}

QString resolvedIcon(const StatisticCardContentInfo &card)
{
    // The IP test comes first, so a card that would also pass the today or weekly test still gets
    // the network symbol. A card that passes none keeps its own icon.
    if (isIPCard(card))
        return QStringLiteral("network");
    if (isTodayConnectionCard(card))
        return QStringLiteral("gauge.with.needle");
    if (isWeeklyConnectionCard(card))
        return QStringLiteral("waveform.circle");
    return card.icon;
}

ConnectionStatusRoles connectionStatusRoles(const VPNConnectionState &state)
{
    // disconnected and noInternet leave the switch and take the stopped roles at the end, as would
    // any value outside the listed cases.
    switch (state.kind()) {
    case VPNConnectionState::Case::connecting:
    case VPNConnectionState::Case::connected:
    case VPNConnectionState::Case::switching:
        return {QStringLiteral("mainGreen"), QStringLiteral("onAccent")};
    case VPNConnectionState::Case::paused:
        return {QStringLiteral("statusPaused"), QStringLiteral("onStatusPaused")};
    case VPNConnectionState::Case::disconnected:
    case VPNConnectionState::Case::noInternet:
        break;
    }
    return {QStringLiteral("statusStopped"), QStringLiteral("onAccent")};
}

bool showCopyButton(const VPNConnectionState &state, const QString &content)
{
    // Example: while connected, the content "-" or the localized loading or not-connected text
    // hides the button; any other content shows it.
    return state.kind() == VPNConnectionState::Case::connected
           && content != R::string().localizable().loading().text()
           && content != R::string().localizable().not_connected().text() && content != QLatin1String("-");
}
