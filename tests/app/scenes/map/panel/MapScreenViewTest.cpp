#include <algorithm>
#include <functional>
#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "app/scenes/map/canvas/HostedMapView.h"
#include "app/scenes/map/canvas/MapProjection.h"
#include "app/scenes/map/canvas/MapScrollView.h"
#include "app/scenes/map/MapInputs.h"
#include "app/scenes/map/MapRouter.h"
#include "app/scenes/map/MapScreenActions.h"
#include "app/scenes/map/panel/ConnectionPanelModel.h"
#include "text/TextCatalog.h"
#include "tests/app/scenes/map/MapScene.h"
#include "tests/app/scenes/map/panel/MapScreen.h"
#include "tests/support/FindItem.h"
#include "tests/support/Harness.h"
#include "tests/support/view/SteppedAnimations.h"
#include "tests/support/view/ViewFixture.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
ServerObjectPtr at(const char *city, const char *country, const char *code, const char *countryCode)
{
    return MapScene::location(QString::fromUtf8(city), QString::fromUtf8(country), QString::fromLatin1(code),
                              QString::fromLatin1(countryCode));
}

// A location at a place of its own on the map.
ServerObjectPtr placed(const char *city, const char *country, const char *code, const char *countryCode,
                       double latitude, double longitude)
{
    return std::make_shared<ServerObject>(std::nullopt, QString::fromUtf8(city),
                                          ServerObject::Coordinate{latitude, longitude}, QString::fromUtf8(country),
                                          QString::fromLatin1(code), QString::fromLatin1(countryCode), false, false,
                                          false, false);
}

// What a fading item draws: each shown look's `property` (its text, its flag) with its opacity.
QMap<QString, qreal> lookOf(const QQuickItem *fading, const char *property)
{
    QMap<QString, qreal> shown;
    if (!fading)
        return shown;
    for (const QQuickItem *child : fading->childItems()) {
        if (child->isVisible() && child->property(property).isValid())
            shown.insert(child->property(property).toString(), child->opacity());
    }
    return shown;
}

std::string describe(const QMap<QString, qreal> &shown)
{
    QStringList parts;
    for (auto it = shown.begin(); it != shown.end(); ++it)
        parts << QStringLiteral("%1 at %2").arg(it.key()).arg(it.value());
    return parts.join(u", "_s).toStdString();
}

const QString franceHeader = u"countryHeader-list|header|France\x1f" "FRA"_s;
const QString franceParis = u"serverRow-list|city|France\x1f" "FRA|P1"_s;
} // namespace

TEST(MapScreenView, ARowConnectsTheMainButtonCancelsAndABusyListTakesNoClicks)
{
    MapScreen view;
    ASSERT_NE(view.screen, nullptr);
    ASSERT_TRUE(view.fixture.click(u"serverRow-list|single|Austria\x1f" "X0"_s));
    MapScene::settle();
    EXPECT_EQ(view.vpnCalls(), QStringList{u"vpn.connect X0C city"_s});

    view.publish(VPNConnectionState::connecting(view.location(u"X0C"_s)));
    EXPECT_EQ(view.text(u"mainButtonTitle"_s), R::string().localizable().cancel().text());
    QQuickItem *list = view.fixture.item(u"serverList"_s);
    EXPECT_FALSE(list->isEnabled());
    EXPECT_DOUBLE_EQ(list->opacity(), 0.6);
    view.fixture.click(u"serverRow-list|single|Belgium\x1f" "X1"_s);
    view.fixture.click(franceHeader);
    MapScene::settle();
    EXPECT_EQ(view.vpnCalls().size(), 1);

    view.publish(VPNConnectionState::connected(view.location(u"X0C"_s)));
    EXPECT_TRUE(list->isEnabled());
    EXPECT_EQ(view.text(u"mainButtonTitle"_s), R::string().localizable().disconnect().text());
    EXPECT_EQ(view.text(u"summaryCountry"_s), u"Austria"_s);
}

