#include "app/scenes/testtools/TokenDebugViewModel.h"

#include "foundation/async/StartDetached.h"

TokenDebugViewModel::TokenDebugViewModel(TokenDebugServices services, Clock &clock, QObject *parent)
    : QObject(parent)
    , m_runner(std::make_shared<const TokenDebugActions>(std::move(services), clock))
    , m_actions(TokenDebugAction::all())
{
}

void TokenDebugViewModel::handleAction(TokenDebugAction::Type type)
{
    // no context: closing the sheet must not stop an action halfway
    startDetached(TokenDebugActions::run(m_runner, type), nullptr, "token tool action");
}
