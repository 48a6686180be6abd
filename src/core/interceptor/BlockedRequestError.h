#pragma once

#include <QString>
#include <exception>

// Why a protected request is refused before it is sent while a logout is under way.
class BlockedRequestError final : public std::exception
{
public:
    static inline const QString domain = QStringLiteral("AuthenticationInterceptor");
    static constexpr int code = -1;
    static inline const QString localizedDescription = QStringLiteral("Request blocked: logout in progress");

    const char *what() const noexcept override { return "Request blocked: logout in progress"; }
};
