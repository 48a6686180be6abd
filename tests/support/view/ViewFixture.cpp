/*
 * Sets up and tears down one view under test. The constructor fixes language, palette, mirroring
 * and screen scale before anything is loaded. load and show hand the made item to the window and
 * pump events. The destructor turns any QML warnings still unclaimed into test failures and sets
 * the palette back to light. Warnings come from two sources, the engine's warnings signal and
 * captured log lines, and takeWarnings merges them without duplicates.
 */
#include "tests/support/view/ViewFixture.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <gtest/gtest.h>

#include "app/screen/PlatformLook.h"
#include "app/screen/QmlModules.h"
#include "resources/assets/Palette.h"
#include "tests/support/Harness.h"

namespace {
QStringList languagesFor(bool arabic)
{
    return {arabic ? QStringLiteral("ar") : QStringLiteral("en")};
}

// What QML prints on its own: binding errors, type errors, console warnings of a view.
bool isQmlWarning(const QString &line)
{
    return line.contains(QStringLiteral(".qml:")) || line.startsWith(QStringLiteral("qrc:/"));
}

// The screen whose pixel ratio is `scale`; null when the platform has none.
QScreen *screenOfScale(qreal scale)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    const auto found = std::find_if(screens.begin(), screens.end(),
                                    [scale](const QScreen *screen) { return screen->devicePixelRatio() == scale; });
    return found == screens.end() ? nullptr : *found;
}
} // namespace

QString ViewOptions::suffix() const
{
    const QString look = QStringLiteral("%1-%2").arg(arabic ? u"ar" : u"en", dark ? u"dark" : u"light");
    // Arabic, dark and scale 2 give "ar-dark@2x"; at scale 1 nothing is appended.
    return scale == 1 ? look : look + QStringLiteral("@%1x").arg(scale);
}

ViewFixture::ViewFixture(ViewOptions options)
    : m_options(options)
    , m_language(languagesFor(options.arabic))
    , m_window(options.size)
{
    m_engine.addImportPath(QStringLiteral("qrc:/"));  // where QML modules of this Qt version live
    QObject::connect(&m_engine, &QQmlEngine::warnings, &m_engine, [this](const QList<QQmlError> &errors) {
        for (const QQmlError &error : errors)
            m_warnings.append(error.toString());
    });
    // The palette belongs to the application, not the fixture, which is why the destructor resets
    // it for later tests.
    Palette::application().setDark(options.dark);
    PlatformLook::application();  // the desktop's controls follow the palette and the language, as in the client
    m_window.setMirrored(options.arabic);
    if (options.scale != 1) {
        QScreen *screen = screenOfScale(options.scale);
        if (!screen) {
            ADD_FAILURE() << "no screen of scale " << options.scale << " (the tests' offscreen platform has one of 2)";
            // Without such a screen the window stays where it is; the test has already been
            // failed.
            return;
        }
        // the window goes where its position lies
        window().setScreen(screen);
        window().setPosition(screen->geometry().topLeft());
    }
}

ViewFixture::~ViewFixture()
{
    for (const QString &warning : takeWarnings())
        ADD_FAILURE() << "QML warning: " << warning.toStdString();
    Palette::application().setDark(false);
}

QQuickItem *ViewFixture::load(const QString &view, std::unique_ptr<QObject> viewModel,
                              std::unique_ptr<RouterModifierProtocol> router, const ViewProperties &properties)
{
    return show(m_loader.load(view, std::move(viewModel), std::move(router), properties));
}

QQuickItem *ViewFixture::show(QQuickItem *screen)
{
    if (!screen) {
        ADD_FAILURE() << "the view could not be made";
        return nullptr;
    }
    m_window.show(screen);
    pumpEvents();
    return screen;
}

bool ViewFixture::save(const QString &name)
{
    const QString folder = qEnvironmentVariable("VARNHOLD_SCREENSHOTS");
    // With no folder configured, saving is skipped and reported as success, so tests pass with
    // screenshots off.
    if (folder.isEmpty())
        return true;
    return m_driver.save(QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(name, m_options.suffix())));
}

QStringList ViewFixture::takeWarnings()
{
    // Engine warnings are moved out first. Log lines that look like QML output are added only when
    // not already present, and the log is then cleared so nothing is reported twice.
    QStringList found = std::exchange(m_warnings, {});
    for (const QString &line : m_log.warnings()) {
        if (isQmlWarning(line) && !found.contains(line))
            found.append(line);
    }
    m_log.clear();
    return found;
}
