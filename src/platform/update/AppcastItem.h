#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

// One release the appcast feed offers.
struct AppcastItem
{
    QString version;        // the build number, compared with the running build's
    QString displayVersion; // shown to the user; the version when the feed names none
    std::optional<QString> itemDescription;
    std::optional<QUrl> fileURL;  // always HTTPS when present
    quint64 contentLength = 0;    // as declared by the feed; 0 when it declares none
    QByteArray signature;         // Ed25519 over the whole file, raw bytes; empty when none

    bool operator==(const AppcastItem &) const = default;
};
