/*
 * Shows one line of text in a rounded, tinted, frameless window that starts fully transparent and
 * is faded in or out by fadeTo. The window is sized to its text once, in the constructor, from
 * font() and contentSize(). fadeTo records the start and target opacity and starts a repeating
 * Clock timer. Each call of step moves the opacity along a straight line; at the end it stops the
 * timer and calls the pending callback once. paintEvent clears the surface and hands drawing to
 * render, which draws at contentSize whatever the painter's target.
 */
#include "app/scenes/map/canvas/MapTooltipWindow.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <chrono>

#include "app/scenes/map/canvas/MapTooltipContent.h"
#include "foundation/clock/Clock.h"
#include "resources/assets/Palette.h"

namespace {

// One fade step every 16 ms.
constexpr std::chrono::milliseconds fadeTick(16);
constexpr double cornerRadius = 6;

}  // namespace

MapTooltipWindow::MapTooltipWindow(Clock &clock, QString text, QColor background)
    : m_clock(clock), m_text(std::move(text)), m_background(background)
{
    setFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
    QSurfaceFormat format;
    // An alpha channel lets the corners outside the rounded rectangle show through.
    format.setAlphaBufferSize(8);
    setFormat(format);
    resize(contentSize());
    // This matches m_opacity's initial 0, so the first fade starts from invisible.
    setOpacity(0);
}

MapTooltipWindow::~MapTooltipWindow() = default;

QFont MapTooltipWindow::font()
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(12);
    font.setWeight(QFont::Medium);
    return font;
}

QSize MapTooltipWindow::contentSize() const
{
    const QSizeF text = QFontMetricsF(font()).size(Qt::TextSingleLine, m_text);
    return tooltipSize(text).toSize();
}

void MapTooltipWindow::fadeTo(double target, double seconds, std::function<void()> done)
{
    // A new fade starts from wherever the current one stands. It replaces the pending callback,
    // which then never runs.
    m_from = m_opacity;
    m_target = target;
    m_seconds = seconds;
    m_tick = 0;
    m_done = std::move(done);
    if (!m_fade) {
        m_fade = m_clock.createTimer();
        connect(m_fade.get(), &ClockTimer::timeout, this, &MapTooltipWindow::step);
    }
    m_fade->setSingleShot(false);
    m_fade->start(fadeTick);
}

void MapTooltipWindow::step()
{
    ++m_tick;
    // The opacity moves in step with elapsed ticks. With seconds 0.2 each tick adds 0.08, so t
    // passes 1 at tick 13 and is clamped. With seconds 0, t is 1 on the first tick.
    const double t = std::min(1.0, m_tick * std::chrono::duration<double>(fadeTick).count() / m_seconds);
    m_opacity = m_from + (m_target - m_from) * t;
    setOpacity(m_opacity);
    if (t < 1)
        return;
    m_fade->stop();
    // The callback is taken out before it runs, so it may start another fade without being
    // overwritten or called twice.
    if (auto done = std::exchange(m_done, {}))
        done();
}

void MapTooltipWindow::render(QPainter &painter) const
{
    const QSize size = contentSize();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(QPointF(0, 0), size), cornerRadius, cornerRadius);
    painter.fillPath(shape, m_background);
    painter.setPen(Palette::application().screenColor(QStringLiteral("onAccent")));
    painter.setFont(font());
    // the label: 10 points in from the left, 5 from the top, its text centred and never wrapped
    const QRectF label(10, 5, size.width() - 20, size.height() - 10);
    QTextOption option(Qt::AlignCenter);
    option.setWrapMode(QTextOption::NoWrap);
    // an Arabic text reads right to left, the names it carries included
    option.setTextDirection(m_text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    painter.drawText(label, m_text, option);
}

void MapTooltipWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Source mode writes transparency over whatever the buffer held; drawing then blends normally.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRect(QPoint(0, 0), size()), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    render(painter);
}
