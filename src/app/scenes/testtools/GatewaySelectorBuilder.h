#pragma once

#include <functional>
#include <memory>

class GatewayServiceProtocol;
class LinksServiceProtocol;
class QQuickItem;
class ScreenLoader;

// The API-gateway picker's sheet, on the gateway and links services its presenter hands over;
// a new one, starting from the service's state, for each presentation.
class GatewaySelectorBuilder
{
public:
    explicit GatewaySelectorBuilder(ScreenLoader &loader);

    // `dismissHandler` closes the sheet. The caller owns the result; null when it cannot be made.
    QQuickItem *build(std::shared_ptr<GatewayServiceProtocol> gatewayService,
                      std::shared_ptr<LinksServiceProtocol> linksService,
                      std::function<void()> dismissHandler) const;

private:
    ScreenLoader &m_loader;
};
