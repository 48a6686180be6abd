#pragma once

#include <exception>

// Failures of reading the claims of an access token.
class JWTError : public std::exception
{
public:
    enum Case { invalidToken, decodingFailed, expired };

    JWTError(Case kind) : m_kind(kind) {}  // implicit: a case reads as the error

    Case kind() const { return m_kind; }
    const char *what() const noexcept override;
    bool operator==(const JWTError &other) const { return m_kind == other.m_kind; }

private:
    Case m_kind;
};
