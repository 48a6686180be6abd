#pragma once

#include <QColor>
#include <QRasterWindow>
#include <functional>
#include <memory>

class Clock;
class ClockTimer;

// The tool tip beside a hovered marker: a frameless tool window that takes no input and never
// focus, showing its text as plain text on a rounded tint. It fades on its own timer, so a fade
// ends, and reports it, without help from a compositor.
class MapTooltipWindow final : public QRasterWindow
{
    Q_OBJECT
public:
    MapTooltipWindow(Clock &clock, QString text, QColor background);
    ~MapTooltipWindow() override;

    // The text's font and the window's size around the text.
    static QFont font();
    QSize contentSize() const;

    // Fades the opacity to `target` over `seconds`, then calls `done` (not when the window goes first).
    void fadeTo(double target, double seconds, std::function<void()> done = {});
    double currentOpacity() const { return m_opacity; }
    const QString &text() const { return m_text; }
    QColor background() const { return m_background; }

    // Draws the content at its own size, as the window shows it.
    void render(QPainter &painter) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void step();

    Clock &m_clock;
    QString m_text;
    QColor m_background;
    double m_opacity = 0;
    double m_from = 0;
    double m_target = 0;
    double m_seconds = 0;
    int m_tick = 0;
    std::function<void()> m_done;
    std::unique_ptr<ClockTimer> m_fade;
};