TEST(MapScreenView, ExpansionSurvivesScrollingAndAConnectButNotASearch)
{
    MapScreen view({.size = {900, 420}});
    ASSERT_TRUE(view.clickWithin(franceHeader, u"countryHeaderCount"_s));
    const auto parisShown = [&] {
        QQuickItem *row = view.fixture.item(franceParis);
        return row && row->isVisible();
    };
    QQuickItem *list = view.fixture.item(u"serverList"_s);
    const auto scrollTo = [&](qreal y) {
        list->setProperty("contentY", y);
        MapScene::settle();
    };
    // only rows in view are shown: France's header to the top brings its cities into view
    const qreal france =
        view.fixture.item(franceHeader)->mapToItem(list->property("contentItem").value<QQuickItem *>(), QPointF()).y();
    scrollTo(france);
    ASSERT_TRUE(waitUntil(parisShown));
    // to the end, a connect, then back
    const qreal end = list->property("contentHeight").toReal() - list->height();
    ASSERT_GT(end, 300);
    scrollTo(end);
    view.publish(VPNConnectionState::connected(view.location(u"X9C"_s)));
    EXPECT_EQ(list->property("contentY").toReal(), end);  // a connect keeps the scroll
    scrollTo(france);
    EXPECT_TRUE(waitUntil(parisShown));

    view.viewModel->dispatchInput(MapViewModel::Input::SearchServers, u"fr"_s);
    view.viewModel->dispatchInput(MapViewModel::Input::SearchServers, u""_s);
    MapScene::settle();
    EXPECT_TRUE(waitUntil([&] { return view.fixture.item(franceHeader) != nullptr; }));
    EXPECT_FALSE(parisShown());
}

TEST(MapScreenView, ShortcutsStopAtTheLimitsAndOnOtherTabs)
{
    MapScreen view;
    const auto scale = [&] { return view.viewModel->output().mapState.scale; };
    const auto press = [&](Qt::Key key) {
        QTest::keyClick(&view.fixture.window(), key, Qt::ControlModifier);
        MapScene::settle();
        view.scene.clock.advance(std::chrono::milliseconds(500));  // the animated zoom's frames
        MapScene::settle();
    };
    MapState state = view.viewModel->output().mapState;
    state.scale = state.maxScale;
    view.viewModel->setMapState(state);
    press(Qt::Key_Equal);
    press(Qt::Key_Plus);
    EXPECT_EQ(scale(), state.maxScale);
    press(Qt::Key_Minus);
    EXPECT_TRUE(waitUntil([&] { return scale() < state.maxScale; }));

    state.scale = state.minScale;
    view.viewModel->setMapState(state);
    press(Qt::Key_Minus);
    EXPECT_EQ(scale(), state.minScale);
    press(Qt::Key_Equal);
    EXPECT_TRUE(waitUntil([&] { return scale() > state.minScale; }));

    // another tab shown: the keys are not the map's
    view.viewModel->setMapState(state);
    view.screen->setVisible(false);
    press(Qt::Key_Equal);
    press(Qt::Key_0);
    EXPECT_EQ(scale(), state.minScale);
}

TEST(MapScreenView, OnlyTheSignOfAGestureZoomReachesTheViewModel)
{
    MapScreen view;
    MapState state = view.viewModel->output().mapState;
    state.scale = 1.0;
    view.viewModel->setMapState(state);
    view.actions->zoomWithGestureAtPoint(1.0, {10, 10});
    MapScene::settle();
    EXPECT_EQ(view.viewModel->output().mapState.scale, 1.0);

    view.actions->zoomWithGestureAtPoint(1.01, {10, 10});
    MapScene::settle();
    const double small = view.viewModel->output().mapState.scale;
    view.viewModel->setMapState(state);
    view.actions->zoomWithGestureAtPoint(50.0, {10, 10});
    MapScene::settle();
    EXPECT_GT(small, 1.0);
    EXPECT_EQ(view.viewModel->output().mapState.scale, small);  // one step, however large the report
    view.viewModel->setMapState(state);
    view.actions->zoomWithGestureAtPoint(0.2, {10, 10});
    MapScene::settle();
    EXPECT_LT(view.viewModel->output().mapState.scale, 1.0);
}

