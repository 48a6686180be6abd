/*
 * View-level tests of the tab bar scene built by TabBarBuilder, run for each combination of Arabic
 * and dark mode in a 768 by 689 window. Each tab's screen comes from a CountingBuilder that wraps
 * a placeholder builder, counts builds, can return null and records any ConnectionStatusManager
 * passed to it. Before anything is built, the fixture registers a lazy TabBarManager in the core
 * context and turns on the auto-update preference, so a finding the updater publishes in a direct
 * build shows as an offer. show() puts a scene on screen, takes its view model from the viewModel
 * property and waits until all four tab screens exist.
 */
#include <QQuickItem>
#include <gtest/gtest.h>

#include "app/connection/ConnectionStatusManager.h"
#include "app/tabbar/TabBarBuilder.h"
#include "app/tabbar/TabBarViewModel.h"
#include "app/window/TabBarManager.h"
#include "core/model/SystemTypes.h"
#include "core/settings/UserDefaultsStorageProtocol.h"
#include "RecordingServices.h"
#include "tests/support/Harness.h"
#include "tests/support/ManualClock.h"
#include "tests/support/view/ViewFixture.h"
#include "text/TextCatalog.h"
#include "tools/screenshot/previews/PlaceholderScreenBuilder.h"

using namespace Qt::StringLiterals;

namespace {
// A tab's screen builder that counts its builds; null screens when told to.
class CountingBuilder final : public ScreenBuilderProtocol<>, public ScreenBuilderProtocol<ConnectionStatusManager &>
{
public:
    CountingBuilder(ScreenLoader &loader, Tab tab) : m_placeholder(loader, tab) {}
    QQuickItem *build() override
    {
        ++builds;
        // A failing builder still counts the build and returns null.
        return fails ? nullptr : m_placeholder.build();
    }
    QQuickItem *build(ConnectionStatusManager &manager) override
    {
        // The manager is recorded and the call is passed on to the plain build, so builds counts
        // both kinds of call.
        managers.append(&manager);
        return build();
    }

    int builds = 0;
    bool fails = false;
    QList<ConnectionStatusManager *> managers;

private:
    PlaceholderScreenBuilder m_placeholder;
};

class TabBarViewTest : public testing::TestWithParam<ViewOptions>
{
protected:
    TabBarViewTest()
    {
        AppDistributionType::setCurrent(AppDistributionType::direct);
        core.context.registerLazy<TabBarManager>([this] { return std::make_shared<TabBarManager>(core.state); });
        core.settings->setAutoUpdateAppEnable(true);
    }
    ~TabBarViewTest() override { AppDistributionType::setCurrent(std::nullopt); }

    QQuickItem *show()
    {
        QQuickItem *view = fixture.show(builder.build());
        // A null view leaves viewModel null, and the wait that follows then fails.
        viewModel = view ? qvariant_cast<TabBarViewModel *>(view->property("viewModel")) : nullptr;
        // EXPECT rather than ASSERT is used, so show still returns the view after a failed wait
        // and the caller's check decides.
        EXPECT_TRUE(waitUntil([&] { return viewModel && viewModel->output().tabViews.size() == 4; }));
        return view;
    }
    bool shown(const QString &name) const
    {
        QQuickItem *item = fixture.item(name);
        return item && item->isVisible();
    }
    // Tab buttons are found by their tab's icon name.
    void pick(Tab tab) { EXPECT_TRUE(fixture.click(u"tabButton-"_s + tabIconName(tab))); }

