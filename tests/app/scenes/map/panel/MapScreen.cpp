/*
 * Builds the map tab's full view for screen tests. The scene's server double gets the catalogue,
 * and a view model is made from it. A connection panel, screen actions and a MapRouter with an
 * empty alert handler are built over that view model. MapScreenView.qml is then loaded, with the
 * view model and router handed over. The helpers read an item's text and click a child of a list
 * entry at its centre, settling the scene after each click.
 */
#include "MapScreen.h"

#include <QQuickItem>
#include <QtTest/QTest>

#include "app/scenes/map/MapRouter.h"
#include "app/scenes/map/MapScreenActions.h"
#include "app/scenes/map/panel/ConnectionPanelModel.h"
#include "tests/support/FindItem.h"

MapScreen::MapScreen(ViewOptions options, QList<ServerObjectPtr> catalogue)
    : fixture(options)
{
    scene.servers->setServers(std::move(catalogue));
    auto made = scene.make();
    // Raw pointer kept before ownership of made moves into load.
    viewModel = made.get();
    panel = new ConnectionPanelModel(*viewModel, viewModel);
    actions = new MapScreenActions(*viewModel, viewModel);
    auto router =
        std::make_unique<MapRouter>(viewModel->router(), MapRouter::AlertActionHandler(), nullptr, nullptr);
    // Settled before loading so the view opens on the view model's settled state, and again after
    // so the loaded view has caught up.
    MapScene::settle();
    screen = fixture.load(QStringLiteral("scenes/map/MapScreenView.qml"), std::move(made), std::move(router),
                          ViewProperties().with(QStringLiteral("panel"), panel).with(QStringLiteral("actions"), actions));
    MapScene::settle();
}

QList<ServerObjectPtr> MapScreen::defaultCatalogue()
{
    using namespace Qt::StringLiterals;
    QList<ServerObjectPtr> all{MapScene::location(u"Paris"_s, u"France"_s, u"P1"_s, u"FRA"_s),
                               MapScene::location(u"Lyon"_s, u"France"_s, u"L1"_s, u"FRA"_s),
                               MapScene::location(u"Nice"_s, u"France"_s, u"N1"_s, u"FRA"_s),
                               MapScene::location(u"Berlin"_s, u"Germany"_s, u"B1"_s, u"DEU"_s),
                               MapScene::location(u"Munich"_s, u"Germany"_s, u"M1"_s, u"DEU"_s),
                               MapScene::location(u"Dubai"_s, u"UAE"_s, u"D1"_s, u"ARE"_s)};
    const char *more[] = {"Austria", "Belgium", "Canada", "Denmark", "Estonia", "Finland", "Greece", "Hungary",
                          "Ireland", "Japan"};
    // The ten extra countries get codes X0 to X9 in order, each with one city. For example,
    // Austria City has country code X0 and city code X0C. With the six hand-made entries that
    // makes 16 locations in 13 countries.
    int i = 0;
    for (const char *country : more) {
        const QString code = QStringLiteral("X%1").arg(i++);
        all << MapScene::location(QString::fromLatin1(country) + u" City"_s, QString::fromLatin1(country),
                                  code + u"C"_s, code);
    }
    return all;
}

QString MapScreen::text(const QString &name) const
{
    QQuickItem *item = fixture.item(name);
    // Empty when no item of that name exists.
    return item ? item->property("text").toString() : QString();
}

bool MapScreen::clickWithin(const QString &entry, const QString &child)
{
    QQuickItem *target = findItem(fixture.item(entry), child);
    // Nothing is clicked when the child is missing or hidden, and the caller gets false.
    if (!target || !target->isVisible())
        return false;
    QTest::mouseClick(&fixture.window(), Qt::LeftButton, {},
                      target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
    MapScene::settle();
    return true;
}