TEST(MapScreenView, AnUpdateOfferEndsTheListAboveTheButtonOnlyWithChecksOnAndAVersion)
{
    MapScreen view;
    const struct
    {
        std::optional<bool> available;
        bool checks;
        std::optional<QString> version;
        int padding;
    } cases[] = {
        {true, true, u"3.1"_s, 78}, {true, false, u"3.1"_s, 20}, {true, true, u""_s, 20},
        {true, true, std::nullopt, 20}, {std::nullopt, true, u"3.1"_s, 20}, {false, true, u"3.1"_s, 20},
    };
    for (const auto &c : cases) {
        ConnectionPanelState state = view.viewModel->output().connectionPanelState;
        state.updateAvailable = c.available;
        state.autoCheckForUpdatesIsOn = c.checks;
        state.updateVersion = c.version;
        view.viewModel->setConnectionPanelState(state);
        EXPECT_EQ(view.panel->mapBottomPadding(), c.padding);
    }
}

// An eased change of the row above the main button is a transition: the new row comes in from the
// top edge with a fade and the old one leaves the same way; the old one is no longer found
// meanwhile, and once settled nothing stays half way. A change at once swaps the rows at once.
TEST(MapScreenView, TheSummaryRowSlidesAndFadesInAndOutWhenEased)
{
    MapScreen view;
    QQuickItem *unprotected = view.fixture.item(u"summaryUnprotected"_s);
    ASSERT_TRUE(unprotected && unprotected->isVisible());
    EXPECT_DOUBLE_EQ(unprotected->opacity(), 1);
    QQuickItem *location = nullptr;
    for (QQuickItem *sibling : unprotected->parentItem()->childItems())
        if (sibling->property("name").toString() == u"summaryLocation"_s)
            location = sibling;
    ASSERT_NE(location, nullptr);
    // what each row went through on its way
    QList<qreal> entering, leaving, slides;
    QObject::connect(location, &QQuickItem::opacityChanged, location, [&] { entering << location->opacity(); });
    QObject::connect(unprotected, &QQuickItem::opacityChanged, unprotected, [&] { leaving << unprotected->opacity(); });
    const auto slide = [&] { return location->property("slide").toDouble(); };

    view.viewModel->dispatchInputAnimated(250, MapViewModel::Input::VpnStateChanged,
                                          QVariant::fromValue(VPNConnectionState::connected(view.location(u"X0C"_s))));
    MapScene::settle();
    EXPECT_EQ(view.fixture.item(u"summaryLocation"_s), location);
    EXPECT_EQ(view.fixture.item(u"summaryUnprotected"_s), nullptr);
    slides << slide();
    ASSERT_TRUE(waitUntil([&] {
        slides << slide();
        return location->opacity() == 1 && slide() == 0 && !unprotected->isVisible();
    }));
    const auto between = [](const QList<qreal> &values) {
        return std::any_of(values.begin(), values.end(), [](qreal v) { return v > 0 && v < 1; });
    };
    EXPECT_TRUE(between(entering)) << "the new row did not fade in";
    EXPECT_TRUE(between(leaving)) << "the old row did not fade out";
    EXPECT_TRUE(std::any_of(slides.begin(), slides.end(), [](qreal v) { return v < 0; })) << "no slide from the top";
    EXPECT_DOUBLE_EQ(unprotected->opacity(), 0);

    view.viewModel->dispatchInput(MapViewModel::Input::VpnStateChanged,
                                  QVariant::fromValue(VPNConnectionState::disconnected()));
    MapScene::settle();
    EXPECT_DOUBLE_EQ(unprotected->opacity(), 1);
    EXPECT_FALSE(location->isVisible());
}

