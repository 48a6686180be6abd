#include "tests/support/view/ViewFixture.h"

#include <QDir>
#include <QQuickItem>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "app/screen/QmlModules.h"
#include "resources/assets/Palette.h"
#include "tests/support/FindItem.h"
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
} // namespace

QString ViewOptions::suffix() const
{
    return QStringLiteral("%1-%2").arg(arabic ? u"ar" : u"en", dark ? u"dark" : u"light");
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
    Palette::application().setDark(options.dark);
    m_window.setMirrored(options.arabic);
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

QQuickItem *ViewFixture::item(const QString &objectName) const
{
    // popups live under the window's overlay, beside the screen
    return findItem(m_window.screen() ? const_cast<ScreenWindow &>(m_window).window().contentItem() : nullptr,
                    objectName);
}

std::optional<QPoint> ViewFixture::centreOf(const QString &objectName, const char *action)
{
    QQuickItem *target = item(objectName);
    if (!target || !target->isVisible()) {
        ADD_FAILURE() << "cannot " << action << ' ' << objectName.toStdString() << ": "
                      << (target ? "not visible" : "no such item");
        return std::nullopt;
    }
    return target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
}

bool ViewFixture::click(const QString &objectName)
{
    const std::optional<QPoint> at = centreOf(objectName, "click");
    if (!at)
        return false;
    QTest::mouseClick(&window(), Qt::LeftButton, {}, *at);
    pumpEvents();
    return true;
}

bool ViewFixture::hover(const QString &objectName)
{
    const std::optional<QPoint> at = centreOf(objectName, "hover");
    if (!at)
        return false;
    QTest::mouseMove(&window(), *at);
    pumpEvents();
    return true;
}

bool ViewFixture::wheel(const QString &objectName, QPoint angleDelta)
{
    const std::optional<QPoint> at = centreOf(objectName, "wheel over");
    if (!at)
        return false;
    QWheelEvent event(*at, window().mapToGlobal(*at), {}, angleDelta, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&window(), &event);
    pumpEvents();
    return true;
}

void ViewFixture::type(const QString &text)
{
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, &window(), Qt::Key_unknown, QString(character), Qt::NoModifier);
    pumpEvents();
}

bool ViewFixture::save(const QString &name)
{
    const QString folder = qEnvironmentVariable("VARNHOLD_SCREENSHOTS");
    if (folder.isEmpty())
        return true;
    return ScreenWindow::save(window(), QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(name, m_options.suffix())));
}

QStringList ViewFixture::takeWarnings()
{
    QStringList found = std::exchange(m_warnings, {});
    for (const QString &line : m_log.warnings()) {
        if (isQmlWarning(line) && !found.contains(line))
            found.append(line);
    }
    m_log.clear();
    return found;
}
