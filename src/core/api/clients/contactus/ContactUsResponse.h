#pragma once

#include <QJsonObject>
#include <QString>
#include <exception>
#include <optional>
#include <string>

#include "core/model/Reply.h"

// The payload of the account-deletion reply; both members may be missing or null.
struct ContactUsDataResponse
{
    std::optional<bool> success;
    std::optional<QString> id;

    static ContactUsDataResponse fromJson(const JsonReader &reader);
    QJsonObject toJson() const;
    bool operator==(const ContactUsDataResponse &) const = default;
};

using ContactUsResponse = Reply<ContactUsDataResponse, MessageRule::optional>;

// The service answered a deletion request with "success": false; carries its message.
class AccountDeletionError : public std::exception
{
public:
    explicit AccountDeletionError(QString message);
    const QString &message() const { return m_message; }
    QString errorDescription() const { return m_message; }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    QString m_message;
    std::string m_what;
};
