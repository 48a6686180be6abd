#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

#include "Harness.h"
#include "platform/display/RendererChoice.h"

namespace {
// What a test left queued (zero-delay timers, deferred deletions) runs before the next test,
// against objects that are gone by then: it has to notice that and end, not linger or crash.
class DrainAfterEachTest final : public testing::EmptyTestEventListener
{
    void OnTestEnd(const testing::TestInfo &) override
    {
        // a few turns: what ran on the first may queue more for the next
        for (int turn = 0; turn < 5; ++turn) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
};
} // namespace

int main(int argc, char *argv[])
{
    // Discovery and direct runs get no ctest ENVIRONMENT: choose the platform here.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Beside its one screen the offscreen platform gets another, far off it, of twice the pixels a
    // point, where a view test draws as on a high-density display; the first stays as it was.
    if (qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("offscreen"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" VARNHOLD_OFFSCREEN_SCREENS);
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = QDir::tempPath() + QStringLiteral("/varnhold-test-runtime-%1").arg(getuid());
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
    }
    testing::InitGoogleTest(&argc, argv);
    // a client on a display draws with the renderer the executable would choose
    RendererChoice::prepareForThisProcess(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VarnholdTests"));
    QApplication::setOrganizationName(QStringLiteral("Varnhold"));
    testing::UnitTest::GetInstance()->listeners().Append(new DrainAfterEachTest);
    return RUN_ALL_TESTS();
}
