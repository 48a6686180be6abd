#pragma once

#include <QString>
#include <exception>
#include <optional>
#include <string>

class JsonReader;

// The service's error body {message, code}; thrown by the API clients.
class APIError : public std::exception
{
public:
    enum class ErrorCode { unauthorized, connectionLimitReached, serverNotAvailable };

    // Exact, case-sensitive raw values; any other text is no code.
    static std::optional<ErrorCode> errorCode(const QString &rawValue);
    static QString rawValue(ErrorCode code);

    APIError(QString message, ErrorCode code);

    // Fails unless both members are texts and the code is known.
    static APIError fromJson(const JsonReader &reader);

    const QString &message() const { return m_message; }
    ErrorCode code() const { return m_code; }
    // What the user sees: the server's message, unchanged.
    QString errorDescription() const { return m_message; }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    QString m_message;
    ErrorCode m_code;
    std::string m_what;
};
