/*
 * Owns the current tool tip window and those still fading out. schedule() waits tooltipDelay on a
 * clock timer, show() replaces the window, and hide() moves the current one into m_fading, where
 * its own fade-out callback deletes it.
 */
#include "app/scenes/map/canvas/MapTooltipPresenter.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <chrono>
#include <optional>

#include "app/scenes/map/canvas/MapTimer.h"
#include "app/scenes/map/canvas/MapTooltipContent.h"
#include "app/scenes/map/canvas/MapTooltipWindow.h"
#include "foundation/clock/Clock.h"

using namespace std::chrono_literals;

namespace {

constexpr auto tooltipDelay = 300ms;
constexpr double fadeInSeconds = 0.2;
constexpr double fadeOutSeconds = 0.1;

}  // namespace

MapTooltipPresenter::MapTooltipPresenter(Clock &clock)
    : m_clock(&clock)
{
}

MapTooltipPresenter::~MapTooltipPresenter()
{
    m_window.reset();
    m_fading.clear();
}

void MapTooltipPresenter::schedule(std::function<void()> show)
{
    hide();
    m_showTimer = m_clock->createTimer();
    connect(m_showTimer.get(), &ClockTimer::timeout, this, [this, show = std::move(show)] {
        // Queued so `show` runs on a later turn of the event loop, after the timer's signal has
        // returned.
        QMetaObject::invokeMethod(this, show, Qt::QueuedConnection);
    });
    m_showTimer->start(tooltipDelay);
}

void MapTooltipPresenter::hide()
{
    stopMapTimer(m_showTimer);
    if (!m_window)
        return;
    MapTooltipWindow *fading = m_window.get();
    m_fading.push_back(std::move(m_window));
    // the fade ends this window alone, whichever tool tip is current by then
    fading->fadeTo(0, fadeOutSeconds, [this, fading] {
        fading->hide();
        const auto found = std::find_if(m_fading.begin(), m_fading.end(),
                                        [fading](const auto &window) { return window.get() == fading; });
        if (found != m_fading.end()) {
            // Deleted later because this callback runs inside the window's own fade.
            found->release()->deleteLater();
            m_fading.erase(found);
        }
    });
}

void MapTooltipPresenter::show(const MapAnnotation &marker, bool anyConnected, QPointF centre, QWindow *parent)
{
    hide();
    const TooltipSubject subject{marker.isConnected, marker.isConnecting, marker.displayKind(),
                                 marker.serverObject ? marker.serverObject->city() : QString(),
                                 marker.serverObject ? marker.serverObject->country() : QString()};
    auto tooltip = std::make_unique<MapTooltipWindow>(*m_clock, tooltipText(subject, anyConnected),
                                                      tooltipBackground(subject.kind));
    std::optional<QRectF> screen;
    // screenAt() finds no screen for a point off every screen; the tip is then placed without
    // clamping.
    if (const QScreen *holder = QGuiApplication::screenAt(centre.toPoint()))
        screen = QRectF(holder->geometry());
    // The transient parent ties the tip to the map's window.
    tooltip->setTransientParent(parent);
    tooltip->setGeometry(tooltipGeometry(centre, tooltip->contentSize(), screen).toRect());
    tooltip->show();
    tooltip->fadeTo(1, fadeInSeconds);
    m_window = std::move(tooltip);
}