TEST(MapScreenView, ServerTextsAreNeverMarkup)
{
    MapScreen view({}, {at("<b>Bold</b>", "<img src=\"http://198.51.100.1/x.png\">", "Z1", "ZZ")});
    QQuickItem *title = findItem(
        view.fixture.item(u"serverRow-list|single|<img src=\"http://198.51.100.1/x.png\">\x1f" "ZZ"_s), u"serverRowTitle"_s);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->property("textFormat").toInt(), 0 /* Text.PlainText */);
    EXPECT_EQ(title->property("text").toString(), u"<img src=\"http://198.51.100.1/x.png\">"_s);

    view.viewModel->router().presentAlert(
        MapRouterAlertType::error(AlertErrorType::custom(u"<i>gone</i>"_s), u"<b>t</b>"_s));
    ASSERT_TRUE(waitUntil([&] { return view.fixture.item(u"routerAlertMessage"_s) != nullptr; }));
    EXPECT_EQ(view.fixture.item(u"routerAlertMessage"_s)->property("textFormat").toInt(), 0);
    EXPECT_EQ(view.fixture.item(u"routerAlertTitle"_s)->property("textFormat").toInt(), 0);
}

TEST(MapScreenView, AListEntryMakesOnlyTheRowOfItsOwnKind)
{
    MapScreen view;
    QList<QQuickItem *> entries;
    const std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
        if (item->objectName().startsWith(u"serverListEntry-"_s))
            entries.append(item);
        for (QQuickItem *child : item->childItems())
            collect(child);
    };
    collect(view.screen);
    ASSERT_FALSE(entries.isEmpty());
    for (const QQuickItem *entry : std::as_const(entries)) {
        const QList<QQuickItem *> children = entry->childItems();
        const auto rows = std::count_if(children.begin(), children.end(), [](const QQuickItem *child) {
            return qstrcmp(child->metaObject()->className(), "QQuickRepeater") != 0;
        });
        EXPECT_LE(rows, 1) << entry->objectName().toStdString();
    }
}

TEST(MapScreenView, ThePauseMenuOffersTheFiveLengthsInOrderAndSendsTheChosenOne)
{
    MapScreen view;
    view.publish(VPNConnectionState::connected(view.location(u"X0C"_s)));
    QStringList titles;
    for (const PauseMode mode : PauseMode::allCases())
        titles << mode.displayName();
    EXPECT_EQ(view.panel->pauseTitles(), titles);
    EXPECT_EQ(view.screen->findChild<QObject *>(u"pauseMenuItem0"_s), nullptr) << "made before the menu first opens";

    ASSERT_TRUE(view.fixture.click(u"pauseControl"_s));
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem *third = view.fixture.item(u"pauseMenuItem2"_s);
        return third && third->isVisible();
    }));
    EXPECT_EQ(view.text(u"pauseMenuItem4"_s), titles.last());
    ASSERT_TRUE(view.fixture.click(u"pauseMenuItem2"_s));
    MapScene::settle();
    EXPECT_EQ(view.vpnCalls(), QStringList{u"vpn.disconnect pause 1800"_s});
}

TEST(MapScreenView, ASearchTextOfBlanksKeepsTheFavouritesAndBringsTheLocationsTitleUp)
{
    MapScreen view({.size = {900, 420}});
    for (const char *code : {"X0C", "X1C", "X2C", "X3C"})
        view.viewModel->toggleFavorite(*view.location(QString::fromLatin1(code)), false);
    MapScene::settle();
    QQuickItem *list = view.fixture.item(u"serverList"_s);
    ASSERT_TRUE(waitUntil([&] { return view.fixture.item(u"serverRow-favorite|X0C,X1C,X2C,X3C|X0C"_s) != nullptr; }));
    const qreal top = list->property("contentY").toReal();

    view.viewModel->dispatchInput(MapViewModel::Input::SearchServers, u"  "_s);
    QQuickItem *title = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        title = view.fixture.item(u"serverListTitle-allLocationsTitle"_s);
        return title && std::abs(title->mapToItem(list, QPointF(0, 0)).y() - 4) < 1.5;
    })) << "the title stays at " << (title ? title->mapToItem(list, QPointF(0, 0)).y() : -1);
    EXPECT_GT(list->property("contentY").toReal(), top);
    EXPECT_NE(view.fixture.item(u"serverRow-favorite|X0C,X1C,X2C,X3C|X0C"_s), nullptr);
}

