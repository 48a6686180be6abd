#pragma once

#include <QtGlobal>
#include <exception>
#include <string>

// Failures of the keychain store; the first three carry the failing call's status code.
class KeychainError : public std::exception
{
public:
    enum Case { saveError, readError, deleteError, dataError };

    KeychainError(Case kind, qint32 status = 0);

    Case kind() const { return m_kind; }
    qint32 status() const { return m_status; }
    const char *what() const noexcept override { return m_what.c_str(); }
    bool operator==(const KeychainError &other) const { return m_kind == other.m_kind && m_status == other.m_status; }

private:
    Case m_kind;
    qint32 m_status;
    std::string m_what;
};
