/*
 * Tests for the screen loader, the view fixture and screen appearance, using the root scene's view
 * model and router as the parts handed to the loader. A failed load must free both parts and log
 * exactly one warning naming the cause. A successful load passes the parts to the returned view,
 * so deleting the view frees them. Other tests check that the fixture turns a QML warning into a
 * test failure, that a screen counts one appearance per showing across tab switches and window
 * hide, show and minimize, and that the root scene swaps its spinner for a tab bar that is
 * mirrored in Arabic.
 */
#include <QPointer>
#include <QQuickItem>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <memory>

#include "app/screen/ScreenLoader.h"
#include "tools/screenshot/previews/ScreenPreviews.h"
#include "app/shell/RootRouter.h"
#include "app/shell/RootViewModel.h"
#include "app/tabbar/TabBarRouter.h"
#include "tests/support/FindItem.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/view/ViewFixture.h"

using namespace Qt::StringLiterals;

namespace {
// One failed-load scenario. name becomes the instance name, and logged is a substring that the
// single warning must contain.
struct FailedLoadCase
{
    const char *name;
    const char *view;
    const char *property;  // an extra property the view does not have, or none
    bool withViewModel;
    const char *logged;
};

class FailedLoad : public testing::TestWithParam<FailedLoadCase>
{};

// A view model and router of the root scene, watched for their end.
struct RootParts
{
    // The QPointers are taken from the raw pointers before ownership moves into the unique_ptrs.
    // They keep watching the objects after the parts are moved into the loader, and they turn null
    // once the objects are destroyed.
    RootParts()
    {
        const RootRouterEvents events;
        auto model = std::make_unique<RootViewModel>(RootViewModel::Output{}, events);
        auto route = std::make_unique<TabBarRouter>(TabBarRouterEvents{});
        viewModelAlive = model.get();
        routerAlive = route.get();
        viewModel = std::move(model);
        router = std::move(route);
    }
    std::unique_ptr<QObject> viewModel;
    std::unique_ptr<RouterModifierProtocol> router;
    QPointer<QObject> viewModelAlive;
    QPointer<QObject> routerAlive;
};
} // namespace

TEST_P(FailedLoad, FreesViewModelAndRouterAndLogsWhy)
{
    const auto &[name, view, property, withViewModel, logged] = GetParam();
    ViewFixture fixture;
    LogCapture log("varnhold.screens");
    RootParts parts;
    ViewProperties properties;
    // A null property leaves the properties empty. Otherwise the named property is set to true; in
    // the misspelt case RootView has no such property.
    if (property)
        properties.with(QString::fromUtf8(property), true);
    // Resetting here passes a null view model, which the missingRequiredProperty case expects the
    // loader to report by naming viewModel.
    if (!withViewModel)
        parts.viewModel.reset();
    QQuickItem *made = fixture.loader().load(QString::fromUtf8(view), std::move(parts.viewModel),
                                             std::move(parts.router), properties);
    EXPECT_EQ(made, nullptr);
    // In the case without a view model, viewModelAlive is already null from the reset, so only the
    // router check tests the loader there.
    EXPECT_TRUE(parts.viewModelAlive.isNull());
    EXPECT_TRUE(parts.routerAlive.isNull());
    ASSERT_EQ(log.warnings().size(), 1);
    EXPECT_TRUE(log.warnings().first().contains(QString::fromUtf8(logged))) << log.warnings().first().toStdString();
    // Without this, the fixture would fail the test on the collected warning, as
    // FailsTheTestOnAQmlWarning shows.
    fixture.takeWarnings();  // the failure was the point
}

