/*
 * Checks MapRouter's alert titles, messages and single OK action, and how two screens are
 * presented. Every router comes from routerFor over default MapRouterEvents, whose handler records
 * each alert it gets. This lets a test see which router's OK button reached which handler.
 */
#include <gtest/gtest.h>

#include "app/scenes/map/MapRouter.h"
#include "text/TextCatalog.h"
#include "tests/support/view/ViewFixture.h"

using namespace Qt::StringLiterals;

namespace {
// Collects, in order, the alerts a router's action handler was called with.
struct Heard
{
    QList<MapRouterAlertType> alerts;
};

MapRouter routerFor(const MapRouterEvents &events, Heard &heard)
{
    // The handler appends the alert and ignores the action type. It captures heard by reference,
    // so heard must outlive the returned router.
    return MapRouter(
        events, [&heard](const MapRouterAlertType &alert, MapAlertActionType) { heard.alerts.append(alert); }, nullptr,
        nullptr);
}
} // namespace

TEST(MapRouter, AlertTitlesAreShownVerbatimAnEmptyOneIncluded)
{
    // Declared before the router, so it is destroyed after it.
    ViewFixture fixture;
    Heard heard;
    const MapRouter router = routerFor(MapRouterEvents(), heard);
    const LocalizableTable texts = R::string().localizable();
    // Each row is an alert and the title and message expected for it. An explicit empty title
    // stays empty, an absent one falls back to the localized error title, and markup in a message
    // comes back unchanged.
    const struct
    {
        MapRouterAlertType alert;
        QString title;
        QString message;
    } cases[] = {
        {MapRouterAlertType::error(AlertErrorType::custom(u"<b>gone</b>"_s), u""_s), u""_s, u"<b>gone</b>"_s},
        {MapRouterAlertType::error(AlertErrorType::custom(u"m"_s), u"error"_s), u"error"_s, u"m"_s},
        {MapRouterAlertType::error(AlertErrorType::custom(u"m"_s)), texts.error().text(), u"m"_s},
        {MapRouterAlertType::noInternetConnection(), texts.no_internet_connection().text(),
         texts.check_internet_connection().text()},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(router.getAlertTitle(c.alert), std::optional<QString>(c.title));
        EXPECT_EQ(router.getAlertMessage(c.alert), std::optional<QString>(c.message));
        // Every alert kind here gets exactly one action: the localized OK with the normal role.
        const QList<RouterAlertAction> actions = router.getAlertActions(c.alert);
        ASSERT_EQ(actions.size(), 1);
        EXPECT_EQ(actions[0].text, texts.ok().text());
        EXPECT_EQ(actions[0].role, RouterAlertRole::normal);
    }
    EXPECT_EQ(router.getScreenPresentationType(MapRouterScreenType::tokenDebug), RouterScreenPresentationType::sheet);
    EXPECT_EQ(router.getScreenPresentationType(MapRouterScreenType::appUpdateRequired),
              RouterScreenPresentationType::fullScreenCover);
}

TEST(MapRouter, OkAnswersTheAlertShownToItsOwnViewModelOnly)
{
    ViewFixture fixture;
    Heard tab;
    Heard popover;
    const MapRouter tabRouter = routerFor(MapRouterEvents(), tab);
    const MapRouter popoverRouter = routerFor(MapRouterEvents(), popover);
    const auto alert = MapRouterAlertType::error(AlertErrorType::custom(u"full"_s), u"Limit"_s);
    // Triggering OK on the tab router's alert reaches only tab's handler, once, with the alert's
    // title and custom message intact.
    tabRouter.getAlertActions(alert).first().action();
    ASSERT_EQ(tab.alerts.size(), 1);
    EXPECT_EQ(tab.alerts[0].title(), std::optional<QString>(u"Limit"_s));
    EXPECT_EQ(tab.alerts[0].errorType().message(), u"full"_s);
    EXPECT_TRUE(popover.alerts.isEmpty());

    // without a handler the button only closes the alert
    const MapRouter bare(MapRouterEvents(), {}, nullptr, nullptr);
    bare.getAlertActions(alert).first().action();
}

TEST(MapRouter, WithoutAnUpdateBuilderTheUpdateScreenIsEmpty)
{
    ViewFixture fixture;
    Heard heard;
    MapRouter router = routerFor(MapRouterEvents(), heard);
    // The unique_ptr takes the returned item, so it is deleted when the test ends.
    std::unique_ptr<QQuickItem> screen(router.getScreen(MapRouterScreenType::appUpdateRequired));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->childItems().isEmpty());
}
