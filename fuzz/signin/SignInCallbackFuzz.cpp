// The road of a sign-in callback that a later launch hands over: the running instance's socket,
// the delegate's walk over the URLs and the auth service, up to the token exchange it sends to the
// local service (in this process, on loopback) or refuses. An input that starts with "{" is the
// socket's message as it stands; any other input is a later launch's arguments, one per line.
// Each input must end within the loop's deadline, the walk must stop at the first URL taken, and no URL
// may lead to more than one exchange.
#include <QGuiApplication>
#include <QLocalSocket>
#include <QSettings>
#include <QSslCertificate>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "app/shell/AppDelegateBridge.h"
#include "app/shell/SingleInstance.h"
#include "app/shell/services/ShellAuthServiceProtocol.h"
#include "core/api/clients/auth/AuthAPIService.h"
#include "core/api/session/APISession.h"
#include "core/auth/AuthRepository.h"
#include "core/auth/AuthService.h"
#include "core/auth/TokenRepository.h"
#include "core/container/AppContext.h"
#include "core/container/RefreshCallbacks.h"
#include "core/device/DeviceService.h"
#include "core/diagnostics/VPNDebugLogger.h"
#include "core/interceptor/AuthenticationInterceptor.h"
#include "core/settings/UserDefaultsStorage.h"
#include "core/tokens/JWTService.h"
#include "core/tokens/KeyChainStorage.h"
#include "core/tokens/TokenFileStorage.h"
#include "fuzz/support/EventLoop.h"
#include "platform/power/SystemSleepMonitorProtocol.h"
#include "platform/secretstore/InMemorySecretStore.h"
#include "tests/core/interceptor/SwitchingGatewayService.h"
#include "tests/support/doubles/FakeRemoteNotificationRegistrar.h"
#include "tests/support/doubles/FakeUrlOpener.h"
#include "tests/support/doubles/RecordingTokenRefreshScheduler.h"
#include "tests/support/doubles/RecordingVPNConnectionService.h"
#include "tests/support/doubles/RecordingWebSocketService.h"
#include "tests/support/ManualClock.h"
#include "tools/servicesim/core/ServiceSim.h"
#include "tools/servicesim/modules/Modules.h"
#include "tools/servicesim/modules/SimTokens.h"

namespace {

// The one code the local service exchanges, issued afresh for every input, so that the seeds
// reach a taken callback too.
const QString kIssuedCode = QStringLiteral("fuzz-sign-in-code");
const QString kTokenPath = QStringLiteral("/v1/token");

// The shell's view of the auth service, counting the callbacks it hands on and what they gave.
class CountingShellAuth final : public ShellAuthServiceProtocol
{
public:
    explicit CountingShellAuth(AuthService &auth) : m_auth(auth) {}
    bool isAuthorized() const override { return m_auth.isAuthorized(); }
    void syncTokens() override { m_auth.syncTokens(); }
    QCoro::Task<bool> handleAuthCallback(QUrl url) override
    {
        ++started;
        bool accepted = false;
        try {
            accepted = co_await m_auth.handleAuthCallback(std::move(url));
        } catch (...) {
            ++ended;
            throw;
        }
        ++ended;
        taken += accepted ? 1 : 0;
        if (accepted)
            startedWhenTaken = started;
        co_return accepted;
    }

    void startInput() { started = ended = taken = startedWhenTaken = 0; }

    int started = 0;
    int ended = 0;
    int taken = 0;
    int startedWhenTaken = 0;

private:
    AuthService &m_auth;
};

class NoSleep final : public SystemSleepMonitorProtocol
{};

// The running instance's connections: each one it accepts becomes its child until it is done with it.
class Connections final : public QObject
{
public:
    explicit Connections(QObject &instance) { instance.installEventFilter(this); }
    void expectOne() { ++m_expected; }
    // Every connection expected has come and gone.
    bool settled() const { return m_added >= m_expected && m_added == m_removed; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        m_added += event->type() == QEvent::ChildAdded ? 1 : 0;
        m_removed += event->type() == QEvent::ChildRemoved ? 1 : 0;
        return false;
    }

private:
    int m_expected = 0;
    int m_added = 0;
    int m_removed = 0;
};

// The running instance and the client's sign-in stack as the application wires them, over the
// local service. Built once; every input starts signed out.
class SignInRoad
{
public:
    SignInRoad()
    {
        ServiceSim::Options options;
        options.certificateDirectory = QStringLiteral(VARNHOLD_TEST_CA_DIR);
        sim = std::make_unique<ServiceSim>(options);
        installModules(*sim);
        if (!sim->start())
            std::abort();
        gateways.listed = {sim->gatewayUrl(0).toString(), sim->gatewayUrl(1).toString()};
        gateways.current = gateways.listed.first();
        gateways.defaultURL = sim->gatewayUrl(2).toString();

        if (!FuzzEventLoop::runUntil(device.saveDeviceID(), &clock))
            std::abort();
        interceptor = std::make_shared<AuthenticationInterceptor>(
            keychain, device, [] { return std::nullopt; }, 3, std::chrono::milliseconds(500), clock);
        tokenAPI = std::make_unique<TokenAPIService>(session(), gateways);
        authAPI = std::make_unique<AuthAPIService>(session(), gateways);
        tokenRepository = std::make_unique<TokenRepository>(*tokenAPI, keychain, backup);
        authRepository = std::make_unique<AuthRepository>(*authAPI, keychain, backup);
        auth = std::make_shared<AuthService>(*authRepository, *tokenRepository, settings, socket, jwt, keychain, backup,
                                             vpn, browser, logger);
        auth->setTokenRefreshScheduler(&scheduler);
        auth->setAuthInterceptor(interceptor.get());
        interceptor->setTokenRepository(tokenRepository.get());
        interceptor->setTokenFileStorage(&backup);
        interceptor->setGatewayService(&gateways);
        const AuthenticationInterceptor::LogoutHandoff logout = logoutAfterRefusedRefresh(auth);
        interceptor->setOnRefreshTokenFailed([this, logout]() -> QCoro::Task<> {
            ++handoffsStarted;
            co_await logout();
            ++handoffsEnded;
        });
        interceptor->setOnRefreshTokenSucceed(userNameAfterRefresh(auth));

        shellAuth = std::make_shared<CountingShellAuth>(*auth);
        context.registerLazy<ShellAuthServiceProtocol>([this] { return shellAuth; });
        AppContext::setCurrent(&context);

        instance = std::make_unique<SingleInstance>(home.filePath(QStringLiteral("varnhold.socket")));
        if (!instance->listen())
            std::abort();
        connections = std::make_unique<Connections>(*instance);
        // what the shell does with a later launch
        QObject::connect(instance.get(), &SingleInstance::messageReceived, &delegate, [this](const InstanceMessage &message) {
            if (message.urls.isEmpty())
                delegate.applicationShouldHandleReopen();
            else
                delegate.applicationOpenUrls(message.urls);
        });
    }

