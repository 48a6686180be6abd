/*
 * Checks the error records: APIError decoding from reply bodies and its code mapping, VPNError
 * descriptions, causes and equality, and CacheError text. The APIError bodies run through one
 * parameterized test, where an absent expected code means the body must fail to decode. VPNError
 * is checked both for its fixed per-case texts and for the forms wrapping an exception pointer,
 * whose text becomes part of both the description and equality.
 */
#include <gtest/gtest.h>

#include "core/json/JsonReader.h"
#include "core/model/APIError.h"
#include "core/model/CacheError.h"
#include "core/model/VPNError.h"
#include "tests/support/QtPrinters.h"

namespace {

// One body case: test name, raw reply bytes, and the code it should decode to.
struct ErrorBody
{
    const char *name;
    QByteArray body;
    std::optional<APIError::ErrorCode> code;  // none: not an error body
};

class APIErrorBodies : public testing::TestWithParam<ErrorBody> {};

TEST_P(APIErrorBodies, DecodeOnlyWithTextMembersAndAKnownCode)
{
    const auto &[name, body, code] = GetParam();
    // A row without a code must throw, so the success checks below are skipped for it.
    if (!code) {
        EXPECT_THROW(decodeBody<APIError>(body), DecodingError);
        return;
    }
    const APIError error = decodeBody<APIError>(body);
    EXPECT_EQ(error.code(), *code);
    // Every decodable row carries the message Device limit, which message(), the description and
    // what() all return.
    EXPECT_EQ(error.message(), QStringLiteral("Device limit"));
    EXPECT_EQ(error.errorDescription(), QStringLiteral("Device limit"));
    EXPECT_STREQ(error.what(), "Device limit");
}

// Codes match only their exact lower-case text, while extra members and member order do not
// matter. A capitalized, unknown or numeric code, a missing or null message, an empty body or
// non-JSON text all fail.
INSTANTIATE_TEST_SUITE_P(Records, APIErrorBodies, testing::Values(
    ErrorBody{"limit", R"({"message":"Device limit","code":"connection_limit_reached"})",
              APIError::ErrorCode::connectionLimitReached},
    ErrorBody{"unauthorized", R"({"message":"Device limit","code":"unauthorized","extra":{"a":1}})",
              APIError::ErrorCode::unauthorized},
    ErrorBody{"unavailable", R"({"code":"server_not_available","message":"Device limit"})",
              APIError::ErrorCode::serverNotAvailable},
    ErrorBody{"capitalCode", R"({"message":"Device limit","code":"CONNECTION_LIMIT_REACHED"})", std::nullopt},
    ErrorBody{"unknownCode", R"({"message":"m","code":"teapot"})", std::nullopt},
    ErrorBody{"noMessage", R"({"code":"unauthorized"})", std::nullopt},
    ErrorBody{"nullMessage", R"({"message":null,"code":"unauthorized"})", std::nullopt},
    ErrorBody{"numericCode", R"({"message":"m","code":401})", std::nullopt},
    ErrorBody{"empty", "", std::nullopt},
    ErrorBody{"html", "<html>502</html>", std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(APIErrorCode, RawValuesRoundTripExactly)
{
    for (const auto code : {APIError::ErrorCode::unauthorized, APIError::ErrorCode::connectionLimitReached,
                            APIError::ErrorCode::serverNotAvailable})
        EXPECT_EQ(APIError::errorCode(APIError::rawValue(code)), code);
    EXPECT_EQ(APIError::rawValue(APIError::ErrorCode::serverNotAvailable), QStringLiteral("server_not_available"));
    // Raw values are case-sensitive: a capitalized one gives no code.
    EXPECT_EQ(APIError::errorCode(QStringLiteral("Unauthorized")), std::nullopt);
}

TEST(VPNErrorText, EveryCaseKeepsItsFixedDescription)
{
    // Each case paired with the exact text its description and what() must give.
    const std::pair<VPNError::Case, const char *> table[] = {
        {VPNError::invalidConfiguration, "Invalid VPN configuration. Please check server and protocol settings."},
        {VPNError::certificateError, "Certificate error. Failed to load or verify certificate for VPN."},
        {VPNError::keychainError, "Keychain access error. Failed to save or retrieve VPN credentials."},
        {VPNError::vpnPermissionDenied, "VPN permission not granted. Please enable VPN in device settings."},
        {VPNError::insufficientPrivileges, "Insufficient privileges. Administrator rights required for VPN configuration."},
        {VPNError::systemExtensionError, "System extension error. Failed to install or activate VPN extension."},
        {VPNError::authenticationError, "Authentication error. Please check your credentials or access tokens."},
        {VPNError::connectionTimeout, "Connection timeout. Failed to establish connection in time."},
        {VPNError::tunnelTimeout, "Tunnel timeout. VPN tunnel could not be established within the allotted time."},
        {VPNError::noInternet, "No internet access. VPN is connected but internet is unavailable."},
        {VPNError::noAvailableGateways, "No available gateways. Could not find a working gateway for connection."},
        {VPNError::configurationError, "Configuration error. An error occurred while setting up VPN."},
        {VPNError::connectionCancelled, "Connection cancelled. The connection process was interrupted."},
        {VPNError::tooManyRetries, "Too many retry attempts. Maximum number of connection attempts exceeded."},
        {VPNError::vpnNotConfigured, "VPN not configured. VPN profile is missing or disabled."},
        {VPNError::vpnConnectionFailed, "Failed to start VPN. Error attempting to connect."},
        {VPNError::loadFromPreferences, "Failed to load VPN preferences."},
        {VPNError::saveToPreferences, "Failed to save VPN preferences."},
        {VPNError::enableOnDemand, "Failed to Enable On Demand VPN."},
        {VPNError::disableOnDemand, "Failed to Disable On Demand VPN."},
    };
    for (const auto &[kind, text] : table) {
        const VPNError error(kind);
        EXPECT_EQ(error.errorDescription(), QString::fromLatin1(text));
        EXPECT_STREQ(error.what(), text);
        // Plain cases carry no underlying exception, so the pointer is null.
        EXPECT_FALSE(error.underlyingError());
    }
}

TEST(VPNErrorText, ConnectionErrorCarriesTheUnderlyingDescription)
{
    // Wraps an APIError in an exception pointer, the form the connection-error constructor takes.
    const auto underlying = std::make_exception_ptr(APIError(QStringLiteral("Gateway down"),
                                                             APIError::ErrorCode::serverNotAvailable));
    // Building from a bare exception pointer selects connectionError and prefixes the underlying
    // message with "Connection error: ".
    const VPNError error(underlying);
    EXPECT_EQ(error.kind(), VPNError::connectionError);
    EXPECT_EQ(error.errorDescription(), QStringLiteral("Connection error: Gateway down"));
    EXPECT_EQ(error.underlyingError(), underlying);
}

TEST(VPNErrorText, AFailedStartThatKnowsWhyAppendsTheCause)
{
    const auto cause = std::make_exception_ptr(std::runtime_error("The VPN server refused the user name or password"));
    // With both a case and a cause, the cause's text is appended to the fixed description after a
    // space.
    const VPNError error(VPNError::vpnConnectionFailed, cause);
    EXPECT_EQ(error.errorDescription(), QStringLiteral("Failed to start VPN. Error attempting to connect. "
                                                       "The VPN server refused the user name or password"));
    // what() gives the same text as the description, encoded as UTF-8.
    EXPECT_STREQ(error.what(), error.errorDescription().toUtf8().constData());
    EXPECT_EQ(error.underlyingError(), cause);
    // The cause takes part in equality, so it differs from the same case without one.
    EXPECT_NE(error, VPNError(VPNError::vpnConnectionFailed)) << "the cause is part of what it says";
}

TEST(VPNErrorEquality, ComparesCasesAndUnderlyingErrorsByTypeAndText)
{
    // Each helper wraps a runtime_error or logic_error with the given text in a connection error.
    const auto runtime = [](const char *text) { return VPNError(std::make_exception_ptr(std::runtime_error(text))); };
    const auto logic = [](const char *text) { return VPNError(std::make_exception_ptr(std::logic_error(text))); };
    EXPECT_EQ(VPNError(VPNError::noInternet), VPNError(VPNError::noInternet));
    EXPECT_NE(VPNError(VPNError::noInternet), VPNError(VPNError::connectionTimeout));
    // A fixed case never equals a wrapped error.
    EXPECT_NE(VPNError(VPNError::noInternet), runtime("x"));
    EXPECT_EQ(runtime("x"), runtime("x"));
    EXPECT_NE(runtime("x"), runtime("y"));
    // Same text but a different exception type compares unequal, so the type is compared as well
    // as the text.
    EXPECT_NE(runtime("x"), logic("x"));
}

TEST(CacheErrorText, HasItsDescription)
{
    EXPECT_EQ(CacheError().errorDescription(), QStringLiteral("Cache directory could not be located."));
    // A default CacheError is the directoryNotFound case.
    EXPECT_EQ(CacheError(), CacheError::directoryNotFound);
}

} // namespace
