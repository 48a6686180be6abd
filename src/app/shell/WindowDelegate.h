#pragma once

#include <QObject>
#include <functional>

class QWindow;

// Turns closing the main window into leaving it for later: the application hides while its
// tray icon offers a way back, and the window is minimised otherwise. The process runs on.
class WindowDelegate : public QObject
{
    Q_OBJECT
public:
    // `statusItemShown` answers whether the tray icon is on show.
    explicit WindowDelegate(std::function<bool()> statusItemShown, QObject *parent = nullptr);

    // Attaches to `window`'s close requests.
    void watch(QWindow &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void windowShouldClose(QWindow &sender);
    void windowWillClose(QWindow &window);

    std::function<bool()> m_statusItemShown;
};
