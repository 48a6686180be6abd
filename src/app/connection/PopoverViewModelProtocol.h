#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>

class ConnectionStatusManager;
class RouterModifierProtocol;
class VPNStateServiceProtocol;

// What the popover asks of its own map view model: the connection panel's inputs, the
// favourites, the update tap, its alerts and the status line it shows. Main thread only.
class PopoverViewModelProtocol : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the menu bar's set-up")
    Q_PROPERTY(QObject *connectionPanel READ connectionPanel CONSTANT)

public:
    // The inputs the connection panel sends, each with its payload as the panel gives it.
    enum class Input {
        searchServers,                // the search text
        serverConnectTapped,          // [server, location kind]
        pauseVPN,                     // the pause mode
        connectionPanelButtonTapped,  // none
        loginTapped,                  // none
        cancelConnection,             // none
        resumeVPN,                    // none
    };
    Q_ENUM(Input)

    using QObject::QObject;

    virtual void dispatchInput(Input input, const QVariant &value = {}) = 0;
    virtual bool isFavorite(const QVariant &server, bool isCountry) const = 0;
    virtual void toggleFavorite(const QVariant &server, bool isCountry) = 0;
    virtual void handleUpdateButtonTapped() = 0;
    // Dismisses whatever alert its router shows.
    virtual void clearAlert() = 0;
    // The router that shows its alerts and answers them back to it; the caller owns it.
    virtual std::unique_ptr<RouterModifierProtocol> makeRouter() = 0;
    virtual ConnectionStatusManager &connectionStatusManager() = 0;
    virtual VPNStateServiceProtocol &vpnStateService() = 0;
    // The model of the panel the popover shows, handed as it is to the panel's view; null shows
    // none. Its type is the map screen's: only that view, handed to the popover, names it.
    virtual QObject *connectionPanel() const { return nullptr; }
};
