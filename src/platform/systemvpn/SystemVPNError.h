#pragma once

#include <QString>
#include <stdexcept>

// A failure of the system VPN layer itself (preferences or tunnel start), as the platform reports it.
class SystemVPNError : public std::runtime_error
{
public:
    enum class Code {
        loadFailed,
        saveFailed,
        removeFailed,
        startRefused,
        configurationInvalid,
        connectionFailed,      // a start the system accepted ended before its tunnel came up
        serviceUnavailable,    // the system's IKEv2 service cannot be reached
        authenticationFailed,  // the server refused the credentials: sending them again cannot help
        serverNotTrusted,      // the server's certificate does not chain to a CA we trust: a retry meets the same
    };

    SystemVPNError(Code code, const QString &localizedDescription)
        : std::runtime_error(localizedDescription.toStdString()), m_code(code), m_description(localizedDescription)
    {
    }

    Code code() const { return m_code; }
    // Whether starting the same profile again cannot help: only a new profile may fare better.
    bool isFinalForProfile() const { return m_code == Code::authenticationFailed || m_code == Code::serverNotTrusted; }
    QString localizedDescription() const { return m_description; }

private:
    Code m_code;
    QString m_description;
};
