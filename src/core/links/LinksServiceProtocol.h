#pragma once

#include <QString>

// Named links and small values of the build's information dictionary, read at every access.
class LinksServiceProtocol
{
public:
    virtual ~LinksServiceProtocol() = default;

    virtual QString privacyPolicy() const = 0;
    virtual QString termsOfService() const = 0;
    virtual QString contactUs() const = 0;
    virtual QString helpCenter() const = 0;
    virtual QString referral() const = 0;
    virtual QString apiGateway() const = 0;
    virtual QString httpsPrefix() const = 0;
    virtual QString webSocketURL() const = 0;
    virtual QString referFriend() const = 0;
    virtual QString appStoreBase() const = 0;
    virtual QString iTunesBase() const = 0;
    virtual QString referralLinkPlaceholder() const = 0;
    virtual QString defaultReferralLink() const = 0;
    virtual QString callbackScheme() const = 0;
    virtual QString callbackHost() const = 0;
    virtual QString redirectURL() const = 0;
    virtual qint64 minimumDescriptionLength() const = 0;
    // Where support mail goes when there is no user name to send, or the user asks to stay anonymous.
    virtual QString feedbackFallbackEmail() const = 0;
};
