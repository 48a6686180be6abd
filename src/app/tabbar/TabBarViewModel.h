#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

#include <qcorotask.h>

#include "app/tabbar/TabBarItem.h"
#include "app/tabbar/TabBarRouter.h"
#include "app/window/Tab.h"
#include "core/update/AppUpdateService.h"
#include "core/update/SparkleUpdateService.h"

class ConnectionStatusManager;
class QQuickItem;
class StateServiceProtocol;
class TabBarManager;
class UserDefaultsStorageProtocol;

// One tab's screen as the tab bar shows it: the screen, or the text that stands for a missing one.
struct TabBarScreen
{
    Tab tab = Tab::map;
    QPointer<QQuickItem> screen;
    QString missingText;  // "Tab not found: settings"

    bool operator==(const TabBarScreen &) const = default;
};

struct TabBarViewModelOutput
{
    Q_GADGET
    QML_VALUE_TYPE(tabBarOutput)
    Q_PROPERTY(int selectedTab READ selectedTabValue)
    Q_PROPERTY(QVariantList tabViews READ tabScreens)
    Q_PROPERTY(QString updateVersion MEMBER updateVersion)
    Q_PROPERTY(bool showsUpdateButton READ showsUpdateButton)
public:
    Tab selectedTab = Tab::map;
    QList<TabBarItem<Tab>> tabs;
    QList<TabBarScreen> tabViews;  // in tab order, each tab's once its screen is made
    std::optional<bool> updateAvailable;  // only true offers an update
    QString updateVersion;
    std::optional<QString> updateDownloadUrl;  // nothing sets or reads it
    bool autoCheckForUpdatesIsOn = false;

    // The update button: an update offered, automatic updates on and the map tab selected.
    bool showsUpdateButton() const;

    bool operator==(const TabBarViewModelOutput &) const = default;

private:
    int selectedTabValue() const { return int(selectedTab); }
    // {tab, screen, missingText} per filled entry
    QVariantList tabScreens() const;
};

// The main window's tab bar: the selected tab in step with the shared tab-bar manager and window
// activations, the refresh a picked tab starts, and the update offer of the updater (direct build)
// or of one store check at start (store build), under the stored automatic-update preference.
// The tab screens are made as they are needed, so the first frame waits for the selected one only:
// that one on the first appearance, any other at its first showing or, one per turn of the event
// loop, once the first frame is shown.
class TabBarViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its builder")
    Q_PROPERTY(TabBarViewModelOutput output READ output NOTIFY outputChanged)
    // output.tabs, which never change: {tab, title, iconTitle (empty: none)} per item
    Q_PROPERTY(QVariantList tabs READ tabItems CONSTANT)
    Q_PROPERTY(ConnectionStatusManager *connectionStatusManager READ connectionStatusManager CONSTANT)
    Q_PROPERTY(bool isUpdateButtonDisabled READ isUpdateButtonDisabled NOTIFY isUpdateButtonDisabledChanged)
public:
    using Output = TabBarViewModelOutput;

    struct Services
    {
        std::shared_ptr<TabBarManager> tabManager;
        std::shared_ptr<StateServiceProtocol> stateService;
        std::shared_ptr<AppUpdateServiceProtocol> appUpdateService;
        std::shared_ptr<UserDefaultsStorageProtocol> userDefaults;
        std::shared_ptr<SparkleUpdateServiceProtocol> sparkleUpdateService;
    };

    // Makes one tab's screen, which the view model then owns; null when it cannot be made.
    using ScreenMaker = std::function<QQuickItem *(Tab)>;

    TabBarViewModel(TabBarRouterEvents router, std::unique_ptr<ConnectionStatusManager> connectionStatusManager,
                    ScreenMaker childCoordinators, Services services, QObject *parent = nullptr);
    ~TabBarViewModel() override;

    const Output &output() const { return m_output; }
    QVariantList tabItems() const;
    ConnectionStatusManager *connectionStatusManager() const { return m_connectionStatusManager.get(); }
    // While the connection is being made or switched.
    bool isUpdateButtonDisabled() const { return m_isUpdateButtonDisabled; }

    // Makes the selected tab's screen on the first appearance only.
    Q_INVOKABLE void handleOnAppear();
    // The window has shown the bar: the screens not made yet follow, one per turn of the event loop.
    void handleFirstFrameShown();
    Q_INVOKABLE void handleDidSelectTab(int tab);
    Q_INVOKABLE void handleUpdateButtonTapped();

signals:
    void outputChanged();
    void isUpdateButtonDisabledChanged();

private:
    void setBindings();
    void handleWindowActivation(Tab tab);
    void applyPreference();
    void applyUpdateInfo(const SparkleUpdateInfo &info);
    QCoro::Task<> checkStoreUpdate();
    void makeNextScreen();
    // `next` with the screen of `tab` among its tab views, made now if it is not there.
    Output withScreenOf(Output next, Tab tab);
    // Once the bar has appeared, a selected tab brings its screen along.
    void setOutput(const Output &next);

    Output m_output;
    TabBarRouterEvents m_router;
    std::unique_ptr<ConnectionStatusManager> m_connectionStatusManager;
    ScreenMaker m_childCoordinators;
    Services m_services;
    bool m_appeared = false;
    bool m_isUpdateButtonDisabled = false;
    std::optional<SparkleUpdateInfo> m_lastSparkleUpdateInfo;
    std::optional<UpdateCheckResult> m_lastAppStoreUpdateResult;
};
