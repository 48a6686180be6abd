/*
 * Drives the settings view in QML through a ViewFixture, once for each of four window options at
 * 768 by 620: plain, dark, Arabic, and Arabic dark. Every test calls show first. show builds the
 * view model from SettingsScene, loads the QML with a router, selects a tab, settles, and clears
 * the scene's log. Assertions read the view model's state, the scene's store, updater and auth
 * objects, and the log of calls. Several tests also save pictures and check that none are
 * oversized.
 */
#include <QColor>
#include <QQmlProperty>
#include <QQuickItem>
#include <gtest/gtest.h>

#include "app/scenes/settings/SettingsRouter.h"
#include "SettingsScene.h"
#include "tests/support/FindItem.h"
#include "tests/support/Harness.h"
#include "tests/support/view/PictureCheck.h"
#include "tests/support/view/ViewFixture.h"

using namespace Qt::StringLiterals;
using Action = SettingsViewModel::Action;
using SettingsEntity::Tabs;

namespace {
// The settings tab as the main window shows it, in each language and appearance.
class SettingsView : public testing::TestWithParam<ViewOptions>
{
protected:
    // Loads the tab on `page`; the view model stays reachable through `viewModel`.
    void show(Tabs page)
    {
        // The raw pointer is read before made is moved into load, because made can no longer reach
        // the view model after the move.
        auto made = scene.make();
        viewModel = made.get();
        ASSERT_NE(fixture.load(u"scenes/settings/SettingsView.qml"_s, std::move(made),
                               std::make_unique<SettingsRouter>(SettingsRouterEvents())),
                  nullptr);
        // The tab goes to the view model in its raw form through the SelectTab action.
        viewModel->dispatchAction(Action::SelectTab, SettingsEntity::rawValue(page));
        // settle lets queued updates from loading and tab selection reach the view before the log
        // is cleared.
        SettingsScene::settle();
        // After this clear, the log holds only calls caused by the test body, so later exact
        // comparisons of the log do not see setup calls.
        scene.log.clear();
    }
    bool visible(const QString &name) const
    {
        // A missing item counts as not visible, so checks for absence and for hiding read the
        // same.
        QQuickItem *item = fixture.item(name);
        return item && item->isVisible();
    }
    QRectF sceneRect(const QString &name) const
    {
        QQuickItem *item = fixture.item(name);
        // Maps the item's own box into window coordinates, so edges can be compared with the
        // window width in both layout directions.
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    }

