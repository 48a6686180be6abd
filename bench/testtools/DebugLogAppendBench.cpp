// Times what one recorded event costs the diagnostic panel once the log is full: 1,000 events
// appended to a 5,000-event log (each dropping the oldest) while the panel shows it, from the
// record to the list laid out again (frames apart), per event; beside one full reset of the panel's model to
// the whole log, which a panel taking the whole list on every change would pay per event.
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQmlEngine>
#include <QQuickItem>
#include <cstdio>

#include "app/scenes/testtools/DebugEventListModel.h"
#include "app/screen/ScreenLoader.h"
#include "app/screen/ScreenWindow.h"
#include "bench/support/BenchTiming.h"
#include "foundation/clock/Clock.h"
#include "core/diagnostics/VPNDebugLogger.h"

namespace {
constexpr int appends = 1000;
constexpr int resets = 20;

QString messageOf(int number)
{
    return QStringLiteral("📤 Connect request %1 to https://gw.example/v1/connect\n  city: BER").arg(number);
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // the logger's console line per event would swamp what is measured
    QLoggingCategory::setFilterRules(QStringLiteral("varnhold.diagnostics.info=false"));
    VPNDebugLogger logger(Clock::system());
    int recorded = 0;
    // Records one event and delivers the logger's queued append alone: frames are left out, as
    // the window draws at most one per screen refresh whatever the events in between.
    const auto record = [&] {
        logger.addEvent(DebugEvent::EventType::connectRequest, messageOf(++recorded), 0.25);
        QCoreApplication::sendPostedEvents(&logger, QEvent::MetaCall);
    };
    for (int i = 0; i < VPNDebugLogger::maximumEvents; ++i)
        record();

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    ScreenLoader loader(engine);
    DebugEventListModel model(logger);
    ScreenWindow window({450, 350});
    QQuickItem *panel = loader.load(QStringLiteral("scenes/testtools/DebugInfoView.qml"),
                                    ViewProperties().with(QStringLiteral("isVisible"), true)
                                        .with(QStringLiteral("events"), &model));
    if (!panel) {
        std::fprintf(stderr, "the panel could not be made\n");
        return 1;
    }
    window.show(panel);
    auto *list = panel->findChild<QQuickItem *>(QStringLiteral("debugEvents"));
    const auto layOut = [&] { QMetaObject::invokeMethod(list, "forceLayout"); };
    ScreenWindow::grab(window.window());  // settled, with the rows drawn once

    const double perAppend = millisecondsOf([&] {
        for (int i = 0; i < appends; ++i) {
            record();
            layOut();
        }
    }) / appends;
    if (model.count() != VPNDebugLogger::maximumEvents) {
        std::fprintf(stderr, "the panel holds %d rows\n", model.count());
        return 1;
    }
    QList<double> perReset;
    for (int i = 0; i < resets; ++i) {
        perReset.append(millisecondsOf([&] {
            model.setShown(false);
            model.setShown(true);
            layOut();
        }));
    }
    std::printf("450x350 panel over a log of %d events, %d appends; one whole-list reset: %.3f ms\n",
                VPNDebugLogger::maximumEvents, appends, median(perReset));
    std::printf("debug log append ms: %.3f (budget 0.2)\n", perAppend);
    delete panel;
    return 0;
}