// Each instance is named by its case's name field, for example
// FailedLoad.FreesViewModelAndRouterAndLogsWhy/missingFile.
INSTANTIATE_TEST_SUITE_P(ScreenLoader, FailedLoad, testing::Values(
    FailedLoadCase{"missingFile", "shell/NoSuchView.qml", nullptr, true, "NoSuchView.qml"},
    FailedLoadCase{"misspeltProperty", "shell/RootView.qml", "isLoadng", true, "no property isLoadng"},
    FailedLoadCase{"missingRequiredProperty", "shell/RootView.qml", nullptr, false, "viewModel"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ScreenLoader, TheViewOwnsItsViewModelAndRouterOnceMade)
{
    ViewFixture fixture;
    RootParts parts;
    std::unique_ptr<QQuickItem> view(fixture.loader().load(u"shell/RootView.qml"_s, std::move(parts.viewModel),
                                                           std::move(parts.router)));
    ASSERT_NE(view, nullptr);
    // The view model reaches the view as its viewModel property and is the same object the
    // QPointer watches.
    EXPECT_EQ(view->property("viewModel").value<QObject *>(), parts.viewModelAlive.data());
    // Deleting the view must destroy both parts, which shows that the view owns them.
    view.reset();
    EXPECT_TRUE(parts.viewModelAlive.isNull());
    EXPECT_TRUE(parts.routerAlive.isNull());
}

TEST(ViewFixture, FailsTheTestOnAQmlWarning)
{
    // This passes only if the block raises a nonfatal failure whose message contains
    // missingObject, raised by the fixture before the block ends.
    EXPECT_NONFATAL_FAILURE(
        {
            ViewFixture fixture;
            fixture.show(fixture.loader().load(u"qrc:/testviews/screen/views/BrokenBinding.qml"_s, ViewProperties()));
        },
        "missingObject");
}

TEST(Screen, AppearsOncePerShowingAcrossTabSwitchesAndTheWindowHiddenAndShown)
{
    ViewFixture fixture;
    QQuickItem *probe = fixture.load(u"qrc:/testviews/screen/views/AppearanceProbe.qml"_s, nullptr,
                                     std::make_unique<TabBarRouter>(TabBarRouterEvents{}));
    ASSERT_NE(probe, nullptr);
    QQuickItem *screen = fixture.item(u"probedScreen"_s);
    ASSERT_NE(screen, nullptr);
    const auto counts = [&] {
        return std::pair(screen->property("appearances").toInt(), screen->property("disappearances").toInt());
    };
    // Once loaded, the screen has appeared once and never disappeared.
    EXPECT_EQ(counts(), std::pair(1, 0));

    probe->setProperty("shownTab", 1);
    // Switching to tab 1 adds a disappearance, and switching back adds an appearance.
    EXPECT_EQ(counts(), std::pair(1, 1));
    probe->setProperty("shownTab", 0);
    EXPECT_EQ(counts(), std::pair(2, 1));

    // Window changes arrive through the event loop, so each step waits. Hiding and minimizing each
    // add a disappearance, and showing again adds an appearance, giving (2,2), (3,2), (3,3) and
    // (4,3).
    fixture.window().hide();
    EXPECT_TRUE(waitUntil([&] { return counts() == std::pair(2, 2); }));
    fixture.window().show();
    EXPECT_TRUE(waitUntil([&] { return counts() == std::pair(3, 2); }));
    fixture.window().showMinimized();
    EXPECT_TRUE(waitUntil([&] { return counts() == std::pair(3, 3); }));
    fixture.window().showNormal();
    EXPECT_TRUE(waitUntil([&] { return counts() == std::pair(4, 3); }));

    // hidden behind another tab, the window's return shows nothing of it
    probe->setProperty("shownTab", 1);
    fixture.window().hide();
    fixture.window().show();
    // The tab switch already moved the count to (4,4). The screen was hidden behind tab 1, so the
    // window's hide and show add nothing once their events are delivered.
    pumpEvents();
    EXPECT_EQ(counts(), std::pair(4, 4));
}

class RootScene : public testing::TestWithParam<ViewOptions>
{};

TEST_P(RootScene, ShowsTheTabBarOnceShownMirroredInArabic)
{
    ViewFixture fixture(GetParam());
    ASSERT_NE(fixture.show(ScreenPreviews::all().make(u"root"_s, fixture.loader())), nullptr);
    ASSERT_TRUE(waitUntil([&] { return fixture.item(u"tabBar"_s) && fixture.item(u"tabBar"_s)->isVisible(); }));
    const QQuickItem *spinner = fixture.item(u"rootSpinner"_s);
    // The check passes whether the spinner has been removed or is only hidden.
    EXPECT_TRUE(!spinner || !spinner->isVisible());
    QQuickItem *map = fixture.item(u"tabButton-globe.americas.fill"_s);
    QQuickItem *settings = fixture.item(u"tabButton-gear"_s);
    ASSERT_TRUE(map && settings);
    // The map tab is on the left of the settings tab in left-to-right layouts and on the right
    // when mirrored, so the comparison equals the arabic flag.
    EXPECT_EQ(map->mapToScene({}).x() > settings->mapToScene({}).x(), GetParam().arabic);

    ASSERT_TRUE(fixture.click(u"tabButton-gear"_s));
    // Clicking a tab shows its placeholder and hides the one of the tab that was showing before.
    EXPECT_TRUE(fixture.item(u"placeholder-gear"_s)->isVisible());
    EXPECT_FALSE(fixture.item(u"placeholder-globe.americas.fill"_s)->isVisible());
    EXPECT_TRUE(fixture.save(u"root"_s));
}

// Off screen the root shows its spinner, made apart a turn after the root; once the root is on
// screen the spinner fades out and stops.
TEST(RootSpinner, ShowsWhileTheRootIsOffScreenAndFadesOnceItIsShown)
{
    ViewFixture fixture;
    std::unique_ptr<QQuickItem> root(ScreenPreviews::all().make(u"root"_s, fixture.loader()));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(findItem(root.get(), u"rootSpinner"_s), nullptr);
    QPointer<QQuickItem> spinner;
    // spinner is assigned inside the predicate so the item that was found is kept. The QPointer
    // empties if that item is destroyed.
    ASSERT_TRUE(waitUntil([&] { return (spinner = findItem(root.get(), u"rootSpinner"_s)); }));
    EXPECT_EQ(spinner->opacity(), 1);
    EXPECT_TRUE(spinner->property("running").toBool());

    // release hands the root to the fixture, which puts it on screen.
    ASSERT_NE(fixture.show(root.release()), nullptr);
    // spinner is checked for null as well, because the QPointer empties if the spinner item is
    // destroyed while fading.
    EXPECT_TRUE(waitUntil([&] { return spinner && spinner->opacity() == 0; })) << "the spinner stayed";
    EXPECT_FALSE(spinner->property("running").toBool());
}

INSTANTIATE_TEST_SUITE_P(ScreenFoundation, RootScene, testing::Values(
    ViewOptions{.arabic = false, .dark = false}, ViewOptions{.arabic = false, .dark = true},
    ViewOptions{.arabic = true, .dark = false}, ViewOptions{.arabic = true, .dark = true}),
    [](const auto &info) { std::string name = info.param.suffix().toStdString(); name.erase(2, 1); return name; });
