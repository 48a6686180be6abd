/*
 * Walks every item below the window's content item and reports each visible Image whose sourceSize
 * is wider or taller than its shown size rounded up to whole points. Children are visited even
 * under an invisible image.
 */
#include "tests/support/view/PictureCheck.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <cmath>

namespace {
void check(const QQuickItem *item, QStringList &findings)
{
    if (item->inherits("QQuickImage") && item->isVisible()) {
        const QSize decoded = item->property("sourceSize").toSize();
        // Rounding up keeps an image 99.5 points wide with a source width of 100 from being
        // reported.
        const QSize shown(int(std::ceil(item->width())), int(std::ceil(item->height())));
        if (decoded.width() > shown.width() || decoded.height() > shown.height()) {
            // Unnamed images are identified by their source file name so the finding can be
            // traced.
            const QString name = item->objectName().isEmpty() ? item->property("source").toUrl().fileName()
                                                              : item->objectName();
            findings.append(QStringLiteral("%1: source size %2x%3 for %4x%5 points")
                                .arg(name)
                                .arg(decoded.width())
                                .arg(decoded.height())
                                .arg(shown.width())
                                .arg(shown.height()));
        }
    }
    for (const QQuickItem *child : item->childItems())
        check(child, findings);
}
} // namespace

QStringList oversizedPictures(QQuickWindow &window)
{
    QStringList findings;
    check(window.contentItem(), findings);
    return findings;
}
