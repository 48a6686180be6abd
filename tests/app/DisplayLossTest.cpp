#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <memory>
#include <sys/resource.h>

#include "tests/core/wiring/WiringFixture.h"
#include "tests/support/DisplayClientEnvironment.h"
#include "tests/support/TestXServer.h"

using namespace Qt::StringLiterals;

namespace {
// One client on a private X server of its own, against the local service, in its own folders.
class ClientOnItsOwnDisplay
{
public:
    ClientOnItsOwnDisplay(const QString &folder, const QString &runConfiguration) : m_folder(folder)
    {
        QDir(folder).mkpath(u"runtime"_s);
        QFile::setPermissions(runtime(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_environment = displayClientEnvironment();
        m_environment.insert(u"XDG_RUNTIME_DIR"_s, runtime());
        m_environment.insert(u"HOME"_s, folder);
        for (const QString &home : {u"XDG_CONFIG_HOME"_s, u"XDG_DATA_HOME"_s, u"XDG_CACHE_HOME"_s})
            m_environment.insert(home, QDir(folder).filePath(home.toLower()));
        m_environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, u"unix:path="_s + QDir(folder).filePath(u"no-bus"_s));
        m_environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
        m_environment.insert(u"VARNHOLD_RUN_CONFIG"_s, runConfiguration);
        m_environment.insert(u"DISPLAY"_s, m_xserver.display());
    }
    ~ClientOnItsOwnDisplay()
    {
        m_client.kill();
        m_client.waitForFinished(5000);
    }

    // Once its display answers: the client on it, without a core file when it crashes.
    bool startClient()
    {
        if (!m_xserver.ready() || windowTree().isEmpty())
            return false;  // on a busy machine the display may not answer at once
        m_client.setProcessEnvironment(m_environment);
        m_client.setProcessChannelMode(QProcess::MergedChannels);
        m_client.setStandardOutputFile(QDir(m_folder).filePath(u"client.log"_s));
        m_client.setChildProcessModifier([] {
            const rlimit none{0, 0};
            setrlimit(RLIMIT_CORE, &none);
        });
        m_client.start(QStringLiteral(VARNHOLD_APP_PATH));
        return true;
    }
    // The main window is mapped on the display.
    bool windowShown() const { return windowTree().contains(R"("Varnhold": ("varnhold" "Varnhold")  768x689)"); }
    // Its first two requests, the locations and the gateways, have had their answers.
    bool answered() const { return readLog().count("Network Response (200)") >= 2; }
    // Xvfb ends and its clients' connections with it; its socket and lock go too.
    void killDisplay() { m_xserver.terminate(); }
    bool clientEnded() const { return m_client.state() == QProcess::NotRunning; }
    bool crashed() const { return m_client.exitStatus() == QProcess::CrashExit; }
    // A sanitized client ends with the same status after a memory error or undefined behaviour as
    // after its display went: only its report tells them apart.
    bool reportedSanitizerError() const
    {
        const QByteArray said = readLog();
        return said.contains("ERROR: AddressSanitizer") || said.contains(": runtime error: ");
    }
    std::string log() const { return readLog().toStdString(); }

private:
    QByteArray windowTree() const
    {
        QProcess tree;
        tree.setProcessEnvironment(m_environment);
        tree.start(u"xwininfo"_s, {u"-root"_s, u"-tree"_s});
        tree.waitForFinished(5000);
        return tree.readAllStandardOutput();
    }
    QByteArray readLog() const
    {
        QFile file(QDir(m_folder).filePath(u"client.log"_s));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString runtime() const { return QDir(m_folder).filePath(u"runtime"_s); }

    QString m_folder;
    QProcessEnvironment m_environment;
    TestXServer m_xserver;
    QProcess m_client;
};

class DisplayLoss : public WiringFixture
{
protected:
    void SetUp() override
    {
        for (const QString &tool : {u"Xvfb"_s, u"xwininfo"_s}) {
            if (QStandardPaths::findExecutable(tool).isEmpty())
                GTEST_SKIP() << tool.toStdString() << " is not installed";
        }
        WiringFixture::SetUp();
        QFile configuration(home.filePath(u"run-config.json"_s));
        ASSERT_TRUE(configuration.open(QIODevice::WriteOnly));
        configuration.write(QJsonDocument(runConfigurationValues()).toJson());
        runConfiguration = configuration.fileName();
    }

    QString runConfiguration;
};
} // namespace

// The X server goes away under the running client: it ends on its own, never by a signal.
TEST_F(DisplayLoss, TheClientEndsWithoutACrashWhenItsDisplayGoes)
{
    constexpr int kRuns = 20;
    constexpr int kAtOnce = 5;
    for (int round = 0; round < kRuns / kAtOnce; ++round) {
        std::vector<std::unique_ptr<ClientOnItsOwnDisplay>> clients;
        for (int i = 0; i < kAtOnce; ++i)
            clients.push_back(std::make_unique<ClientOnItsOwnDisplay>(home.filePath(u"client-%1"_s.arg(round * kAtOnce + i)),
                                                                      runConfiguration));
        for (int i = 0; i < kAtOnce; ++i) {
            auto &client = clients[i];
            ASSERT_TRUE(waitUntil([&] { return client->startClient(); }, 10s)) << "Xvfb told no display";
            // the map then draws the locations the local service answered with: its busiest moment
            ASSERT_TRUE(waitUntil([&] { return (client->windowShown() && client->answered()) || client->clientEnded(); }, 20s))
                << "the main window never showed the service's answers: " << client->log();
            ASSERT_FALSE(client->clientEnded()) << "the client ended before its display went: " << client->log();
            client->killDisplay();
        }
        for (auto &client : clients) {
            ASSERT_TRUE(waitUntil([&] { return client->clientEnded(); }, 20s)) << "the client outlived its display";
            EXPECT_FALSE(client->crashed()) << "the client crashed when its display went: " << client->log();
            EXPECT_FALSE(client->reportedSanitizerError()) << client->log();
        }
    }
}
