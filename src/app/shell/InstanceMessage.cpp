/*
 * Turns the message between launches into compact JSON and back: encode writes a "urls" array of
 * fully encoded URL strings and an "activationToken" string, and decode reads the same two fields
 * through JsonReader.
 */
#include "app/shell/InstanceMessage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "core/json/JsonReader.h"

QByteArray InstanceMessage::encode() const
{
    QJsonArray texts;
    for (const QUrl &url : urls)
        texts.append(url.toString(QUrl::FullyEncoded));
    return QJsonDocument(QJsonObject{{QStringLiteral("urls"), texts},
                                     {QStringLiteral("activationToken"), QString::fromUtf8(activationToken)}})
        .toJson(QJsonDocument::Compact);
}

InstanceMessage InstanceMessage::decode(const QByteArray &body)
{
    const JsonReader reader = JsonReader::fromBody(body);
    InstanceMessage message;
    for (const QString &text : reader.strings("urls"))
        message.urls.append(QUrl(text, QUrl::StrictMode));
    // A missing token field and an empty one both decode to an empty token, which the receiver
    // takes as no token.
    message.activationToken = reader.optionalString("activationToken").value_or(QString()).toUtf8();
    return message;
}