    SettingsScene scene;
    // Built from the test parameter, so each instance gets its own size, language and appearance.
    // It is declared after scene, so it and its loaded view are destroyed before the scene.
    ViewFixture fixture{GetParam()};
    // Not owned by the test; show sets it.
    SettingsViewModel *viewModel = nullptr;
};

TEST_P(SettingsView, TheSidebarIs246WideOnTheTrailingSideWithAPagePerRow)
{
    show(Tabs::general);
    const QRectF sidebar = sceneRect(u"settingsSidebar"_s);
    EXPECT_DOUBLE_EQ(sidebar.width(), 246);
    const qreal windowWidth = fixture.window().width();
    // The Arabic layout is mirrored, so there the trailing side is the left edge at x 0. Otherwise
    // the sidebar's right edge must meet the window width of 768.
    if (GetParam().arabic)
        EXPECT_DOUBLE_EQ(sidebar.left(), 0);
    else
        EXPECT_DOUBLE_EQ(sidebar.right(), windowWidth);
    EXPECT_TRUE(visible(u"settingsTitle"_s));
    // The rows are numbered from zero, and the test expects the third row to select the appearance
    // tab.
    ASSERT_TRUE(fixture.click(u"settingsRow2"_s));
    SettingsScene::settle();
    EXPECT_EQ(viewModel->state().selectedTab, Tabs::appearance);
}

TEST_P(SettingsView, GeneralShowsTheKillSwitchOffAndDisabledAndTheBadgeOrTheButton)
{
    show(Tabs::general);
    QQuickItem *killSwitch = fixture.item(u"killSwitchSwitch"_s);
    ASSERT_NE(killSwitch, nullptr);
    EXPECT_FALSE(killSwitch->property("isOn").toBool());
    EXPECT_FALSE(killSwitch->isEnabled());
    EXPECT_TRUE(visible(u"upToDateBadge"_s));
    EXPECT_FALSE(visible(u"upgradeButton"_s));
    EXPECT_TRUE(fixture.save(u"settings-general"_s));
    EXPECT_EQ(oversizedPictures(fixture.window()), QStringList());

    // a click on a switch turns it and reaches the store through the echo
    ASSERT_TRUE(fixture.click(u"collectMetricsSwitch"_s));
    SettingsScene::settle();
    EXPECT_TRUE(viewModel->state().collectMetricsIsOn);
    EXPECT_TRUE(scene.store->isAnalyticsEnabled());

    // Auto-update is enabled in the store before the updater announces 2.4.0. The badge should
    // then give way to the upgrade button, and the version title should carry the new number.
    scene.store->setAutoUpdateAppEnable(true);
    scene.updater->announce({.isAvailable = true, .version = u"2.4.0"_s});
    SettingsScene::settle();
    EXPECT_FALSE(visible(u"upToDateBadge"_s));
    EXPECT_TRUE(visible(u"upgradeButton"_s));
    EXPECT_EQ(fixture.item(u"versionTitle"_s)->property("text").toString(), u"Varnhold 2.4.0"_s);
    EXPECT_TRUE(fixture.save(u"settings-general-update"_s));
    ASSERT_TRUE(fixture.click(u"upgradeButton"_s));
    SettingsScene::settle();
    // Log entries have the form service.method, optionally followed by an argument. This checks
    // that the click reached the updater's install call.
    EXPECT_TRUE(scene.log.contains(u"updater.installUpdate"_s));
}

TEST_P(SettingsView, AutoConnectLeavesTheDefaultLocationsSlotAndItsSwitchConfigures)
{
    show(Tabs::autoConnect);
    QQuickItem *slot = fixture.item(u"defaultLocationPicker"_s);
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(slot->isVisible());
    EXPECT_TRUE(fixture.save(u"settings-autoconnect"_s));
    ASSERT_TRUE(fixture.click(u"autoConnectSwitch"_s));
    SettingsScene::settle();
    EXPECT_TRUE(viewModel->state().usingAutoConnect);
    EXPECT_TRUE(scene.log.contains(u"autoConnect.configureAutoConnect 3"_s));
}

TEST_P(SettingsView, AppearanceOutlinesOneCardPerSectionAndTheOutlinedOneStillSends)
{
    // The store is set to light before show, so the view starts with light already chosen.
    scene.store->setAppearance(AppearanceOption::light);
    show(Tabs::appearance);
    // Counts the cards in one section whose outline border colour is not fully transparent. All
    // six option values are tried in every section and missing cards are skipped, so one lambda
    // serves both sections.
    const auto outlined = [&](const QString &section) {
        int count = 0;
        QQuickItem *root = fixture.item(section);
        for (const QString &value : {u"both"_s, u"menuBarOnly"_s, u"dockOnly"_s, u"system"_s, u"light"_s, u"dark"_s}) {
            QQuickItem *card = findItem(root, u"card-"_s + value);
            if (card && QQmlProperty::read(findItem(card, u"outline"_s), u"border.color"_s).value<QColor>().alpha() > 0)
                ++count;
        }
        return count;
    };
    EXPECT_EQ(outlined(u"iconLocationSection"_s), 1);
    EXPECT_EQ(outlined(u"themeSection"_s), 1);
    EXPECT_TRUE(fixture.save(u"settings-appearance"_s));
    EXPECT_EQ(oversizedPictures(fixture.window()), QStringList());
    // Light is already the chosen theme, yet clicking it must still log setupTheme. The log must
    // hold exactly these two entries, in click order.
    ASSERT_TRUE(fixture.click(u"card-light"_s));
    ASSERT_TRUE(fixture.click(u"card-dockOnly"_s));
    SettingsScene::settle();
    EXPECT_EQ(scene.log, (QStringList{u"appearance.setupTheme light"_s, u"appearance.setupIconPlacement dockOnly"_s}));
    // After dockOnly is picked, the icon section still has exactly one outlined card.
    EXPECT_EQ(outlined(u"iconLocationSection"_s), 1);
}

TEST_P(SettingsView, SignedOutShowsTheNoticeAndTheSignedOutSidebarOnly)
{
    show(Tabs::appearance);
    // Signing out happens after the appearance tab is shown, so the later check proves the
    // selection falls back to general.
    scene.auth->setAuthorized(false);
    SettingsScene::settle();
    EXPECT_FALSE(visible(u"settingsTitle"_s));
    EXPECT_FALSE(visible(u"settingsRow0"_s));
    EXPECT_TRUE(visible(u"signedOutNotice"_s));
    EXPECT_TRUE(visible(u"signedOutSidebar"_s));
    EXPECT_EQ(viewModel->state().selectedTab, Tabs::general);
    EXPECT_TRUE(fixture.save(u"settings-signed-out"_s));
    EXPECT_EQ(oversizedPictures(fixture.window()), QStringList());
}

// Each option's suffix becomes the instance name, with hyphens replaced by underscores, since
// gtest names accept only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Settings, SettingsView,
                         testing::Values(ViewOptions{.size = {768, 620}},
                                         ViewOptions{.size = {768, 620}, .dark = true},
                                         ViewOptions{.size = {768, 620}, .arabic = true},
                                         ViewOptions{.size = {768, 620}, .arabic = true, .dark = true}),
                         [](const auto &info) { return info.param.suffix().replace(u'-', u'_').toStdString(); });
} // namespace
