#include "router/core/RouterWebLink.h"

std::optional<RouterWebLink> RouterWebLink::fromString(const QString &string, std::optional<QString> title)
{
    const auto url = absoluteUrl(string);
    if (!url)
        return std::nullopt;
    return RouterWebLink{*url, std::move(title)};
}

std::optional<QUrl> RouterWebLink::absoluteUrl(const QString &string)
{
    const QUrl url(string, QUrl::StrictMode);
    // a relative reference has nowhere to go outside a page, nor a web address without a host
    const bool web = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    if (!url.isValid() || url.isRelative() || (web && url.host().isEmpty()))
        return std::nullopt;
    return url;
}
