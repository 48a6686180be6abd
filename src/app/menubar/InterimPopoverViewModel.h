#pragma once

#include <memory>

#include "app/menubar/PopoverViewModelProtocol.h"
#include "router/core/RouterEvents.h"

class AppContext;

// The popover's view model until the map screen's own takes its place: it shows the status
// line and the icon from the real services; the panel it would serve is not there yet, so its
// inputs are only logged.
class InterimPopoverViewModel final : public PopoverViewModelProtocol
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the menu bar's set-up")

public:
    InterimPopoverViewModel(std::unique_ptr<ConnectionStatusManager> connectionStatusManager,
                            VPNStateServiceProtocol &vpnStateService, QObject *parent = nullptr);
    ~InterimPopoverViewModel() override;

    // Over the container's services, with a status manager of its own.
    static std::unique_ptr<InterimPopoverViewModel> make(AppContext &appContext);

    void dispatchInput(Input input, const QVariant &value = {}) override;
    bool isFavorite(const QVariant &, bool) const override { return false; }
    void toggleFavorite(const QVariant &, bool) override {}
    void handleUpdateButtonTapped() override {}
    void clearAlert() override { m_routerEvents.clearAlert(); }
    std::unique_ptr<RouterModifierProtocol> makeRouter() override;
    ConnectionStatusManager &connectionStatusManager() override { return *m_connectionStatusManager; }
    VPNStateServiceProtocol &vpnStateService() override { return m_vpnStateService; }

private:
    RouterEvents<RouterEmptyScreen, RouterEmptyAlert, RouterEmptyLink> m_routerEvents;
    std::unique_ptr<ConnectionStatusManager> m_connectionStatusManager;
    VPNStateServiceProtocol &m_vpnStateService;
};
