#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <memory>

class QSvgRenderer;

// A drawing (a flag) filling a circle, its overflow cut, inside a thin ring. The software scene
// graph clips only to rectangles, so the circle is painted here.
class CircleImage : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // An SVG file; nothing is drawn for an empty or unreadable one, the ring aside.
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QColor ringColor READ ringColor WRITE setRingColor NOTIFY ringColorChanged)
public:
    explicit CircleImage(QQuickItem *parent = nullptr);
    ~CircleImage() override;

    const QUrl &source() const { return m_source; }
    void setSource(const QUrl &source);
    const QColor &ringColor() const { return m_ringColor; }
    void setRingColor(const QColor &color);

    void paint(QPainter *painter) override;

signals:
    void sourceChanged();
    void ringColorChanged();

private:
    QUrl m_source;
    QColor m_ringColor = Qt::transparent;
    std::unique_ptr<QSvgRenderer> m_renderer;
};
