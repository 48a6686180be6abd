#pragma once

#include <QString>
#include <exception>
#include <string>

// The failures of the VPN engine, each with a fixed English description.
class VPNError : public std::exception
{
public:
    enum Case {
        connectionError,  // carries the underlying error; build it from the error
        invalidConfiguration,
        certificateError,
        keychainError,
        vpnPermissionDenied,
        insufficientPrivileges,
        systemExtensionError,
        authenticationError,
        connectionTimeout,
        tunnelTimeout,
        noInternet,
        noAvailableGateways,
        configurationError,
        connectionCancelled,
        tooManyRetries,
        vpnNotConfigured,
        vpnConnectionFailed,
        loadFromPreferences,
        saveToPreferences,
        enableOnDemand,
        disableOnDemand,
    };

    VPNError(Case kind);  // implicit: a case reads as the error
    // connectionError(underlying:)
    explicit VPNError(std::exception_ptr underlying);
    // A case that knows its cause, the system's error (a failed start that says why): the cause's
    // text follows the fixed description.
    VPNError(Case kind, std::exception_ptr underlying);

    Case kind() const { return m_kind; }
    QString errorDescription() const;
    // connectionError, and a case built with its cause, carry one.
    std::exception_ptr underlyingError() const { return m_underlying; }
    const char *what() const noexcept override { return m_what.c_str(); }

    // Same case, and underlying errors of the same type and text (or none on either side).
    friend bool operator==(const VPNError &a, const VPNError &b);

private:
    Case m_kind;
    std::exception_ptr m_underlying;
    std::string m_what;
};

// The localized description of any thrown error: its what() text.
QString describeError(const std::exception_ptr &error);
