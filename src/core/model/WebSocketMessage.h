#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <exception>
#include <optional>

class JsonReader;

// The kinds of user-socket message, by their exact "type" text.
class WebSocketMessageType
{
public:
    enum Value { token, accessTokenExpired, logout, dataCenter };

    constexpr WebSocketMessageType(Value value) : m_value(value) {}  // implicit: a case is a type
    constexpr operator Value() const { return m_value; }

    static std::optional<WebSocketMessageType> fromRawValue(const QString &rawValue);
    QString rawValue() const;

private:
    Value m_value;
};

// The payload of a maintenance message.
struct MaintenancePayload
{
    QString domain;

    static MaintenancePayload fromJson(const JsonReader &reader);
    bool operator==(const MaintenancePayload &) const = default;
};

// One message from the user socket; structured payloads arrive as JSON text inside "payload".
struct WebSocketMessage
{
    WebSocketMessageType type = WebSocketMessageType::token;
    std::optional<QString> payload;

    static WebSocketMessage fromJson(const JsonReader &reader);
    // One frame: a text frame's UTF-8 bytes or a data frame's bytes.
    static WebSocketMessage fromFrame(const QByteArray &frame);
    QJsonObject toJson() const;

    // The payload read as a maintenance payload, whatever the kind; none when it is not one.
    std::optional<MaintenancePayload> maintenancePayload() const;
    // A token notice whose payload says "token is expired" (exact case).
    bool reportsExpiredToken() const;

    bool operator==(const WebSocketMessage &) const = default;
};

// Failures of the user-socket client.
class WebSocketError : public std::exception
{
public:
    enum Case { connectionFailed, invalidURL, noTokens, authenticationFailed, tokenRefreshFailed };

    WebSocketError(Case kind) : m_kind(kind) {}  // implicit: a case reads as the error
    // connectionFailed with its underlying error.
    explicit WebSocketError(std::exception_ptr underlying) : m_kind(connectionFailed), m_underlying(underlying) {}

    Case kind() const { return m_kind; }
    std::exception_ptr underlyingError() const { return m_underlying; }
    const char *what() const noexcept override;

private:
    Case m_kind;
    std::exception_ptr m_underlying;
};
