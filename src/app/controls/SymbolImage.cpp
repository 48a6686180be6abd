/*
 * Paints a named SVG symbol in one colour. The name and colour go through Symbols::tinted into a
 * QSvgRenderer that reload rebuilds, and the drawing's default size becomes the implicit size.
 * Setters only store their value until the component is complete, and componentComplete then loads
 * once.
 */
#include "app/controls/SymbolImage.h"

#include <QPainter>
#include <QSvgRenderer>

#include "app/controls/Symbols.h"

SymbolImage::SymbolImage(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

SymbolImage::~SymbolImage() = default;

void SymbolImage::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    // Before completion the other property may not be set yet, so loading now could use the wrong
    // colour or name.
    if (isComponentComplete())
        reload();
    emit nameChanged();
}

void SymbolImage::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    if (isComponentComplete())
        reload();
    emit colorChanged();
}

void SymbolImage::setMirror(bool mirror)
{
    if (m_mirror == mirror)
        return;
    m_mirror = mirror;
    update();
    emit mirrorChanged();
}

void SymbolImage::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    reload();  // once, with the name and colour its declaration gives
}

void SymbolImage::reload()
{
    m_renderer.reset();
    if (!m_name.isEmpty()) {
        const QByteArray drawing = Symbols::tinted(m_name, m_color);
        if (!drawing.isEmpty())
            m_renderer = std::make_unique<QSvgRenderer>(drawing);
    }
    const QSize own = m_renderer ? m_renderer->defaultSize() : QSize();
    setImplicitSize(own.width(), own.height());
    update();
}

void SymbolImage::paint(QPainter *painter)
{
    if (!m_renderer || !m_renderer->isValid())
        return;
    // Example: a 24x12 drawing in a 48x48 item fits to 48x24, and centring puts it at (0,12).
    const QSizeF fitted = QSizeF(m_renderer->defaultSize()).scaled(size(), Qt::KeepAspectRatio);
    QRectF target(QPointF(), fitted);
    target.moveCenter(QRectF(QPointF(), size()).center());
    // The tinted SVG carries only RGB, so the colour's alpha comes in here as painter opacity.
    painter->setOpacity(m_color.alphaF());
    if (m_mirror) {
        // Translating and then flipping maps x to width - x, which mirrors about the item's
        // vertical centre line.
        painter->translate(width(), 0);
        painter->scale(-1, 1);
    }
    m_renderer->render(painter, target);
}
