#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include "app/shell/SingleInstance.h"
#include "core/json/JsonReader.h"
#include "tests/support/Harness.h"

using namespace Qt::StringLiterals;

struct SchemeCase
{
    const char *name;
    QStringList given;
    std::optional<QStringList> passedOn;  // none: the message is dropped
};

class OwnScheme : public testing::TestWithParam<SchemeCase>
{};

TEST_P(OwnScheme, OnlyTheApplicationsUrlsArePassedOn)
{
    InstanceMessage message;
    for (const QString &url : GetParam().given)
        message.urls.append(QUrl(url));
    const std::optional<InstanceMessage> accepted = SingleInstance::acceptable(message);
    ASSERT_EQ(accepted.has_value(), GetParam().passedOn.has_value());
    if (!accepted)
        return;
    QStringList urls;
    for (const QUrl &url : accepted->urls)
        urls.append(url.toString());
    EXPECT_EQ(urls, *GetParam().passedOn);
}

INSTANTIATE_TEST_SUITE_P(
    SingleInstance, OwnScheme,
    testing::Values(SchemeCase{"reopen", {}, QStringList{}},
                    SchemeCase{"own", {u"varnhold://auth?status=done"_s}, QStringList{u"varnhold://auth?status=done"_s}},
                    SchemeCase{"upperCase", {u"VARNHOLD://auth"_s}, QStringList{u"varnhold://auth"_s}},
                    SchemeCase{"mixed",
                               {u"file:///etc/passwd"_s, u"varnhold://auth"_s, u"https://auth"_s},
                               QStringList{u"varnhold://auth"_s}},
                    SchemeCase{"foreignOnly", {u"https://auth?status=done"_s, u"javascript:alert(1)"_s}, std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(InstanceMessage, SurvivesTheSocketAndRejectsAnythingElse)
{
    const InstanceMessage message{{QUrl(u"varnhold://auth?status=done&exchange_token=a%20b"_s)}, "token-1"};
    EXPECT_EQ(InstanceMessage::decode(message.encode()), message);
    EXPECT_THROW(InstanceMessage::decode("not json"), DecodingError);
    EXPECT_THROW(InstanceMessage::decode(R"({"urls":"varnhold://auth"})"), DecodingError);
}

// A launch from a bare shell: no session's runtime folder, and a display nobody serves, which a
// launch that only hands over must never reach.
class BareLaunch : public testing::Test
{
protected:
    static constexpr QFileDevice::Permissions kOwnerOnly{QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                         QFileDevice::ExeOwner | QFileDevice::ReadUser |
                                                         QFileDevice::WriteUser | QFileDevice::ExeUser};

    BareLaunch()
    {
        environment.remove(u"XDG_RUNTIME_DIR"_s);
        environment.insert(u"TMPDIR"_s, temporary.path());
        environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
        environment.insert(u"DISPLAY"_s, u":65000"_s);
    }

    // The exit code of the client launched with `arguments`, once it ended.
    int launch(const QStringList &arguments)
    {
        QProcess client;
        client.setProcessEnvironment(environment);
        client.start(QStringLiteral(VARNHOLD_APP_PATH), arguments);
        EXPECT_TRUE(waitUntil([&] { return client.state() == QProcess::NotRunning; }, 10s));
        EXPECT_EQ(client.exitStatus(), QProcess::NormalExit);
        said = client.readAllStandardError();
        return client.exitCode();
    }

    // A client listening in the folder Qt falls back to; what launches hand it lands in `received`.
    std::unique_ptr<SingleInstance> runningClient()
    {
        EXPECT_TRUE(QDir().mkpath(runtime));
        EXPECT_TRUE(QFile::setPermissions(runtime, kOwnerOnly));
        auto running = std::make_unique<SingleInstance>(runtime + u"/varnhold.socket"_s);
        EXPECT_TRUE(running->listen());
        QObject::connect(running.get(), &SingleInstance::messageReceived,
                         [this](const InstanceMessage &message) { received.append(message); });
        return running;
    }

    QTemporaryDir temporary;
    // Qt's fallback: runtime-<user> in the temporary folder
    QString runtime = temporary.filePath(u"runtime-"_s + QString::fromLocal8Bit(getpwuid(geteuid())->pw_name));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QByteArray said;
    QList<InstanceMessage> received;
};

TEST_F(BareLaunch, AHandOverOnlyLaunchEndsWithoutAClientInTheFolderQtFallsBackTo)
{
    EXPECT_EQ(launch({u"--hand-over-only"_s}), 3);
    EXPECT_EQ(said, QByteArray());  // not Qt's word on a missing runtime folder either
    EXPECT_EQ(QFileInfo(runtime).permissions(), kOwnerOnly);
    EXPECT_FALSE(QFile::exists(runtime + u"/varnhold.socket"_s));
}

TEST_F(BareLaunch, ALaunchWhileAClientRunsHandsItsUrlOverAndEnds)
{
    const std::unique_ptr<SingleInstance> running = runningClient();

    environment.insert(u"XDG_ACTIVATION_TOKEN"_s, u"token-7"_s);
    EXPECT_EQ(launch({u"--hand-over-only"_s, u"varnhold://auth?status=done"_s}), 0);
    EXPECT_EQ(said, QByteArray());
    EXPECT_EQ(launch({}), 0);
    ASSERT_TRUE(waitUntil([&] { return received.size() == 2; }));
    EXPECT_EQ(received[0], (InstanceMessage{{QUrl(u"varnhold://auth?status=done"_s)}, "token-7"}));
    EXPECT_EQ(received[1].urls, QList<QUrl>());
}

// The run command hands its whole command line over: what only the client reads (its help, an option
// only Qt knows) is not handed, nor does it reach the display; the launch that runs the client reads it.
TEST_F(BareLaunch, AHandOverOnlyLaunchLeavesTheClientsOwnOptionsToTheLaunchThatRunsIt)
{
    const std::unique_ptr<SingleInstance> running = runningClient();

    for (const QString &option : {u"--help"_s, u"-reverse"_s}) {
        SCOPED_TRACE(option.toStdString());
        EXPECT_EQ(launch({u"--hand-over-only"_s, option, u"varnhold://auth?status=done"_s}), 3);
        EXPECT_EQ(said, QByteArray());
    }
    EXPECT_EQ(launch({u"--hand-over-only"_s}), 0);
    ASSERT_TRUE(waitUntil([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received, QList<InstanceMessage>{InstanceMessage{}});
}
