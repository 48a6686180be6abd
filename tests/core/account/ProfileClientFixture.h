#pragma once

#include <memory>

#include "core/api/clients/profile/ProfileAPIService.h"
#include "core/api/clients/profile/ProfileRepository.h"
#include "core/settings/UserDefaultsStorage.h"
#include "tests/core/api/clients/ClientsFixture.h"
#include "tests/support/doubles/FakeVPNStatusService.h"
#include "tests/support/ManualClock.h"
#include "tests/support/SettingsFile.h"

// What the account services stand on: the real profile client against the local service, the
// settings store over a file of the test's own, a tunnel status set by the test and a manual clock.
class ProfileClientFixture : public ClientsFixture
{
public:
    void SetUp() override
    {
        ClientsFixture::SetUp();
        api = std::make_unique<ProfileAPIService>(newSession(), gateway, clock);
        repository = std::make_unique<ProfileRepository>(*api, keychain);
    }
    int ipRequests() const { return int(sim->requests(QStringLiteral("/v1/my-ip")).size()); }

    ManualClock clock;
    std::unique_ptr<ProfileAPIService> api;
    std::unique_ptr<ProfileRepository> repository;
    SettingsFile settingsFile;
    UserDefaultsStorage &settings = settingsFile.store();
    FakeVPNStatusService vpnStatus;
};
