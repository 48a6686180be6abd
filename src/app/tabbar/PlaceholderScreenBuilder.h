#pragma once

#include "app/tabbar/Tab.h"
#include "app/tabbar/TabScreenBuilderProtocol.h"

class ScreenLoader;

// Stands in for a tab's screen until that screen exists: the tab's icon and title.
class PlaceholderScreenBuilder final : public TabScreenBuilderProtocol
{
public:
    PlaceholderScreenBuilder(ScreenLoader &loader, Tab tab);
    QQuickItem *build() override;

private:
    ScreenLoader &m_loader;
    Tab m_tab;
};
