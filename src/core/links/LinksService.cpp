/*
 * Maps each link to one key of the current information dictionary, looked up again on every call,
 * so a replaced dictionary takes effect at once. Most links fall back to an empty string, a few
 * have fixed defaults, and the redirect and minimum length are derived.
 */
#include "core/links/LinksService.h"

#include <QRegularExpression>

#include "core/links/BundleInformation.h"

namespace {

// A missing key reads as an empty link, not as an error.
QString link(const char *key, const QString &fallback = QString())
{
    return BundleInformation::current().text(QString::fromLatin1(key)).value_or(fallback);
}

} // namespace

QString LinksService::privacyPolicy() const { return link("PRIVACY_POLICY_URL"); }
QString LinksService::termsOfService() const { return link("TERMS_OF_SERVICE_URL"); }
QString LinksService::contactUs() const { return link("CONTACT_US_URL"); }
QString LinksService::helpCenter() const { return link("HELP_CENTER_URL"); }
QString LinksService::referral() const { return link("REFERRAL_URL"); }
QString LinksService::apiGateway() const { return link("API_GATEWAY_URL"); }
QString LinksService::httpsPrefix() const { return link("HTTPS_PREFIX", QStringLiteral("https://")); }
QString LinksService::webSocketURL() const { return link("WEBSOCKET_URL"); }
QString LinksService::referFriend() const { return link("REFER_FRIEND_URL"); }
QString LinksService::appStoreBase() const { return link("APP_STORE_BASE_URL"); }
QString LinksService::iTunesBase() const { return link("ITUNES_BASE_URL"); }
QString LinksService::referralLinkPlaceholder() const { return link("REFERRAL_LINK_PLACEHOLDER"); }
QString LinksService::defaultReferralLink() const { return link("DEFAULT_REFERRAL_LINK"); }
QString LinksService::callbackScheme() const { return link("CALLBACK_SCHEME", QStringLiteral("varnhold")); }
QString LinksService::callbackHost() const { return link("CALLBACK_HOST", QStringLiteral("login")); }
QString LinksService::feedbackFallbackEmail() const
{
    return link("FEEDBACK_FALLBACK_EMAIL", QStringLiteral("feedback@varnhold.com"));
}

QString LinksService::redirectURL() const
{
    return link("REDIRECT_URL", callbackScheme() + QStringLiteral("://") + callbackHost());
}

qint64 LinksService::minimumDescriptionLength() const
{
    constexpr qint64 fallback = 10;
    // The anchored pattern admits only an optional sign and ASCII digits, so " 12" or "1.5" give
    // 10.
    static const QRegularExpression decimal(QRegularExpression::anchoredPattern(QStringLiteral("[+-]?[0-9]+")));
    const QString text = link("MINIMUM_DESCRIPTION_LENGTH", QStringLiteral("10"));
    if (!decimal.match(text).hasMatch())
        return fallback;
    bool ok = false;
    // Digit strings beyond the 64-bit range, such as "99999999999999999999", fail here and also
    // give 10.
    const qint64 value = text.toLongLong(&ok);
    return ok ? value : fallback;
}
