#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One row of the token tool: its label, its symbol and the action it runs.
struct TokenDebugAction
{
    Q_GADGET
    QML_VALUE_TYPE(tokenDebugAction)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(Type type MEMBER type)
public:
    enum class Type {
        stateRequest,
        refreshToken,
        clearTokens,
        corruptAccessToken,
        corruptRefreshToken,
        statisticsRequest,
        clearKeychainOnly,
        clearFileOnly,
        showTokenInfo,
        testRecovery,
    };
    Q_ENUM(Type)

    QString title;
    QString icon;
    Type type = Type::stateRequest;

    bool operator==(const TokenDebugAction &) const = default;

    // The ten rows in display order, titles in the current language as of this call.
    static QList<TokenDebugAction> all();
};

using TokenDebugActionType = TokenDebugAction::Type;
