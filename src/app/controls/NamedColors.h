#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringView>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// An opaque sRGB colour from a hexadecimal text, read as the screens' fixed colours are written:
// blanks around the text and after one leading "#" are skipped, an optional 0x taken, and the
// digits read up to the first other character; red, green and blue are the number's lowest three
// bytes. No digit gives black; more digits than 64 bits hold give white. It never fails.
QColor colorFromHex(QStringView text);
// The application's base background ("app_base_bg") in the current appearance.
QColor appBg();

// "NamedColors" in QML: the same two.
class NamedColors : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor appBg READ appBackground NOTIFY appBgChanged)
public:
    static NamedColors *create(QQmlEngine *, QJSEngine *engine);

    Q_INVOKABLE QColor hex(const QString &text) const { return colorFromHex(text); }
    QColor appBackground() const { return appBg(); }

signals:
    void appBgChanged();

private:
    NamedColors();
};