    void run(const QByteArray &input)
    {
        startSignedOut();
        sim->clearRequests();  // a record of millions of inputs would only grow
        shellAuth->startInput();
        const bool handedOver = input.startsWith('{') ? writeToInstance(input) : launchWith(input);
        if (!handedOver)
            return;
        const bool ended = FuzzEventLoop::runUntil([this] {
            return connections->settled() && shellAuth->ended == shellAuth->started && handoffsEnded == handoffsStarted;
        }, &clock);
        if (!ended)
            std::abort();  // the road hangs
        const int exchanges = int(sim->requests(kTokenPath).size());
        if (exchanges > shellAuth->started)
            std::abort();  // more than one exchange for a URL
        if (shellAuth->taken > 1 || (shellAuth->taken == 1 && shellAuth->startedWhenTaken != shellAuth->started))
            std::abort();  // the walk went on past the URL it took
    }

private:
    std::unique_ptr<APISession> session() const
    {
        SessionConfiguration configuration;
        configuration.extraCaCertificates = QSslCertificate::fromPath(sim->caCertificatePath());
        configuration.attemptTimeout = FuzzEventLoop::kInputDeadline / 2;
        return std::make_unique<APISession>(configuration, interceptor);
    }

    // Signed out, with the issued code waiting, as after a fresh install.
    void startSignedOut()
    {
        if (auth->isAuthorized() || backup.getTokens()) {
            if (!FuzzEventLoop::runUntil(auth->logout(), &clock))
                std::abort();
        }
        interceptor->resetLogoutFlag();
        SimTokens::of(*sim).issueSignInCode(QStringLiteral("user@example.com"), kIssuedCode);
    }

    // A later launch given these arguments, as its main() builds and sends its message.
    bool launchWith(const QByteArray &input)
    {
        InstanceMessage message;  // no input: a launch without arguments
        for (const QByteArray &argument : input.isEmpty() ? QList<QByteArray>() : input.split('\n'))
            message.urls.append(QUrl(QString::fromUtf8(argument), QUrl::StrictMode));
        const std::optional<InstanceMessage> acceptable = SingleInstance::acceptable(std::move(message));
        if (!acceptable)
            return false;  // such a launch hands nothing over
        connections->expectOne();
        if (!instance->sendToRunningInstance(*acceptable))
            std::abort();
        return true;
    }

    // A peer that writes these bytes to the socket and goes.
    bool writeToInstance(const QByteArray &bytes)
    {
        connections->expectOne();
        QLocalSocket peer;
        peer.connectToServer(instance->socketPath());
        if (!peer.waitForConnected(1000))
            std::abort();
        peer.write(bytes);
        peer.waitForBytesWritten(1000);
        peer.disconnectFromServer();
        return true;
    }

    QTemporaryDir home;
    // the keychain's read retries and the interceptor's retry delays; the tokens' times are real
    ManualClock clock{QDateTime::currentDateTimeUtc()};
    std::unique_ptr<ServiceSim> sim;
    InMemorySecretStore secrets;
    KeyChainStorage keychain{secrets, clock};
    TokenFileStorage backup{home.path()};
    DeviceService device{keychain};
    SwitchingGatewayService gateways;
    UserDefaultsStorage settings{
        std::make_unique<QSettings>(home.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)};
    VPNDebugLogger logger{clock};
    JWTService jwt;
    RecordingWebSocketService socket;
    RecordingVPNConnectionService vpn;
    FakeUrlOpener browser;
    RecordingTokenRefreshScheduler scheduler;
    std::shared_ptr<AuthenticationInterceptor> interceptor;
    std::unique_ptr<TokenAPIService> tokenAPI;
    std::unique_ptr<AuthAPIService> authAPI;
    std::unique_ptr<TokenRepository> tokenRepository;
    std::unique_ptr<AuthRepository> authRepository;
    std::shared_ptr<AuthService> auth;
    std::shared_ptr<CountingShellAuth> shellAuth;
    int handoffsStarted = 0;
    int handoffsEnded = 0;
    AppContext context;
    NoSleep sleepMonitor;
    FakeRemoteNotificationRegistrar registrar;
    AppDelegateBridge delegate{clock, sleepMonitor, registrar};
    std::unique_ptr<SingleInstance> instance;
    std::unique_ptr<Connections> connections;
};

} // namespace

VARNHOLD_FUZZ_ROAD(QGuiApplication, SignInRoad)
