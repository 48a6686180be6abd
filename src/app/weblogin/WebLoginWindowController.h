#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWindow>
#include <functional>

// Would run the service's sign-in page in a window of the application and catch the page's final
// redirect before the page follows it. Nothing makes one: sign-in runs in the browser. Whoever
// uses it supplies the window with the page in it and the success closure; it loads nothing.
class WebLoginWindowController : public QObject
{
    Q_OBJECT
public:
    enum class NavigationPolicy { allow, cancel };

    explicit WebLoginWindowController(QWindow *window = nullptr, QObject *parent = nullptr);

    QWindow *window() const { return m_window; }
    // Shows the window in front as the active one, centred on its screen.
    void showWindow();

    // For each navigation of the page: a redirect to the sign-in callback whose first "status"
    // is "done" and which carries an "exchange_token" hands the token to onLoginSuccess, closes
    // the window on the next turn and is cancelled; everything else loads.
    NavigationPolicy decidePolicyFor(const QUrl &url);

    // Receives the exchange token; set by the owner before sign-in ends.
    std::function<void(const QString &exchangeToken)> onLoginSuccess;

private:
    QPointer<QWindow> m_window;
};
