#include <QDir>
#include <QFile>
#include <QPoint>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

#include "tests/support/DisplayClientEnvironment.h"
#include "tests/support/Harness.h"
#include "tests/support/TestXServer.h"

using namespace Qt::StringLiterals;

// The real application under a private X server with a real tray host: its icon docks, also in
// a host that starts after it, and a click on the icon opens and closes the popover.
namespace {
QString output(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    process.waitForFinished(5000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

class TrayDocking : public testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        for (const QString &tool : {u"Xvfb"_s, u"trayer"_s, u"xdotool"_s, u"xwininfo"_s, u"xprop"_s}) {
            if (QStandardPaths::findExecutable(tool).isEmpty())
                GTEST_SKIP() << tool.toStdString() << " is not installed";
        }
        ASSERT_FALSE(xserver.display().isEmpty()) << "no display number free";
        ASSERT_TRUE(waitUntil([&] { return xserver.ready() || xserver.ended(); }, 10s));
        environment = displayClientEnvironment();
        environment.insert(u"DISPLAY"_s, xserver.display());
        prepareApplication();
        // on a busy machine the display Xvfb reports may not answer at once
        ASSERT_TRUE(waitUntil([&] { return tree().contains(u"(the root window)"_s); }, 10s))
            << "Xvfb's display never answered: " << xserver.errors().toStdString();
    }
    void TearDown() override
    {
        for (QProcess *process : {&application, &tray}) {
            process->terminate();
            if (!process->waitForFinished(5000))
                process->kill();
        }
    }

    // No service (a closed loopback port), no session bus, no tunnel, the test's own settings.
    void prepareApplication()
    {
        QFile runConfiguration(home.filePath(u"run-config.json"_s));
        ASSERT_TRUE(runConfiguration.open(QIODevice::WriteOnly));
        runConfiguration.write(R"({"API_GATEWAY_URL": "https://127.0.0.1:9", "WEBSOCKET_URL": "wss://127.0.0.1:9/ws",
                                  "REMOTE_CONFIG_URL": "https://127.0.0.1:9/remote-config",
                                  "CONNECTIVITY_PROBES": ["http://127.0.0.1:9", "http://127.0.0.1:9", "http://127.0.0.1:9"],
                                  "SYSTEM_VPN_BACKEND": "simulated"})");
        QDir(home.path()).mkdir(u"runtime"_s);
        QFile::setPermissions(home.filePath(u"runtime"_s), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        environment.insert(u"XDG_RUNTIME_DIR"_s, home.filePath(u"runtime"_s));
        environment.insert(u"HOME"_s, home.path());
        for (const QString &folder : {u"XDG_CONFIG_HOME"_s, u"XDG_DATA_HOME"_s, u"XDG_CACHE_HOME"_s})
            environment.insert(folder, home.filePath(folder.toLower()));
        environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, u"unix:path="_s + home.filePath(u"no-bus"_s));
        environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
        environment.insert(u"VARNHOLD_RUN_CONFIG"_s, runConfiguration.fileName());
    }

    void start(QProcess &process, const QString &program, const QStringList &arguments = {})
    {
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        ASSERT_TRUE(process.waitForStarted(5000));
    }
    void startTray()
    {
        // trayer can give up on a display still settling on a busy machine: start it again until
        // its panel is there
        for (int attempt = 0; attempt < 3; ++attempt) {
            start(tray, u"trayer"_s, {u"--edge"_s, u"top"_s, u"--align"_s, u"right"_s, u"--widthtype"_s, u"request"_s});
            if (waitUntil([&] { return tree().contains(uR"(("panel" "trayer"))"_s); }, 5s))
                return;
            tray.kill();
            tray.waitForFinished(2000);
        }
        FAIL() << "trayer showed no panel: " << tree().toStdString();
    }

