/*
 * Builds the token tool's row list, pairing each title with a symbol name and the action type it
 * triggers. Five titles come from the text catalog and follow the current language; the other five
 * are fixed English strings.
 */
#include "app/scenes/testtools/TokenDebugAction.h"

#include "text/TextCatalog.h"

QList<TokenDebugAction> TokenDebugAction::all()
{
    // Read once per call, so the titles reflect the language at that moment; a list kept by a
    // caller keeps its old titles.
    const auto texts = R::string().localizable();
    // "Show Token Info" comes before the two clearing rows, unlike the order of the types
    return {
        {texts.state_request().text(), QStringLiteral("info.circle"), Type::stateRequest},
        {texts.refresh_token().text(), QStringLiteral("arrow.clockwise"), Type::refreshToken},
        {texts.clear_tokens().text(), QStringLiteral("trash"), Type::clearTokens},
        {texts.corrupt_access_token().text(), QStringLiteral("exclamationmark.triangle"), Type::corruptAccessToken},
        {texts.corrupt_refresh_token().text(), QStringLiteral("exclamationmark.triangle.fill"),
         Type::corruptRefreshToken},
        {QStringLiteral("Statistics Request"), QStringLiteral("chart.bar"), Type::statisticsRequest},
        {QStringLiteral("Show Token Info"), QStringLiteral("doc.text"), Type::showTokenInfo},
        {QStringLiteral("Clear Keychain Only"), QStringLiteral("key.fill"), Type::clearKeychainOnly},
        {QStringLiteral("Clear File Only"), QStringLiteral("doc.badge.minus"), Type::clearFileOnly},
        {QStringLiteral("Test Recovery"), QStringLiteral("arrow.triangle.2.circlepath"), Type::testRecovery},
    };
}
