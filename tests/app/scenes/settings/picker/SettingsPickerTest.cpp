/*
 * Loads the settings view in QML with a stored preferred server and three locations, switches to
 * the auto-connect tab and reads the picker's trigger text. It then clicks the trigger and Tokyo's
 * row, and checks that the choice reached the view model state, the store and the trigger text,
 * and that the picker closed. A snapshot of the open picker is saved along the way.
 */
#include <QQuickItem>
#include <gtest/gtest.h>

#include "app/scenes/settings/SettingsRouter.h"
#include "tests/app/scenes/settings/SettingsScene.h"
#include "tests/support/Harness.h"
#include "tests/support/view/ViewFixture.h"

using namespace Qt::StringLiterals;

namespace {
// Only the city, the country and their codes are filled; every other argument is empty or false.
ServerObjectPtr location(const QString &city, const QString &country, const QString &cityCode,
                         const QString &countryCode)
{
    return std::make_shared<ServerObject>(std::nullopt, city, ServerObject::Coordinate{}, country, cityCode,
                                          countryCode, false, false, false, false);
}
} // namespace

TEST(SettingsPicker, ShowsTheStoredChoiceAndChoosesThroughTheSettings)
{
    SettingsScene scene;
    scene.autoConnect->publish(AutoConnectOption::always);  // off would show the fastest server
    scene.store->setPreferredAutoConnectServer(u"de-fra"_s);
    scene.servers->setServers({location(u"Berlin"_s, u"Germany"_s, u"de-ber"_s, u"DE"_s),
                               location(u"Frankfurt"_s, u"Germany"_s, u"de-fra"_s, u"DE"_s),
                               location(u"Tokyo"_s, u"Japan"_s, u"jp-tyo"_s, u"JP"_s)});
    // A fixed view size keeps the saved snapshot comparable between runs.
    ViewFixture fixture({.size = {900, 640}});
    auto made = scene.make();
    SettingsViewModel *viewModel = made.get();
    ASSERT_NE(fixture.load(u"scenes/settings/SettingsView.qml"_s, std::move(made),
                           std::make_unique<SettingsRouter>(SettingsRouterEvents())),
              nullptr);
    viewModel->dispatchAction(SettingsViewModel::Action::SelectTab,
                              SettingsEntity::rawValue(SettingsEntity::Tabs::autoConnect));
    SettingsScene::settle();
    QQuickItem *triggerText = fixture.item(u"pickerTriggerText"_s);
    ASSERT_NE(triggerText, nullptr);
    EXPECT_EQ(triggerText->property("text").toString(), u"Frankfurt"_s);

    ASSERT_TRUE(fixture.click(u"pickerTrigger"_s));
    // The row item exists only once the list has opened, so the test polls for it before clicking.
    ASSERT_TRUE(waitUntil([&] { return fixture.item(u"pickerHover_single_jp-tyo"_s); }));
    EXPECT_TRUE(fixture.save(u"settings-autoconnect-picker"_s));
    ASSERT_TRUE(fixture.click(u"pickerHover_single_jp-tyo"_s));
    // Lets the chosen value pass through the settings before the store and the trigger are read.
    SettingsScene::settle();
    EXPECT_EQ(viewModel->state().autoConnectionServer, ServerDropdownSelection::server(u"jp-tyo"_s));
    EXPECT_EQ(scene.store->preferredAutoConnectServer(), std::optional<QString>(u"jp-tyo"_s));
    EXPECT_EQ(triggerText->property("text").toString(), u"Tokyo"_s);
    EXPECT_FALSE(viewModel->defaultLocationPicker()->state().isExpanded);
}
