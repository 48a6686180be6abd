#pragma once

#include <QStringList>
#include <chrono>

#include "MapScene.h"
#include "core/model/APIError.h"

// What the map's press flows are checked on: two locations over the map's fakes, and the alerts
// the view model raised, as text.

// Alerts as "noInternet" or "error <title>: <message>", "<none>" standing for an absent title.
inline QStringList describe(const QList<MapRouterAlertType> &alerts)
{
    QStringList lines;
    for (const MapRouterAlertType &alert : alerts) {
        if (alert.kind() == MapRouterAlertType::Case::noInternetConnection)
            lines.append(QStringLiteral("noInternet"));
        else
            lines.append(QStringLiteral("error %1: %2")
                             .arg(alert.title().value_or(QStringLiteral("<none>")), alert.errorType().message()));
    }
    return lines;
}

// A refusal of the service, as the connection service's double throws it.
inline std::exception_ptr refusal(APIError::ErrorCode code, const char *message = "refused")
{
    return std::make_exception_ptr(APIError(QString::fromUtf8(message), code));
}

// Location A ("A1") is the one the tunnel is on or about, B ("B1") the one pressed.
struct FlowScene
{
    FlowScene()
    {
        scene.servers->setServers({a, b});
        viewModel = scene.make();
        MapScene::settle();
    }

    void state(const VPNConnectionState &state)
    {
        scene.publish(state);
        scene.clock.advance(std::chrono::milliseconds(100));
    }
    void select(const ServerObjectPtr &location)
    {
        viewModel->dispatchInput(MapViewModel::Input::SelectServer, QVariant::fromValue(location));
    }
    void row(const ServerObjectPtr &location, LocationForConnect kind)
    {
        viewModel->dispatchInput(MapViewModel::Input::ServerConnectTapped, QVariant::fromValue(ServerConnectRequest{location, kind}));
    }
    void marker(const ServerObjectPtr &location)
    {
        viewModel->dispatchInput(MapViewModel::Input::AnnotationTapped, QVariant::fromValue(MapAnnotation(location)));
    }
    void button() { viewModel->dispatchInput(MapViewModel::Input::ConnectionPanelButtonTapped); }

    MapScene scene;
    const ServerObjectPtr a = MapScene::location(QStringLiteral("Amsterdam"), QStringLiteral("Netherlands"),
                                                 QStringLiteral("A1"), QStringLiteral("NLD"));
    const ServerObjectPtr b = MapScene::location(QStringLiteral("Brussels"), QStringLiteral("Belgium"),
                                                 QStringLiteral("B1"), QStringLiteral("BEL"));
    std::unique_ptr<MapViewModel> viewModel;
};
