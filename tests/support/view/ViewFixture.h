#pragma once

#include <QPoint>
#include <QQmlEngine>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "app/screen/ScreenLoader.h"
#include "app/screen/ScreenWindow.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PreferredLanguagesScope.h"
#include "tests/support/view/WindowDriver.h"

class QQuickItem;

// How a view is shown: window size, language (Arabic mirrors), appearance, and device pixels a point.
struct ViewOptions
{
    QSize size{900, 640};
    bool arabic = false;
    bool dark = false;
    // 2 shows the view on the test platform's high-density screen
    qreal scale = 1;

    QString suffix() const;  // "en-light", "ar-dark", "en-light@2x", ...
};

// Shows one view of the application in an offscreen window, made through the product's own
// loader, and drives it through the window as a user would. Any QML warning or binding error
// printed while it lives fails the running test. PNGs go to the folder VARNHOLD_SCREENSHOTS
// names (nothing is written without it).
class ViewFixture
{
public:
    explicit ViewFixture(ViewOptions options = {});
    ~ViewFixture();
    ViewFixture(const ViewFixture &) = delete;
    ViewFixture &operator=(const ViewFixture &) = delete;

    ScreenLoader &loader() { return m_loader; }
    QQmlEngine &engine() { return m_engine; }
    QQuickWindow &window() { return m_window.window(); }
    const ViewOptions &options() const { return m_options; }

    // Loads `view` with its view model and router and shows it; null (and a test failure) when
    // it cannot be made.
    QQuickItem *load(const QString &view, std::unique_ptr<QObject> viewModel,
                     std::unique_ptr<RouterModifierProtocol> router, const ViewProperties &properties = {});
    // Shows what a builder made; null fails the test.
    QQuickItem *show(QQuickItem *screen);
    QQuickItem *screen() const { return m_window.screen(); }

    // The item named `objectName` in the window (popups included); null when there is none.
    QQuickItem *item(const QString &objectName) const { return m_driver.item(objectName); }
    // Each fails the test and returns false when the item is missing or not visible.
    bool click(const QString &objectName) { return m_driver.click(objectName); }
    bool hover(const QString &objectName) { return m_driver.hover(objectName); }
    bool wheel(const QString &objectName, QPoint angleDelta) { return m_driver.wheel(objectName, angleDelta); }
    void type(const QString &text) { m_driver.type(text); }

    // Saves the window as "<name>-<suffix>.png" for review; true when nothing was asked for.
    bool save(const QString &name);
    // QML warnings and binding errors so far; cleared by takeWarnings() for tests that expect one.
    QStringList takeWarnings();

private:
    ViewOptions m_options;
    PreferredLanguagesScope m_language;
    LogCapture m_log;
    QQmlEngine m_engine;
    ScreenLoader m_loader{m_engine};
    ScreenWindow m_window;
    WindowDriver m_driver{m_window.window()};
    QStringList m_warnings;
};
