#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>

#include "app/menubar/SystemTrayStatusItem.h"
#include "app/screen/QmlModules.h"
#include "app/shell/RuntimeFolder.h"
#include "app/shell/SingleInstance.h"
#include "app/shell/TerminationSignals.h"
#include "app/shell/VarnholdApplication.h"
#include "app/shell/WindowScreenshot.h"
#include "foundation/clock/Clock.h"
#include "platform/display/RendererChoice.h"
#include "platform/display/X11ConnectionLoss.h"

namespace {
// What a launch hands a running client, and when it ends that launch: status 3 means none runs.
constexpr int kNoneRunning = 3;

struct CommandLine
{
    QCommandLineParser parser;
    QCommandLineOption screenshot{QStringLiteral("screenshot"),
                                  QStringLiteral("Save the main window to a PNG once it has settled, then quit."),
                                  QStringLiteral("png")};
    QCommandLineOption handOverOnly{QStringLiteral("hand-over-only"),
                                    QStringLiteral("Only hand this launch to the running client; exit with status 3 "
                                                   "when none runs, or when the launch is the client's own to read "
                                                   "(its help, an option only Qt knows).")};

    CommandLine()
    {
        parser.addHelpOption();
        parser.addOption(screenshot);
        parser.addOption(handOverOnly);
        parser.addPositionalArgument(QStringLiteral("urls"), QStringLiteral("varnhold:// URLs to open."),
                                     QStringLiteral("[urls...]"));
    }

    // The URLs this launch was given, and the desktop's activation token for the window it raises.
    std::optional<InstanceMessage> launchMessage(const QByteArray &activationToken) const
    {
        InstanceMessage message;
        for (const QString &argument : parser.positionalArguments())
            message.urls.append(QUrl(argument, QUrl::StrictMode));
        message.activationToken = activationToken;
        return SingleInstance::acceptable(std::move(message));
    }
};

QStringList argumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments.append(QString::fromLocal8Bit(argv[index]));
    return arguments;
}

// The exit status of a launch that handed itself to the running client, or tried to.
int handedOverStatus(SingleInstance::HandOver outcome)
{
    if (outcome == SingleInstance::HandOver::HandedOver)
        return 0;
    qWarning("the running instance did not take this launch's request");
    return 1;
}

// The exit status of a launch that handed itself to the running client, or none when this one is to
// run. Before the application object: a later launch (the browser's sign-in callback, a second run)
// never reaches the display nor asks for a renderer. A command line that only Qt understands, and a
// request for help, wait for the application object, and for the check after it; a hand-over-only
// launch leaves them to the launch that runs the client.
std::optional<int> handOverBeforeStart(int argc, char *argv[], const QByteArray &activationToken)
{
    CommandLine early;
    if (early.parser.parse(argumentsOf(argc, argv)) && !early.parser.isSet(QStringLiteral("help"))) {
        const SingleInstance::HandOver outcome =
            SingleInstance::handOver(SingleInstance::defaultSocketPath(), early.launchMessage(activationToken));
        if (outcome != SingleInstance::HandOver::NoneRunning)
            return handedOverStatus(outcome);
    }
    return early.parser.isSet(early.handOverOnly) ? std::optional(kNoneRunning) : std::nullopt;
}
} // namespace

int main(int argc, char *argv[])
{
    // Name, organisation and version fix the settings and data paths: set them first.
    QApplication::setApplicationName(QStringLiteral("Varnhold"));
    QApplication::setOrganizationName(QStringLiteral("Varnhold"));
    QApplication::setApplicationVersion(QStringLiteral(VARNHOLD_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("varnhold"));
    // before anything asks Qt where the runtime folder is
    RuntimeFolder::provideForThisProcess();
    // taken before the platform plugin starts, which may use it up for a window of its own
    const QByteArray activationToken = qgetenv("XDG_ACTIVATION_TOKEN");
    if (const std::optional<int> handedOver = handOverBeforeStart(argc, argv, activationToken))
        return *handedOver;
    // asked while this process starts, answered before its first window
    RendererChoice::prepareForThisProcess(argc, argv);
    QApplication app(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/images/varnhold.svg")));
    QApplication::setQuitOnLastWindowClosed(false);  // closing the window leaves the application running
    const X11ConnectionLoss x11ConnectionLoss;
    // from here a SIGTERM waits for the event loop, which then quits cleanly
    TerminationSignals terminationSignals;

    CommandLine commandLine;
    commandLine.parser.process(app);
    const std::optional<InstanceMessage> message = commandLine.launchMessage(activationToken);
    // a client that started since the check above
    SingleInstance instance;
    if (!instance.listen())
        return handedOverStatus(SingleInstance::handOver(instance.socketPath(), message));
    if (commandLine.parser.isSet(commandLine.handOverOnly))
        return kNoneRunning;

    int exitCode = 0;
    {
        VarnholdApplication application(PlatformLayers::fromRunConfiguration(BundleInformation::current()),
                                        {Clock::system(), [] { return std::make_unique<SystemTrayStatusItem>(); }});
        MacOSVpnApp &shell = application.shell();

        application.takeLaunchesFrom(instance);
        QObject::connect(&app, &QCoreApplication::aboutToQuit, &shell,
                         [&shell] { shell.appDelegate().applicationWillTerminate(); });

        application.launch();
        if (commandLine.parser.isSet(commandLine.screenshot))
            saveWindowScreenshotAndQuit(*shell.window(), commandLine.parser.value(commandLine.screenshot));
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
