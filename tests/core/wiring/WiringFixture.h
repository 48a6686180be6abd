#pragma once

#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "core/container/AppContext.h"
#include "core/container/PlatformLayers.h"
#include "core/model/TokenRecords.h"
#include "core/model/VPNError.h"
#include "tests/support/Harness.h"
#include "tests/support/SimFixture.h"

class InMemorySecretStore;

// The desktop's layers from `configuration` for a test: settings, caches and data under `home`, an
// in-memory secret store, a network that is always up and a URL opener that only records.
PlatformLayers testPlatformLayers(const BundleInformation &configuration, const QString &home);

// The run configuration of a client on the local service: its first gateway at `gateway`, its plain
// HTTP server at `plain`, its certificates issued by the CA in `caFile`.
QJsonObject runConfigurationOn(const QUrl &gateway, const QUrl &plain, const QString &caFile);

// Expects each of `services`, taken from a container before it went, to have gone with it, once
// the work already under way has ended.
void expectGoneWithTheirContainer(const std::vector<AppContext::BuiltService> &services);

// The real container on the local service, the simulated system VPN, an in-memory secret store,
// a network that is always up and settings and folders of its own.
class WiringFixture : public SimFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The run configuration pointed at the local service, and its values.
    BundleInformation runConfiguration() const { return BundleInformation(runConfigurationValues()); }
    virtual QJsonObject runConfigurationValues() const;
    // The desktop's layers from that configuration, with the substitutions above.
    PlatformLayers platform();
    void startContainer(PlatformLayers layers);
    void startContainer() { startContainer(platform()); }

    template <typename T>
    std::shared_ptr<T> resolve()
    {
        return context->resolve<T>();
    }
    // Starts `task`, keeping it alive until the test ends.
    template <typename T>
    std::shared_ptr<Outcome<T>> start(QCoro::Task<T> task)
    {
        return m_tasks.start(std::move(task));
    }
    template <typename T>
    Outcome<T> finish(QCoro::Task<T> task, std::chrono::milliseconds timeout = 10s)
    {
        auto outcome = start(std::move(task));
        EXPECT_TRUE(waitUntil([&] { return outcome->finished; }, timeout)) << "the operation did not end";
        return *outcome;
    }

    // A token set of the local service's account, as a sign-in would store it.
    TokenDataModel signedInTokens();
    // The sign-in callback the browser hands over for a fresh one-time code.
    QUrl signInCallback();

    static inline const QString email = QStringLiteral("user@example.com");

    QTemporaryDir home;
    std::unique_ptr<AppContext> context;

private:
    RunningTasks m_tasks;
};
