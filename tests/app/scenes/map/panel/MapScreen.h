#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "tests/app/scenes/map/MapScene.h"
#include "tests/support/view/ViewFixture.h"

class ConnectionPanelModel;
class MapScreenActions;
class QQuickItem;

// The map tab's view over a view model on doubles, with a catalogue of a dozen countries, two
// of them of several cities.
class MapScreen
{
public:
    explicit MapScreen(ViewOptions options = {.size = {900, 640}},
                       QList<ServerObjectPtr> catalogue = defaultCatalogue());

    static QList<ServerObjectPtr> defaultCatalogue();
    ServerObjectPtr location(const QString &cityCode) const { return scene.servers->serverObject(cityCode); }
    void publish(const VPNConnectionState &state) { scene.publish(state); }
    QString text(const QString &name) const;
    QStringList vpnCalls() const { return scene.log.filter(QStringLiteral("vpn.")); }
    // Clicks the part `child` of the list entry `entry`, where every entry has one of that name.
    bool clickWithin(const QString &entry, const QString &child);

    MapScene scene;
    ViewFixture fixture;
    MapViewModel *viewModel = nullptr;
    ConnectionPanelModel *panel = nullptr;
    MapScreenActions *actions = nullptr;
    QQuickItem *screen = nullptr;
};

// The default catalogue's country of several cities in the list: its header, and Paris's row once
// the header is open.
inline const QString franceHeader = QStringLiteral("countryHeader-list|header|France\x1f" "FRA");
inline const QString franceParis = QStringLiteral("serverRow-list|city|France\x1f" "FRA|P1");
