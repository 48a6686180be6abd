#pragma once

#include <QDateTime>
#include <QObject>
#include <QPoint>
#include <QQuickWindow>
#include <QRect>
#include <QSize>
#include <chrono>
#include <memory>
#include <optional>

class Clock;
class QQuickItem;
class TaskbarPresenceProtocol;

// The popover: a frameless window under the tray icon, kept out of the taskbar, made once and
// shown again with the same content. Focus moving to another application closes it (and says
// so); moving to another window of ours closes it quietly.
class PopoverWindow : public QObject
{
    Q_OBJECT
public:
    // 250 x 550 would clip the tab strip; the content's own size wins.
    static constexpr QSize kSize{246, 721};
    // A click on the icon this soon after focus left for it is the click that closed the popover.
    static constexpr std::chrono::milliseconds kClosingClick{500};

    PopoverWindow(Clock &clock, TaskbarPresenceProtocol &taskbarPresence, QObject *parent = nullptr);
    ~PopoverWindow() override;

    QQuickWindow &window() { return m_window; }
    // Takes `content` and fills the window with it.
    void setContent(QQuickItem *content);
    QQuickItem *content() const { return m_content.get(); }

    bool isShown() const { return m_window.isVisible(); }
    // Under `icon` when the tray tells where it is, else under `pointer`; inside the screen.
    void show(const QRect &icon, const QPoint &pointer);
    void close();
    bool isClosingClick() const;

    // Where a popover of `size` goes, inside `available` (a tray at the bottom opens it upwards).
    static QPoint placement(const QRect &icon, const QPoint &pointer, const QRect &available, QSize size);

    // Focus went from it to a window of ours (`focus`), or to another application (null).
    void focusMoved(QWindow *focus);

signals:
    void closedByFocusLoss();

private:
    Clock &m_clock;
    TaskbarPresenceProtocol &m_taskbarPresence;
    QQuickWindow m_window;
    std::unique_ptr<QQuickItem> m_content;
    std::optional<QDateTime> m_focusLostAt;
};