TEST(MapScreenView, TenThousandLocationsMakeOnlyTheRowsOnScreen)
{
    QList<ServerObjectPtr> many;
    for (int i = 0; i < 10000; ++i)
        many << MapScene::location(QStringLiteral("City %1").arg(i), QStringLiteral("Country %1").arg(i),
                                   QStringLiteral("C%1").arg(i), QStringLiteral("K%1").arg(i));
    MapScreen view({.size = {900, 640}}, many);
    QQuickItem *list = view.fixture.item(u"serverList"_s);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(waitUntil([&] { return list->property("count").toInt() == 10001; }));
    const auto made = [&] {
        int rows = 0;
        for (QQuickItem *child : list->property("contentItem").value<QQuickItem *>()->childItems())
            rows += child->objectName().startsWith(u"serverListEntry-"_s) ? 1 : 0;
        return rows;
    };
    EXPECT_LT(made(), 60);
}

// The list makes rows ahead beyond its edges for a quick scroll; the renderer walks every shown item
// on every frame, so those and the pooled ones stay out of the scene until they come into view.
TEST(MapScreenView, OnlyTheRowsInViewAreInTheScene)
{
    MapScreen view({.size = {900, 420}});
    QQuickItem *list = view.fixture.item(u"serverList"_s);
    ASSERT_NE(list, nullptr);
    auto *content = list->property("contentItem").value<QQuickItem *>();
    const auto rowsBeyond = [&] {
        const qreal top = list->property("contentY").toReal();
        int beyond = 0;
        for (QQuickItem *entry : content->childItems()) {
            if (!entry->objectName().startsWith(u"serverListEntry-"_s))
                continue;
            const bool inView = entry->y() + entry->height() > top && entry->y() < top + list->height();
            EXPECT_EQ(entry->isVisible(), inView && !entry->property("pooled").toBool())
                << entry->objectName().toStdString() << " at " << entry->y() - top;
            beyond += inView ? 0 : 1;
        }
        return beyond;
    };
    EXPECT_GT(rowsBeyond(), 0);
    list->setProperty("contentY", list->property("contentY").toReal() + 150);
    MapScene::settle();
    EXPECT_GT(rowsBeyond(), 0);
}

// Most rows and headers draw no background, and a shown one would still be walked on every frame: it
// comes into the scene with the pointer, a row's after its fill has faded out, and a connected row's
// tint stays.
TEST(MapScreenView, ABackgroundIsInTheSceneOnlyWhileItShows)
{
    MapScreen view;
    const QString belgium = u"serverRow-list|single|Belgium\x1f" "X1"_s;
    const auto background = [&](const QString &entry, const QString &name) {
        QQuickItem *item = findItem(view.fixture.item(entry), name);
        return item && item->isVisible();
    };
    const auto rowShown = [&] { return background(belgium, u"serverRowBackground"_s); };
    const auto headerShown = [&] { return background(franceHeader, u"countryHeaderBackground"_s); };
    ASSERT_NE(findItem(view.fixture.item(belgium), u"serverRowBackground"_s), nullptr);
    EXPECT_FALSE(rowShown());
    EXPECT_FALSE(headerShown());

    ASSERT_TRUE(view.fixture.hover(belgium));
    EXPECT_TRUE(waitUntil(rowShown));
    ASSERT_TRUE(view.fixture.hover(franceHeader));
    EXPECT_TRUE(headerShown());
    EXPECT_TRUE(waitUntil([&] { return !rowShown(); }));
    ASSERT_TRUE(view.fixture.hover(u"searchField"_s));
    EXPECT_FALSE(headerShown());

    view.publish(VPNConnectionState::connected(view.location(u"X1C"_s)));
    EXPECT_TRUE(waitUntil(rowShown));
}

