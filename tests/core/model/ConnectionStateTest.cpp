/*
 * Checks VPNConnectionState equality and descriptions, the payloads a DisconnectReason carries,
 * and decoding of the connect reply. The location helper builds servers that differ only in city,
 * country code and connected flag, which the equality cases use to show what a comparison looks
 * at. Description tests install FakeLocalized, so each lookup returns its key and arguments and is
 * recorded for inspection.
 */
#include <gtest/gtest.h>

#include "core/json/JsonReader.h"
#include "core/model/ConnectionState.h"
#include "core/model/ConnectRecords.h"
#include "FakeLocalized.h"
#include "tests/support/QtPrinters.h"

namespace {

// The lower-cased city fills the fifth argument; every flag except the optional connected one
// stays false.
ServerObjectPtr location(const char *city, const char *countryCode = "de", bool connected = false)
{
    return std::make_shared<ServerObject>(std::nullopt, QString::fromLatin1(city), ServerObject::Coordinate{1, 2},
                                          QStringLiteral("Germany"), QString::fromLatin1(city).toLower(),
                                          QString::fromLatin1(countryCode), false, connected, false, false);
}

using S = VPNConnectionState;

// One equality case: test name, the two states, and whether they should compare equal.
struct StatePair
{
    const char *name;
    S a;
    S b;
    bool equal;
};

class StateEquality : public testing::TestWithParam<StatePair> {};

// Both orders are checked so that equality is shown to be symmetric.
TEST_P(StateEquality, NeedsSameCaseAndEqualPayloads)
{
    EXPECT_EQ(GetParam().a == GetParam().b, GetParam().equal);
    EXPECT_EQ(GetParam().b == GetParam().a, GetParam().equal);
}

// Distinct server objects with the same city but a different country code and connected flag
// compare equal, while a different city does not. A no-location connecting state differs from one
// with a server, and the same server in a different case or with a different pause length also
// differs.
INSTANTIATE_TEST_SUITE_P(States, StateEquality, testing::Values(
    StatePair{"fastestBoth", S::connecting(), S::connecting(), true},
    StatePair{"fastestVsLocation", S::connecting(), S::connecting(location("Berlin")), false},
    StatePair{"sameConnecting", S::connecting(location("Berlin")), S::connecting(location("Berlin")), true},
    StatePair{"connectedOtherObjects", S::connected(location("Berlin", "de")),
              S::connected(location("Berlin", "xx", true)), true},
    StatePair{"connectedOtherCity", S::connected(location("Berlin")), S::connected(location("Bonn")), false},
    StatePair{"pauseLengths", S::paused(location("Berlin"), PauseMode::fiveMinutes),
              S::paused(location("Berlin"), PauseMode::fifteenMinutes), false},
    StatePair{"samePause", S::paused(location("Berlin"), PauseMode::oneHour),
              S::paused(location("Berlin"), PauseMode::oneHour), true},
    StatePair{"switchVsConnecting", S::switching(location("Berlin")), S::connecting(location("Berlin")), false},
    StatePair{"disconnected", S::disconnected(), S(), true},
    StatePair{"noInternet", S::noInternet(), S::disconnected(), false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(StateText, EachCaseUsesItsKeyAndArguments)
{
    FakeLocalized texts;
    const auto berlin = location("Berlin");
    // With no server, the localized fastest_server text is passed as the argument in place of a
    // city.
    EXPECT_EQ(S::connecting().description(), QStringLiteral("connecting_to([fastest_server])"));
    EXPECT_EQ(S::connecting(berlin).description(), QStringLiteral("connecting_to(Berlin)"));
    EXPECT_EQ(S::connected(berlin).description(), QStringLiteral("connected_to(Berlin)"));
    // Switching uses the same key as connecting.
    EXPECT_EQ(S::switching(berlin).description(), QStringLiteral("connecting_to(Berlin)"));
    EXPECT_EQ(S::disconnected().description(), QStringLiteral("[disconnected]"));
    EXPECT_EQ(S::noInternet().description(), QStringLiteral("[no_internet_connection]"));

    // Clears earlier records so only the paused lookup is counted below.
    texts.calls.clear();
    // Thirty minutes is passed as 1800 seconds in the second argument.
    EXPECT_EQ(S::paused(berlin, PauseMode::thirtyMinutes).description(),
              QStringLiteral("paused_server_for_seconds(Berlin|1800)"));
    // Exactly one lookup: the paused text makes no nested lookup for the city or duration.
    ASSERT_EQ(texts.calls.size(), 1);
    // The argument types are fixed: the city as QString and the seconds as LongLong.
    EXPECT_EQ(texts.calls[0].arguments[0].typeId(), QMetaType::QString);
    EXPECT_EQ(texts.calls[0].arguments[1].typeId(), QMetaType::LongLong);
}

TEST(DisconnectReasons, CarryTheirPayloads)
{
    const auto berlin = location("Berlin");
    const auto reason = DisconnectReason::serverSwitch(berlin, LocationForConnect::country);
    EXPECT_EQ(reason.kind(), DisconnectReason::Case::serverSwitch);
    EXPECT_EQ(reason.server(), berlin);
    EXPECT_EQ(reason.connectTo(), LocationForConnect::country);
    // disconnect(true) marks a logout.
    EXPECT_TRUE(DisconnectReason::disconnect(true).isLogout());
    EXPECT_EQ(DisconnectReason::pause(PauseMode::oneHour).mode(), PauseMode::oneHour);
}

TEST(ConnectReply, ReadsTheCredentialsOrFailsWhole)
{
    const QByteArray body = R"({"data":{"city":"Berlin","password":"pw","city_code":"de-ber",)"
                            R"("server_domain":"de1.example","username":"u","server_ip":"10.0.0.1"},"message":"ok"})";
    const auto reply = decodeBody<ConnectResponse>(body);
    EXPECT_EQ(reply.data, (ConnectDataResponse{"Berlin", "de-ber", "pw", "de1.example", "u", "10.0.0.1"}));
    // Encoding the reply and decoding it again gives an equal reply.
    EXPECT_EQ(decodeBody<ConnectResponse>(QJsonDocument(reply.toJson()).toJson()), reply);

    // A missing message or a null credential rejects the whole reply with DecodingError instead of
    // returning a partial record.
    EXPECT_THROW(decodeBody<ConnectResponse>(QByteArray(body).replace(R"(,"message":"ok")", "")), DecodingError);
    EXPECT_THROW(decodeBody<ConnectResponse>(QByteArray(body).replace(R"("10.0.0.1")", "null")), DecodingError);
}

} // namespace
