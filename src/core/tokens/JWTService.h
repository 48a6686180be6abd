/*
 * Declares the JWTServiceProtocol implementation, which reads token claims and takes the current
 * time from an injected clock, the system clock by default.
 */
#pragma once

#include "foundation/clock/Clock.h"
#include "core/tokens/JWTServiceProtocol.h"

class JWTService final : public JWTServiceProtocol
{
public:
    explicit JWTService(const Clock &clock = Clock::system());

    JWTPayload decode(const QString &token) const override;
    bool isExpired(const QString &token) const override;
    std::optional<QString> getUsername(const QString &token) const override;
    std::optional<QUuid> getUserUUID(const QString &token) const override;
    std::optional<QDateTime> getExpirationDate(const QString &token) const override;

private:
    /* Held by reference: the clock must outlive the service. */
    const Clock &m_clock;
};
