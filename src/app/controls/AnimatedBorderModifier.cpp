/*
 * Paints the ring around a flag in an item sized to the scaled ring. The frame, border and gap
 * setters resize the item and repaint it. A state change records the previous state and a start
 * time, so paint cross-fades the two drawings over kChangeSeconds. The spin angle and the fade
 * progress are worked out from elapsed time on the injected Clock at each paint. While the ring
 * moves, the window's frameSwapped signal asks for the next paint.
 */
#include "app/controls/AnimatedBorderModifier.h"

#include <QPainter>
#include <QQuickWindow>
#include <algorithm>
#include <cmath>

#include "app/controls/EaseInOut.h"
#include "foundation/clock/Clock.h"

namespace {
const QColor kGreen(52, 199, 89);
const QColor kOrange(255, 149, 0);
constexpr qreal kAntialiasMargin = 2;
} // namespace

// m_spinStart reads the clock, so it relies on m_clock being declared first. With the default
// sizes, resize() gives a side of (0 + max(1, 0.5)) * 1.05 + 4 = 5.05.
AnimatedBorderModifier::AnimatedBorderModifier(QQuickItem *parent)
    : QQuickPaintedItem(parent)
    , m_clock(&Clock::system())
    , m_spinStart(m_clock->now())
{
    setAntialiasing(true);
    resize();
}

// Restarts the spin and drops any running cross-fade, since both start times came from the old
// clock and would be measured against the new one.
void AnimatedBorderModifier::setClock(Clock &clock)
{
    m_clock = &clock;
    m_spinStart = clock.now();
    m_changeStart = {};
    update();
}

void AnimatedBorderModifier::setFrameWidth(qreal width)
{
    if (qFuzzyCompare(m_frameWidth, width))
        return;
    m_frameWidth = width;
    resize();
}

void AnimatedBorderModifier::setFrameHeight(qreal height)
{
    if (qFuzzyCompare(m_frameHeight, height))
        return;
    m_frameHeight = height;
    resize();
}

void AnimatedBorderModifier::setBorderWidth(qreal width)
{
    if (qFuzzyCompare(m_borderWidth, width))
        return;
    m_borderWidth = width;
    resize();
}

void AnimatedBorderModifier::setGap(qreal gap)
{
    if (qFuzzyCompare(m_gap, gap))
        return;
    m_gap = gap;
    resize();
}

// A change during a cross-fade restarts the fade from the current state, and the drawing that was
// fading out disappears at once.
void AnimatedBorderModifier::setBorderState(BorderAnimationState::Value state)
{
    if (m_state == state)
        return;
    // the first value is drawn as it is; later changes cross-fade
    if (isComponentComplete()) {
        m_previousState = m_state;
        m_changeStart = m_clock->now();
    }
    m_state = state;
    if (state == BorderAnimationState::Animating)
        m_spinStart = m_clock->now();  // every entry spins from angle 0
    update();
    emit borderStateChanged();
}

qreal AnimatedBorderModifier::ringScale() const
{
    return ringScale(m_frameWidth, m_frameHeight, m_borderWidth, m_gap);
}

qreal AnimatedBorderModifier::ringScale(qreal frameWidth, qreal frameHeight, qreal borderWidth, qreal gap)
{
    // Example: a 40×30 frame with border 2 and gap 3 gives radius 15 and scale (1 + 3 + 15) / 15 ≈
    // 1.267, so the 30-unit circle is drawn about 38 units across.
    const qreal radius = std::min(frameWidth, frameHeight) * 0.5;
    if (gap <= 0 || radius <= 0)
        return 1.05;
    return (borderWidth * 0.5 + gap + radius) / radius;
}

qreal AnimatedBorderModifier::spinAngle() const
{
    // Example: 2.25 s after m_spinStart, with a 1.5 s turn, gives 540 degrees, which fmod wraps to
    // 180.
    const qreal degrees = secondsSince(m_spinStart) / kTurnSeconds * 360.0;
    return std::fmod(degrees, 360.0);
}

