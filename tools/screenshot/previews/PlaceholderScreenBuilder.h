#pragma once

#include "app/screen/ScreenBuilderProtocol.h"
#include "app/window/Tab.h"

class ConnectionStatusManager;
class ScreenLoader;

// Stands in for a tab's screen until that screen exists: the tab's icon and title. As the
// statistics tab it ignores the status manager.
class PlaceholderScreenBuilder final : public ScreenBuilderProtocol<>,
                                       public ScreenBuilderProtocol<ConnectionStatusManager &>
{
public:
    PlaceholderScreenBuilder(ScreenLoader &loader, Tab tab);
    QQuickItem *build() override;
    QQuickItem *build(ConnectionStatusManager &) override { return build(); }

private:
    ScreenLoader &m_loader;
    Tab m_tab;
};
