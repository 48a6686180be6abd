#pragma once

#include "app/tabbar/StatisticsScreenBuilderProtocol.h"
#include "app/tabbar/Tab.h"
#include "app/tabbar/TabScreenBuilderProtocol.h"

class ScreenLoader;

// Stands in for a tab's screen until that screen exists: the tab's icon and title. As the
// statistics tab it ignores the status manager.
class PlaceholderScreenBuilder final : public TabScreenBuilderProtocol, public StatisticsScreenBuilderProtocol
{
public:
    PlaceholderScreenBuilder(ScreenLoader &loader, Tab tab);
    QQuickItem *build() override;
    QQuickItem *build(ConnectionStatusManager &) override { return build(); }

private:
    ScreenLoader &m_loader;
    Tab m_tab;
};
