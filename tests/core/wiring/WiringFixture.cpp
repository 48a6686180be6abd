/*
 * Sets up each wiring test over the local service simulator. SetUp makes the fixture's run
 * configuration the current one, pointed at the simulator's first gateway, its plain server and
 * its CA file. testPlatformLayers swaps the desktop's settings, folders, secret store, path
 * monitor and URL opener for test ones under the temporary home. startContainer registers the core
 * services into a fresh AppContext over those layers. TearDown must work in a set order: it lists
 * the built services, drops the container, pumps events, and only then expects each service to
 * have expired. signedInTokens and signInCallback each draw a fresh one-time sign-in code from the
 * simulator's token module.
 */
#include "WiringFixture.h"

#include <QDir>
#include <QJsonArray>
#include <QUrlQuery>
#include <algorithm>

#include "core/container/CoreRegistrations.h"
#include "platform/secretstore/InMemorySecretStore.h"
#include "tests/platform/pathmonitor/FakePathMonitor.h"
#include "tests/support/doubles/FakeUrlOpener.h"
#include "tools/servicesim/modules/SimTokens.h"

void WiringFixture::SetUp()
{
    SimFixture::SetUp();
    // Without a valid temporary directory, settings, caches and data would have nowhere to go, so
    // the test stops here before anything uses it.
    ASSERT_TRUE(home.isValid());
    // links and user agent read the process's dictionary
    BundleInformation::setCurrent(runConfiguration());
}

void expectGoneWithTheirContainer(const std::vector<AppContext::BuiltService> &services)
{
    // a request cut off with its session still ends on a later turn, and keeps its interceptor
    // until then; a holder that stays is what this looks for
    waitUntil([&] {
        // Passes once every weak reference has expired. The result of waitUntil is ignored because
        // the loop below reports each survivor by its key.
        return std::all_of(services.begin(), services.end(),
                           [](const AppContext::BuiltService &built) { return built.service.expired(); });
    }, 3s);
    // After up to three seconds, each service still held fails on its own line, so one stray
    // holder does not hide another.
    for (const AppContext::BuiltService &built : services)
        EXPECT_TRUE(built.service.expired()) << built.key << " outlived its container";
}

void WiringFixture::TearDown()
{
    // The list must be read before the reset, because afterwards there is no container left to
    // ask. With no container started, the list is empty and the check passes.
    const auto services = context ? context->builtServices() : std::vector<AppContext::BuiltService>();
    // Dropping the container releases its own references, so a weak pointer that is still live
    // means something else holds that service.
    context.reset();
    pumpEvents(); // lets work queued by the services see them gone
    expectGoneWithTheirContainer(services);
    m_tasks.clear();
    // Clears the process-wide configuration so the next test does not read this test's values.
    BundleInformation::setCurrent(std::nullopt);
    SimFixture::TearDown();
}

QJsonObject runConfigurationOn(const QUrl &gateway, const QUrl &plain, const QString &caFile)
{
    const QString gatewayUrl = gateway.toString();
    const QString plainUrl = plain.toString();
    QJsonObject values;
    values.insert(QStringLiteral("API_GATEWAY_URL"), gatewayUrl);
    values.insert(QStringLiteral("WEBSOCKET_URL"), QStringLiteral("wss://") + gateway.authority() + "/ws");
    values.insert(QStringLiteral("TRUSTED_CA_FILE"), caFile);
    values.insert(QStringLiteral("REMOTE_CONFIG_URL"), gatewayUrl + QStringLiteral("/remote-config"));
    // Three probes, all at the plain HTTP server, so each connectivity probe reaches the
    // simulator.
    values.insert(QStringLiteral("CONNECTIVITY_PROBES"), QJsonArray{plainUrl, plainUrl, plainUrl});
    // Selects the simulated system VPN in place of the desktop's.
    values.insert(QStringLiteral("SYSTEM_VPN_BACKEND"), QStringLiteral("simulated"));
    return values;
}

QJsonObject WiringFixture::runConfigurationValues() const
{
    return runConfigurationOn(sim->gatewayUrl(0), sim->plainUrl(), sim->caCertificatePath());
}

PlatformLayers testPlatformLayers(const BundleInformation &configuration, const QString &home)
{
    // Starts from the real layers for the configuration and replaces only the fields below; any
    // other layer stays the desktop's.
    PlatformLayers layers = PlatformLayers::fromRunConfiguration(configuration);
    const QDir folder(home);
    layers.cachesDirectory = folder.filePath(QStringLiteral("caches"));
    layers.dataDirectory = folder.filePath(QStringLiteral("data"));
    const QString settingsFile = folder.filePath(QStringLiteral("settings.ini"));
    // Each call opens a new QSettings on the same INI file, so every user-defaults object reads
    // and writes one file inside home.
    layers.userDefaults = [settingsFile] { return std::make_unique<QSettings>(settingsFile, QSettings::IniFormat); };
    // Each call makes a new, empty store, so no secret reaches the system keychain or carries over
    // between containers.
    layers.secretStore = [] { return std::make_unique<InMemorySecretStore>(); };
    layers.pathMonitor = [] { return std::make_unique<FakePathMonitor>(); };
    layers.urlOpener = [] { return std::make_unique<FakeUrlOpener>(); };
    return layers;
}

PlatformLayers WiringFixture::platform()
{
    return testPlatformLayers(runConfiguration(), home.path());
}

void WiringFixture::startContainer(PlatformLayers layers)
{
    // Replaces any earlier container; only the new one gets the registrations.
    context = std::make_unique<AppContext>();
    registerCoreServices(*context, std::move(layers));
}

TokenDataModel WiringFixture::signedInTokens()
{
    SimTokens &issuer = SimTokens::of(*sim);
    // A fresh code is issued and at once exchanged, as the browser sign-in would do, which yields
    // the account's access and refresh tokens.
    const auto tokens = issuer.exchange(issuer.issueSignInCode(email), {});
    EXPECT_TRUE(tokens.has_value());
    return TokenDataModel{tokens->accessToken, tokens->refreshToken, {}, {}};
}

QUrl WiringFixture::signInCallback()
{
    // The resulting query is status=done&exchange_token=<code>, and the code has not been
    // exchanged yet, so the client can redeem it once.
    QUrl callback(QStringLiteral("varnhold://login"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("status"), QStringLiteral("done"));
    query.addQueryItem(QStringLiteral("exchange_token"), SimTokens::of(*sim).issueSignInCode(email));
    callback.setQuery(query);
    return callback;
}
