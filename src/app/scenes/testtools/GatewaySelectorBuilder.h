#pragma once

#include "app/screen/ScreenBuilderProtocol.h"

class AppContext;
class ScreenLoader;

// The API-gateway picker's sheet, on the container's gateway and links services; a new one,
// starting from the service's state, for each presentation.
class GatewaySelectorBuilder final : public SheetBuilderProtocol
{
public:
    GatewaySelectorBuilder(AppContext &appContext, ScreenLoader &loader);

    // `dismissHandler` closes the sheet. The caller owns the result; null when it cannot be made.
    QQuickItem *build(std::function<void()> dismissHandler) override;

private:
    AppContext &m_appContext;
    ScreenLoader &m_loader;
};
