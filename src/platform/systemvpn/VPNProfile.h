#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

#include "platform/pathmonitor/NetworkPath.h"

enum class NEVPNIKEAuthenticationMethod : int { none = 0, certificate = 1, sharedSecret = 2 };
enum class NEVPNIKEv2DeadPeerDetectionRate : int { none = 0, low = 1, medium = 2, high = 3 };

// The IKEv2 protocol settings of the profile.
struct NEVPNProtocolIKEv2
{
    QString serverAddress;
    QString remoteIdentifier;
    QString localIdentifier;
    QString username;
    // Opaque reference into the secret store; the password itself never enters the profile.
    QByteArray passwordReference;
    NEVPNIKEAuthenticationMethod authenticationMethod = NEVPNIKEAuthenticationMethod::none;
    bool useExtendedAuthentication = false;
    bool disconnectOnSleep = false;
    NEVPNIKEv2DeadPeerDetectionRate deadPeerDetectionRate = NEVPNIKEv2DeadPeerDetectionRate::medium;
    bool enablePFS = false;
    bool enableRevocationCheck = false;
    bool disableRedirect = false;
    std::optional<QString> serverCertificateIssuerCommonName;
    std::optional<QString> serverCertificateCommonName;
    std::optional<QByteArray> identityData;
    bool includeAllNetworks = false;
    bool excludeLocalNetworks = false;

    bool operator==(const NEVPNProtocolIKEv2 &) const = default;
};

enum class NEOnDemandRuleInterfaceType : int { any = 0, ethernet = 1, wifi = 2, cellular = 3 };

// Connect whenever the current network matches the interface type.
struct NEOnDemandRuleConnect
{
    NEOnDemandRuleInterfaceType interfaceTypeMatch = NEOnDemandRuleInterfaceType::any;

    // A satisfied path over an interface of the rule's type (any usable path for `any`).
    bool matches(const NWPath &path) const;
    bool operator==(const NEOnDemandRuleConnect &) const = default;
};

// The manager's fields: the one profile as the client edits it and as the system stores it.
struct VPNProfile
{
    std::optional<NEVPNProtocolIKEv2> protocolConfiguration;
    bool isEnabled = false;
    QString localizedDescription;
    bool isOnDemandEnabled = false;
    // none and the empty list differ: clearing writes none, auto-connect "off" the empty list
    std::optional<QList<NEOnDemandRuleConnect>> onDemandRules;

    // Whether on-demand would bring the tunnel up on `path` (enabled profile, on-demand on, a rule matches).
    bool onDemandMatches(const NWPath &path) const;

    QJsonObject toJson() const;
    // Rejects a document that is not a profile this layer wrote (std::nullopt).
    static std::optional<VPNProfile> fromJson(const QJsonObject &json);

    bool operator==(const VPNProfile &) const = default;
};
