#pragma once

#include <QObject>
#include <memory>

#include "app/window/Tab.h"

class StateServiceProtocol;

// The tab the main window shows, and the channel that asks for the main window on a tab.
// Touches no window itself.
class TabBarManager : public QObject
{
    Q_OBJECT

public:
    explicit TabBarManager(std::shared_ptr<StateServiceProtocol> stateService, QObject *parent = nullptr);

    Tab currentTab() const { return m_currentTab; }
    // Announces every set, also of the tab already current.
    void setCurrentTab(Tab tab);

    // Starts the tab's account-state or IP refresh and sends the tab; subscribers receive it
    // queued, after this returns.
    void activateMainWindowWithTab(Tab tab);

signals:
    void currentTabChanged();
    void windowActivationRequested(Tab tab);

private:
    std::shared_ptr<StateServiceProtocol> m_stateService;
    Tab m_currentTab = Tab::map;
};
