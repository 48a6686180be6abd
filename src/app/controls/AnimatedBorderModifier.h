#pragma once

#include <QDateTime>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class Clock;

// What the ring around a location's flag shows (QML reads enumerators capitalised).
namespace BorderAnimationState {
Q_NAMESPACE
QML_ELEMENT
enum Value { Normal, Selected, Animating, Paused };
Q_ENUM_NS(Value)
} // namespace BorderAnimationState

// The ring around a round view (a flag): nothing, a thin green ring when chosen, a spinning green
// arc while connecting, a thin orange ring while paused. The item paints only inside itself, so
// it sizes itself to the scaled ring: centre it on the flag and give it the flag's frame.
class AnimatedBorderModifier : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal frameWidth READ frameWidth WRITE setFrameWidth NOTIFY geometryInputsChanged)
    Q_PROPERTY(qreal frameHeight READ frameHeight WRITE setFrameHeight NOTIFY geometryInputsChanged)
    Q_PROPERTY(qreal borderWidth READ borderWidth WRITE setBorderWidth NOTIFY geometryInputsChanged)
    // Wanted distance between the flag's edge and the ring; 0 or less is the default scale.
    Q_PROPERTY(qreal gap READ gap WRITE setGap NOTIFY geometryInputsChanged)
    // "state" is every item's own: the ring's is borderState.
    Q_PROPERTY(BorderAnimationState::Value borderState READ borderState WRITE setBorderState NOTIFY borderStateChanged)
    Q_PROPERTY(qreal ringScale READ ringScale NOTIFY geometryInputsChanged)
public:
    static constexpr double kTurnSeconds = 1.5;
    static constexpr double kArcFraction = 0.3;
    static constexpr double kChangeSeconds = 0.3;
    static constexpr double kRingLineWidth = 0.5;

    explicit AnimatedBorderModifier(QQuickItem *parent = nullptr);

    // The time source of the spin and of the change animation (the system clock unless set).
    void setClock(Clock &clock);

    qreal frameWidth() const { return m_frameWidth; }
    void setFrameWidth(qreal width);
    qreal frameHeight() const { return m_frameHeight; }
    void setFrameHeight(qreal height);
    qreal borderWidth() const { return m_borderWidth; }
    void setBorderWidth(qreal width);
    qreal gap() const { return m_gap; }
    void setGap(qreal gap);
    BorderAnimationState::Value borderState() const { return m_state; }
    void setBorderState(BorderAnimationState::Value state);

    // 1.05 without a gap; else (borderWidth / 2 + gap + r) / r, r half the frame's shorter side.
    qreal ringScale() const;
    static qreal ringScale(qreal frameWidth, qreal frameHeight, qreal borderWidth, qreal gap);
    // The spinning arc's turn in degrees, clockwise from the rightmost point.
    qreal spinAngle() const;
    // Spinning, or cross-fading to a new state: each shown frame asks for the next.
    bool isMoving() const;

    void paint(QPainter *painter) override;

signals:
    void geometryInputsChanged();
    void borderStateChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void resize();
    void drawState(QPainter *painter, BorderAnimationState::Value state, qreal opacity) const;
    qreal secondsSince(const QDateTime &moment) const;

    Clock *m_clock;
    qreal m_frameWidth = 0;
    qreal m_frameHeight = 0;
    qreal m_borderWidth = 1;
    qreal m_gap = 0;
    BorderAnimationState::Value m_state = BorderAnimationState::Normal;
    BorderAnimationState::Value m_previousState = BorderAnimationState::Normal;
    QDateTime m_changeStart;  // of the cross-fade from the previous drawing; invalid when none runs
    QDateTime m_spinStart;
    QMetaObject::Connection m_frames;
};
