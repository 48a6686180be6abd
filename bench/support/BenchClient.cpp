/*
 * Builds a complete VarnholdApplication for benches inside a temporary home. The run configuration
 * names a loopback gateway and the simulated VPN backend, while caches, data, an INI settings file
 * and an in-memory secret store stand in for the platform's own.
 */
#include "bench/support/BenchClient.h"

#include <QJsonObject>
#include <QSettings>

#include "foundation/clock/Clock.h"
#include "platform/secretstore/InMemorySecretStore.h"

BenchClient::BenchClient()
{
    PlatformLayers layers = PlatformLayers::fromRunConfiguration(BundleInformation(QJsonObject{
        {QStringLiteral("API_GATEWAY_URL"), QStringLiteral("https://127.0.0.1:9")},
        {QStringLiteral("SYSTEM_VPN_BACKEND"), QStringLiteral("simulated")}}));
    layers.cachesDirectory = m_home.filePath(QStringLiteral("caches"));
    layers.dataDirectory = m_home.filePath(QStringLiteral("data"));
    const QString settings = m_home.filePath(QStringLiteral("settings.ini"));
    layers.userDefaults = [settings] { return std::make_unique<QSettings>(settings, QSettings::IniFormat); };
    layers.secretStore = [] { return std::make_unique<InMemorySecretStore>(); };
    m_application = std::make_unique<VarnholdApplication>(std::move(layers), VarnholdApplication::Desktop{
        Clock::system(), [this] {
            auto item = std::make_unique<BenchStatusItem>();
            // The application owns the item; m_statusItem only points at it and stays null until
            // the application calls this factory.
            m_statusItem = item.get();
            return item;
        }});
}
