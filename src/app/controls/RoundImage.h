#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <memory>

class QSvgRenderer;

// An image (SVG or bitmap) filling a circle the size of the item, cropped to keep its aspect;
// no source or an unreadable one paints nothing.
class RoundImage : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(bool isNull READ isNull NOTIFY sourceChanged)
public:
    explicit RoundImage(QQuickItem *parent = nullptr);
    ~RoundImage() override;

    const QUrl &source() const { return m_source; }
    void setSource(const QUrl &source);
    bool isNull() const;

    void paint(QPainter *painter) override;

signals:
    void sourceChanged();

private:
    QUrl m_source;
    std::unique_ptr<QSvgRenderer> m_svg;
    QImage m_bitmap;
};
