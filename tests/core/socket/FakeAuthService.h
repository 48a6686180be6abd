#pragma once

#include <chrono>

#include "foundation/clock/Clock.h"
#include "core/tokens/TokenRefresherProtocol.h"
#include "tests/core/api/clients/FakeKeyChainStorage.h"
#include "tools/servicesim/core/ServiceSim.h"
#include "tools/servicesim/modules/SimTokens.h"

// Refreshes the keychain's tokens at the local service, as the auth service does: a refresh that
// fails changes nothing and throws nothing. Counts calls; its round trip takes `refreshTime` on
// the clock.
class FakeAuthService final : public TokenRefresherProtocol
{
public:
    FakeAuthService(ServiceSim &sim, FakeKeyChainStorage &keychain, Clock &clock)
        : m_sim(sim), m_keychain(keychain), m_clock(clock)
    {
    }

    bool isAuthorized() const override { return authorized; }
    QCoro::Task<> refreshToken() override
    {
        ++refreshes;
        co_await m_clock.sleep(refreshTime);
        const auto renewed = SimTokens::of(m_sim).refresh(m_keychain.tokens ? m_keychain.tokens->refreshToken : QString());
        if (!renewed)
            co_return;
        m_keychain.tokens = TokenDataModel{renewed->accessToken, renewed->refreshToken, {}, {}};
    }

    bool authorized = true;
    std::chrono::milliseconds refreshTime{0};
    int refreshes = 0;

private:
    ServiceSim &m_sim;
    FakeKeyChainStorage &m_keychain;
    Clock &m_clock;
};
