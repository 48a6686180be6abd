#pragma once

#include <QString>

#include "core/model/ServerObject.h"

// The state of the connection panel's main button; the location is the one the state names
// (absent only for connecting without a known location, login and smart connect).
class ConnectionButtonState
{
public:
    enum class Case { connecting, connected, connectedOtherSelected, switching, paused, login, smartConnect };

    static ConnectionButtonState connecting(ServerObjectPtr location) { return {Case::connecting, std::move(location)}; }
    static ConnectionButtonState connected(ServerObjectPtr location) { return {Case::connected, std::move(location)}; }
    // The tunnel is up and another location is selected: the payload is the selected one.
    static ConnectionButtonState connectedOtherSelected(ServerObjectPtr selected)
    {
        return {Case::connectedOtherSelected, std::move(selected)};
    }
    static ConnectionButtonState switching(ServerObjectPtr target) { return {Case::switching, std::move(target)}; }
    static ConnectionButtonState paused(ServerObjectPtr location) { return {Case::paused, std::move(location)}; }
    static ConnectionButtonState login() { return {Case::login, {}}; }
    static ConnectionButtonState smartConnect() { return {Case::smartConnect, {}}; }

    Case kind() const { return m_kind; }
    const ServerObjectPtr &location() const { return m_location; }

    // The button's title in the current language.
    QString buttonText() const;

private:
    ConnectionButtonState(Case kind, ServerObjectPtr location) : m_kind(kind), m_location(std::move(location)) {}

    Case m_kind;
    ServerObjectPtr m_location;
};
