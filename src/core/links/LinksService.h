#pragma once

#include "core/links/LinksServiceProtocol.h"

// Reads BundleInformation::current() at every access; a missing key, or a value that
// is not text, gives the default.
class LinksService final : public LinksServiceProtocol
{
public:
    QString privacyPolicy() const override;
    QString termsOfService() const override;
    QString contactUs() const override;
    QString helpCenter() const override;
    QString referral() const override;
    QString apiGateway() const override;
    QString httpsPrefix() const override;
    QString webSocketURL() const override;
    QString referFriend() const override;
    QString appStoreBase() const override;
    QString iTunesBase() const override;
    QString referralLinkPlaceholder() const override;
    QString defaultReferralLink() const override;
    QString callbackScheme() const override;
    QString callbackHost() const override;
    QString redirectURL() const override;
    // A decimal integer text with an optional sign; 10 when missing, not text or not such a number.
    qint64 minimumDescriptionLength() const override;
    QString feedbackFallbackEmail() const override;
};
