/*
 * Checks the settings enumerations and system types. It covers raw-value mapping both ways and
 * allCases order, localized titles and names, network kind from an interface path, shortcut
 * identifiers and phrases, push type keys, and the replaceable distribution type. Text tests
 * install a lookup through setLocalizedLookup, either FakeLocalized for the whole test or a custom
 * lambda that must be removed with an empty lookup at the end so later tests do not see it.
 */
#include <gtest/gtest.h>

#include "core/model/Options.h"
#include "core/model/SystemTypes.h"
#include "FakeLocalized.h"
#include "tests/support/QtPrinters.h"

namespace {

TEST(Options, RawValuesAreExactlyTheStoredOnes)
{
    // fromRawValue accepts only stored values: 3 is past the last appearance, -1 is below the
    // first option, and 600 seconds is not a pause length.
    EXPECT_EQ(AppearanceOption::fromRawValue(2), AppearanceOption::dark);
    EXPECT_EQ(AppearanceOption::fromRawValue(3), std::nullopt);
    EXPECT_EQ(AutoConnectOption::fromRawValue(3), AutoConnectOption::always);
    EXPECT_EQ(AutoConnectOption::fromRawValue(-1), std::nullopt);
    EXPECT_EQ(PauseMode::fromRawValue(86400), PauseMode::twentyFourHours);
    EXPECT_EQ(PauseMode::fromRawValue(600), std::nullopt);
    EXPECT_EQ(PauseMode(PauseMode::fifteenMinutes).rawValue(), 900);
    EXPECT_EQ(AutoConnectOption(AutoConnectOption::onCellular).rawValue(), 2);

    // Appearance and auto-connect raw values run 0, 1, 2 and so on in allCases order, while each
    // pause mode's raw value is its length in seconds.
    int expected = 0;
    for (const AppearanceOption option : AppearanceOption::allCases())
        EXPECT_EQ(option.rawValue(), expected++);
    expected = 0;
    for (const AutoConnectOption option : AutoConnectOption::allCases())
        EXPECT_EQ(option.rawValue(), expected++);
    const int seconds[] = {300, 900, 1800, 3600, 86400};
    // The loop assumes exactly five pause modes.
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(PauseMode::allCases()[i].rawValue(), seconds[i]);
}

TEST(Options, TitlesComeFromTheirKeys)
{
    FakeLocalized texts;
    // FakeLocalized wraps the key in brackets, so these show the key each title uses, such as
    // on_wifi_only.
    EXPECT_EQ(AppearanceOption(AppearanceOption::system).title(), QStringLiteral("[system]"));
    EXPECT_EQ(AutoConnectOption(AutoConnectOption::onWiFi).title(), QStringLiteral("[on_wifi_only]"));
    EXPECT_EQ(AutoConnectOption(AutoConnectOption::onCellular).title(), QStringLiteral("[on_cellular_only]"));
}

TEST(Options, AppearanceFromTextMatchesTitleWithCapitalFirstLetter)
{
    // Every key but dark and light returns System, so the system title also catches everything
    // unmatched.
    setLocalizedLookup([](const QString &key, const QVariantList &) {
        return key == QLatin1String("dark")    ? QStringLiteral("Dark")
               : key == QLatin1String("light") ? QStringLiteral("Light")
                                               : QStringLiteral("System");
    });
    // Going by the test name, input is compared with each title after its first letter is
    // capitalized, so dark and Dark match but DARK does not. Unmatched or empty text falls back to
    // system instead of failing.
    EXPECT_EQ(AppearanceOption::fromText(QStringLiteral("dark")), AppearanceOption::dark);
    EXPECT_EQ(AppearanceOption::fromText(QStringLiteral("Dark")), AppearanceOption::dark);
    EXPECT_EQ(AppearanceOption::fromText(QStringLiteral("light")), AppearanceOption::light);
    EXPECT_EQ(AppearanceOption::fromText(QStringLiteral("DARK")), AppearanceOption::system);
    EXPECT_EQ(AppearanceOption::fromText(QStringLiteral("sepia")), AppearanceOption::system);
    EXPECT_EQ(AppearanceOption::fromText(QString()), AppearanceOption::system);
    // Removes the custom lookup so later tests do not use it.
    setLocalizedLookup({});
}

TEST(Options, PauseNamesJoinLocalizedAndFixedPieces)
{
    FakeLocalized texts;
    // The pause and unit words are localized, while "for" and the number are fixed; the 24-hour
    // mode uses a fixed "hours" rather than the hour key.
    EXPECT_EQ(PauseMode(PauseMode::fiveMinutes).displayName(), QStringLiteral("[pause] for 5 [min]"));
    EXPECT_EQ(PauseMode(PauseMode::thirtyMinutes).displayName(), QStringLiteral("[pause] for 30 [min]"));
    EXPECT_EQ(PauseMode(PauseMode::oneHour).displayName(), QStringLiteral("[pause] for 1 [hour]"));
    EXPECT_EQ(PauseMode(PauseMode::twentyFourHours).displayName(), QStringLiteral("[pause] for 24 hours"));
}

TEST(NetworkTypes, PathGivesTheFirstKindInOrder)
{
    using I = NWInterfaceType;
    // The result follows a fixed priority, not the path's order: wifi beats ethernet listed before
    // it, cellular and ethernet beat loopback, and loopback beats other. Other alone or an empty
    // list gives unknown.
    const std::pair<QList<I>, NetworkType::Value> table[] = {
        {{I::wiredEthernet, I::wifi}, NetworkType::wifi},
        {{I::loopback, I::cellular}, NetworkType::cellular},
        {{I::loopback, I::wiredEthernet}, NetworkType::ethernet},
        {{I::other, I::loopback}, NetworkType::loopback},
        {{I::other}, NetworkType::unknown},
        {{}, NetworkType::unknown},
    };
    for (const auto &[interfaces, expected] : table)
        EXPECT_EQ(NetworkType::fromNWPath(NWPath{true, interfaces}), expected);
    // unknown counts as not connected, while loopback counts as connected.
    EXPECT_FALSE(NetworkType(NetworkType::unknown).isConnected());
    EXPECT_TRUE(NetworkType(NetworkType::loopback).isConnected());
    EXPECT_EQ(NetworkType(NetworkType::wifi).displayName(), QStringLiteral("Wi-Fi"));
    EXPECT_EQ(NetworkType(NetworkType::ethernet).displayName(), QStringLiteral("Ethernet"));
}

TEST(Shortcuts, RawValuesIdentifiersAndPhrases)
{
    EXPECT_EQ(VPNShortcutType::fromRawValue(QStringLiteral("quickConnect")), VPNShortcutType::quickConnect);
    // Raw values are case-sensitive.
    EXPECT_EQ(VPNShortcutType::fromRawValue(QStringLiteral("QuickConnect")), std::nullopt);
    EXPECT_EQ(VPNShortcutType(VPNShortcutType::disconnect).activityIdentifier(), QStringLiteral("Varnhold.iOS.disconnect"));
    EXPECT_EQ(VPNShortcutType(VPNShortcutType::quickConnect).activityIdentifier(),
              QStringLiteral("Varnhold.iOS.quickConnect"));

    // Any key but quick_connect returns "key:first argument", showing which key and argument each
    // phrase uses.
    setLocalizedLookup([](const QString &key, const QVariantList &arguments) {
        if (key == QLatin1String("quick_connect"))
            return QStringLiteral("Quick Connect");
        return key + QLatin1Char(':') + arguments.value(0).toString();
    });
    const VPNShortcutType quick = VPNShortcutType::quickConnect;
    EXPECT_EQ(quick.title(), QStringLiteral("Quick Connect"));
    // The activity title and suggested phrase pass the lower-cased title, while the other two
    // phrases pass it capitalized as localized.
    EXPECT_EQ(quick.activityTitle(), QStringLiteral("use_siri_to_action:quick connect"));
    EXPECT_EQ(quick.suggestedPhrase(), QStringLiteral("vpn_action:quick connect"));
    EXPECT_EQ(quick.heySiri(), QStringLiteral("hey_siri_action:Quick Connect"));
    EXPECT_EQ(quick.choosePhrase(), QStringLiteral("choose_phrase_action:Quick Connect"));
    setLocalizedLookup({});
}

TEST(PushTypes, OnlyVpnResumeIsKnown)
{
    EXPECT_EQ(PushNotificationType::fromRawValue(QStringLiteral("vpn_resume")), PushNotificationType::vpnResume);
    EXPECT_EQ(PushNotificationType::fromRawValue(QStringLiteral("type")), std::nullopt);
    // "type" is the payload key under which the notification type is read, not a type of its own,
    // so it maps to none.
    EXPECT_STREQ(PushNotificationType::pushNotificationTypeKey, "type");
}

TEST(Distribution, DirectUnlessReplaced)
{
    // Defaults to direct; setCurrent replaces it process-wide, and nullopt restores the default,
    // which later tests rely on.
    EXPECT_EQ(AppDistributionType::current(), AppDistributionType::direct);
    AppDistributionType::setCurrent(AppDistributionType::appStore);
    EXPECT_EQ(AppDistributionType::current(), AppDistributionType::appStore);
    AppDistributionType::setCurrent(std::nullopt);
    EXPECT_EQ(AppDistributionType::current(), AppDistributionType::direct);
}

} // namespace
