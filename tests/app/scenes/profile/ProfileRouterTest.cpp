/*
 * Checks that the profile router turns each event on its channel into the matching effect: web
 * links handed to the URL opener, an error alert with one action, and a push onto a navigation
 * stack. The fixture attaches the router to a host item whose parent carries its own navigation
 * controller, and installs a recording URL opener for the duration of each test.
 */
#include <gtest/gtest.h>

#include <QQuickItem>

#include "app/scenes/profile/ProfileRouter.h"
#include "core/links/LinksService.h"
#include "text/TextCatalog.h"
#include "router/modifier/RouterHost.h"
#include "router/modifier/RouterWebLinkModifier.h"
#include "router/navigation/IOSNavigationController.h"
#include "router/navigation/RouterEnvironment.h"
#include "tests/support/Harness.h"
#include "tests/support/doubles/FakeUrlOpener.h"

using namespace Qt::StringLiterals;

namespace {

// The router attached to a screen inside a container that gives it its own push stack; the
// contact-us hub is a stand-in item.
class ProfileRouterTest : public testing::Test
{
protected:
    ProfileRouterTest()
    {
        // The controller is set on the container's environment, and the host is then parented to
        // the container, so pushes land on this stack rather than on the shared one.
        RouterEnvironment::of(&container)->setIosNavigationController(&navigation);
        host.setParentItem(&container);
        router = new ProfileRouter(
            events,
            [this] {
                // Counts each build so the test can tell that every route makes a new hub.
                ++hubsBuilt;
                auto *hub = new QQuickItem;
                hub->setObjectName(u"hubStandIn"_s);
                return hub;
            },
            links);
        host.setRouter(router);
        RouterWebLinkModifier::setUrlOpener(&opener);
    }
    // The opener is a process-wide setting, so it is cleared to avoid leaving a pointer to this
    // destroyed fixture.
    ~ProfileRouterTest() override { RouterWebLinkModifier::setUrlOpener(nullptr); }

    FakeUrlOpener opener;
    std::shared_ptr<LinksService> links = std::make_shared<LinksService>();
    IOSNavigationController navigation{20, 15};
    QQuickItem container;
    RouterHost host;
    ProfileRouterEvents events;
    ProfileRouter *router = nullptr;  // the host's
    int hubsBuilt = 0;
};

TEST_F(ProfileRouterTest, OpensTheLegalAndHelpCentrePagesOfTheLinksService)
{
    events.navigateToLink(ProfileRouterLinkType::helpCenter);
    events.navigateToLink(ProfileRouterLinkType::privacyPolicy);
    events.navigateToLink(ProfileRouterLinkType::termsOfService);
    // Links reach the opener asynchronously; the set size below further confirms that the three
    // URLs are distinct.
    ASSERT_TRUE(waitUntil([&] { return opener.opened.size() == 3; }));
    EXPECT_EQ(opener.opened, (QList<QUrl>{QUrl(links->helpCenter()), QUrl(links->privacyPolicy()),
                                          QUrl(links->termsOfService())}));
    EXPECT_EQ(QSet<QUrl>(opener.opened.cbegin(), opener.opened.cend()).size(), 3);
}

TEST_F(ProfileRouterTest, ShowsTheErrorWithItsMessageUnchangedAndOneOk)
{
    const auto texts = R::string().localizable();
    // Leading spaces and a trailing newline must reach the alert untouched.
    const QString message = u"  Sign-in page unavailable (503)\n"_s;
    events.presentAlert({AlertErrorType::custom(message)});
    ASSERT_TRUE(waitUntil([&] { return host.alertModifier()->isPresented(); }));
    // The same alert is asked of the router directly so its title, message and actions can be
    // inspected.
    const RouterAlertContent content = router->alertFor(QVariant::fromValue(ProfileRouterAlertType{
        AlertErrorType::custom(message)}));
    EXPECT_EQ(content.title, texts.error().text());
    EXPECT_EQ(content.message, message);
    ASSERT_EQ(content.actions.size(), 1);
    EXPECT_EQ(content.actions.first().text, texts.ok().text());
    // Triggering the only action must dismiss the alert.
    host.alertModifier()->triggerAction(0);
    EXPECT_FALSE(host.alertModifier()->isPresented());
}

TEST_F(ProfileRouterTest, PushesTheContactUsHubOntoTheScreensOwnStack)
{
    events.routeTo(ProfileRouterScreenType::contactUS);
    ASSERT_TRUE(waitUntil([&] { return navigation.stack().size() == 1; }));
    EXPECT_EQ(navigation.topView()->objectName(), u"hubStandIn"_s);
    // Neither a sheet nor the shared controller may receive the hub.
    EXPECT_FALSE(host.sheetModifier()->isPresented());
    EXPECT_TRUE(IOSNavigationController::shared()->stack().isEmpty());
    events.routeTo(ProfileRouterScreenType::contactUS);
    ASSERT_TRUE(waitUntil([&] { return navigation.stack().size() == 2; }));
    EXPECT_EQ(hubsBuilt, 2);  // a new hub each time
}

} // namespace
