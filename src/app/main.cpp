#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>

#include "app/menubar/SystemTrayStatusItem.h"
#include "app/screen/QmlModules.h"
#include "app/shell/SingleInstance.h"
#include "app/shell/TerminationSignals.h"
#include "app/shell/VarnholdApplication.h"
#include "app/shell/WindowScreenshot.h"
#include "foundation/clock/Clock.h"
#include "platform/display/RendererChoice.h"
#include "platform/display/X11ConnectionLoss.h"

namespace {
// The URLs this launch was given and the desktop's activation token for the window it raises.
InstanceMessage launchMessage(const QStringList &arguments, QByteArray activationToken)
{
    InstanceMessage message;
    for (const QString &argument : arguments)
        message.urls.append(QUrl(argument, QUrl::StrictMode));
    message.activationToken = std::move(activationToken);
    return message;
}
} // namespace

int main(int argc, char *argv[])
{
    // Name, organisation and version fix the settings and data paths: set them first.
    QApplication::setApplicationName(QStringLiteral("Varnhold"));
    QApplication::setOrganizationName(QStringLiteral("Varnhold"));
    QApplication::setApplicationVersion(QStringLiteral(VARNHOLD_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("varnhold"));
    // taken before the platform plugin starts, which may use it up for a window of its own
    QByteArray activationToken = qgetenv("XDG_ACTIVATION_TOKEN");
    // asked while this process starts, answered before its first window
    RendererChoice::prepareForThisProcess(argc, argv);
    QApplication app(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/images/varnhold.svg")));
    QApplication::setQuitOnLastWindowClosed(false);  // closing the window leaves the application running
    const X11ConnectionLoss x11ConnectionLoss;
    // from here a SIGTERM waits for the event loop, which then quits cleanly
    TerminationSignals terminationSignals;

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Save the main window to a PNG once it has settled, then quit."),
                                        QStringLiteral("png"));
    parser.addOption(screenshot);
    parser.addPositionalArgument(QStringLiteral("urls"), QStringLiteral("varnhold:// URLs to open."), QStringLiteral("[urls...]"));
    parser.process(app);

    const std::optional<InstanceMessage> message =
        SingleInstance::acceptable(launchMessage(parser.positionalArguments(), std::move(activationToken)));
    SingleInstance instance;
    if (!instance.listen()) {
        if (message && !instance.sendToRunningInstance(*message)) {
            qWarning("the running instance did not take this launch's request");
            return 1;
        }
        return 0;
    }

    int exitCode = 0;
    {
        VarnholdApplication application(PlatformLayers::fromRunConfiguration(BundleInformation::current()),
                                        {Clock::system(), [] { return std::make_unique<SystemTrayStatusItem>(); }});
        MacOSVpnApp &shell = application.shell();

        application.takeLaunchesFrom(instance);
        QObject::connect(&app, &QCoreApplication::aboutToQuit, &shell,
                         [&shell] { shell.appDelegate().applicationWillTerminate(); });

        application.launch();
        if (parser.isSet(screenshot))
            saveWindowScreenshotAndQuit(*shell.window(), parser.value(screenshot));
        if (message && !message->urls.isEmpty())
            QMetaObject::invokeMethod(&shell, [&shell, urls = message->urls] { shell.appDelegate().applicationOpenUrls(urls); },
                                      Qt::QueuedConnection);
        exitCode = app.exec();
    }
    // the tasks that were waiting on what the application owned end on this turn instead of
    // staying suspended
    QCoreApplication::sendPostedEvents();
    return exitCode;
}
