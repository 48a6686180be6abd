/*
 * Appends the application's return address to page links as one more query item. It offers a form
 * that returns none and a form that throws InvalidURLError.
 */
#include "core/auth/RedirectLink.h"

#include "core/auth/InvalidURLError.h"

std::optional<QUrl> RedirectLink::fillWithComponents(const QString &link)
{
    QUrl url(link, QUrl::StrictMode);
    if (link.isEmpty() || !url.isValid())
        return std::nullopt;
    // appended as text: the existing items stay exactly as the service wrote them
    const QString item = QStringLiteral("redirect_url=varnhold://login");
    const QString query = url.query(QUrl::FullyEncoded);
    url.setQuery(query.isEmpty() ? item : query + QLatin1Char('&') + item, QUrl::StrictMode);
    // Checked again, because the combined query is parsed strictly and may be rejected.
    if (!url.isValid())
        return std::nullopt;
    return url;
}

QUrl RedirectLink::buildUrlWithRedirect(const QString &link)
{
    std::optional<QUrl> url = fillWithComponents(link);
    if (!url)
        throw InvalidURLError();
    return *url;
}
