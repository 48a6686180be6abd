/*
 * Matches on-demand rules against a network path and converts the profile to and from the JSON
 * object the store keeps. Writing emits every field, with null for an absent optional. Reading
 * goes through Reader, which notes whether each key had the expected type and range, so a parser
 * reads all fields and checks ok() once. Any mismatch gives no profile rather than a partial one.
 */
#include "platform/systemvpn/VPNProfile.h"

#include <QJsonArray>
#include <algorithm>

bool NEOnDemandRuleConnect::matches(const NWPath &path) const
{
    // An unsatisfied path matches no rule, not even `any`.
    if (!path.isSatisfied)
        return false;
    switch (interfaceTypeMatch) {
    case NEOnDemandRuleInterfaceType::any:
        return true;
    case NEOnDemandRuleInterfaceType::ethernet:
        return path.usesInterfaceType(NWInterfaceType::wiredEthernet);
    case NEOnDemandRuleInterfaceType::wifi:
        return path.usesInterfaceType(NWInterfaceType::wifi);
    case NEOnDemandRuleInterfaceType::cellular:
        return path.usesInterfaceType(NWInterfaceType::cellular);
    }
    // Reached only by a value outside the four cases, such as an int cast to the enum; that rule
    // never matches.
    return false;
}

bool VPNProfile::onDemandMatches(const NWPath &path) const
{
    // A disabled profile, one without IKEv2 settings, on-demand off or no rule list never matches;
    // an empty list gives false through any_of.
    if (!isEnabled || !protocolConfiguration || !isOnDemandEnabled || !onDemandRules)
        return false;
    return std::any_of(onDemandRules->cbegin(), onDemandRules->cend(),
                       [&](const NEOnDemandRuleConnect &rule) { return rule.matches(path); });
}

namespace {

// The profile file is ours alone, so any surprise in it means "no usable profile".
class Reader
{
public:
    explicit Reader(const QJsonObject &object) : m_object(object) {}
    bool ok() const { return m_ok; }

