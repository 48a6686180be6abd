/*
 * Checks a rendered window for hairlines that are too thin or did not reach the picture. Checker
 * grabs the window image once, then walks the item tree from the content item while carrying the
 * scene rectangle that clipping ancestors leave visible. Each visible Rectangle item has its size
 * and border measured against one device pixel. Items whose class names mark them as hairline
 * outlines or lines are also sampled in the grabbed image, to see whether their sides differ in
 * colour from pixels just inside or beside them. Findings collect as text naming the item and its
 * scene box, and missingHairlines returns them.
 */
#include "tests/support/view/HairlineCheck.h"

#include <QImage>
#include <algorithm>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <cmath>
#include <functional>

#include "app/screen/ScreenWindow.h"

namespace {
// Sampling three device pixels away keeps the compared pixel off a one-pixel line and its
// immediate neighbour.
constexpr int kInward = 3;       // pixels between a side and what lies inside it
// Compared against the sum of the red, green and blue differences (0 to 765). A line at
// 200,200,200 on 205,205,205 sums to 15 and counts as drawn; at 203,203,203 it sums to 6 and does
// not.
constexpr int kDifference = 12;  // summed channel difference that shows a line

int difference(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

QString describe(const QQuickItem *item)
{
    // Unnamed items are described by their class name, so a finding still says what kind of item
    // failed.
    const QString name = item->objectName().isEmpty() ? QString::fromLatin1(item->metaObject()->className())
                                                      : item->objectName();
    const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return QStringLiteral("%1 at %2,%3 %4x%5").arg(name).arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height());
}

class Checker
{
public:
    explicit Checker(QQuickWindow &window)
        : m_image(ScreenWindow::grab(window))
        , m_ratio(window.effectiveDevicePixelRatio())
    {
        walk(window.contentItem(), QRectF(QPointF(), QSizeF(window.size())));
    }

    QStringList findings;

private:
    void walk(QQuickItem *item, QRectF shown)
    {
        // An invisible or fully transparent item paints nothing, and neither do its children, so
        // the whole subtree is skipped.
        if (!item->isVisible() || item->opacity() == 0)
            return;
        const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        if (item->inherits("QQuickRectangle"))
            check(item, box, shown);
        // Clipping only narrows where children may show. This item keeps its own full box for its
        // check, but later samples outside `shown` are skipped.
        if (item->clip())
            shown = shown.intersected(box);
        for (QQuickItem *child : item->childItems())
            walk(child, shown);
    }

    void check(QQuickItem *item, const QRectF &box, const QRectF &shown)
    {
        const double pixel = 1 / m_ratio;
        const QColor fill = QQmlProperty::read(item, QStringLiteral("color")).value<QColor>();
        const QColor border = QQmlProperty::read(item, QStringLiteral("border.color")).value<QColor>();
        const double borderWidth = QQmlProperty::read(item, QStringLiteral("border.width")).toDouble();
        const double w = item->width();
        const double h = item->height();
        // The 1e-6 margin lets a size that is one pixel up to float error pass. Sizes of zero are
        // not reported, since they draw nothing.
        const auto thin = [pixel](double extent) { return extent > 0 && extent < pixel - 1e-6; };
        if (fill.alpha() > 0 && (thin(w) || thin(h)))
            findings << QStringLiteral("a line thinner than a pixel: ") + describe(item);
        if (border.alpha() > 0 && thin(borderWidth))
            findings << QStringLiteral("an outline thinner than a pixel: ") + describe(item);
        const QString type = QString::fromLatin1(item->metaObject()->className());
        // a circle has no straight side to look at
        const bool circle = item->property("radius").toDouble() >= std::min(w, h) / 4;
        // An outline is sampled only when opaque and at least 8 on each side. A radius of a
        // quarter of the shorter side counts as round: a 40x20 item with radius 5 is skipped.
        if (type.startsWith(QLatin1String("HairlineBorder")) && border.alpha() == 255 && w >= 8 && h >= 8 && !circle)
            checkOutline(item, box, shown);
        else if (type.startsWith(QLatin1String("Hairline_")) && fill.alpha() == 255)
            checkLine(item, box, shown);
    }

