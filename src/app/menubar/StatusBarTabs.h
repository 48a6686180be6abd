#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

#include "app/window/Tab.h"

class TabBarManager;

// The popover's four tab shortcuts: picking one asks for the main window on that tab.
class StatusBarTabs : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made with the popover")
    // {tab, symbol} of the four tabs, in tab order
    Q_PROPERTY(QVariantList items READ items CONSTANT)

public:
    // `onTabSelected` runs last on each pick.
    StatusBarTabs(TabBarManager &tabBarManager, std::function<void(Tab)> onTabSelected, QObject *parent = nullptr);

    QVariantList items() const;

    // Announces "closeStatusBarPopover", asks the tab-bar manager for the main window on
    // `tab`, then reports the pick. Raw values outside the tabs are ignored.
    Q_INVOKABLE void handleTabSelection(int tab);

private:
    TabBarManager &m_tabBarManager;
    std::function<void(Tab)> m_onTabSelected;
};