qreal AnimatedBorderModifier::secondsSince(const QDateTime &moment) const
{
    return moment.msecsTo(m_clock->now()) / 1000.0;
}

void AnimatedBorderModifier::resize()
{
    // the arc's stroke straddles the scaled circle; the item holds all of it
    const qreal side = (std::min(m_frameWidth, m_frameHeight) + std::max<qreal>(m_borderWidth, kRingLineWidth)) * ringScale()
                       + 2 * kAntialiasMargin;
    setImplicitSize(side, side);
    update();
    emit geometryInputsChanged();
}

void AnimatedBorderModifier::itemChange(ItemChange change, const ItemChangeData &value)
{
    if (change == ItemSceneChange) {
        // The old window's connection is dropped first, so an item that moves between windows
        // never listens to two of them.
        disconnect(m_frames);
        if (value.window) {
            // each frame shown asks for the next while the ring moves and is shown (queued from a
            // render thread); a hidden ring asks for none
            m_frames = connect(value.window, &QQuickWindow::frameSwapped, this, [this] {
                if (isMoving() && isVisible())
                    update();
            });
        }
    }
    // The ring appears when it enters a window while visible, or turns visible while in a window.
    // A spinning ring then restarts from angle 0, and one repaint starts the frame loop again.
    const bool appears = (change == ItemSceneChange && value.window && isVisible())
                         || (change == ItemVisibleHasChanged && value.boolValue && window());
    if (appears && m_state == BorderAnimationState::Animating)
        m_spinStart = m_clock->now();
    if (appears)
        update();
    QQuickPaintedItem::itemChange(change, value);
}

bool AnimatedBorderModifier::isMoving() const
{
    return m_state == BorderAnimationState::Animating || m_changeStart.isValid();
}

void AnimatedBorderModifier::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    // Moving the origin to the centre and scaling grows the frame-sized circle to the ring's size,
    // so drawState works in frame units around 0,0.
    painter->translate(width() / 2, height() / 2);
    const qreal scale = ringScale();
    painter->scale(scale, scale);
    if (m_changeStart.isValid()) {
        // Example: 0.15 s into a 0.3 s change gives progress 0.5; the eased value is 0.5, so both
        // drawings are painted at half opacity.
        const qreal progress = secondsSince(m_changeStart) / kChangeSeconds;
        if (progress >= 1) {
            // After the fade's time the start is cleared, so isMoving stops asking for frames
            // unless the ring spins, and the new state is drawn in full.
            m_changeStart = {};
        } else {
            const qreal eased = easeInOut(progress);
            drawState(painter, m_previousState, 1 - eased);
            drawState(painter, m_state, eased);
            return;
        }
    }
    drawState(painter, m_state, 1);
}

void AnimatedBorderModifier::drawState(QPainter *painter, BorderAnimationState::Value state, qreal opacity) const
{
    const qreal diameter = std::min(m_frameWidth, m_frameHeight);
    // Normal draws nothing, so a change from Normal is a plain fade-in and a change to Normal a
    // plain fade-out.
    if (state == BorderAnimationState::Normal || diameter <= 0 || opacity <= 0)
        return;
    painter->setOpacity(opacity);
    painter->setBrush(Qt::NoBrush);
    const QRectF circle(-diameter / 2, -diameter / 2, diameter, diameter);
    if (state == BorderAnimationState::Animating) {
        painter->setPen(QPen(kGreen, m_borderWidth, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
        // QPainter counts anticlockwise: the arc runs clockwise from the rightmost point
        painter->drawArc(circle, qRound(-spinAngle() * 16), qRound(-kArcFraction * 360 * 16));
        return;
    }
    // Selected and Paused both draw the thin full ring and differ only in colour.
    QPen ring(state == BorderAnimationState::Selected ? kGreen : kOrange, kRingLineWidth, Qt::SolidLine, Qt::FlatCap,
              Qt::MiterJoin);
    ring.setMiterLimit(10);
    painter->setPen(ring);
    // stroked inside the circle's edge
    const qreal inset = kRingLineWidth / 2;
    painter->drawEllipse(circle.adjusted(inset, inset, -inset, -inset));
}