    QString tree() const { return output(u"xwininfo"_s, {u"-root"_s, u"-tree"_s}, environment); }
    // What the application has written so far: its file goes with the test's folder.
    QByteArray applicationOutput() const
    {
        QFile log(home.filePath(u"application.log"_s));
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    }
    // What the application said, and how it ended if it has, for a failure to show.
    std::string applicationLog() const
    {
        std::string said = applicationOutput().toStdString();
        if (application.state() == QProcess::NotRunning)
            said += "\n(the application ended: " + application.errorString().toStdString() + ", exit code " +
                    std::to_string(application.exitCode()) + ")";
        return said;
    }
    // The popover's opens ('o') and closes ('c') in the order the application recorded them.
    QString popoverEvents() const
    {
        QString events;
        for (const QByteArray &line : applicationOutput().split('\n')) {
            if (line.contains("Menu status bar OPENED"))
                events += u'o';
            else if (line.contains("Menu status bar CLOSED"))
                events += u'c';
        }
        return events;
    }
    // The window of ours of `size`, or none.
    std::optional<QString> window(const QString &size) const
    {
        const QRegularExpression line(uR"((0x[0-9a-f]+) "Varnhold": \("varnhold" "Varnhold"\)\s+)"_s + size);
        const QRegularExpressionMatch found = line.match(tree());
        return found.hasMatch() ? std::optional(found.captured(1)) : std::nullopt;
    }
    // Where our icon sits once docked and shown in the tray's panel, in root coordinates.
    std::optional<QPoint> dockedIcon() const
    {
        const QString all = tree();
        const qsizetype panel = all.indexOf(uR"(("panel" "trayer"))"_s);
        if (panel < 0)
            return std::nullopt;
        // the panel's own subtree: up to the next window at the root's level
        const QString children = all.mid(panel, all.indexOf(u"\n     0x"_s, panel) - panel);
        static const QRegularExpression icon(
            uR"((0x[0-9a-f]+) "Varnhold": \("varnhold" "Varnhold"\)\s+(\d+)x(\d+)\S*\s+\+(-?\d+)\+(-?\d+))"_s);
        const QRegularExpressionMatch found = icon.match(children);
        if (!found.hasMatch() || !isViewable(found.captured(1)))
            return std::nullopt;
        return QPoint(found.captured(4).toInt() + found.captured(2).toInt() / 2,
                      found.captured(5).toInt() + found.captured(3).toInt() / 2);
    }
    bool isViewable(const QString &id) const
    {
        return output(u"xwininfo"_s, {u"-id"_s, id}, environment).contains(u"IsViewable"_s);
    }
    void click(QPoint at) const
    {
        output(u"xdotool"_s, {u"mousemove"_s, QString::number(at.x()), QString::number(at.y()), u"click"_s, u"1"_s},
               environment);
    }

    QTemporaryDir home;
    QProcessEnvironment environment;
    TestXServer xserver;
    QProcess tray;
    QProcess application;
};
} // namespace

TEST_P(TrayDocking, TheIconDocksAndAClickOpensAndClosesThePopover)
{
    const bool hostFirst = GetParam();
    if (hostFirst)
        startTray();
    // a file, not a pipe: a full pipe would stop the application while the test runs the X tools
    application.setProcessChannelMode(QProcess::MergedChannels);
    application.setStandardOutputFile(home.filePath(u"application.log"_s));
    start(application, QStringLiteral(VARNHOLD_APP_PATH));
    ASSERT_TRUE(waitUntil([&] { return window(u"768x689"_s).has_value(); }, 15s)) << applicationLog();
    // before its first window it chose how to draw on this display, and said so once
    EXPECT_EQ(applicationOutput().count("drawing with "), 1) << applicationLog();
    if (!hostFirst) {
        ASSERT_TRUE(waitUntil([&] { return applicationOutput().contains("Could not configure menu status bar"); }, 15s))
            << applicationLog();  // the set-up found no host
        startTray();
    }
    std::optional<QPoint> icon;
    ASSERT_TRUE(waitUntil([&] { return (icon = dockedIcon()).has_value(); }, 15s)) << tree().toStdString();

    // A click can miss while the tray lays its icons out again after embedding one: click where
    // the icon is now, and again only once the application has recorded no open or close for a
    // while, so that a slow click is not doubled into an open and a close.
    std::optional<QString> popover;
    const auto opened = [&] { return (popover = window(u"246x721"_s)) && isViewable(*popover); };
    for (int attempt = 0; attempt < 5; ++attempt) {
        const QString before = popoverEvents();
        if (before.endsWith(u'o'))
            break;
        if ((icon = dockedIcon()))
            click(*icon);
        waitUntil([&] { return popoverEvents().size() > before.size(); }, 5s);
    }
    ASSERT_TRUE(popoverEvents().endsWith(u'o')) << tree().toStdString() << applicationLog();
    ASSERT_TRUE(waitUntil(opened, 10s)) << tree().toStdString() << applicationLog();
    const QString popoverStates = output(u"xprop"_s, {u"-id"_s, *popover, u"_NET_WM_STATE"_s}, environment);
    EXPECT_TRUE(popoverStates.contains(u"_NET_WM_STATE_SKIP_TASKBAR"_s)) << popoverStates.toStdString();

    ASSERT_TRUE((icon = dockedIcon()));
    click(*icon);
    EXPECT_TRUE(waitUntil([&] { return !isViewable(*popover); }, 10s)) << applicationLog();
    // the application records a close after the window has gone
    EXPECT_TRUE(waitUntil([&] { return popoverEvents().endsWith(u'c'); }, 10s)) << applicationLog();
}

INSTANTIATE_TEST_SUITE_P(Application, TrayDocking, testing::Values(true, false),
                         [](const auto &info) { return info.param ? "hostFirst" : "hostLater"; });