TEST(MapScreenView, APanOfTheMapLeavesTheListAlone)
{
    MapScreen view;
    QSignalSpy changed(view.panel->list(), &QAbstractItemModel::dataChanged);
    view.actions->mapTransform(1.2, 300, 40);
    view.actions->mapTransform(1.2, 310, 45);
    MapScene::settle();
    EXPECT_EQ(changed.count(), 0);
    view.publish(VPNConnectionState::connected(view.location(u"X0C"_s)));
    EXPECT_GE(changed.count(), 1);
}

// A click on a marker or on the empty map eases what it changes in over a quarter second: half way,
// the main button's old and new titles and the location row's old and new names and flags both show,
// part faded. A change of the connection itself, a drag and a wheel zoom show at once.
TEST(MapScreenView, AClickOnTheMapEasesWhatItChangesInOverAQuarterSecond)
{
    MapScreen view({.size = {900, 640}}, {placed("Vienna", "Austria", "VIE", "AT", 48.2, 16.37),
                                          placed("Istanbul", "Turkey", "IST", "TR", 41.01, 28.98)});
    view.publish(VPNConnectionState::connected(view.location(u"VIE"_s)));
    auto *host = qobject_cast<HostedMapView *>(view.fixture.item(u"hostedMap"_s));
    ASSERT_NE(host, nullptr);
    const auto pointAt = [&](double latitude, double longitude) {
        const MapScrollView &canvas = host->canvas();
        const QPointF point = canvas.frame().canvasPoint(MapProjection::shared().project(latitude, longitude));
        return canvas.mapToScene({point.x(), canvas.height() - point.y()}).toPoint();
    };
    const auto click = [&](QPoint at) {
        QTest::mouseClick(&view.fixture.window(), Qt::LeftButton, {}, at);
        MapScene::settle();
    };
    QQuickItem *title = view.fixture.item(u"mainButtonTitle"_s);
    QQuickItem *country = view.fixture.item(u"summaryCountry"_s);
    QQuickItem *city = view.fixture.item(u"summaryCity"_s);
    ASSERT_TRUE(title && country && city);
    const auto flag = [&] { return lookOf(view.fixture.item(u"summaryFlag"_s), "countryCode"); };
    // both looks show, neither whole: Qt's animation timer may start a fade a frame before the
    // stepped time does, so "half way" is any point well inside the fade
    const auto halfway = [](const QMap<QString, qreal> &shown, const QString &from, const QString &to) {
        const auto partly = [](qreal opacity) { return opacity > 0.1 && opacity < 0.9; };
        return shown.size() == 2 && partly(shown.value(from, -1)) && partly(shown.value(to, -1));
    };
    const QString disconnect = title->property("text").toString();
    SteppedAnimations animations;

    // Istanbul's marker: a switch to it
    click(pointAt(41.01, 28.98));
    ASSERT_TRUE(view.viewModel->output().connectionPanelState.selectedServer);
    ASSERT_EQ(view.viewModel->output().connectionPanelState.selectedServer->cityCode(), u"IST"_s);
    const QString cancel = title->property("text").toString();
    ASSERT_NE(cancel, disconnect);
    animations.step(125ms);
    EXPECT_TRUE(halfway(lookOf(title, "text"), disconnect, cancel)) << describe(lookOf(title, "text"));
    EXPECT_TRUE(halfway(lookOf(country, "text"), u"Austria"_s, u"Turkey"_s)) << describe(lookOf(country, "text"));
    EXPECT_TRUE(halfway(lookOf(city, "text"), u"Vienna"_s, u"Istanbul"_s)) << describe(lookOf(city, "text"));
    EXPECT_TRUE(halfway(flag(), u"AT"_s, u"TR"_s)) << describe(flag());
    animations.step(150ms);
    EXPECT_EQ(lookOf(title, "text"), (QMap<QString, qreal>{{cancel, 1.0}}));
    EXPECT_EQ(flag(), (QMap<QString, qreal>{{u"TR"_s, 1.0}}));

    // the empty map, in the Ionian Sea: the selection goes, the connected location comes back
    click(pointAt(35, 18));
    ASSERT_FALSE(view.viewModel->output().connectionPanelState.selectedServer);
    EXPECT_EQ(title->property("text").toString(), disconnect);
    animations.step(125ms);
    EXPECT_TRUE(halfway(lookOf(title, "text"), cancel, disconnect)) << describe(lookOf(title, "text"));
    EXPECT_TRUE(halfway(lookOf(country, "text"), u"Turkey"_s, u"Austria"_s)) << describe(lookOf(country, "text"));
    animations.step(150ms);

    // neither a drag nor a wheel zoom eases anything; the connection's own change shows at once
    QSignalSpy eased(view.panel, SIGNAL(changeAnimationChanged()));
    const QPoint ocean = pointAt(35, 18);
    QTest::mousePress(&view.fixture.window(), Qt::LeftButton, {}, ocean);
    QTest::mouseMove(&view.fixture.window(), ocean + QPoint(40, 30));
    QTest::mouseRelease(&view.fixture.window(), Qt::LeftButton, {}, ocean + QPoint(40, 30));
    ASSERT_TRUE(view.fixture.wheel(u"hostedMap"_s, {0, 120}));
    MapScene::settle();
    EXPECT_EQ(eased.count(), 0);
    view.publish(VPNConnectionState::connected(view.location(u"IST"_s)));
    EXPECT_EQ(lookOf(country, "text"), (QMap<QString, qreal>{{u"Turkey"_s, 1.0}}));
    EXPECT_EQ(flag(), (QMap<QString, qreal>{{u"TR"_s, 1.0}}));
}

