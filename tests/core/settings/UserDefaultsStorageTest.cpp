/*
 * Tests UserDefaultsStorage, a store backed by an INI file, through SettingsFile, which gives a
 * store over the file plus raw access to its keys. Reads fall back to defaults without writing
 * anything. Stored values that are out of range or of the wrong kind read as the default or as
 * none. Recent connections, the current gateway and the stored state are kept as JSON byte arrays,
 * and a value with no JSON form is not written. clearUserData resets a fixed list of keys in a
 * fixed order, emits changed for each, and leaves the other keys alone. writeFile puts
 * hand-written INI text in place so that parsing is checked on values the store did not write.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QSettings>
#include <QSignalSpy>
#include <QThread>
#include <cmath>
#include <functional>

#include "core/settings/UserDefaultsKeys.h"
#include "core/settings/UserDefaultsStorage.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/SettingsFile.h"

namespace Keys = UserDefaultsKeys;

namespace {

// The second flag is set; it reads back as isConnected, which shows that flags survive a round
// trip. The latitude parameter lets a test pass NaN.
ServerObjectPtr place(const char *cityCode, double latitude = 52.5)
{
    return std::make_shared<ServerObject>(QStringList{QStringLiteral("gw.example")}, QStringLiteral("Berlin"),
                                          ServerObject::Coordinate{latitude, 13.4}, QStringLiteral("Germany"),
                                          QString::fromLatin1(cityCode), QStringLiteral("DEU"), false, true, false,
                                          false);
}

class UserDefaultsStorageTest : public testing::Test
{
protected:
    QString file() const { return m_settings.path(); }

    // A store over the file as it is now; the file written by hand is parsed afresh.
    UserDefaultsStorage &store() { return m_settings.store(); }

    // WriteOnly truncates the file, so the file afterwards holds only a [General] header and the
    // given lines.
    void writeFile(const QByteArray &ini)
    {
        QFile out(file());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("[General]\n" + ini + '\n');
    }

    // Reads the key as stored, before the store parses it, to show the exact form it was written
    // in.
    QVariant raw(const char *key) const { return m_settings.readRaw(QLatin1String(key)); }

    SettingsFile m_settings;
};

TEST_F(UserDefaultsStorageTest, FreshStoreReadsEveryDefault)
{
    UserDefaultsStorage &s = store();
    // The kill switch is the one flag whose default is on; every other flag below defaults to off.
    EXPECT_TRUE(s.isKillSwitchEnabled());
    for (bool flag : {s.isAuthorized(), s.isAutoConnect(), s.isExcludeLocalNetworks(), s.isLocalNetworkVisibility(),
                      s.siriQuickConnectShortcut(), s.siriDisconnectShortcut(), s.isNotificationsEnabled(),
                      s.isAnalyticsEnabled(), s.autoUpdateAppEnable()})
        EXPECT_FALSE(flag);
    EXPECT_EQ(s.appearance(), AppearanceOption::system);
    EXPECT_EQ(s.autoConnect(), AutoConnectOption::off);
    EXPECT_TRUE(s.recentConnections().isEmpty());
    EXPECT_TRUE(s.favoriteCityCodes().isEmpty());
    EXPECT_TRUE(s.favoriteCountryCodes().isEmpty());
    EXPECT_TRUE(s.trustedNetworksList().isEmpty());
    for (const auto &text : {s.connectedCity(), s.ipAddress(), s.pausedServer(), s.preferredAutoConnectServer(),
                             s.originalIPAddress(), s.defaultIPWithoutVPN(), s.deviceToken(), s.referralLink(),
                             s.iconPlacement()})
        EXPECT_FALSE(text);
    EXPECT_FALSE(s.pauseStartTime());
    EXPECT_FALSE(s.pauseMode());
    EXPECT_FALSE(s.currentGateway());
    EXPECT_FALSE(s.storedState());
    // Reading every value leaves the file without a single key.
    EXPECT_TRUE(QSettings(file(), QSettings::IniFormat).allKeys().isEmpty()) << "reading writes nothing";
}

TEST_F(UserDefaultsStorageTest, ValuesSurviveAFreshStoreOverTheSameFile)
{
    // The pause start carries milliseconds, so the round trip also checks sub-second precision.
    const QDateTime pauseStart = QDateTime::fromString(QStringLiteral("2026-03-04T05:06:07.250Z"), Qt::ISODateWithMs);
    const StoredState state{QStringLiteral("203.0.113.9"), QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC), true};
    {
        UserDefaultsStorage &s = store();
        s.setIsAuthorized(true);
        s.setIsExcludeLocalNetworks(true);
        s.setConnectedCity(QStringLiteral("de-ber"));
        s.setAppearance(AppearanceOption::dark);
        s.setAutoConnect(AutoConnectOption::onCellular);
        s.setPauseStartTime(pauseStart);
        s.setPauseMode(900);
        s.setCurrentGateway(GatewayModel{QStringLiteral("https://gw2.example")});
        s.setStoredState(state);
        s.setRecentConnections({place("de-ber"), place("de-ham", 53.5)});
        // One code that contains a comma must come back as one element, not be split in two.
        s.setFavoriteCityCodes({QStringLiteral("a,b")});
        s.setFavoriteCountryCodes({QStringLiteral("DEU"), QStringLiteral("FRA")});
        s.setTrustedNetworksList({{QStringLiteral("home"), true}, {QStringLiteral("cafe"), false}});
        s.setIsAnalyticsEnabled(true);
        m_settings.reopen();
    }
    // Parsed from the file, not from the writer's in-memory values.
    const QByteArray ini = [&] {
        QFile in(file());
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }();
    QFile::remove(file());
    writeFile(ini.mid(ini.indexOf('\n') + 1));

    UserDefaultsStorage &s = store();
    EXPECT_TRUE(s.isAuthorized());
    EXPECT_TRUE(s.isExcludeLocalNetworks());
    EXPECT_EQ(s.connectedCity(), QStringLiteral("de-ber"));
    EXPECT_EQ(s.appearance(), AppearanceOption::dark);
    EXPECT_EQ(s.autoConnect(), AutoConnectOption::onCellular);
    EXPECT_EQ(s.pauseStartTime(), pauseStart);
    EXPECT_EQ(s.pauseMode(), 900);
    EXPECT_EQ(s.currentGateway(), GatewayModel{QStringLiteral("https://gw2.example")});
    EXPECT_EQ(s.storedState(), state);
    const auto recents = s.recentConnections();
    ASSERT_EQ(recents.size(), 2);
    EXPECT_EQ(recents[0]->cityCode(), QStringLiteral("de-ber"));
    EXPECT_EQ(recents[1]->cityCode(), QStringLiteral("de-ham"));
    EXPECT_EQ(recents[0]->apiGateways(), QStringList{QStringLiteral("gw.example")});
    // Flags are stored as they were and read back unchanged.
    EXPECT_TRUE(recents[0]->isConnected()) << "flags are stored as they were";
    // The comma inside the single code survived as part of one element.
    EXPECT_EQ(s.favoriteCityCodes(), QStringList{QStringLiteral("a,b")});
    EXPECT_EQ(s.favoriteCountryCodes(), (QStringList{QStringLiteral("DEU"), QStringLiteral("FRA")}));
    EXPECT_EQ(s.trustedNetworksList(), (QMap<QString, bool>{{QStringLiteral("home"), true}, {QStringLiteral("cafe"), false}}));
    EXPECT_TRUE(s.isAnalyticsEnabled());
}

struct StoredValueCase
{
    const char *name;
    const char *ini;
    std::function<bool(const UserDefaultsStorage &)> check;
};

class StoredValue : public UserDefaultsStorageTest, public testing::WithParamInterface<StoredValueCase>
{
};

TEST_P(StoredValue, ReadsAsTheStoreDefines)
{
    writeFile(GetParam().ini);
    EXPECT_TRUE(GetParam().check(store()));
}

// Out-of-range enum values read as the default: appearance 7 gives system, and autoConnect 9 or -1
// gives off. pauseMode keeps any positive number and reads zero, negative or text as none. A pause
// start given as plain text is not a date. An unreadable kill-switch value reads as off, not as
// its default on, while 1 reads as true for a flag. Corrupt or non-array recents read empty. A
// gateway stored as quoted JSON text is still parsed. A stored state lacking twoFactorEnabled, or
// with an unrepresentable date, reads as none. A trusted-networks map holding any non-boolean
// value reads as empty as a whole.
INSTANTIATE_TEST_SUITE_P(Settings, StoredValue, testing::Values(
    StoredValueCase{"appearanceOutOfRange", "appearance=7", [](auto &s) { return s.appearance() == AppearanceOption::system; }},
    StoredValueCase{"appearanceLight", "appearance=1", [](auto &s) { return s.appearance() == AppearanceOption::light; }},
    StoredValueCase{"autoConnectNine", "autoConnect=9", [](auto &s) { return s.autoConnect() == AutoConnectOption::off; }},
    StoredValueCase{"autoConnectNegative", "autoConnect=-1", [](auto &s) { return s.autoConnect() == AutoConnectOption::off; }},
    StoredValueCase{"autoConnectAlways", "autoConnect=3", [](auto &s) { return s.autoConnect() == AutoConnectOption::always; }},
    StoredValueCase{"pauseModeZero", "pauseMode=0", [](auto &s) { return !s.pauseMode(); }},
    StoredValueCase{"pauseModeNegative", "pauseMode=-5", [](auto &s) { return !s.pauseMode(); }},
    StoredValueCase{"pauseModeAnyPositive", "pauseMode=1234", [](auto &s) { return s.pauseMode() == 1234; }},
    StoredValueCase{"pauseModeText", "pauseMode=soon", [](auto &s) { return !s.pauseMode(); }},
    StoredValueCase{"pauseStartAsText", "pauseStartTime=2026-01-01T00:00:00Z", [](auto &s) { return !s.pauseStartTime(); }},
    StoredValueCase{"killSwitchOff", "isKillSwitchEnabled=false", [](auto &s) { return !s.isKillSwitchEnabled(); }},
    StoredValueCase{"killSwitchGarbage", "isKillSwitchEnabled=maybe", [](auto &s) { return !s.isKillSwitchEnabled(); }},
    StoredValueCase{"booleanAsNumber", "isAuthorized=1", [](auto &s) { return s.isAuthorized(); }},
    StoredValueCase{"textHoldingDate", "connectedCity=@DateTime(\\0\\0\\0\\x10\\0\\0\\0\\0\\0\\0%\\x8e\\xcb\\x2\\xdd\\x34\\xc7\\x1)",
                    [](auto &s) { return !s.connectedCity(); }},
    StoredValueCase{"recentsCorrupt", "recentConnections=@ByteArray([{\"city\":)", [](auto &s) { return s.recentConnections().isEmpty(); }},
    StoredValueCase{"recentsWrongShape", "recentConnections=@ByteArray({\"city\":\"x\"})", [](auto &s) { return s.recentConnections().isEmpty(); }},
    StoredValueCase{"gatewayNull", "currentGateway=@ByteArray(null)", [](auto &s) { return !s.currentGateway(); }},
    StoredValueCase{"gatewayAsText", "currentGateway=\"{\\\"name\\\":\\\"gw\\\"}\"",
                    [](auto &s) { return s.currentGateway() == GatewayModel{QStringLiteral("gw")}; }},
    StoredValueCase{"stateWithoutTwoFactor", "storedState=@ByteArray({\"lastUpdateDate\":1})", [](auto &s) { return !s.storedState(); }},
    StoredValueCase{"stateDateOutOfRange", "storedState=@ByteArray({\"lastUpdateDate\":1e300,\"twoFactorEnabled\":true})",
                    [](auto &s) { return !s.storedState(); }},
    StoredValueCase{"trustedWithNonBoolean", "trustedNetworksList=@Variant(\\0\\0\\0\\b\\0\\0\\0\\x2\\0\\0\\0\\x2\\0x\\0\\0\\0\\x1\\x1\\0\\0\\0\\x2\\0y\\0\\0\\0\\x2\\0\\0\\0\\x3)",
                    [](auto &s) { return s.trustedNetworksList().isEmpty(); }},
    StoredValueCase{"trustedAsText", "trustedNetworksList=home", [](auto &s) { return s.trustedNetworksList().isEmpty(); }},
    StoredValueCase{"favouritesOne", "favoriteCityCodes=de-ber", [](auto &s) { return s.favoriteCityCodes() == QStringList{QStringLiteral("de-ber")}; }},
    StoredValueCase{"favouritesEmpty", "favoriteCityCodes=@Invalid()", [](auto &s) { return s.favoriteCityCodes().isEmpty(); }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(UserDefaultsStorageTest, NoneIsStoredAsJsonNullAndReadsNone)
{
    // Storing a gateway first shows that writing none replaces a value rather than only filling an
    // empty key.
    store().setCurrentGateway(GatewayModel{QStringLiteral("gw")});
    store().setCurrentGateway(std::nullopt);
    store().setStoredState(std::nullopt);
    // None is written as the JSON text "null", and the key is not removed.
    EXPECT_EQ(raw(Keys::currentGateway), QByteArray("null"));
    EXPECT_EQ(raw(Keys::storedState), QByteArray("null"));
    EXPECT_FALSE(store().currentGateway());
    EXPECT_FALSE(store().storedState());
}

TEST_F(UserDefaultsStorageTest, CorruptRecentsStayUntilTheNextWrite)
{
    writeFile("recentConnections=@ByteArray(not json)");
    // Reading the corrupt list gives empty but leaves the raw bytes in the file; only the next
    // write replaces them.
    EXPECT_TRUE(store().recentConnections().isEmpty());
    EXPECT_EQ(raw(Keys::recentConnections), QByteArray("not json"));
    store().setRecentConnections({place("de-ber")});
    EXPECT_EQ(store().recentConnections().size(), 1);
}

TEST_F(UserDefaultsStorageTest, ValueWithoutJsonFormIsNotWritten)
{
    store().setRecentConnections({place("de-ber")});
    // NaN has no JSON form, so this write is skipped and the earlier one-entry list remains.
    store().setRecentConnections({place("xx-nan", std::nan(""))});
    ASSERT_EQ(store().recentConnections().size(), 1);
    EXPECT_EQ(store().recentConnections()[0]->cityCode(), QStringLiteral("de-ber"));
}

TEST_F(UserDefaultsStorageTest, StoredStateCodingLeavesOutMissingIPAndCountsFrom2001)
{
    // One minute thirty seconds past the reference midnight encodes as 90 seconds. With no IP, the
    // lastIP key is left out rather than written as null.
    store().setStoredState(StoredState{std::nullopt, QDateTime(QDate(2001, 1, 1), QTime(0, 1, 30), Qt::UTC), false});
    const QJsonObject json = QJsonDocument::fromJson(raw(Keys::storedState).toByteArray()).object();
    EXPECT_FALSE(json.contains(QStringLiteral("lastIP")));
    EXPECT_EQ(json.value(QStringLiteral("lastUpdateDate")).toDouble(), 90.0);
    EXPECT_EQ(json.value(QStringLiteral("twoFactorEnabled")), QJsonValue(false));
}

TEST_F(UserDefaultsStorageTest, StoredStateReadsANullIP)
{
    // Written through QSettings directly, so the store parses a payload it did not write.
    QSettings(file(), QSettings::IniFormat)
        .setValue(QLatin1String(Keys::storedState),
                  QByteArray(R"({"lastIP":null,"lastUpdateDate":0.5,"twoFactorEnabled":true,"extra":1})"));
    // A null IP reads as none, 0.5 seconds reads as 500 ms past the reference, and the unknown
    // "extra" key is ignored.
    EXPECT_EQ(store().storedState(),
              (StoredState{std::nullopt, QDateTime(QDate(2001, 1, 1), QTime(0, 0, 0, 500), Qt::UTC), true}));
}

TEST_F(UserDefaultsStorageTest, KillSwitchWrittenOffReadsOffUntilTheClear)
{
    store().setIsKillSwitchEnabled(false);
    // A stored false is read as false rather than being overridden by the default.
    EXPECT_FALSE(store().isKillSwitchEnabled());
    store().clearUserData();
    // The clear writes the kill switch back as a stored value, so it reads on again and the key
    // now exists.
    EXPECT_TRUE(store().isKillSwitchEnabled());
    EXPECT_TRUE(raw(Keys::isKillSwitchEnabled).isValid()) << "the clear writes the key";
}

TEST_F(UserDefaultsStorageTest, EveryFavouritesWriteSignalsSynchronouslyAndTheClearTwice)
{
    QSignalSpy favourites(&store(), &UserDefaultsStorageProtocol::favoritesDidChangeInStorage);
    // The repeated identical write and the empty country list each emit too, since a write signals
    // whether or not anything changed.
    store().setFavoriteCityCodes({QStringLiteral("de-ber")});
    store().setFavoriteCityCodes({QStringLiteral("de-ber")});
    store().setFavoriteCountryCodes({});
    EXPECT_EQ(favourites.count(), 3);
    favourites.clear();
    store().clearUserData();
    // The clear emits once for each of the two favourites keys it resets.
    EXPECT_EQ(favourites.count(), 2);
}

TEST_F(UserDefaultsStorageTest, ClearResetsTheSignedOutKeysAndKeepsTheRest)
{
    UserDefaultsStorage &s = store();
    const StoredState state{QStringLiteral("198.51.100.1"), QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC), true};
    s.setIsAuthorized(true);
    s.setIsAutoConnect(true);
    s.setConnectedCity(QStringLiteral("c"));
    s.setIpAddress(QStringLiteral("1.2.3.4"));
    s.setDefaultIPWithoutVPN(QStringLiteral("5.6.7.8"));
    s.setRecentConnections({place("de-ber")});
    s.setAppearance(AppearanceOption::light);
    s.setIsExcludeLocalNetworks(true);
    s.setIsKillSwitchEnabled(false);
    s.setIsLocalNetworkVisibility(true);
    s.setPausedServer(QStringLiteral("p"));
    s.setPauseStartTime(QDateTime::currentDateTimeUtc());
    s.setPauseMode(300);
    s.setPreferredAutoConnectServer(QStringLiteral("a"));
    s.setSiriQuickConnectShortcut(true);
    s.setSiriDisconnectShortcut(true);
    s.setAutoConnect(AutoConnectOption::always);
    s.setIsNotificationsEnabled(true);
    s.setFavoriteCityCodes({QStringLiteral("c")});
    s.setFavoriteCountryCodes({QStringLiteral("C")});
    s.setReferralLink(QStringLiteral("https://ref.example/x"));
    // kept
    s.setCurrentGateway(GatewayModel{QStringLiteral("gw")});
    s.setOriginalIPAddress(QStringLiteral("9.9.9.9"));
    s.setStoredState(state);
    s.setIsAnalyticsEnabled(true);
    s.setDeviceToken(QStringLiteral("push"));
    s.setIconPlacement(QStringLiteral("both"));
    s.setAutoUpdateAppEnable(true);
    s.setTrustedNetworksList({{QStringLiteral("home"), true}});

    // Each emission carries the key's name as its first argument.
    QSignalSpy changed(&s, &UserDefaultsStorageProtocol::changed);
    s.clearUserData();

    QStringList changedKeys;
    for (const QList<QVariant> &call : changed)
        changedKeys.append(call.at(0).toString());
    // One emission per reset key in exactly this order; keys set after the "kept" mark emit
    // nothing.
    EXPECT_EQ(changedKeys, (QStringList{Keys::isAuthorized, Keys::isAutoConnect, Keys::connectedCity, Keys::ipAddress,
                                        Keys::defaultIPWithoutVPN, Keys::recentConnections, Keys::appearance,
                                        Keys::isExcludeLocalNetworks, Keys::isKillSwitchEnabled,
                                        Keys::isLocalNetworkVisibility, Keys::pausedServer, Keys::pauseStartTime,
                                        Keys::pauseMode, Keys::preferredAutoConnectServer,
                                        Keys::siriQuickConnectShortcut, Keys::siriDisconnectShortcut,
                                        Keys::autoConnect, Keys::isNotificationsEnabled, Keys::favoriteCityCodes,
                                        Keys::favoriteCountryCodes, Keys::referralLink}));

    EXPECT_FALSE(s.isAuthorized());
    EXPECT_FALSE(s.isAutoConnect());
    EXPECT_FALSE(s.connectedCity());
    EXPECT_FALSE(s.ipAddress());
    EXPECT_FALSE(s.defaultIPWithoutVPN());
    // Recents are reset to an empty JSON array, whereas the pause start and pause mode keys are
    // removed outright.
    EXPECT_EQ(raw(Keys::recentConnections), QByteArray("[]"));
    EXPECT_EQ(s.appearance(), AppearanceOption::system);
    EXPECT_FALSE(s.isExcludeLocalNetworks());
    EXPECT_TRUE(s.isKillSwitchEnabled());
    EXPECT_FALSE(s.isLocalNetworkVisibility());
    EXPECT_FALSE(s.pausedServer());
    EXPECT_FALSE(raw(Keys::pauseStartTime).isValid());
    EXPECT_FALSE(raw(Keys::pauseMode).isValid());
    EXPECT_FALSE(s.preferredAutoConnectServer());
    EXPECT_FALSE(s.siriQuickConnectShortcut());
    EXPECT_FALSE(s.siriDisconnectShortcut());
    EXPECT_EQ(s.autoConnect(), AutoConnectOption::off);
    EXPECT_FALSE(s.isNotificationsEnabled());
    EXPECT_TRUE(s.favoriteCityCodes().isEmpty());
    EXPECT_TRUE(s.favoriteCountryCodes().isEmpty());
    EXPECT_FALSE(s.referralLink());

    EXPECT_EQ(s.currentGateway(), GatewayModel{QStringLiteral("gw")});
    EXPECT_EQ(s.originalIPAddress(), QStringLiteral("9.9.9.9"));
    EXPECT_EQ(s.storedState(), state);
    EXPECT_TRUE(s.isAnalyticsEnabled());
    EXPECT_EQ(s.deviceToken(), QStringLiteral("push"));
    EXPECT_EQ(s.iconPlacement(), QStringLiteral("both"));
    EXPECT_TRUE(s.autoUpdateAppEnable());
    EXPECT_EQ(s.trustedNetworksList(), (QMap<QString, bool>{{QStringLiteral("home"), true}}));
}

TEST_F(UserDefaultsStorageTest, TwoThreadsCanUseTheStoreAtOnce)
{
    UserDefaultsStorage &s = store();
    // A second thread writes pauseMode 1 to 2000 while this thread writes connectedCity and reads
    // pauseMode at the same time.
    std::unique_ptr<QThread> writer(QThread::create([&s] {
        for (int i = 0; i < 2000; ++i)
            s.setPauseMode(i + 1);
    }));
    writer->start();
    for (int i = 0; i < 2000; ++i) {
        s.setConnectedCity(QString::number(i));
        (void)s.pauseMode();
    }
    // Waits at most ten seconds for the writer thread to finish.
    ASSERT_TRUE(writer->wait(10'000));
    // Each key ends at its last write: 2000 from the writer's final loop pass and "1999" from this
    // thread's.
    EXPECT_EQ(s.pauseMode(), 2000);
    EXPECT_EQ(s.connectedCity(), QStringLiteral("1999"));
}

} // namespace
