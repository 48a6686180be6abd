/*
 * Makes one view of the application's QML module from a path relative to its root, for example
 * "tabbar/TabBarView.qml" becomes "qrc:/Varnhold/tabbar/TabBarView.qml", and returns it only when
 * it is a QQuickItem.
 */
#include "app/shell/ViewLoader.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include "app/shell/ShellLog.h"

QQuickItem *loadView(QQmlEngine &engine, const QString &file, const QVariantMap &properties)
{
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Varnhold/") + file));
    QObject *view = component.isReady() ? component.createWithInitialProperties(properties) : nullptr;
    auto *item = qobject_cast<QQuickItem *>(view);
    if (!item) {
        qCWarning(lcShell) << "cannot make" << file << component.errorString();
        // An object that was made but is not a QQuickItem is deleted, so the caller never owns
        // anything when null comes back.
        delete view;
    }
    return item;
}
