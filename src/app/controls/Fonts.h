#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// "Fonts" in QML: the family of the screens' texts, Inter in its Regular and Medium weights,
// built into the application and registered at the first use.
class Fonts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString family READ family CONSTANT)
public:
    static Fonts *create(QQmlEngine *, QJSEngine *engine);

    // Registers the built-in faces once per process; the family name.
    static QString family();
};
