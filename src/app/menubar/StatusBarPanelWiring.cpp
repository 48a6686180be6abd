/*
 * Turns each panel callback from the view into one call on the popover's view model, held by
 * reference, so the view model must outlive this object; the view model alone decides what each
 * input does. The constructor also subscribes to the notification bus, so an update tap announced
 * anywhere in the process reaches the same view model.
 */
#include "app/menubar/StatusBarPanelWiring.h"

#include "app/connection/NotificationBus.h"
#include "app/connection/PopoverViewModelProtocol.h"

using Input = PopoverViewModelProtocol::Input;

StatusBarPanelWiring::StatusBarPanelWiring(PopoverViewModelProtocol &viewModel, QObject *parent)
    : QObject(parent), m_viewModel(viewModel)
{
    NotificationBus::shared().observe(NotificationBus::updateButtonTapped, this,
                                      [this](const QVariantMap &) { m_viewModel.handleUpdateButtonTapped(); });
}

void StatusBarPanelWiring::onSearch(const QString &text)
{
    m_viewModel.dispatchInput(Input::searchServers, text);
}

void StatusBarPanelWiring::onServerConnect(const QVariant &server, const QVariant &location)
{
    // The server and its location travel as one two-element list, server first, as the single
    // payload of the input.
    m_viewModel.dispatchInput(Input::serverConnectTapped, QVariantList{server, location});
}

void StatusBarPanelWiring::onConnect()
{
    m_viewModel.dispatchInput(Input::connectionPanelButtonTapped);
}

// The panel's one main button connects and disconnects: the view model decides which.
void StatusBarPanelWiring::onDisconnect()
{
    m_viewModel.dispatchInput(Input::connectionPanelButtonTapped);
}

void StatusBarPanelWiring::onLogin()
{
    m_viewModel.dispatchInput(Input::loginTapped);
}

void StatusBarPanelWiring::onCancel()
{
    m_viewModel.dispatchInput(Input::cancelConnection);
}

void StatusBarPanelWiring::onPause(const QVariant &mode)
{
    m_viewModel.dispatchInput(Input::pauseVPN, mode);
}

void StatusBarPanelWiring::onResume()
{
    m_viewModel.dispatchInput(Input::resumeVPN);
}

bool StatusBarPanelWiring::isFavorite(const QVariant &server, bool isCountry) const
{
    return m_viewModel.isFavorite(server, isCountry);
}

void StatusBarPanelWiring::onFavoriteToggle(const QVariant &server, bool isCountry)
{
    m_viewModel.toggleFavorite(server, isCountry);
}
