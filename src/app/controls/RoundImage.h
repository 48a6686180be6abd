#pragma once

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <memory>

class QSvgRenderer;

// An image (SVG or bitmap) filling a circle the size of the item, cropped to keep its aspect, and
// an edge one device pixel wide around it in edgeColor (none while that is transparent). No source
// or an unreadable one leaves the circle empty; the edge is drawn all the same.
class RoundImage : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(bool isNull READ isNull NOTIFY sourceChanged)
    Q_PROPERTY(QColor edgeColor READ edgeColor WRITE setEdgeColor NOTIFY edgeColorChanged)
public:
    explicit RoundImage(QQuickItem *parent = nullptr);
    ~RoundImage() override;

    const QUrl &source() const { return m_source; }
    void setSource(const QUrl &source);
    bool isNull() const;
    const QColor &edgeColor() const { return m_edgeColor; }
    void setEdgeColor(const QColor &color);

    void paint(QPainter *painter) override;

signals:
    void sourceChanged();
    void edgeColorChanged();

private:
    QUrl m_source;
    std::unique_ptr<QSvgRenderer> m_svg;
    QImage m_bitmap;
    QColor m_edgeColor = Qt::transparent;
};