    // Members are initialised in declaration order, so fixture and core must come before the
    // builders, which take fixture.loader() and core.context.
    ViewFixture fixture{GetParam()};
    ManualClock clock;
    RecordingCore core{clock};
    CountingBuilder map{fixture.loader(), Tab::map};
    CountingBuilder statistics{fixture.loader(), Tab::statistics};
    CountingBuilder profile{fixture.loader(), Tab::profile};
    CountingBuilder settings{fixture.loader(), Tab::settings};
    TabBarBuilder builder{core.context, fixture.loader(), map, statistics, profile, settings};
    TabBarViewModel *viewModel = nullptr;
};

TEST_P(TabBarViewTest, EachTabShowsItsScreenAndTheMapOffersTheUpdate)
{
    core.updater->publish({.isAvailable = true, .version = u"1.1.0"_s, .contentLength = 15728640});
    ASSERT_TRUE(show());
    ASSERT_TRUE(shown(u"placeholder-globe.americas.fill"_s));
    ASSERT_TRUE(shown(u"updateButton"_s));
    EXPECT_EQ(fixture.item(u"updateButtonText"_s)->property("text").toString(),
              R::string().localizable().update_to().text(u"1.1.0"_s));
    EXPECT_EQ(fixture.item(u"updateButton"_s)->width(), 200);

    // the panel keeps its size in the bottom-trailing corner
    QQuickItem *panel = fixture.item(u"tabPanel"_s);
    // The panel is 246 by 52 and sits on the bottom edge, at the left when mirrored and at the
    // right otherwise.
    EXPECT_EQ(panel->size(), QSizeF(246, 52));
    const QPointF corner = panel->mapToScene({});
    EXPECT_EQ(corner.y() + 52, fixture.window().height());
    EXPECT_EQ(corner.x(), GetParam().arabic ? 0 : fixture.window().width() - 246);
    EXPECT_TRUE(fixture.save(u"main-window-map"_s));

    for (const Tab tab : {Tab::statistics, Tab::profile, Tab::settings}) {
        pick(tab);
        EXPECT_TRUE(shown(u"placeholder-"_s + tabIconName(tab)));
        EXPECT_FALSE(shown(u"placeholder-globe.americas.fill"_s));
        // The update button shows only while the map tab is selected.
        EXPECT_FALSE(shown(u"updateButton"_s));
        EXPECT_TRUE(fixture.save(u"main-window-"_s + tabCaseName(tab)));
    }
    pick(Tab::settings);  // the selected tab again refreshes again
    // The picks of statistics, profile and settings, then settings again, give one throttled IP
    // refresh, the account refresh for profile and two more IP refreshes. The initial map
    // selection adds none.
    EXPECT_EQ(core.log.calls.filter(u"state."_s),
              (QStringList{u"state.refreshMyIPThrottledForTabNavigation"_s, u"state.refreshState"_s,
                           u"state.refreshMyIPThrottledForTabNavigation"_s,
                           u"state.refreshMyIPThrottledForTabNavigation"_s}));
    pick(Tab::map);
    EXPECT_TRUE(shown(u"updateButton"_s));
}

TEST_P(TabBarViewTest, TheUpdateButtonIgnoresPressesWhileConnecting)
{
    core.updater->publish({.isAvailable = true, .version = u"1.1.0"_s});
    ASSERT_TRUE(show());
    core.vpnState->publish(VPNConnectionState::connecting());
    ASSERT_TRUE(waitUntil([&] { return viewModel->isUpdateButtonDisabled(); }));
    // The disabled button is drawn at half opacity.
    EXPECT_DOUBLE_EQ(fixture.item(u"updateButton"_s)->opacity(), 0.5);
    EXPECT_TRUE(fixture.save(u"main-window-update-disabled"_s));
    // The click's result is not checked, because the press must be ignored either way.
    fixture.click(u"updateButton"_s);
    EXPECT_FALSE(core.log.calls.contains(u"updater.installUpdate"_s));

    core.vpnState->publish(VPNConnectionState::disconnected());
    ASSERT_TRUE(waitUntil([&] { return !viewModel->isUpdateButtonDisabled(); }));
    EXPECT_TRUE(fixture.click(u"updateButton"_s));
    EXPECT_EQ(core.log.calls.filter(u"updater."_s), QStringList{u"updater.installUpdate"_s});
}

TEST_P(TabBarViewTest, NoOfferNoButtonAndAMissingScreenIsNamed)
{
    profile.fails = true;
    core.updater->publish({.isAvailable = false, .version = u"1.1.0"_s});
    ASSERT_TRUE(show());
    EXPECT_FALSE(shown(u"updateButton"_s));
    pick(Tab::profile);
    // The profile tab's slot is named after its icon.
    QQuickItem *slot = fixture.item(u"tabScreen-person.circle"_s);
    ASSERT_TRUE(slot && slot->isVisible());
    QQuickItem *missing = fixture.item(u"missingScreen"_s);
    ASSERT_TRUE(missing && missing->isVisible() && missing->parentItem() == slot);
    EXPECT_EQ(missing->property("text").toString(), u"Tab not found: profile"_s);
}

TEST_P(TabBarViewTest, EachBuildIsANewSceneAndStatisticsSharesItsStatusManager)
{
    // Each build makes a new scene with a view model of its own.
    QQuickItem *first = builder.build();
    QQuickItem *second = builder.build();
    ASSERT_TRUE(first && second);
    const auto modelOf = [](QQuickItem *view) { return qvariant_cast<TabBarViewModel *>(view->property("viewModel")); };
    ASSERT_NE(modelOf(first), modelOf(second));
    // a scene makes its screens once it is shown
    for (const CountingBuilder *tab : {&map, &statistics, &profile, &settings})
        EXPECT_EQ(tab->builds, 0);
    for (QQuickItem *scene : {first, second}) {
        // Calling appear and first frame by hand takes the place of showing these unshown scenes.
        modelOf(scene)->handleOnAppear();
        modelOf(scene)->handleFirstFrameShown();
    }
    const auto complete = [&](QQuickItem *scene) { return modelOf(scene)->output().tabViews.size() == 4; };
    ASSERT_TRUE(waitUntil([&] { return complete(first) && complete(second); }));
    ASSERT_EQ(statistics.managers.size(), 2);
    EXPECT_EQ(statistics.managers.at(0), modelOf(first)->connectionStatusManager());
    EXPECT_EQ(statistics.managers.at(1), modelOf(second)->connectionStatusManager());
    // Each scene passes its own status manager to the statistics builder.
    EXPECT_NE(statistics.managers.at(0), statistics.managers.at(1));
    for (const CountingBuilder *tab : {&map, &statistics, &profile, &settings})
        EXPECT_EQ(tab->builds, 2);
    // These scenes were never handed to the fixture, so they are deleted here.
    delete first;
    delete second;
}

INSTANTIATE_TEST_SUITE_P(TabBar, TabBarViewTest, testing::Values(
    ViewOptions{.size = {768, 689}}, ViewOptions{.size = {768, 689}, .arabic = true},
    ViewOptions{.size = {768, 689}, .dark = true}, ViewOptions{.size = {768, 689}, .arabic = true, .dark = true}),
    [](const auto &info) { return info.param.suffix().replace(u'-', u'_').toStdString(); });
} // namespace
