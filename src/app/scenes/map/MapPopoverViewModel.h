#pragma once

#include <memory>

#include "app/connection/PopoverViewModelProtocol.h"
#include "app/screen/ScreenBuilderProtocol.h"

class AppContext;
class Clock;
class ConnectionPanelModel;
class MapViewModel;

// The popover's map view model as the menu bar asks for it: the map screen's own view model
// with its connection panel; its router shows its alerts and answers them back to it while it
// lives, and offers no update screen.
class MapPopoverViewModel final : public PopoverViewModelProtocol
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the menu bar's set-up")

public:
    // The view of its connection panel, for the popover, which does not name the map screen's
    // views: the shell hands it this file with the factory of this view model.
    static constexpr QLatin1String kPanelView{"scenes/map/panel/ConnectionPanel.qml"};

    // `tokenDebugBuilder` makes the token tool its router opens (none when null) and outlives it.
    MapPopoverViewModel(std::unique_ptr<MapViewModel> viewModel, SheetBuilderProtocol *tokenDebugBuilder,
                        QObject *parent = nullptr);
    ~MapPopoverViewModel() override;

    // Over the container's services, through the map screen's factory.
    static std::unique_ptr<MapPopoverViewModel> make(AppContext &appContext, Clock &clock,
                                                     SheetBuilderProtocol &tokenDebugBuilder);

    MapViewModel &mapViewModel() const { return *m_viewModel; }

    // Payloads: searchServers a text; serverConnectTapped [ServerObjectPtr, LocationForConnect];
    // pauseVPN the length in seconds.
    void dispatchInput(Input input, const QVariant &value = {}) override;
    bool isFavorite(const QVariant &server, bool isCountry) const override;
    void toggleFavorite(const QVariant &server, bool isCountry) override;
    void handleUpdateButtonTapped() override;
    void clearAlert() override;
    std::unique_ptr<RouterModifierProtocol> makeRouter() override;
    ConnectionStatusManager &connectionStatusManager() override;
    VPNStateServiceProtocol &vpnStateService() override;
    QObject *connectionPanel() const override;

private:
    std::unique_ptr<MapViewModel> m_viewModel;
    std::unique_ptr<ConnectionPanelModel> m_panel;
    SheetBuilderProtocol *m_tokenDebugBuilder;
};
