#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>

// The application's icon in the desktop's tray: its image, whether it is on show, where it is,
// and its clicks. Main thread only.
class StatusItemProtocol : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // An image file; empty: no image yet.
    virtual QString image() const = 0;
    virtual void setImage(const QString &path) = 0;
    virtual bool isVisible() const = 0;
    virtual void setVisible(bool visible) = 0;
    // On screen, empty when the tray does not tell.
    virtual QRect geometry() const = 0;
    // Whether a tray host is there to show the icon.
    virtual bool isHostAvailable() const = 0;

signals:
    // A primary click; `pointer` is where the pointer was.
    void clicked(QPoint pointer);
};