// A city row stands 10 further in than a country row or header on the leading side, its symbol 8
// from its name as a flag is, in a left-to-right and in a mirrored layout alike.
TEST(MapScreenView, ACityRowIsIndentedOnTheLeadingSideInEitherDirection)
{
    for (const ViewOptions options : {ViewOptions{.arabic = false, .dark = false}, ViewOptions{.arabic = true, .dark = false},
                                      ViewOptions{.arabic = false, .dark = true}, ViewOptions{.arabic = true, .dark = true}}) {
        SCOPED_TRACE(options.suffix().toStdString());
        const bool arabic = options.arabic;
        MapScreen view(options);
        ASSERT_TRUE(view.clickWithin(franceHeader, u"countryHeaderCount"_s));
        // the list lays the city rows out on a later frame
        ASSERT_TRUE(waitUntil([&] {
            QQuickItem *row = view.fixture.item(franceParis);
            return row && row->isVisible();
        }));
        QQuickItem *cityRow = view.fixture.item(franceParis);
        QQuickItem *countryRow = view.fixture.item(u"serverRow-list|single|Austria\x1f" "X0"_s);
        ASSERT_TRUE(cityRow && countryRow);
        // distances from the row's leading edge, and the gap from the symbol to the name
        const auto leading = [&](QQuickItem *row, const QString &name) {
            const QQuickItem *item = findItem(row, name);
            const QRectF box = item ? item->mapRectToItem(row, QRectF(0, 0, item->width(), item->height())) : QRectF();
            return arabic ? QPair(row->width() - box.right(), row->width() - box.left())
                          : QPair(box.left(), box.right());
        };
        const auto [symbolStart, symbolEnd] = leading(cityRow, u"serverRowCity"_s);
        const auto [flagStart, flagEnd] = leading(countryRow, u"flagImage"_s);
        EXPECT_EQ(flagStart, 8);
        EXPECT_EQ(symbolStart, 18);
        EXPECT_EQ(leading(cityRow, u"serverRowTitle"_s).first - symbolEnd, 8);
        EXPECT_EQ(leading(countryRow, u"serverRowTitle"_s).first - flagEnd, 8);
        // the country's header as its single row
        QQuickItem *header = view.fixture.item(franceHeader);
        ASSERT_NE(header, nullptr);
        const auto [headerFlagStart, headerFlagEnd] = leading(header, u"flagImage"_s);
        EXPECT_EQ(headerFlagStart, 8);
        EXPECT_EQ(leading(header, u"countryHeaderTitle"_s).first - headerFlagEnd, 8);
        EXPECT_TRUE(view.fixture.save(u"map-list-city-rows"_s));
    }
}

