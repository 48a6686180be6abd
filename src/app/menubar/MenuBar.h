#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "app/screen/ScreenLoader.h"
#include "app/window/MenuBarProtocol.h"

class ActivationPolicyProtocol;
class AppContext;
class AppearanceSettingsManager;
class Clock;
class PopoverViewModelProtocol;
class QQmlEngine;
class StatusBarManager;
class StatusItemProtocol;
class SystemColorSchemeProtocol;
class TaskbarPresenceProtocol;
class WindowActivation;

// The application's second face: the tray icon with its popover, made once shortly after launch,
// and the one listener that brings the main window forward on a tab picked there.
class MenuBar final : public QObject, public MenuBarProtocol
{
    Q_OBJECT
public:
    using StatusItemFactory = std::function<std::unique_ptr<StatusItemProtocol>()>;
    // The popover's own map view model, with its own router channel and status manager.
    using ViewModelFactory = std::function<std::unique_ptr<PopoverViewModelProtocol>()>;

    struct Layers
    {
        SystemColorSchemeProtocol &systemColorScheme;
        ActivationPolicyProtocol &activationPolicy;
        TaskbarPresenceProtocol &taskbarPresence;
        Clock &clock;
    };

    // `panelView` is the view file of the connection panel over the view model's panel: a view of
    // the map screen, which the menu bar does not name.
    MenuBar(AppContext &appContext, QQmlEngine &engine, AppearanceSettingsManager &appearance, Layers layers,
            StatusItemFactory makeStatusItem, ViewModelFactory makeViewModel, QString panelView,
            QObject *parent = nullptr);
    ~MenuBar() override;

    // Once: the status item, the popover with its view model, the stored placement, the binding.
    void setupStatusBar() override;
    // Made, not hidden by "dockOnly", and a tray host there to show it.
    bool isStatusItemShown() const override;

    StatusBarManager *statusBarManager() const { return m_statusBarManager.get(); }

private:
    void setupWindowActivationBinding();

    AppContext &m_appContext;
    ScreenLoader m_loader;
    AppearanceSettingsManager &m_appearance;
    Layers m_layers;
    StatusItemFactory m_makeStatusItem;
    ViewModelFactory m_makeViewModel;
    QString m_panelView;
    std::unique_ptr<StatusItemProtocol> m_statusItem;
    std::unique_ptr<StatusBarManager> m_statusBarManager;
    std::unique_ptr<WindowActivation> m_windowActivation;
};
