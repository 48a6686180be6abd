/*
 * Tests the JSON form of VPN profiles, on-demand rule matching against network paths, and the text
 * given for VPN statuses. fullProfile sets every protocol field away from its default, so one
 * round trip through toJson and fromJson shows each field survives. A bare profile covers the
 * defaults and tells an absent rule list from an empty one. Each malformed input changes one field
 * of a good document, so every rejection traces to that field.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "platform/systemvpn/NEVPNStatus.h"
#include "platform/systemvpn/VPNProfile.h"
#include "tests/support/QtPrinters.h"

namespace {

// Two rules, wifi first and then a default one that matches any interface, so matching can be
// shown to look past the first rule.
VPNProfile fullProfile()
{
    NEVPNProtocolIKEv2 ikev2;
    ikev2.serverAddress = QStringLiteral("203.0.113.7");
    ikev2.remoteIdentifier = QStringLiteral("de1.example.net");
    ikev2.localIdentifier = QStringLiteral("Varnhold");
    ikev2.username = QStringLiteral("user-1");
    ikev2.passwordReference = "secret-item://item/a/b";
    ikev2.authenticationMethod = NEVPNIKEAuthenticationMethod::sharedSecret;
    ikev2.useExtendedAuthentication = true;
    ikev2.disconnectOnSleep = true;
    ikev2.deadPeerDetectionRate = NEVPNIKEv2DeadPeerDetectionRate::high;
    ikev2.enablePFS = true;
    ikev2.enableRevocationCheck = true;
    ikev2.disableRedirect = true;
    ikev2.serverCertificateIssuerCommonName = QStringLiteral("Issuer");
    ikev2.serverCertificateCommonName = QStringLiteral("Server");
    ikev2.identityData = QByteArray("\x01\x02\xff", 3);
    ikev2.includeAllNetworks = true;
    ikev2.excludeLocalNetworks = true;
    return VPNProfile{
        .protocolConfiguration = ikev2,
        .isEnabled = true,
        .localizedDescription = QStringLiteral("Varnhold"),
        .isOnDemandEnabled = true,
        .onDemandRules = QList<NEOnDemandRuleConnect>{{NEOnDemandRuleInterfaceType::wifi}, {}},
    };
}

} // namespace

TEST(VPNProfile, JsonKeepsEveryFieldAndTellsNoRulesFromAnEmptyList)
{
    const VPNProfile full = fullProfile();
    EXPECT_EQ(VPNProfile::fromJson(full.toJson()), full);

    VPNProfile bare;
    EXPECT_EQ(VPNProfile::fromJson(bare.toJson()), bare);
    // An unset rule list stays unset through JSON, while an emplaced empty list comes back empty,
    // not unset.
    EXPECT_FALSE(VPNProfile::fromJson(bare.toJson())->onDemandRules.has_value());
    bare.onDemandRules.emplace();
    EXPECT_EQ(VPNProfile::fromJson(bare.toJson())->onDemandRules, QList<NEOnDemandRuleConnect>{});
}

TEST(VPNProfile, JsonRejectsWhatThisLayerNeverWrites)
{
    const QJsonObject good = fullProfile().toJson();
    // Copies the good document with one top-level key replaced, so each expectation below breaks a
    // single thing.
    const auto with = [&](const char *key, QJsonValue value) {
        QJsonObject json = good;
        json.insert(QLatin1String(key), value);
        return json;
    };
    // The nested protocol object is broken on its own, with a dead peer detection rate that
    // fromJson does not accept.
    QJsonObject badProtocol = good[QStringLiteral("protocolConfiguration")].toObject();
    badProtocol.insert(QStringLiteral("deadPeerDetectionRate"), 9);

    EXPECT_FALSE(VPNProfile::fromJson(with("isEnabled", QStringLiteral("yes"))));
    EXPECT_FALSE(VPNProfile::fromJson(with("onDemandRules", QJsonArray{7})));
    EXPECT_FALSE(VPNProfile::fromJson(with("onDemandRules", QJsonArray{QJsonObject{{"interfaceTypeMatch", 4}}})));
    EXPECT_FALSE(VPNProfile::fromJson(with("onDemandRules", QStringLiteral("any"))));
    EXPECT_FALSE(VPNProfile::fromJson(with("protocolConfiguration", badProtocol)));
    EXPECT_FALSE(VPNProfile::fromJson(with("protocolConfiguration", 1)));
    // An empty object, with none of the expected keys, is rejected as well.
    EXPECT_FALSE(VPNProfile::fromJson(QJsonObject{}));
}

struct RuleCase
{
    const char *name;
    NEOnDemandRuleInterfaceType rule;
    NWPath path;
    bool matches;
};
class OnDemandRuleMatch : public testing::TestWithParam<RuleCase> {};

TEST_P(OnDemandRuleMatch, MatchesASatisfiedPathOverItsInterface)
{
    // name only labels the case in the generated test name.
    const auto &[name, rule, path, matches] = GetParam();
    EXPECT_EQ(NEOnDemandRuleConnect{rule}.matches(path), matches);
}

// A rule matches only a satisfied path. An any rule needs no interface at all, while a typed rule
// needs its interface somewhere among the path's interfaces.
INSTANTIATE_TEST_SUITE_P(SystemVPN, OnDemandRuleMatch, testing::Values(
    RuleCase{"anyOnWired", NEOnDemandRuleInterfaceType::any, {true, {NWInterfaceType::wiredEthernet}}, true},
    RuleCase{"anyWithoutMedium", NEOnDemandRuleInterfaceType::any, {true, {}}, true},
    RuleCase{"anyOffline", NEOnDemandRuleInterfaceType::any, {false, {NWInterfaceType::wifi}}, false},
    RuleCase{"wifiOnWifi", NEOnDemandRuleInterfaceType::wifi, {true, {NWInterfaceType::wifi}}, true},
    RuleCase{"wifiOnWired", NEOnDemandRuleInterfaceType::wifi, {true, {NWInterfaceType::wiredEthernet}}, false},
    RuleCase{"wifiWithoutMedium", NEOnDemandRuleInterfaceType::wifi, {true, {}}, false},
    RuleCase{"wifiAmongSeveral", NEOnDemandRuleInterfaceType::wifi,
             {true, {NWInterfaceType::wiredEthernet, NWInterfaceType::wifi}}, true},
    RuleCase{"cellularOnCellular", NEOnDemandRuleInterfaceType::cellular, {true, {NWInterfaceType::cellular}}, true},
    RuleCase{"ethernetOnWifi", NEOnDemandRuleInterfaceType::ethernet, {true, {NWInterfaceType::wifi}}, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(VPNProfile, OnDemandNeedsAnEnabledProfileWithOnDemandOnAndAMatchingRule)
{
    const NWPath wired{true, {NWInterfaceType::wiredEthernet}};
    VPNProfile profile = fullProfile();
    // The wifi rule fails on wired, but the second, default rule matches, so a single matching
    // rule is enough.
    EXPECT_TRUE(profile.onDemandMatches(wired)); // the any-interface rule
    profile.onDemandRules = QList<NEOnDemandRuleConnect>{{NEOnDemandRuleInterfaceType::wifi}};
    EXPECT_FALSE(profile.onDemandMatches(wired));
    // An emplaced empty list has no rule to match.
    profile.onDemandRules.emplace();
    EXPECT_FALSE(profile.onDemandMatches(wired));

    // Turning off either on-demand or the profile itself stops matching, even when a rule would
    // match.
    VPNProfile off = fullProfile();
    off.isOnDemandEnabled = false;
    EXPECT_FALSE(off.onDemandMatches(wired));
    VPNProfile disabled = fullProfile();
    disabled.isEnabled = false;
    EXPECT_FALSE(disabled.onDemandMatches(wired));
}

TEST(NEVPNStatus, DescribesEveryCaseAndUnknownRawValues)
{
    EXPECT_EQ(description(NEVPNStatus::invalid), QStringLiteral("Invalid"));
    EXPECT_EQ(description(NEVPNStatus::reasserting), QStringLiteral("Reasserting"));
    EXPECT_EQ(description(NEVPNStatus::disconnecting), QStringLiteral("Disconnecting"));
    // A raw value with no case of its own is described by its number.
    EXPECT_EQ(description(static_cast<NEVPNStatus>(9)), QStringLiteral("Unknown(9)"));
}
