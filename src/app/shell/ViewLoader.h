#pragma once

#include <QString>
#include <QVariantMap>

class QQmlEngine;
class QQuickItem;

// A view of the application's QML module, made with its required properties; null (and a
// warning) when it cannot be made.
QQuickItem *loadView(QQmlEngine &engine, const QString &file, const QVariantMap &properties);