// A row's background and outline ease in over a quarter second when the row's state changes; the
// pointer's changes show at once.
TEST(MapScreenView, ARowEasesItsStateInAndShowsThePointerAtOnce)
{
    MapScreen view;
    const QString belgium = u"serverRow-list|single|Belgium\x1f" "X1"_s;
    const auto part = [&](const QString &name) { return findItem(view.fixture.item(belgium), name); };
    const auto fillAlpha = [&] { return part(u"serverRowBackground"_s)->property("color").value<QColor>().alphaF(); };
    const auto outlineAlpha = [&] {
        QQuickItem *outline = part(u"serverRowOutline"_s);
        return outline->isVisible() ? outline->property("lineColor").value<QColor>().alphaF() : 0.0;
    };
    ASSERT_NE(part(u"serverRowBackground"_s), nullptr);
    SteppedAnimations animations;

    ASSERT_TRUE(view.fixture.hover(belgium));
    EXPECT_NEAR(fillAlpha(), 0.08, 0.01) << "the pointer's highlight comes at once";
    ASSERT_TRUE(view.fixture.hover(u"searchField"_s));
    EXPECT_FALSE(part(u"serverRowBackground"_s)->isVisible()) << "and goes at once";

    view.publish(VPNConnectionState::connected(view.location(u"X1C"_s)));
    animations.step(125ms);
    EXPECT_NEAR(fillAlpha(), 0.05, 0.015) << "the connection's green half way in";
    EXPECT_NEAR(outlineAlpha(), 0.1, 0.03) << "its outline half way in";
    animations.step(150ms);
    EXPECT_NEAR(fillAlpha(), 0.1, 0.01);
    EXPECT_NEAR(outlineAlpha(), 0.2, 0.01);

    ASSERT_TRUE(view.fixture.hover(belgium));
    EXPECT_NEAR(fillAlpha(), 0.2, 0.01) << "hovered, the connected row brightens at once";
    EXPECT_NEAR(outlineAlpha(), 0.4, 0.01);
}

// The list takes rows scrolled out of view back for the rows that come in: such a row shows the tint
// of its new location at once, never a fade from the one it showed before.
TEST(MapScreenView, ARowTakenBackFromThePoolShowsItsOwnTintAtOnce)
{
    MapScreen view({.size = {900, 420}});
    SteppedAnimations animations;
    view.publish(VPNConnectionState::connected(view.location(u"X0C"_s)));
    animations.step(300ms);
    QQuickItem *list = view.fixture.item(u"serverList"_s);
    ASSERT_NE(list, nullptr);
    const auto tinted = [&] {
        QStringList rows;
        for (QQuickItem *entry : list->property("contentItem").value<QQuickItem *>()->childItems()) {
            const QQuickItem *background = findItem(entry, u"serverRowBackground"_s);
            if (entry->isVisible() && background && background->isVisible())
                rows << entry->objectName();
        }
        return rows;
    };
    const QStringList connectedOnly = tinted();
    ASSERT_EQ(connectedOnly.size(), 1);
    for (int step = 1; step <= 6; ++step) {
        list->setProperty("contentY", list->property("contentY").toReal() + 60);
        MapScene::settle();
        EXPECT_TRUE(tinted().isEmpty() || tinted() == connectedOnly) << tinted().join(u", "_s).toStdString();
    }
}
