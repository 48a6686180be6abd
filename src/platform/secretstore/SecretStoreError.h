#pragma once

#include <QString>
#include <stdexcept>

// A secret-store call that failed; a missing item is no failure.
class SecretStoreError : public std::runtime_error
{
public:
    enum class Operation { Read, Write, Remove };

    // `code` is the backend's own error code, kept for the caller's report.
    SecretStoreError(Operation operation, int code, const QString &message)
        : std::runtime_error(message.toStdString()), m_operation(operation), m_code(code)
    {
    }

    Operation operation() const { return m_operation; }
    int code() const { return m_code; }

private:
    Operation m_operation;
    int m_code;
};