    QString text(const char *key)
    {
        const QJsonValue value = m_object.value(QLatin1String(key));
        // m_ok only goes from true to false; the converted value is returned anyway, so a parser
        // keeps reading and checks once at the end.
        m_ok = m_ok && value.isString();
        return value.toString();
    }
    bool flag(const char *key)
    {
        const QJsonValue value = m_object.value(QLatin1String(key));
        m_ok = m_ok && value.isBool();
        return value.toBool();
    }
    template <typename E>
    E number(const char *key, int lowest, int highest)
    {
        const QJsonValue value = m_object.value(QLatin1String(key));
        // The default lowest - 1 puts a missing or non-numeric key outside the range: for
        // authenticationMethod (0 to 2) a missing key reads -1 and is rejected.
        const int raw = value.toInt(lowest - 1);
        // Both bounds are inclusive and match the enum values written by toJson.
        m_ok = m_ok && value.isDouble() && raw >= lowest && raw <= highest;
        return static_cast<E>(raw);
    }
    std::optional<QString> optionalText(const char *key)
    {
        const QJsonValue value = m_object.value(QLatin1String(key));
        // An absent key and null both mean none; anything else present must be a string.
        if (value.isUndefined() || value.isNull())
            return std::nullopt;
        m_ok = m_ok && value.isString();
        return value.toString();
    }
    // A missing key fails through text(); the decoded bytes are not checked further.
    QByteArray base64(const char *key) { return QByteArray::fromBase64(text(key).toLatin1()); }

private:
    QJsonObject m_object;
    bool m_ok = true;
};

QJsonValue optionalText(const std::optional<QString> &value)
{
    // Null rather than an omitted key, so the reader's optionalText sees none.
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

QJsonObject ikev2ToJson(const NEVPNProtocolIKEv2 &p)
{
    // Enums are written as plain ints; the ranges in ikev2FromJson must cover each value written
    // here.
    return {
        {QStringLiteral("serverAddress"), p.serverAddress},
        {QStringLiteral("remoteIdentifier"), p.remoteIdentifier},
        {QStringLiteral("localIdentifier"), p.localIdentifier},
        {QStringLiteral("username"), p.username},
        {QStringLiteral("passwordReference"), QString::fromLatin1(p.passwordReference.toBase64())},
        {QStringLiteral("authenticationMethod"), static_cast<int>(p.authenticationMethod)},
        {QStringLiteral("useExtendedAuthentication"), p.useExtendedAuthentication},
        {QStringLiteral("disconnectOnSleep"), p.disconnectOnSleep},
        {QStringLiteral("deadPeerDetectionRate"), static_cast<int>(p.deadPeerDetectionRate)},
        {QStringLiteral("enablePFS"), p.enablePFS},
        {QStringLiteral("enableRevocationCheck"), p.enableRevocationCheck},
        {QStringLiteral("disableRedirect"), p.disableRedirect},
        {QStringLiteral("serverCertificateIssuerCommonName"), optionalText(p.serverCertificateIssuerCommonName)},
        {QStringLiteral("serverCertificateCommonName"), optionalText(p.serverCertificateCommonName)},
        {QStringLiteral("identityData"),
         p.identityData ? QJsonValue(QString::fromLatin1(p.identityData->toBase64())) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("includeAllNetworks"), p.includeAllNetworks},
        {QStringLiteral("excludeLocalNetworks"), p.excludeLocalNetworks},
    };
}

std::optional<NEVPNProtocolIKEv2> ikev2FromJson(const QJsonObject &json)
{
    Reader r(json);
    NEVPNProtocolIKEv2 p;
    p.serverAddress = r.text("serverAddress");
    p.remoteIdentifier = r.text("remoteIdentifier");
    p.localIdentifier = r.text("localIdentifier");
    p.username = r.text("username");
    p.passwordReference = r.base64("passwordReference");
    p.authenticationMethod = r.number<NEVPNIKEAuthenticationMethod>("authenticationMethod", 0, 2);
    p.useExtendedAuthentication = r.flag("useExtendedAuthentication");
    p.disconnectOnSleep = r.flag("disconnectOnSleep");
    p.deadPeerDetectionRate = r.number<NEVPNIKEv2DeadPeerDetectionRate>("deadPeerDetectionRate", 0, 3);
    p.enablePFS = r.flag("enablePFS");
    p.enableRevocationCheck = r.flag("enableRevocationCheck");
    p.disableRedirect = r.flag("disableRedirect");
    p.serverCertificateIssuerCommonName = r.optionalText("serverCertificateIssuerCommonName");
    p.serverCertificateCommonName = r.optionalText("serverCertificateCommonName");
    // Read as optional text first, so null gives none and a string is decoded from base64.
    if (const auto identity = r.optionalText("identityData"))
        p.identityData = QByteArray::fromBase64(identity->toLatin1());
    p.includeAllNetworks = r.flag("includeAllNetworks");
    p.excludeLocalNetworks = r.flag("excludeLocalNetworks");
    // One check after every field: any single bad key rejects the whole configuration.
    if (!r.ok())
        return std::nullopt;
    return p;
}

} // namespace

QJsonObject VPNProfile::toJson() const
{
    QJsonObject json{
        {QStringLiteral("isEnabled"), isEnabled},
        {QStringLiteral("localizedDescription"), localizedDescription},
        {QStringLiteral("isOnDemandEnabled"), isOnDemandEnabled},
        {QStringLiteral("protocolConfiguration"),
         protocolConfiguration ? QJsonValue(ikev2ToJson(*protocolConfiguration)) : QJsonValue(QJsonValue::Null)},
    };
    // None is written as null and an empty list as [], so the difference the header draws survives
    // a round trip.
    if (onDemandRules) {
        QJsonArray rules;
        for (const NEOnDemandRuleConnect &rule : *onDemandRules)
            rules.append(QJsonObject{{QStringLiteral("interfaceTypeMatch"), static_cast<int>(rule.interfaceTypeMatch)}});
        json.insert(QStringLiteral("onDemandRules"), rules);
    } else {
        json.insert(QStringLiteral("onDemandRules"), QJsonValue(QJsonValue::Null));
    }
    return json;
}

std::optional<VPNProfile> VPNProfile::fromJson(const QJsonObject &json)
{
    Reader r(json);
    VPNProfile profile;
    profile.isEnabled = r.flag("isEnabled");
    profile.localizedDescription = r.text("localizedDescription");
    profile.isOnDemandEnabled = r.flag("isOnDemandEnabled");
    // The top-level scalars are checked before the nested parts are looked at.
    if (!r.ok())
        return std::nullopt;

    const QJsonValue protocol = json.value(QStringLiteral("protocolConfiguration"));
    if (protocol.isObject()) {
        profile.protocolConfiguration = ikev2FromJson(protocol.toObject());
        if (!profile.protocolConfiguration)
            return std::nullopt;
    } else if (!protocol.isNull()) {
        return std::nullopt;
    }

    const QJsonValue rules = json.value(QStringLiteral("onDemandRules"));
    if (rules.isArray()) {
        // Emplaced before the loop, so [] reads as an empty list rather than none.
        profile.onDemandRules.emplace();
        for (const QJsonValue &rule : rules.toArray()) {
            // A non-object rule gives an empty object here; its number read fails and isObject
            // rejects it too.
            Reader ruleReader(rule.toObject());
            const auto type = ruleReader.number<NEOnDemandRuleInterfaceType>("interfaceTypeMatch", 0, 3);
            if (!rule.isObject() || !ruleReader.ok())
                return std::nullopt;
            profile.onDemandRules->append(NEOnDemandRuleConnect{type});
        }
    } else if (!rules.isNull()) {
        return std::nullopt;
    }
    return profile;
}
