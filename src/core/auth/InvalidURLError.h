#pragma once

#include <QString>
#include <exception>

// A page link that cannot be turned into a URL.
class InvalidURLError final : public std::exception
{
public:
    static inline const QString domain = QStringLiteral("Invalid URL");
    static constexpr int code = 228;

    const char *what() const noexcept override { return "Invalid URL (228)"; }
};
