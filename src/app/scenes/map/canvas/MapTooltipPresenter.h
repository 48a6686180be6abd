#pragma once

#include <QObject>
#include <QPointF>
#include <functional>
#include <memory>
#include <vector>

#include "app/scenes/map/MapAnnotation.h"

class Clock;
class ClockTimer;
class MapTooltipWindow;
class QWindow;

// The map's one tool tip: shown after the pointer rests on a marker, faded in, and faded out in a
// window of its own when it goes, so a new one never waits for the old one's fade.
class MapTooltipPresenter : public QObject
{
    Q_OBJECT
public:
    explicit MapTooltipPresenter(Clock &clock);
    // The windows go at once: no fade outlives the presenter.
    ~MapTooltipPresenter() override;

    void setClock(Clock &clock) { m_clock = &clock; }

    // Hides the tool tip and calls `show` on the turn of the event loop after the pointer rested.
    void schedule(std::function<void()> show);
    // Shows `marker`'s tool tip around global point `centre`, over `parent`, in place of the
    // current one.
    void show(const MapAnnotation &marker, bool anyConnected, QPointF centre, QWindow *parent);
    // Fades the current tool tip out and drops a scheduled one.
    void hide();

    bool isPending() const { return bool(m_showTimer); }
    MapTooltipWindow *window() const { return m_window.get(); }
    int fading() const { return int(m_fading.size()); }

private:
    Clock *m_clock;
    std::unique_ptr<ClockTimer> m_showTimer;
    std::unique_ptr<MapTooltipWindow> m_window;
    std::vector<std::unique_ptr<MapTooltipWindow>> m_fading;
};
