/*
 * Builds the VPN error's text and equality. Each case has a fixed English description, and
 * errorDescription appends the underlying error's what() text. The constructors store that text
 * once, so what() can hand out a stable pointer. Equality compares the case plus the underlying
 * error's dynamic type name and text, both found by rethrowing the stored exception_ptr.
 */
#include "core/model/VPNError.h"

#include <typeinfo>

namespace {
const char *fixedDescription(VPNError::Case kind)
{
    switch (kind) {
    case VPNError::connectionError:
        // This text ends in ": " because errorDescription appends the underlying text directly for
        // this case. A connectionError with no underlying error reads just "Connection error: ".
        return "Connection error: ";
    case VPNError::invalidConfiguration:
        return "Invalid VPN configuration. Please check server and protocol settings.";
    case VPNError::certificateError:
        return "Certificate error. Failed to load or verify certificate for VPN.";
    case VPNError::keychainError:
        return "Keychain access error. Failed to save or retrieve VPN credentials.";
    case VPNError::vpnPermissionDenied:
        return "VPN permission not granted. Please enable VPN in device settings.";
    case VPNError::insufficientPrivileges:
        return "Insufficient privileges. Administrator rights required for VPN configuration.";
    case VPNError::systemExtensionError:
        return "System extension error. Failed to install or activate VPN extension.";
    case VPNError::authenticationError:
        return "Authentication error. Please check your credentials or access tokens.";
    case VPNError::connectionTimeout:
        return "Connection timeout. Failed to establish connection in time.";
    case VPNError::tunnelTimeout:
        return "Tunnel timeout. VPN tunnel could not be established within the allotted time.";
    case VPNError::noInternet:
        return "No internet access. VPN is connected but internet is unavailable.";
    case VPNError::noAvailableGateways:
        return "No available gateways. Could not find a working gateway for connection.";
    case VPNError::configurationError:
        return "Configuration error. An error occurred while setting up VPN.";
    case VPNError::connectionCancelled:
        return "Connection cancelled. The connection process was interrupted.";
    case VPNError::tooManyRetries:
        return "Too many retry attempts. Maximum number of connection attempts exceeded.";
    case VPNError::vpnNotConfigured:
        return "VPN not configured. VPN profile is missing or disabled.";
    case VPNError::vpnConnectionFailed:
        return "Failed to start VPN. Error attempting to connect.";
    case VPNError::loadFromPreferences:
        return "Failed to load VPN preferences.";
    case VPNError::saveToPreferences:
        return "Failed to save VPN preferences.";
    case VPNError::enableOnDemand:
        return "Failed to Enable On Demand VPN.";
    case VPNError::disableOnDemand:
        return "Failed to Disable On Demand VPN.";
    }
    // Only a value outside the enum reaches here.
    return "";
}

// The type of a thrown error, the part of its identity its text does not give.
const char *typeOf(const std::exception_ptr &error)
{
    if (!error)
        return "";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        // typeid on the caught reference gives the dynamic type, so a std::runtime_error and a
        // subclass with the same text compare unequal. An exception not derived from
        // std::exception yields the same empty name as no error.
        return typeid(e).name();
    } catch (...) {
        return "";
    }
}
} // namespace

QString describeError(const std::exception_ptr &error)
{
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        // A thrown value not derived from std::exception has no what(), so it gets this fixed
        // text.
        return QStringLiteral("Unknown error");
    }
}

VPNError::VPNError(Case kind) : m_kind(kind), m_what(errorDescription().toStdString()) {}

VPNError::VPNError(std::exception_ptr underlying) : VPNError(connectionError, std::move(underlying)) {}

// m_what is declared after m_kind and m_underlying, so both are set before errorDescription runs
// in the initializer list.
VPNError::VPNError(Case kind, std::exception_ptr underlying)
    : m_kind(kind), m_underlying(std::move(underlying)), m_what(errorDescription().toStdString())
{
}

QString VPNError::errorDescription() const
{
    QString text = QString::fromLatin1(fixedDescription(m_kind));
    if (m_kind == connectionError)
        text += describeError(m_underlying);
    else if (m_underlying)
        text += QLatin1Char(' ') + describeError(m_underlying);
    return text;
}

bool operator==(const VPNError &a, const VPNError &b)
{
    return a.m_kind == b.m_kind && qstrcmp(typeOf(a.m_underlying), typeOf(b.m_underlying)) == 0
        && describeError(a.m_underlying) == describeError(b.m_underlying);
}
