#pragma once

#include "app/scenes/support/ContactUsFlowType.h"

class AppContext;
class QQuickItem;
class ScreenLoader;

// Builds the result screen of the flow it is set to; a flow's router sets it before each build.
class ContactUsResultBuilder
{
public:
    ContactUsResultBuilder(AppContext &appContext, ScreenLoader &loader,
                           ContactUsFlowType flowType = ContactUsFlowType::reportProblem);

    void setFlowType(ContactUsFlowType flowType) { m_flowType = flowType; }
    // A new screen each call; null when it cannot be made. The caller owns it.
    QQuickItem *build();

private:
    AppContext &m_appContext;
    ScreenLoader &m_loader;
    ContactUsFlowType m_flowType;
};
