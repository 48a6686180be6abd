#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest/QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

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

// The list always reaches down to 20 above the panel's foot. While an update is offered, the tab
// bar floats its button over that foot, so rows pass under it, and scrolled to its end the list
// leaves 58 of room, which brings the last row above the button; otherwise the room is 2.
TEST(MapScreenView, WithAnUpdateOfferedTheLastRowScrollsAboveTheFloatingButton)
{
    MapScreen view;
    // the update button's top over the screen's foot, as the tab bar floats it: 40 high, 16 above
    // the tab panel of 52
    constexpr qreal kButtonTop = 52 + 16 + 40;
    QQuickItem *panel = view.fixture.item(u"connectionPanel"_s);
    QQuickItem *list = view.fixture.item(u"serverList"_s);
    ASSERT_TRUE(panel && list);
    const auto bottomOf = [](const QQuickItem *item) { return item->mapToScene({0, item->height()}).y(); };
    // the foot of the lowest row shown, once the list is scrolled down as far as it goes: the last
    // rows made first, so that the list knows its full height
    const auto lastRowFootAtTheEnd = [&] {
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        MapScene::settle();
        const auto number = [&](const char *name) { return list->property(name).toReal(); };
        list->setProperty("contentY",
                          number("originY") + number("contentHeight") + number("bottomMargin") - list->height());
        MapScene::settle();
        EXPECT_TRUE(list->property("atYEnd").toBool());
        qreal foot = 0;
        for (QQuickItem *entry : list->property("contentItem").value<QQuickItem *>()->childItems())
            if (entry->isVisible() && entry->objectName().startsWith(u"serverListEntry-"_s))
                foot = std::max(foot, bottomOf(entry));
        return foot;
    };
    const struct
    {
        std::optional<bool> available;
        bool checks;
        std::optional<QString> version;
        bool offered;
    } cases[] = {
        {true, true, u"3.1"_s, true},        {true, false, u"3.1"_s, false}, {true, true, u""_s, false},
        {true, true, std::nullopt, false},   {std::nullopt, true, u"3.1"_s, false},
        {false, true, u"3.1"_s, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "available " << c.available.value_or(false) << ", checks " << c.checks
                                        << ", version " << c.version.value_or(u"none"_s).toStdString());
        ConnectionPanelState state = view.viewModel->output().connectionPanelState;
        state.updateAvailable = c.available;
        state.autoCheckForUpdatesIsOn = c.checks;
        state.updateVersion = c.version;
        view.viewModel->setConnectionPanelState(state);
        MapScene::settle();
        EXPECT_EQ(bottomOf(list), bottomOf(panel) - 20);
        const qreal foot = lastRowFootAtTheEnd();
        EXPECT_NEAR(foot, bottomOf(list) - (c.offered ? 58 : 2), 0.5);
        if (c.offered) {
            EXPECT_LE(foot, bottomOf(view.screen) - kButtonTop);
        }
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
