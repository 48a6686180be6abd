#pragma once

#include <QString>
#include <QUrl>
#include <optional>

// A web address with an optional caption, for routers whose links carry one.
struct RouterWebLink
{
    QUrl url;
    std::optional<QString> title;

    // None unless `string` is an absolute URL.
    static std::optional<RouterWebLink> fromString(const QString &string, std::optional<QString> title = {});
    static std::optional<QUrl> absoluteUrl(const QString &string);
};
