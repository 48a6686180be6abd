#pragma once

#include <QString>
#include <QUrl>
#include <optional>

// Page links opened in the browser carry "redirect_url" = "varnhold://login", after any query
// items the link already has, so the page can send the user back to the application.
namespace RedirectLink {

// None when the link is no URL.
std::optional<QUrl> fillWithComponents(const QString &link);
// Throws InvalidURLError when the link is no URL.
QUrl buildUrlWithRedirect(const QString &link);

} // namespace RedirectLink
