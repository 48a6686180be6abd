/*
 * Reads and writes the deletion-reply payload, with both members optional, and builds the deletion
 * error.
 */
#include "core/api/clients/contactus/ContactUsResponse.h"

#include <utility>

ContactUsDataResponse ContactUsDataResponse::fromJson(const JsonReader &reader)
{
    return {.success = reader.optionalBoolean("success"), .id = reader.optionalString("id")};
}

QJsonObject ContactUsDataResponse::toJson() const
{
    QJsonObject object;
    insertIfPresent(object, "success", success);
    insertIfPresent(object, "id", id);
    return object;
}

// m_what is built from m_message, which is declared first and so initialised first; reordering the
// members would make it read an empty string.
AccountDeletionError::AccountDeletionError(QString message)
    : m_message(std::move(message)), m_what(m_message.toStdString())
{
}
