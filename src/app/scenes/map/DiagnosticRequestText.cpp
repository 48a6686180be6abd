/*
 * Formats a request notification's user info as three labelled lines.
 */
#include "app/scenes/map/DiagnosticRequestText.h"

#include <QJsonDocument>
#include <QJsonObject>

std::optional<QString> diagnosticRequestText(const QVariantMap &userInfo)
{
    const QVariant url = userInfo.value(QStringLiteral("url"));
    const QVariant method = userInfo.value(QStringLiteral("method"));
    const QVariant body = userInfo.value(QStringLiteral("body"));
    // The metatype checks are exact, so a url held as a QByteArray or a body held as a
    // QVariantHash is rejected rather than converted.
    if (url.metaType() != QMetaType::fromType<QString>() || method.metaType() != QMetaType::fromType<QString>()
        || body.metaType() != QMetaType::fromType<QVariantMap>())
        return std::nullopt;
    // Compact JSON keeps the whole body on the Body line.
    const QByteArray description = QJsonDocument(QJsonObject::fromVariantMap(body.toMap())).toJson(QJsonDocument::Compact);
    return QStringLiteral("REQUEST STARTED\nURL: ") + url.toString() + QStringLiteral("\nMethod: ") + method.toString()
        + QStringLiteral("\nBody: ") + QString::fromUtf8(description);
}
