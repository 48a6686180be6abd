#pragma once

#include "app/tabbar/Tab.h"
#include "app/tabbar/TabScreenBuilderProtocol.h"

class QQmlEngine;

// Stands in for a tab's screen until that screen exists: the tab's icon and title.
class PlaceholderScreenBuilder final : public TabScreenBuilderProtocol
{
public:
    PlaceholderScreenBuilder(QQmlEngine &engine, Tab tab);
    QQuickItem *build() override;

private:
    QQmlEngine &m_engine;
    Tab m_tab;
};
