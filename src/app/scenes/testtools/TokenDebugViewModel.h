#pragma once

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "app/scenes/testtools/TokenDebugAction.h"
#include "app/scenes/testtools/TokenDebugActions.h"

// The token tool's sheet: ten rows, each starting its action. It shows no result: every
// action reports on the console, and one still running when the sheet closes runs to its end.
class TokenDebugViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its builder")
    Q_PROPERTY(QList<TokenDebugAction> actions READ actions CONSTANT)
public:
    TokenDebugViewModel(TokenDebugServices services, Clock &clock, QObject *parent = nullptr);

    // The rows in display order, titled in the language of the sheet's opening.
    const QList<TokenDebugAction> &actions() const { return m_actions; }

    // Starts the action and returns at once; a second tap runs alongside the first.
    Q_INVOKABLE void handleAction(TokenDebugAction::Type type);

private:
    std::shared_ptr<const TokenDebugActions> m_runner;
    const QList<TokenDebugAction> m_actions;
};
