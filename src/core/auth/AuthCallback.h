#pragma once

#include <QString>
#include <QUrl>
#include <optional>

// The browser's redirect back after a web sign-in.
namespace AuthCallback {

// Longest exchange token taken from a callback, in bytes once decoded.
inline constexpr qsizetype maximumValueSize = 8 * 1024;

// The exchange token of a callback URL ("varnhold" or "https" scheme, any host and path) whose
// first "status" item is exactly "done" and whose first "exchange_token" item has a value; none
// otherwise. `url` is expected parsed in QUrl::StrictMode: an invalid URL is no callback.
std::optional<QString> exchangeToken(const QUrl &url);

} // namespace AuthCallback