    // Each side differs from the inside next to it at a quarter or at three quarters of its length
    // (one of them may meet a line that crosses the box).
    void checkOutline(QQuickItem *item, const QRectF &box, const QRectF &shown)
    {
        const QRect pixels = devicePixels(box);
        const struct
        {
            const char *side;
            QPoint edge;   // the side's start
            QPoint along;  // the side's length
            QPoint inward;
        } sides[] = {
            {"left", pixels.topLeft(), {0, pixels.height()}, {kInward, 0}},
            {"right", pixels.topRight(), {0, pixels.height()}, {-kInward, 0}},
            {"top", pixels.topLeft(), {pixels.width(), 0}, {0, kInward}},
            {"bottom", pixels.bottomLeft(), {pixels.width(), 0}, {0, -kInward}},
        };
        // A side is reported only when at least one of its sample points lies in the shown area
        // and no tried pixel there differs from its inward partner.
        for (const auto &side : sides) {
            bool drawn = false;
            bool seen = false;
            for (const double share : {0.25, 0.75}) {
                const QPoint at = side.edge + side.along * share;
                if (!isShown(at, shown))
                    continue;
                seen = true;
                // a box part way into a pixel is drawn from the nearest one
                const QPoint step = side.inward / kInward;
                // Dividing by kInward turns {3,0} into {1,0}, so the edge pixel and one pixel on
                // either side of it are each tried against the pixel kInward further in.
                for (const QPoint &edge : {at, at + step, at - step})
                    drawn = drawn || differs(edge, {edge + side.inward});
            }
            if (seen && !drawn)
                findings << QStringLiteral("no %1 side: ").arg(QLatin1String(side.side)) + describe(item);
        }
    }

    // The line's middle differs from one side of it or the other.
    void checkLine(QQuickItem *item, const QRectF &box, const QRectF &shown)
    {
        const QRect pixels = devicePixels(box);
        const QPoint middle = pixels.center();
        // A square line counts as horizontal and is compared above and below its middle.
        const bool vertical = pixels.width() < pixels.height();
        const QPoint across = vertical ? QPoint(kInward, 0) : QPoint(0, kInward);
        if (isShown(middle, shown) && !differs(middle, {middle - across, middle + across}))
            findings << QStringLiteral("the line is not drawn: ") + describe(item);
    }

    QRect devicePixels(const QRectF &box) const
    {
        // Left and top round down, right and bottom round up, less 1e-6 so exact edges stay put. A
        // box from 10 to 20 at ratio 1 covers pixels 10 to 19; one from 10.5 to 20.5 covers 10 to
        // 20.
        const QRectF scaled(box.topLeft() * m_ratio, box.size() * m_ratio);
        return QRect(QPoint(int(std::floor(scaled.left() + 1e-6)), int(std::floor(scaled.top() + 1e-6))),
                     QPoint(int(std::ceil(scaled.right() - 1e-6)) - 1, int(std::ceil(scaled.bottom() - 1e-6)) - 1));
    }
    bool isShown(QPoint at, const QRectF &shown) const
    {
        // `shown` is in scene units, hence the division by the ratio before testing the point.
        return m_image.rect().contains(at) && shown.contains(QPointF(at) / m_ratio);
    }
    bool differs(QPoint at, std::initializer_list<QPoint> neighbours) const
    {
        // Neighbours outside the image are ignored, so a line at the window's edge is judged only
        // against its in-image side.
        const QColor here = m_image.pixelColor(at);
        for (const QPoint &neighbour : neighbours)
            if (m_image.rect().contains(neighbour) && difference(here, m_image.pixelColor(neighbour)) >= kDifference)
                return true;
        return false;
    }

    QImage m_image;
    double m_ratio;
};
} // namespace

QStringList missingHairlines(QQuickWindow &window)
{
    return Checker(window).findings;
}
