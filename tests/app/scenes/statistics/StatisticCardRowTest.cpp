/*
 * Checks how StatisticCardRow classifies a statistics card from its icon and title, which symbol
 * and size it draws, when it offers the copy button, which colour roles a connection state gets,
 * and when a flag or badge appears. Titles come from the text catalog, so the expectations follow
 * whatever the catalog holds. Most cases are parameterised and named after the rule they check.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/scenes/statistics/StatisticCardRow.h"
#include "app/scenes/statistics/StatisticsCardRules.h"
#include "tests/app/connection/ConnectionTestSupport.h"
#include "tests/support/QtPrinters.h"
#include "text/TextCatalog.h"

namespace {

auto texts()
{
    return R::string().localizable();
}

// The content defaults to empty, and is stored in the field contetn as it is named.
StatisticCardContentInfo card(QString icon, QString title, QString content = {})
{
    StatisticCardContentInfo info;
    info.icon = std::move(icon);
    info.title = std::move(title);
    info.contetn = std::move(content);
    return info;
}

ServerObjectPtr oslo()
{
    return location(QStringLiteral("Oslo"), QStringLiteral("Norway"));
}

struct KindCase
{
    const char *name;
    std::function<StatisticCardContentInfo()> card;
    bool status;
    bool country;  // as the row draws it: a status card never is one
    bool ip;
    // The symbol the row draws, which may differ from the card's icon.
    const char *symbol;
    int symbolSize;
};

class CardKind : public testing::TestWithParam<KindCase>
{};

} // namespace

// Classification is checked in the disconnected state only.
TEST_P(CardKind, IsFoundByIconOrByTitle)
{
    const KindCase &c = GetParam();
    const StatisticCardRow row(c.card(), VPNConnectionState::disconnected());
    EXPECT_EQ(row.isStatusCard, c.status);
    EXPECT_EQ(row.isCountryCard, c.country);
    EXPECT_EQ(row.isIPCard, c.ip);
    EXPECT_EQ(row.symbol, QString::fromLatin1(c.symbol));
    EXPECT_EQ(row.symbolSize, c.symbolSize);
}

// The rack icon makes an IP card whatever the title, and it draws "network". A title still matches
// in upper case and inside a longer text. Status wins when both status and country could match.
// The weekly and today titles pick their own symbols despite the icon "x". Only the
// longest-session card is drawn at 18, the others at 19.
INSTANTIATE_TEST_SUITE_P(Statistics, CardKind, testing::Values(
    KindCase{"status", [] { return card("shield.lefthalf.filled", texts().connection_status().text()); },
             true, false, false, "shield.lefthalf.filled", 19},
    KindCase{"country", [] { return card("globe.americas", texts().country().text()); },
             false, true, false, "globe.americas", 19},
    KindCase{"ipShowsTheNetworkSymbol", [] { return card("server.rack", texts().ip_adress().text()); },
             false, false, true, "network", 19},
    KindCase{"rackIconIsAnIPCardWhateverTheTitle", [] { return card("server.rack", "Anything"); },
             false, false, true, "network", 19},
    KindCase{"titleInUpperCase", [] { return card("x", texts().country().text().toUpper() + " of exit"); },
             false, true, false, "x", 19},
    KindCase{"statusWinsOverCountry", [] { return card("shield.lefthalf.filled", texts().country().text()); },
             true, false, false, "shield.lefthalf.filled", 19},
    KindCase{"weeklyByTitle", [] { return card("x", texts().weekly_connection_time().text()); },
             false, false, false, "waveform.circle", 19},
    KindCase{"todayByTitle", [] { return card("x", texts().today_connection_time().text()); },
             false, false, false, "gauge.with.needle", 19},
    KindCase{"longest", [] { return card("externaldrive.badge.timemachine", "Longest Active Session"); },
             false, false, false, "externaldrive.badge.timemachine", 18}),
    [](const auto &info) { return std::string(info.param.name); });

namespace {

struct CopyCase
{
    const char *name;
    std::function<VPNConnectionState()> state;
    std::function<QString()> content;
    bool offered;
};

class CopyRule : public testing::TestWithParam<CopyCase>
{};

} // namespace

// The free rule and the row's own field must agree for each case.
TEST_P(CopyRule, OffersAnAddressOnlyWhileConnected)
{
    const CopyCase &c = GetParam();
    EXPECT_EQ(showCopyButton(c.state(), c.content()), c.offered);
    const StatisticCardRow row(card("server.rack", texts().ip_adress().text(), c.content()), c.state());
    EXPECT_EQ(row.showCopyButton, c.offered);
}

// Only the connected state with a real address offers copying; the loading and not-connected texts
// and "-" do not, and the paused, switching, connecting and disconnected states never do.
INSTANTIATE_TEST_SUITE_P(Statistics, CopyRule, testing::Values(
    CopyCase{"connected", [] { return VPNConnectionState::connected(oslo()); }, [] { return QStringLiteral("203.0.113.7"); }, true},
    CopyCase{"connectedLoading", [] { return VPNConnectionState::connected(oslo()); },
             [] { return texts().loading().text(); }, false},
    CopyCase{"connectedNotConnected", [] { return VPNConnectionState::connected(oslo()); },
             [] { return texts().not_connected().text(); }, false},
    CopyCase{"connectedDash", [] { return VPNConnectionState::connected(oslo()); }, [] { return QStringLiteral("-"); }, false},
    CopyCase{"paused", [] { return VPNConnectionState::paused(oslo(), PauseMode::oneHour); },
             [] { return QStringLiteral("203.0.113.7"); }, false},
    CopyCase{"switching", [] { return VPNConnectionState::switching(oslo()); }, [] { return QStringLiteral("203.0.113.7"); }, false},
    CopyCase{"connecting", [] { return VPNConnectionState::connecting(); }, [] { return QStringLiteral("203.0.113.7"); }, false},
    CopyCase{"disconnected", [] { return VPNConnectionState::disconnected(); }, [] { return QStringLiteral("203.0.113.7"); },
             false}),
    [](const auto &info) { return std::string(info.param.name); });

// Connecting and switching share the connected colours, paused alone uses its own foreground role,
// and both disconnected and no-internet are red.
TEST(StatisticCardRules, StatusColoursFollowTheState)
{
    const ConnectionStatusRoles green{QStringLiteral("mainGreen"), QStringLiteral("onAccent")};
    const ConnectionStatusRoles yellow{QStringLiteral("statusPaused"), QStringLiteral("onStatusPaused")};
    const ConnectionStatusRoles red{QStringLiteral("statusStopped"), QStringLiteral("onAccent")};
    EXPECT_EQ(connectionStatusRoles(VPNConnectionState::connecting()), green);
    EXPECT_EQ(connectionStatusRoles(VPNConnectionState::connected(oslo())), green);
    EXPECT_EQ(connectionStatusRoles(VPNConnectionState::switching(oslo())), green);
    EXPECT_EQ(connectionStatusRoles(VPNConnectionState::paused(oslo(), PauseMode::oneHour)), yellow);
    EXPECT_EQ(connectionStatusRoles(VPNConnectionState::disconnected()), red);
    EXPECT_EQ(connectionStatusRoles(VPNConnectionState::noInternet()), red);
}

// Only a recognised code yields a flag source; an unknown code, an empty string and no code all
// leave it empty, so the globe icon stays.
TEST(StatisticCardRules, OnlyAKnownFlagReplacesTheGlobe)
{
    const auto flagOf = [](std::optional<QString> code) {
        StatisticCardContentInfo country = card("globe.americas", texts().country().text());
        country.countryCode = std::move(code);
        return StatisticCardRow(country, VPNConnectionState::disconnected()).flagSource;
    };
    EXPECT_FALSE(flagOf(QStringLiteral("NO")).isEmpty());
    EXPECT_TRUE(flagOf(QStringLiteral("QQ")).isEmpty());
    EXPECT_TRUE(flagOf(QString()).isEmpty());
    EXPECT_TRUE(flagOf(std::nullopt).isEmpty());
}

// The badge depends only on additionalLabelTitle, whose text it shows; in the disconnected state
// its role is statusStopped. A default-constructed row is not present.
TEST(StatisticCardRules, TheBadgeIsTheLabelWhenThereIsOne)
{
    StatisticCardContentInfo status = card("shield.lefthalf.filled", texts().connection_status().text());
    EXPECT_FALSE(StatisticCardRow(status, VPNConnectionState::disconnected()).hasBadge);
    status.additionalLabelTitle = QStringLiteral("Stopped");
    const StatisticCardRow row(status, VPNConnectionState::disconnected());
    EXPECT_TRUE(row.hasBadge);
    EXPECT_EQ(row.badgeTitle, QStringLiteral("Stopped"));
    EXPECT_EQ(row.statusRole, QStringLiteral("statusStopped"));
    EXPECT_FALSE(StatisticCardRow().present);
}
