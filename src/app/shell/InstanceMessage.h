#pragma once

#include <QByteArray>
#include <QList>
#include <QUrl>

// What a later launch hands the running instance: its URLs and its desktop activation token.
struct InstanceMessage
{
    QList<QUrl> urls;
    QByteArray activationToken;

    QByteArray encode() const;
    // Throws DecodingError when `body` is not a message.
    static InstanceMessage decode(const QByteArray &body);

    bool operator==(const InstanceMessage &) const = default;
};
